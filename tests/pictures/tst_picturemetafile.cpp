// The metafile player against LibreOffice's own rendering of the same files,
// the metafile writers, and damaged metafiles.
#include <QTest>

#include "OwnRecords.h"

#include "platform/core/Error.h"
#include "platform/pictures/ImageControl.h"
#include "platform/pictures/Metafile.h"
#include "platform/pictures/Picture.h"

#include <QFile>
#include <QLoggingCategory>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <optional>

using platform::Metafile;

namespace {

QString fixture(const QString& name)
{
    return QStringLiteral(TEST_DATA_DIR "/metafiles/") + name;
}

QByteArray readFixture(const QString& name)
{
    QFile f(fixture(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
    // A bitmap (its pixels' alpha ignored) drawn over the logical rectangle
    // `dest` through the raster operation `rop` (STRETCHDIBITS).
    Records& bits(const QRect& dest, const QImage& image, quint32 rop)
    {
        const int w = image.width(), h = image.height();
        return emf(81, QList<qint32>{dest.left(), dest.top(), dest.right(), dest.bottom(), dest.x(), dest.y(), 0, 0, w, h,
                                     80, 40, 120, w * h * 4, 0, qint32(rop), dest.width(), dest.height()}
                           + dib(image));
    }
    // The same unstretched, a mask choosing between the two operations of
    // `rop4`: the first where the mask is set (MASKBLT).
    Records& maskedBits(const QPoint& at, const QImage& image, const QImage& mask, quint32 rop4)
    {
        const int w = image.width(), h = image.height(), bitsSize = w * h * 4, offMask = 168 + bitsSize;
        QList<qint32> params{at.x(), at.y(), at.x() + w - 1, at.y() + h - 1, at.x(), at.y(), w, h, qint32(rop4), 0, 0,
                             0x3F800000, 0, 0, 0x3F800000, 0, 0, 0, 0, 128, 40, 168, bitsSize,
                             0, 0, 0, offMask, 48, offMask + 48, 4 * h};
        params += dib(image);
        params += QList<qint32>{40, w, h, (1 << 16) | 1, 0, 4 * h, 0, 0, 2, 0, 0x000000, 0xffffff};
        for (int y = h - 1; y >= 0; --y) {
            qint32 row = 0;
            for (int x = 0; x < w && x < 8; ++x)
                if (qGray(mask.pixel(x, y)) >= 128)
                    row |= 0x80 >> x;
            params << row;
        }
        return emf(78, params);
    }
    static QList<qint32> dib(const QImage& image)
    {
        QList<qint32> v{40, image.width(), image.height(), (32 << 16) | 1, 0, image.width() * image.height() * 4, 0, 0, 0, 0};
        for (int y = image.height() - 1; y >= 0; --y)
            for (int x = 0; x < image.width(); ++x)
                v << qint32(image.pixel(x, y) & 0xffffff);
        return v;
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
constexpr QRgb kGreenSurface = 0xff00a000;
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
    void skippedRecordsAreNamedInTheDebugLog();
    void rasterOperationsCombineWithWhatLiesUnder_data();
    void rasterOperationsCombineWithWhatLiesUnder();
    void savedAsARasterPictureTheMetafileKeepsItsTransparency_data();
    void savedAsARasterPictureTheMetafileKeepsItsTransparency();
    void theImageControlShowsTheMetafileOnItsBackground();
    void windowsMetafilesPlayTheDrawingTheyCarry_data();
    void windowsMetafilesPlayTheDrawingTheyCarry();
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
    // LibreOffice's Windows metafiles carry the whole drawing as an enhanced
    // metafile too, which is what is played; their own records are compared
    // apart, the carried drawing taken out.
    QTest::addColumn<bool>("ownRecords");
    QTest::newRow("shapes, enhanced") << "shapes.emf" << QSize(297, 217) << 1 << false;
    QTest::newRow("shapes, older kind") << "shapes.wmf" << QSize(297, 217) << 1 << false;
    QTest::newRow("shapes, older kind's own records") << "shapes.wmf" << QSize(297, 217) << 1 << true;
    QTest::newRow("Latin and Arabic text, enhanced") << "text.emf" << QSize(301, 141) << 4 << false;
    QTest::newRow("Latin and Arabic text, older kind") << "text.wmf" << QSize(301, 141) << 4 << false;
    QTest::newRow("Latin and Arabic text, older kind's own records") << "text.wmf" << QSize(301, 141) << 4 << true;
    QTest::newRow("embedded bitmap, enhanced") << "bitmap.emf" << QSize(0, 0) << 1 << false;
    QTest::newRow("embedded bitmap, older kind") << "bitmap.wmf" << QSize(0, 0) << 1 << false;
    QTest::newRow("embedded bitmap, older kind's own records") << "bitmap.wmf" << QSize(0, 0) << 1 << true;
    // A ring on a transparent ground, partly over a blue bar: stored as a
    // mask and a picture, it must let the bar and the white page through.
    QTest::newRow("see-through bitmap, enhanced") << "seethrough.emf" << QSize(186, 146) << 1 << false;
    QTest::newRow("see-through bitmap, older kind") << "seethrough.wmf" << QSize(186, 146) << 1 << false;
    QTest::newRow("see-through bitmap, older kind's own records") << "seethrough.wmf" << QSize(186, 146) << 1 << true;
    // Figures of one path, each hole begun by a move far from where the
    // figure before it began.
    QTest::newRow("icons with holes drawn with curves, enhanced") << "holes.emf" << QSize(284, 104) << 1 << false;
    QTest::newRow("icons with holes drawn with curves, older kind") << "holes.wmf" << QSize(284, 104) << 1 << false;
    QTest::newRow("icons with holes, older kind's own records") << "holes.wmf" << QSize(284, 104) << 1 << true;
    QTest::newRow("hairlines, enhanced") << "thinlines.emf" << QSize(225, 145) << 1 << false;
    QTest::newRow("hairlines, older kind") << "thinlines.wmf" << QSize(225, 145) << 1 << false;
    QTest::newRow("hairlines, older kind's own records") << "thinlines.wmf" << QSize(225, 145) << 1 << true;
    // Its ground reaches past the 32767 units a Windows metafile's own
    // records can hold, and wraps round there: only the carried drawing is whole.
    QTest::newRow("drawing beyond 16-bit coordinates, enhanced") << "large.emf" << QSize(1232, 332) << 1 << false;
    QTest::newRow("drawing beyond 16-bit coordinates, older kind") << "large.wmf" << QSize(1232, 332) << 1 << false;
    // gnuplot's pattern fills are monochrome brushes whose bitmaps have no
    // colour table; LibreOffice draws the bars without them, which the
    // comparison in 4 × 4 blocks looks past (their colours are checked apart).
    QTest::newRow("gnuplot's pattern fills") << "patterns.emf" << QSize(0, 0) << 4 << false;
    // fig2dev's thick polylines with mitred joins, turning back sharply:
    // a join whose miter is longer than ten widths of its pen is bevelled.
    QTest::newRow("fig2dev's sharp mitred turns") << "miter.emf" << QSize(0, 0) << 1 << false;
    // A see-through gradient over a bar, written by LibreOffice as an 8-bit
    // mask and its colours, which it reads back as one picture with alpha.
    QTest::newRow("soft transparency, enhanced") << "softedges.emf" << QSize(0, 0) << 1 << false;
}

void PictureMetafileTest::rendersAsLibreOfficeDoes()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(int, blocks);
    QFETCH(bool, ownRecords);
    const bool enhanced = file.endsWith(QLatin1String(".emf"));
    QByteArray data = readFixture(file);
    if (ownRecords)
        data = ownRecordsOnly(data);
    std::optional<Metafile> picture;
    QImage ours;
    try {
        picture = Metafile::fromData(data, enhanced ? Metafile::Kind::Enhanced : Metafile::Kind::Windows);
        ours = onWhite(picture->render());
    } catch (const platform::Error& e) {
        QFAIL(qPrintable(e.text()));
    }
    QCOMPARE(picture->carriesEnhanced(), !enhanced && !ownRecords);
    if (size.isValid() && !size.isEmpty())
        QCOMPARE(picture->size(), size);
    const QImage reference = onWhite(QImage(fixture(file + QStringLiteral(".png"))));
    QVERIFY(!reference.isNull());
    // LibreOffice shrinks a drawing larger than its A4 page within the
    // margins (19 × 27.7 cm) to fit there.
    const double fit = qMin(1.0, qMin(19 / 2.54 * 96 / ours.width(), 27.7 / 2.54 * 96 / ours.height()));
    if (fit < 1)
        ours = ours.scaled(qRound(ours.width() * fit), qRound(ours.height() * fit), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    const QPoint centre((reference.width() - ours.width()) / 2, (reference.height() - ours.height()) / 2);
    const double best = bestMatch(ours, reference, centre, blocks);
    if (best < 0.90 && qEnvironmentVariableIsSet("TUTOR_DUMP_DIR"))
        ours.save(qEnvironmentVariable("TUTOR_DUMP_DIR") + QLatin1Char('/') + file + QStringLiteral(".ours.png"));
    QVERIFY2(best >= 0.90, qPrintable(QStringLiteral("%1 % of the inked pixels match").arg(best * 100, 0, 'f', 1)));
}

// The older kind stores text in the font's 8-bit code page: the Arabic words
// of the fixture are nine cp1256 bytes. Drawn as Latin-1 they would give
// Latin letters with accents, far wider than the joined Arabic words; their
// ink must lie where LibreOffice's lies.
void PictureMetafileTest::arabicTextOfTheOlderKindUsesTheFontsCharacterSet()
{
    const Metafile own = Metafile::fromData(ownRecordsOnly(readFixture("text.wmf")), Metafile::Kind::Windows);
    const QImage wmf = onWhite(own.render());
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
    // A clip region whose data says it is 4 GB long, holding 268 million
    // rectangles, in a record of 48 bytes: refused before room is made for them.
    QTest::newRow("enhanced, a region of more rectangles than its record")
        << true << enhancedFile(Records().emf(75, {qint32(0xFFFFFFF0), 5, 32, 1, 0x0FFFFFFE, 0, 0, 0, 0, 0}));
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
    // A path of two squares, the second begun by a move: two figures, not
    // one joined from the first square's corner (which would leave a wedge
    // of the ring at 5,3 unfilled). Alternate fill makes the inner one a
    // hole, winding fill (both run the same way) fills it.
    auto twoSquares = [](qint32 fillMode) {
        Records r = solidBrush(kRed);
        r.emf(19, {fillMode}).emf(59, {}).emf(27, {0, 0}).emf(54, {100, 0}).emf(54, {100, 100}).emf(54, {0, 100}).emf(61, {});
        r.emf(27, {25, 25}).emf(54, {75, 25}).emf(54, {75, 75}).emf(54, {25, 75}).emf(61, {}).emf(60, {}).emf(62, {0, 0, 100, 100});
        return enhancedFile(r);
    };
    QTest::newRow("path of two figures, alternate fill") << twoSquares(1) << true << red << QList<QPoint>{{5, 3}, {90, 50}}
                                                         << QList<QPoint>{{50, 50}, {30, 70}};
    QTest::newRow("path of two figures, winding fill") << twoSquares(2) << true << red << QList<QPoint>{{5, 3}, {50, 50}}
                                                       << QList<QPoint>{};
    // A pen one pixel wide on a line between two rows of pixels: one crisp
    // row, as the platform draws it, not two rows of half its colour.
    QTest::newRow("one-pixel pen")
        << emf(Records().emf(38, {1, 0, 1, 0, kRed}).emf(37, {1}).emf(27, {10, 50}).emf(54, {90, 50})) << true << red
        << QList<QPoint>{{30, 50}, {70, 50}} << QList<QPoint>{{50, 48}, {50, 52}};
    // Figures reaching tens of thousands of pixels past the picture are cut
    // to it before they are drawn; what can be seen stays as it was.
    QTest::newRow("band reaching far past the picture")
        << emf(solidBrush(kRed).emf(3, {-30000, 40, 30000, 60, 4, -30000, 40, 30000, 40, 30000, 60, -30000, 60})) << true << red
        << QList<QPoint>{{2, 50}, {50, 50}, {97, 50}} << QList<QPoint>{{50, 30}, {50, 70}};
    QTest::newRow("triangle around the picture")
        << emf(solidBrush(kRed).emf(3, {-30000, -30000, 30000, 30000, 3, -30000, -30000, 30000, -30000, 0, 30000})) << true << red
        << QList<QPoint>{{2, 2}, {50, 50}, {97, 97}} << QList<QPoint>{};
    QTest::newRow("line reaching far past the picture")
        << emf(Records().emf(38, {1, 0, 1, 0, kRed}).emf(37, {1}).emf(4, {-30000, 20, 30000, 30000, 3, -30000, 20, 50, 20, 50, 30000}))
        << true << red << QList<QPoint>{{10, 20}, {45, 20}, {50, 60}, {50, 97}} << QList<QPoint>{{80, 20}, {20, 60}};
    // A clip rectangle mapped far beyond any device (here by a world
    // transform of a million) holds all of the picture.
    QTest::newRow("clip rectangle a million times larger")
        << emf(solidBrush(kRed).emf(35, {0x49742400, 0, 0, 0x49742400, 0, 0}).emf(30, {0, 0, 5000, 5000})
                   .emf(36, {0x3F800000, 0, 0, 0x3F800000, 0, 0, 1}).emf(43, {0, 0, 100, 100}))
        << true << red << QList<QPoint>{{50, 50}} << QList<QPoint>{};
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

    // A monochrome pattern brush whose bitmap has no colour table (gnuplot's
    // fills): its 0 bits take the text colour, its 1 bits the background
    // colour. The 8 × 8 pattern's top four rows are 0, its bottom four 1.
    QList<qint32> mono{1, 2, 32, 40, 72, 32, 40, 8, 8, (1 << 16) | 1, 0, 32, 0, 0, 0, 0};
    mono << 0xff << 0xff << 0xff << 0xff << 0 << 0 << 0 << 0; // rows from the bottom
    QTest::newRow("monochrome pattern brush without a colour table, in the text and background colours")
        << emf(Records().emf(24, {kRed}).emf(25, {0xffffff}).emf(93, mono).emf(37, {1}).emf(37, {kStock | 8})
                   .emf(43, {0, 0, 100, 100}))
        << true << red << QList<QPoint>{{10, 1}, {50, 10}, {20, 18}} << QList<QPoint>{{10, 5}, {50, 13}, {30, 22}};

    // A record the player cannot use is skipped and the rest drawn: a pattern
    // brush whose bitmap header is of no known kind, a selection of an object
    // outside the table.
    QTest::newRow("a brush whose bitmap cannot be read skipped, the rest drawn")
        << emf(Records().emf(94, {2, 0, 32, 16, 48, 4, 99, 8, 8, (1 << 16) | 1, 0}).emf(39, {1, 0, kRed, 0}).emf(37, {1})
                   .emf(37, {kStock | 8}).emf(43, {10, 10, 50, 50}))
        << true << red << QList<QPoint>{{30, 30}} << QList<QPoint>{{70, 70}};
    QTest::newRow("an object outside the table skipped, the rest drawn")
        << emf(solidBrush(kRed).emf(37, {99}).emf(43, {10, 10, 50, 50})) << true << red << QList<QPoint>{{30, 30}}
        << QList<QPoint>{{70, 70}};

    // A geometric pen 10 wide with mitred joins turning back at a sharp
    // angle, its miter 12 widths long: bevelled past the limit of ten, and
    // mitred when the limit is raised to 20 (EMR_SETMITERLIMIT).
    const QList<qint32> miterPen{1, 0, 0, 0, 0, 0x12200, 10, 0, kRed, 0, 0};
    const QList<qint32> sharpTurn{0, 0, 100, 100, 3, 10, 45, 70, 50, 10, 55};
    QTest::newRow("a sharp mitred turn bevelled past the miter limit")
        << emf(Records().emf(95, miterPen).emf(37, {1}).emf(4, sharpTurn)) << true << red << QList<QPoint>{{40, 50}}
        << QList<QPoint>{{80, 50}, {95, 50}};
    QTest::newRow("the miter limit raised by its record")
        << emf(Records().emf(58, {0x41A00000}).emf(95, miterPen).emf(37, {1}).emf(4, sharpTurn)) << true << red
        << QList<QPoint>{{40, 50}, {80, 50}, {95, 50}} << QList<QPoint>{{20, 20}};
}

void PictureMetafileTest::recordsDrawWhereTheDeviceContextSays()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, enhanced);
    QFETCH(QRgb, colour);
    QFETCH(QList<QPoint>, filled);
    QFETCH(QList<QPoint>, empty);
    QImage drawn;
    try {
        const Metafile m = Metafile::fromData(file, enhanced ? Metafile::Kind::Enhanced : Metafile::Kind::Windows);
        QCOMPARE(m.size(), QSize(100, 100));
        drawn = onWhite(m.render());
    } catch (const platform::Error& e) {
        QFAIL(qPrintable(e.text()));
    }
    for (QPoint p : filled)
        QVERIFY2(close(drawn.pixel(p), colour, 8), qPrintable(QStringLiteral("%1,%2 not filled").arg(p.x()).arg(p.y())));
    for (QPoint p : empty)
        QVERIFY2(close(drawn.pixel(p), qRgb(255, 255, 255), 8), qPrintable(QStringLiteral("%1,%2 filled").arg(p.x()).arg(p.y())));
}

// Each kind of record skipped is counted and named in the debug log, with
// why the first of them could not be used; kinds not drawn at all, by name.
void PictureMetafileTest::skippedRecordsAreNamedInTheDebugLog()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qorvanto.pictures.metafile.debug=true"));
    const QByteArray file = enhancedFile(Records()
                                             .emf(94, {2, 0, 32, 16, 48, 4, 99, 8, 8, (1 << 16) | 1, 0})
                                             .emf(37, {99})
                                             .emf(37, {98})
                                             .emf(70, {4, 0})
                                             .emf(43, {10, 10, 50, 50}));
    QTest::ignoreMessage(QtDebugMsg, "1 × EMR_CREATEDIBPATTERNBRUSHPT skipped: The bitmap is damaged (its header kind is unknown)");
    QTest::ignoreMessage(QtDebugMsg,
                         "2 × EMR_SELECTOBJECT skipped: The metafile is damaged (an object index lies outside the object table at byte 160)");
    QTest::ignoreMessage(QtDebugMsg, "1 × EMR_COMMENT not drawn");
    Metafile::fromData(file, Metafile::Kind::Enhanced).render();
    QLoggingCategory::setFilterRules({});
}

// Each case: a picture of 100 × 100 pixels, its left half a blue ground,
// then raster operations; at each point the colour it shows on a green
// surface (kGreenSurface where the surface shows through). Raster operations
// combine with what lies under them, the surface included where the picture
// has drawn nothing, as the platform plays a metafile onto a window. `exact`:
// whether the picture's own transparency holds that (laid on the surface,
// it looks as played onto it).
void PictureMetafileTest::rasterOperationsCombineWithWhatLiesUnder_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QList<QRgb>>("colours");
    QTest::addColumn<bool>("exact");

