// The metafile player against LibreOffice's own rendering of the same files,
// the metafile writers, and damaged metafiles.
#include <QTest>

#include "platform/core/Error.h"
#include "platform/pictures/Metafile.h"
#include "platform/pictures/Picture.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

using platform::Metafile;

namespace {

QString fixture(const QString& name)
{
    return QStringLiteral(TEST_DATA_DIR "/metafiles/") + name;
}

QImage onWhite(const QImage& image)
{
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    return out;
}

bool close(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
           && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

bool ink(QRgb c)
{
    return qRed(c) < 235 || qGreen(c) < 235 || qBlue(c) < 235;
}

// Of the pixels where either picture draws something, the share that the
// other matches within `tolerance` per channel at the same place or a
// neighbouring one (anti-aliasing and rounding move edges by a pixel).
double inkMatch(const QImage& ours, const QImage& reference, QPoint offset, int tolerance)
{
    qint64 inked = 0, matched = 0;
    auto matches = [&](const QImage& img, QPoint at, QRgb c) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint q = at + QPoint(dx, dy);
                if (img.rect().contains(q) && close(img.pixel(q), c, tolerance))
                    return true;
            }
        return false;
    };
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            const QPoint r(x + offset.x(), y + offset.y());
            const QRgb a = ours.pixel(x, y);
            const QRgb b = reference.rect().contains(r) ? reference.pixel(r) : qRgb(255, 255, 255);
            if (!ink(a) && !ink(b))
                continue;
            ++inked;
            if (matches(reference, r, a) && matches(ours, QPoint(x, y), b))
                ++matched;
        }
    return inked ? double(matched) / inked : 0.0;
}

// The best match of `ours` laid on `reference` at `centre` or up to three
// pixels from it, compared in blocks × blocks pixel averages.
double bestMatch(const QImage& ours, const QImage& reference, QPoint centre, int blocks)
{
    double best = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const QImage placed = reference.copy(QRect(centre + QPoint(dx, dy), ours.size()));
            double m;
            if (blocks > 1) {
                const QSize coarse = ours.size() / blocks;
                m = inkMatch(ours.scaled(coarse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                             placed.scaled(coarse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), QPoint(0, 0), 48);
            } else {
                m = inkMatch(ours, placed, QPoint(0, 0), 48);
            }
            best = qMax(best, m);
        }
    return best;
}


// Small metafiles written record by record, 100 × 100 pixels at 96 dots per
// inch, for the records LibreOffice's drawings do not use.
struct Records {
    QByteArray bytes;
    int count = 0;
    Records& emf(quint32 type, const QList<qint32>& params)
    {
        QByteArray r;
        r.resize(8 + params.size() * 4);
        qToLittleEndian<quint32>(type, r.data());
        qToLittleEndian<quint32>(quint32(r.size()), r.data() + 4);
        for (int i = 0; i < params.size(); ++i)
            qToLittleEndian<qint32>(params[i], r.data() + 8 + i * 4);
        bytes += r;
        ++count;
        return *this;
    }
    Records& wmf(quint16 function, const QList<qint16>& params, const QByteArray& tail = {})
    {
        QByteArray r(6, '\0');
        qToLittleEndian<quint32>(quint32(3 + params.size() + tail.size() / 2), r.data());
        qToLittleEndian<quint16>(function, r.data() + 4);
        for (qint16 v : params) {
            char b[2];
            qToLittleEndian(v, b);
            r.append(b, 2);
        }
        bytes += r + tail;
        return *this;
    }
};

QByteArray enhancedFile(const Records& records)
{
    QByteArray h(108, '\0');
    auto put = [&](int at, qint32 v) { qToLittleEndian<qint32>(v, h.data() + at); };
    put(0, 1); put(4, 108);
    put(16, 99); put(20, 99);                         // bounds
    put(32, 100 * 2540 / 96); put(36, 100 * 2540 / 96); // frame, 0.01 mm
    put(40, 0x464D4520); put(44, 0x10000);
    put(52, records.count + 2);
    put(56, 8);                                       // handles
    put(72, 3840); put(76, 2880); put(80, 1016); put(84, 762);
    QByteArray eof(20, '\0');
    qToLittleEndian<quint32>(14, eof.data());
    qToLittleEndian<quint32>(20, eof.data() + 4);
    QByteArray file = h + records.bytes + eof;
    qToLittleEndian<qint32>(qint32(file.size()), file.data() + 48);
    return file;
}

