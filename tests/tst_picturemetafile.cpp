// The metafile player against LibreOffice's own rendering of the same files,
// the metafile writers, and damaged metafiles.
#include "TestApp.h"

#include "platform/Error.h"
#include "platform/Metafile.h"
#include "platform/Picture.h"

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

TUTOR_TEST_MAIN(PictureMetafileTest)
#include "tst_picturemetafile.moc"