    // A 2 × 2 bitmap stretched over 20,20 – 80,80: its top row see-through
    // (over the blue ground on the left, over nothing on the right), its
    // bottom row red. Points: the see-through row over the ground and over
    // nothing, the red row, and outside the bitmap.
    auto two = [](QRgb top, QRgb bottom) {
        QImage image(2, 2, QImage::Format_RGB32);
        image.setPixel(0, 0, top);
        image.setPixel(1, 0, top);
        image.setPixel(0, 1, bottom);
        image.setPixel(1, 1, bottom);
        return image;
    };
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255), red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    const QRect over(20, 20, 60, 60);
    const QList<QPoint> points{{35, 35}, {65, 35}, {35, 65}, {65, 65}, {10, 10}, {90, 90}};
    const QList<QRgb> seeThrough{blue, kGreenSurface, red, red, blue, kGreenSurface};
    auto ground = [] { return solidBrush(kBlue).emf(43, {0, 0, 50, 100}); };
    constexpr quint32 srcAnd = 0x008800C6, srcPaint = 0x00EE0086, srcInvert = 0x00660046;

    QTest::newRow("mask painted, then the picture anded (as LibreOffice stores one)")
        << enhancedFile(ground().bits(over, two(black, white), srcPaint).bits(over, two(white, red), srcAnd)) << points
        << seeThrough << true;
    QTest::newRow("mask anded, then the picture inverted onto it (as icons are drawn)")
        << enhancedFile(ground().bits(over, two(white, black), srcAnd).bits(over, two(black, red), srcInvert)) << points
        << seeThrough << true;
    QTest::newRow("picture inverted, mask anded, picture inverted again")
        << enhancedFile(ground()
                            .bits(over, two(black, red), srcInvert)
                            .bits(over, two(white, black), srcAnd)
                            .bits(over, two(black, red), srcInvert))
        << points << seeThrough << true;
    // Unstretched, so drawn 30 times larger by the world transform; the
    // mask's set bits copy the source, its clear ones keep what lies under.
    QTest::newRow("masked bit block copying where its mask is set")
        << enhancedFile(ground()
                            .emf(35, {0x41F00000, 0, 0, 0x41F00000, 0x41A00000, 0x41A00000})
                            .maskedBits({0, 0}, two(qRgb(0, 255, 0), red), two(black, white), 0xAACC0020))
        << points << seeThrough << true;
    // Inverting what lies under, where that is nothing: the surface inverted,
    // which no transparency holds.
    QTest::newRow("destination inverted over nothing")
        << enhancedFile(ground().emf(76, {50, 0, 99, 99, 50, 0, 50, 100, 0x00550009, 0, 0, 0x3F800000, 0, 0, 0x3F800000, 0, 0,
                                          0, 0, 0, 0, 0, 0}))
        << QList<QPoint>{{75, 50}, {25, 50}} << QList<QRgb>{qRgb(255, 95, 255), blue} << false;
    // A pen's operations over what the picture drew: exact.
    QTest::newRow("brush inverted onto red (XOR pen)")
        << enhancedFile(solidBrush(kRed).emf(43, {0, 0, 100, 100}).emf(20, {7}).emf(39, {2, 0, kBlue, 0}).emf(37, {2})
                            .emf(43, {25, 25, 75, 75}))
        << QList<QPoint>{{50, 50}, {10, 10}} << QList<QRgb>{qRgb(255, 0, 255), red} << true;
    QTest::newRow("what lies under inverted (NOT pen) over red and over nothing")
        << enhancedFile(solidBrush(kRed).emf(43, {0, 0, 50, 100}).emf(20, {6}).emf(43, {25, 25, 75, 75}))
        << QList<QPoint>{{40, 50}, {60, 50}, {10, 10}} << QList<QRgb>{qRgb(0, 255, 255), qRgb(255, 95, 255), red} << false;
}