QByteArray windowsFile(const Records& records)
{
    // Placeable header: a box of 100 × 100 units at 96 units per inch.
    QByteArray p(22, '\0');
    qToLittleEndian<quint32>(0x9AC6CDD7, p.data());
    qToLittleEndian<qint16>(100, p.data() + 10);
    qToLittleEndian<qint16>(100, p.data() + 12);
    qToLittleEndian<quint16>(96, p.data() + 14);
    QByteArray h(18, '\0');
    qToLittleEndian<quint16>(1, h.data());
    qToLittleEndian<quint16>(9, h.data() + 2);
    qToLittleEndian<quint16>(0x300, h.data() + 4);
    qToLittleEndian<quint16>(4, h.data() + 10); // objects
    return p + h + records.bytes + QByteArray("\3\0\0\0\0\0", 6);
}

constexpr qint32 kRed = 0x0000ff, kBlue = 0xff0000;
constexpr qint32 kStock = qint32(0x80000000);

// Brush 1 solid in the colour, selected, and the null pen.
Records solidBrush(qint32 colour)
{
    Records r;
    r.emf(39, {1, 0, colour, 0}).emf(37, {1}).emf(37, {kStock | 8});
    return r;
}

} // namespace

class PictureMetafileTest : public QObject {
    Q_OBJECT
private slots:
    void rendersAsLibreOfficeDoes_data();
    void rendersAsLibreOfficeDoes();
    void arabicTextOfTheOlderKindUsesTheFontsCharacterSet();
    void bitmapMetafilesHoldThePictureExactly_data();
    void bitmapMetafilesHoldThePictureExactly();
    void damagedMetafilesRaiseAnError_data();
    void damagedMetafilesRaiseAnError();
    void recordsDrawWhereTheDeviceContextSays_data();
    void recordsDrawWhereTheDeviceContextSays();
};

// LibreOffice renders a metafile centred on a page; our rendering is looked
// for around the page's centre. The tolerance: 48 levels per channel, and at
// least 90 % of the inked pixels of either picture matched by the other.
// Text is compared at a quarter of the resolution (4 × 4 pixel averages),
// since the two programs rasterise glyphs differently.
void PictureMetafileTest::rendersAsLibreOfficeDoes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("blocks");
    QTest::newRow("shapes, enhanced") << "shapes.emf" << QSize(297, 217) << 1;
    QTest::newRow("shapes, older kind") << "shapes.wmf" << QSize(297, 217) << 1;
    QTest::newRow("Latin and Arabic text, enhanced") << "text.emf" << QSize(301, 141) << 4;
    QTest::newRow("Latin and Arabic text, older kind") << "text.wmf" << QSize(301, 141) << 4;
    QTest::newRow("embedded bitmap, enhanced") << "bitmap.emf" << QSize(0, 0) << 1;
    QTest::newRow("embedded bitmap, older kind") << "bitmap.wmf" << QSize(0, 0) << 1;
}

void PictureMetafileTest::rendersAsLibreOfficeDoes()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(int, blocks);
    const platform::Picture picture = platform::Picture::fromFile(fixture(file));
    if (size.isValid() && !size.isEmpty())
        QCOMPARE(picture.size(), size);
    const QImage ours = onWhite(picture.image());
    const QImage reference = onWhite(QImage(fixture(file + QStringLiteral(".png"))));
    QVERIFY(!reference.isNull());

    const QPoint centre((reference.width() - ours.width()) / 2, (reference.height() - ours.height()) / 2);
    const double best = bestMatch(ours, reference, centre, blocks);
    if (best < 0.90 && qEnvironmentVariableIsSet("TUTOR_DUMP_DIR"))
        ours.save(qEnvironmentVariable("TUTOR_DUMP_DIR") + QLatin1Char('/') + file + QStringLiteral(".ours.png"));
    QVERIFY2(best >= 0.90, qPrintable(QStringLiteral("%1 % of the inked pixels match").arg(best * 100, 0, 'f', 1)));
}