void PictureMetafileTest::rasterOperationsCombineWithWhatLiesUnder()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<QRgb>, colours);
    QFETCH(bool, exact);
    const Metafile m = Metafile::fromData(file, Metafile::Kind::Enhanced);
    bool holds = !exact;
    const QImage own = m.render(&holds);
    QCOMPARE(holds, exact);
    const QRect all(QPoint(0, 0), m.size());
    const QImage onGreen = m.render(QColor(kGreenSurface), all);
    const QImage onPlainWhite = m.render(Qt::white, all);
    // The picture's transparency laid on a surface.
    auto laidOn = [&](QRgb surface) {
        QImage out(own.size(), QImage::Format_RGB32);
        out.fill(surface);
        QPainter p(&out);
        p.drawImage(0, 0, own);
        return out;
    };
    const QImage ownOnGreen = laidOn(kGreenSurface), ownOnWhite = laidOn(qRgb(255, 255, 255));
    for (int i = 0; i < points.size(); ++i) {
        const QPoint p = points[i];
        const QString where = QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        QVERIFY2(close(onGreen.pixel(p), colours[i], 8),
                 qPrintable(where + QStringLiteral(" shows %1").arg(onGreen.pixel(p), 8, 16, QLatin1Char('0'))));
        if (exact)
            QVERIFY2(close(ownOnGreen.pixel(p), colours[i], 8), qPrintable(where + QStringLiteral(" laid on the surface")));
        // Saved as a bitmap, a metafile is what it shows on white, exact or not.
        QVERIFY2(close(ownOnWhite.pixel(p), onPlainWhite.pixel(p), 2), qPrintable(where + QStringLiteral(" on white")));
    }
}

// A picture saved under a raster picture's extension: the see-through parts
// of the LibreOffice drawing of a ring with a see-through ground (its mask
// and picture stored apart) stay see-through in an icon, and are white in
// the formats without transparency. Points: the bitmap's see-through corner
// over nothing, its corner over the blue bar, the ring.
void PictureMetafileTest::savedAsARasterPictureTheMetafileKeepsItsTransparency_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<QRgb>>("colours"); // ARGB, at 120,35, 36,92 and 84,40
    QTest::addColumn<int>("tolerance");
    const QRgb ring = qRgb(220, 0, 0), bar = qRgb(0, 80, 255);
    QTest::newRow("bitmap") << "saved.bmp" << QList<QRgb>{qRgb(255, 255, 255), bar, ring} << 2;
    QTest::newRow("JPEG") << "saved.jpg" << QList<QRgb>{qRgb(255, 255, 255), bar, ring} << 24;
    QTest::newRow("icon") << "saved.ico" << QList<QRgb>{qRgba(0, 0, 0, 0), bar, ring} << 2;
}

void PictureMetafileTest::savedAsARasterPictureTheMetafileKeepsItsTransparency()
{
    QFETCH(QString, name);
    QFETCH(QList<QRgb>, colours);
    QFETCH(int, tolerance);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    platform::Picture::fromFile(fixture("seethrough.emf")).saveToFile(path);
    const QImage back = platform::Picture::fromFile(path).image().convertToFormat(QImage::Format_ARGB32);
    const QList<QPoint> points{{120, 35}, {36, 92}, {84, 40}};
    for (int i = 0; i < points.size(); ++i) {
        const QRgb got = back.pixel(points[i]);
        QVERIFY2(qAbs(qAlpha(got) - qAlpha(colours[i])) <= tolerance && (qAlpha(got) == 0 || close(got, colours[i], tolerance)),
                 qPrintable(QStringLiteral("%1,%2 is %3").arg(points[i].x()).arg(points[i].y()).arg(got, 8, 16, QLatin1Char('0'))));
    }
}