// The older kind stores text in the font's 8-bit code page: the Arabic word
// of the fixture is five cp1256 bytes. Drawn as Latin-1 they would give
// Latin letters with accents, far wider than the joined Arabic word; its
// ink must lie where LibreOffice's lies.
void PictureMetafileTest::arabicTextOfTheOlderKindUsesTheFontsCharacterSet()
{
    const QImage wmf = onWhite(platform::Picture::fromFile(fixture("text.wmf")).image());
    const QImage emf = onWhite(platform::Picture::fromFile(fixture("text.emf")).image());
    QCOMPARE(wmf.size(), emf.size());
    // The lower half holds the Arabic line; the two kinds must draw it alike.
    const QRect arabic(0, wmf.height() / 2, wmf.width(), wmf.height() / 2);
    const double match = bestMatch(wmf.copy(arabic), emf, arabic.topLeft(), 4);
    QVERIFY2(match >= 0.90, qPrintable(QStringLiteral("%1 %").arg(match * 100, 0, 'f', 1)));
}

void PictureMetafileTest::bitmapMetafilesHoldThePictureExactly_data()
{
    QTest::addColumn<bool>("enhanced");
    QTest::newRow("enhanced") << true;
    QTest::newRow("older kind") << false;
}

void PictureMetafileTest::bitmapMetafilesHoldThePictureExactly()
{
    QFETCH(bool, enhanced);
    // Odd sizes catch row padding; distinct pixels catch flipped rows and swapped channels.
    QImage image(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 36, y * 60, 255 - x * 20));
    const QByteArray data = enhanced ? platform::enhancedMetafileWithBitmap(image) : platform::windowsMetafileWithBitmap(image);
    const Metafile m = Metafile::fromData(data, enhanced ? Metafile::Kind::Enhanced : Metafile::Kind::Windows);
    QCOMPARE(m.size(), image.size());
    const QImage drawn = onWhite(m.render());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY2(close(drawn.pixel(x, y), image.pixel(x, y), 2), qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
}

void PictureMetafileTest::damagedMetafilesRaiseAnError_data()
{
    QTest::addColumn<bool>("enhanced");
    QTest::addColumn<QByteArray>("data");
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QByteArray emf = platform::enhancedMetafileWithBitmap(image);
    const QByteArray wmf = platform::windowsMetafileWithBitmap(image);

    QTest::newRow("enhanced, cut short") << true << emf.left(emf.size() - 30);
    QByteArray longRecord = emf;
    qToLittleEndian<quint32>(0x7ffffff0, longRecord.data() + 108 + 4);
    QTest::newRow("enhanced, a record longer than the file") << true << longRecord;
    QByteArray badBitmap = emf;
    qToLittleEndian<quint32>(0x100000, badBitmap.data() + 108 + 60); // bits longer than the record
    QTest::newRow("enhanced, bitmap bits outside their record") << true << badBitmap;
    QTest::newRow("enhanced, not a metafile") << true << QByteArray(200, 'x');
    QTest::newRow("older kind, cut short") << false << wmf.left(wmf.size() - 10);
    QByteArray badWords = wmf;
    qToLittleEndian<quint32>(1, badWords.data() + 22 + 18); // a record of one word
    QTest::newRow("older kind, a record too short to be one") << false << badWords;
    QTest::newRow("older kind, not a metafile") << false << QByteArray(200, '\0');
}

void PictureMetafileTest::damagedMetafilesRaiseAnError()
{
    QFETCH(bool, enhanced);
    QFETCH(QByteArray, data);
    try {
        const Metafile m = Metafile::fromData(data, enhanced ? Metafile::Kind::Enhanced : Metafile::Kind::Windows);
        m.render();
        QFAIL("no error was raised");
    } catch (const platform::Error& e) {
        QVERIFY(!e.text().isEmpty());
    }
}

// Each case: a metafile of 100 × 100 pixels and points that must be filled
// with the brush colour or left empty (white).
void PictureMetafileTest::recordsDrawWhereTheDeviceContextSays_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("enhanced");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<QList<QPoint>>("filled");
    QTest::addColumn<QList<QPoint>>("empty");
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    auto emf = [](Records r) { return enhancedFile(r); };

    QTest::newRow("rectangle") << emf(solidBrush(kRed).emf(43, {10, 10, 50, 50})) << true << red
                               << QList<QPoint>{{30, 30}, {12, 48}} << QList<QPoint>{{70, 70}, {5, 30}};
    QTest::newRow("ellipse") << emf(solidBrush(kRed).emf(42, {0, 0, 100, 100})) << true << red
                             << QList<QPoint>{{50, 50}, {50, 5}} << QList<QPoint>{{4, 4}, {95, 95}};
    // Counter-clockwise from the start radial (east) to the end radial (north).
    QTest::newRow("pie") << emf(solidBrush(kRed).emf(47, {0, 0, 100, 100, 100, 50, 50, 0})) << true << red
                         << QList<QPoint>{{70, 30}} << QList<QPoint>{{30, 30}, {70, 70}, {30, 70}};
    QTest::newRow("chord") << emf(solidBrush(kRed).emf(46, {0, 0, 100, 100, 100, 50, 0, 50})) << true << red
                           << QList<QPoint>{{50, 20}} << QList<QPoint>{{50, 80}};
    QTest::newRow("clip rectangle") << emf(solidBrush(kRed).emf(30, {0, 0, 50, 100}).emf(43, {0, 0, 100, 100})) << true << red
                                    << QList<QPoint>{{25, 50}} << QList<QPoint>{{75, 50}};
    QTest::newRow("excluded clip rectangle") << emf(solidBrush(kRed).emf(29, {0, 0, 50, 100}).emf(43, {0, 0, 100, 100})) << true << red
                                             << QList<QPoint>{{75, 50}} << QList<QPoint>{{25, 50}};
    // The brush selected after the save is gone after the restore.
    QTest::newRow("saved state restored")
        << emf(solidBrush(kBlue).emf(33, {}).emf(39, {2, 0, kRed, 0}).emf(37, {2}).emf(34, {-1}).emf(43, {0, 0, 100, 100}))
        << true << blue << QList<QPoint>{{50, 50}} << QList<QPoint>{};
    // Tenths of a millimetre with y upwards: 100 units are 37.8 pixels.
    QTest::newRow("metric mapping") << emf(solidBrush(kRed).emf(17, {2}).emf(43, {0, 0, 100, -100})) << true << red
                                    << QList<QPoint>{{18, 18}, {35, 35}} << QList<QPoint>{{42, 42}, {60, 10}};
    QTest::newRow("window and viewport") << emf(solidBrush(kRed).emf(17, {8}).emf(9, {10, 10}).emf(11, {100, 100}).emf(10, {5, 0})
                                                    .emf(43, {5, 0, 10, 5}))
                                         << true << red << QList<QPoint>{{25, 25}, {45, 45}} << QList<QPoint>{{75, 25}, {25, 75}};
    // The world transform scales by two (the floats 2.0 and 0.0).
    QTest::newRow("world transform") << emf(solidBrush(kRed).emf(35, {0x40000000, 0, 0, 0x40000000, 0, 0}).emf(43, {0, 0, 25, 25}))
                                     << true << red << QList<QPoint>{{45, 45}} << QList<QPoint>{{60, 60}};
    // Two squares, one inside the other: the alternate fill leaves the hole.
    QTest::newRow("poly-polygon hole")
        << emf(solidBrush(kRed).emf(8, {0, 0, 100, 100, 2, 8, 4, 4, 0, 0, 100, 0, 100, 100, 0, 100, 25, 25, 75, 25, 75, 75, 25, 75}))
        << true << red << QList<QPoint>{{10, 10}} << QList<QPoint>{{50, 50}};
    QTest::newRow("path filled") << emf(solidBrush(kRed).emf(59, {}).emf(27, {10, 10}).emf(54, {90, 10}).emf(54, {50, 90}).emf(61, {})
                                            .emf(60, {}).emf(62, {0, 0, 100, 100}))
                                 << true << red << QList<QPoint>{{50, 40}} << QList<QPoint>{{10, 80}, {90, 80}};
    // Entries set from index 2^32 - 256 on, which 32-bit arithmetic takes
    // for index 1, lie outside any palette: the record is skipped.
    QList<qint32> entries{1, qint32(0xFFFFFF00), 0x101};
    for (int i = 0; i < 0x101; ++i)
        entries.append(kBlue);
    QTest::newRow("palette entries past the last index")
        << emf(solidBrush(kRed).emf(49, {1, (1 << 16) | 0x300, kRed}).emf(50, entries).emf(43, {0, 0, 100, 100}))
        << true << red << QList<QPoint>{{50, 50}} << QList<QPoint>{};
    // A 2 × 2 bitmap with the 12-byte header whose colour table holds indices
    // into the selected palette (DIB_PAL_COLORS), all 0: palette entry 0 is red.
    QList<qint32> stretch{0, 0, 99, 99, 0, 0, 0, 0, 2, 2, 80, 12 + 72, 80 + 12 + 72, 8, 1, 0x00CC0020, 100, 100};
    stretch << 12 << ((2 << 16) | 2) << ((8 << 16) | 1);
    for (int i = 0; i < 72 / 4 + 8 / 4; ++i)
        stretch << 0;
    QTest::newRow("bitmap of palette indices with the small header")
        << emf(Records().emf(49, {1, (1 << 16) | 0x300, kRed}).emf(48, {1}).emf(81, stretch)) << true << red
        << QList<QPoint>{{25, 25}, {75, 75}} << QList<QPoint>{};
    // The same with the 40-byte header stating two table entries: 16-bit
    // indices 0 and 1 into a palette of blue and red, every pixel entry 1.
    QList<qint32> twoEntries{0, 0, 99, 99, 0, 0, 0, 0, 2, 2, 80, 40 + 4, 80 + 40 + 4, 8, 1, 0x00CC0020, 100, 100};
    twoEntries << 40 << 2 << 2 << ((8 << 16) | 1) << 0 << 8 << 0 << 0 << 2 << 0;
    twoEntries << (1 << 16) << 0x0101 << 0x0101;
    QTest::newRow("bitmap of palette indices, table length stated")
        << emf(Records().emf(49, {1, (2 << 16) | 0x300, kBlue, kRed}).emf(48, {1}).emf(81, twoEntries)) << true << red
        << QList<QPoint>{{25, 25}, {75, 75}} << QList<QPoint>{};

    // The older kind gives its parameters last first, and its window maps onto the picture.
    Records wmf;
    wmf.wmf(0x020C, {10, 10})                          // window extent 10 × 10
        .wmf(0x02FC, {0, qint16(kRed & 0xffff), 0, 0}) // red brush, object 0
        .wmf(0x012D, {0})
        .wmf(0x02FA, {5, 0, 0, 0, 0})                  // null pen, object 1
        .wmf(0x012D, {1})
        .wmf(0x041B, {5, 10, 0, 5});                   // rectangle: bottom, right, top, left
    QTest::newRow("older kind, rectangle in window units") << windowsFile(wmf) << false << red
                                                           << QList<QPoint>{{75, 25}} << QList<QPoint>{{25, 25}, {75, 75}};

    // A packed bitmap of palette indices: its pixels follow a table of two
    // 16-bit entries (1 and 0) into a palette of blue and red; every pixel is entry 0.
    QByteArray indexed;
    for (quint32 v : {40u, 2u, 2u, (8u << 16) | 1, 0u, 8u, 0u, 0u, 2u, 0u, 1u, 0u, 0u}) {
        char b[4];
        qToLittleEndian(v, b);
        indexed.append(b, 4);
    }
    Records stretchDib;
    stretchDib.wmf(0x00F7, {0x300, 2}, QByteArray("\0\0\xff\0\xff\0\0\0", 8)) // palette, object 0
        .wmf(0x0234, {0})
        .wmf(0x0F43, {0x0020, 0x00CC, 1, 2, 2, 0, 0, 100, 100, 0, 0}, indexed);
    QTest::newRow("older kind, bitmap of palette indices") << windowsFile(stretchDib) << false << red
                                                           << QList<QPoint>{{25, 25}, {75, 75}} << QList<QPoint>{};
}

void PictureMetafileTest::recordsDrawWhereTheDeviceContextSays()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, enhanced);
    QFETCH(QRgb, colour);
    QFETCH(QList<QPoint>, filled);
    QFETCH(QList<QPoint>, empty);
    const Metafile m = Metafile::fromData(file, enhanced ? Metafile::Kind::Enhanced : Metafile::Kind::Windows);
    QCOMPARE(m.size(), QSize(100, 100));
    const QImage drawn = onWhite(m.render());
    for (QPoint p : filled)
        QVERIFY2(close(drawn.pixel(p), colour, 8), qPrintable(QStringLiteral("%1,%2 not filled").arg(p.x()).arg(p.y())));
    for (QPoint p : empty)
        QVERIFY2(close(drawn.pixel(p), qRgb(255, 255, 255), 8), qPrintable(QStringLiteral("%1,%2 filled").arg(p.x()).arg(p.y())));
}

QTEST_MAIN(PictureMetafileTest)
#include "tst_picturemetafile.moc"