// The image control shows a metafile on its background: through the
// see-through ground of a bitmap, and under a raster operation that inverts
// it (a picture of nothing but an inverted destination).
void PictureMetafileTest::theImageControlShowsTheMetafileOnItsBackground()
{
    QTemporaryDir dir;
    const QString inverting = dir.filePath("inverting.emf");
    {
        QFile f(inverting);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(enhancedFile(Records().emf(76, {0, 0, 99, 99, 0, 0, 100, 100, 0x00550009, 0, 0, 0x3F800000, 0, 0, 0x3F800000,
                                                0, 0, 0, 0, 0, 0, 0, 0})));
    }
    const QRgb background = qRgb(10, 200, 30);
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(background));
    window.setPalette(pal);
    platform::ImageControl control(&window);
    control.setGeometry(0, 0, 186, 146);
    window.resize(186, 146);

    control.loadFromFile(fixture("seethrough.emf"));
    QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY2(close(shown.pixel(120, 35), background, 2), qPrintable(QString::number(shown.pixel(120, 35), 16)));
    QVERIFY(close(shown.pixel(84, 40), qRgb(220, 0, 0), 2));

    control.loadFromFile(inverting);
    QVERIFY(control.picture().dependsOnSurface());
    shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint middle = control.pictureRect().center();
    QVERIFY2(close(shown.pixel(middle), qRgb(245, 55, 225), 2), qPrintable(QString::number(shown.pixel(middle), 16)));
}

// A Windows metafile (100 × 100) whose own records fill its left half red
// and whose comments carry, in pieces, an enhanced metafile filling the
// right half blue. The carried drawing is played only when the comments
// carry all of it and it is sound; otherwise the file's own records.
void PictureMetafileTest::windowsMetafilesPlayTheDrawingTheyCarry_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("carried");
    const QByteArray emf = enhancedFile(solidBrush(kBlue).emf(43, {50, 0, 100, 100}));
    const quint32 total = quint32(emf.size());
    auto comment = [](const QByteArray& piece, quint32 count, quint32 after, quint32 whole, qint64 stated = -1) {
        QByteArray d("WMFC", 4);
        auto put = [&](quint32 v) {
            char bytes[4];
            qToLittleEndian(v, bytes);
            d.append(bytes, 4);
        };
        put(1);          // an enhanced metafile
        put(0x10000);    // version
        d.append(6, 0);  // checksum, flags
        for (quint32 v : {count, quint32(stated < 0 ? piece.size() : stated), after, whole})
            put(v);
        d += piece;
        if (d.size() % 2)
            d.append('\0');
        return d;
    };
    auto withComments = [](const QList<QByteArray>& comments, int savedStates = 0) {
        Records r;
        for (const QByteArray& c : comments)
            r.wmf(0x0626, {15, qint16(c.size())}, c);
        for (int i = 0; i < savedStates; ++i)
            r.wmf(0x001E, {}); // SaveDC
        r.wmf(0x02FC, {0, qint16(kRed & 0xffff), 0, 0}) // red brush, object 0
            .wmf(0x012D, {0})
            .wmf(0x02FA, {5, 0, 0, 0, 0}) // null pen, object 1
            .wmf(0x012D, {1})
            .wmf(0x041B, {100, 50, 0, 0}); // rectangle: bottom, right, top, left
        return windowsFile(r);
    };
    const QByteArray a = emf.left(40), b = emf.mid(40, 60), c = emf.mid(100);
    const QByteArray c1 = comment(a, 3, total - 40, total), c2 = comment(b, 3, total - 100, total), c3 = comment(c, 3, 0, total);

    QTest::newRow("no drawing carried") << withComments({}) << false;
    QTest::newRow("carried whole in one comment") << withComments({comment(emf, 1, 0, total)}) << true;
    QTest::newRow("carried in three pieces") << withComments({c1, c2, c3}) << true;
    QTest::newRow("a piece missing") << withComments({c1, c3}) << false;
    QTest::newRow("pieces out of order") << withComments({c2, c1, c3}) << false;
    QTest::newRow("more comments than they count") << withComments({c1, c2, c3, c3}) << true; // the first whole set is played
    QTest::newRow("a piece saying it is longer than its comment")
        << withComments({comment(emf, 1, 0, total, total + 64)}) << false;
    QTest::newRow("the pieces short of the total they state") << withComments({comment(emf, 1, 0, total + 16)}) << false;
    QTest::newRow("a total larger than the file") << withComments({comment(emf, 1, 0x7ffffff0u, 0x7ffffff0u + total)}) << false;
    QTest::newRow("not an enhanced metafile") << withComments({comment(QByteArray(200, 'x'), 1, 0, 200)}) << false;
    QByteArray huge = emf;
    qToLittleEndian<qint32>(1 << 30, huge.data() + 32); // a frame of 10 km
    QTest::newRow("a picture too large to open") << withComments({comment(huge, 1, 0, total)}) << false;
    const QByteArray damaged = enhancedFile(solidBrush(kBlue).emf(43, {50, 0, 100, 100}).emf(3, {0, 0, 100, 100, 1000}));
    QTest::newRow("a damaged record in the carried drawing")
        << withComments({comment(damaged, 1, 0, quint32(damaged.size()))}) << false;
    // The memory the carried drawing held until its damaged record is given
    // back: its saved states and the file's own do not count together.
    Records states;
    for (int i = 0; i < 30000; ++i)
        states.emf(33, {}); // EMR_SAVEDC
    const QByteArray statesThenDamaged = enhancedFile(states.emf(3, {0, 0, 100, 100, 1000}));
    QList<QByteArray> pieces;
    const quint32 whole = quint32(statesThenDamaged.size());
    constexpr qsizetype kPiece = 30000;
    const quint32 count = quint32((statesThenDamaged.size() + kPiece - 1) / kPiece);
    for (qsizetype at = 0; at < statesThenDamaged.size(); at += kPiece) {
        const QByteArray piece = statesThenDamaged.mid(at, kPiece);
        pieces << comment(piece, count, quint32(statesThenDamaged.size() - at - piece.size()), whole);
    }
    QTest::newRow("saved states in a damaged carried drawing, and as many in the file's own records")
        << withComments(pieces, 30000) << false;
}

void PictureMetafileTest::windowsMetafilesPlayTheDrawingTheyCarry()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, carried);
    const Metafile m = Metafile::fromData(file, Metafile::Kind::Windows);
    QCOMPARE(m.size(), QSize(100, 100));
    const QImage drawn = onWhite(m.render());
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
    QVERIFY2(close(drawn.pixel(25, 50), carried ? white : red, 8), qPrintable(QString::number(drawn.pixel(25, 50), 16)));
    QVERIFY2(close(drawn.pixel(75, 50), carried ? blue : white, 8), qPrintable(QString::number(drawn.pixel(75, 50), 16)));
}

QTEST_MAIN(PictureMetafileTest)
#include "tst_picturemetafile.moc"
