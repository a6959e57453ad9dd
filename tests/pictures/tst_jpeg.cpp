/*
 * Tests a JPEG codec by encoding small generated pictures, decoding them and comparing pixels
 * within a tolerance, since JPEG is lossy. Inputs the encoder does not make come from libjpeg
 * directly or from patching the bytes of a good file. Two helpers turn exceptions into strings, so
 * a test can ask whether a call failed, whether the picture limits were the cause, and what the
 * message named. The tests share no state: files on disk live in a temporary directory of the test
 * that needs them.
 */
#include "platform/core/Error.h"
#include "platform/pictures/Jpeg.h"

#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <jpeglib.h>

using namespace platform;

namespace {

// A smooth picture with some structure, so that a swapped channel, a flipped
// row or a wrong stride shows as a large difference.
QImage fixture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Red grows by 4 a column and green by 4 a row, both capped at 255 from index 64 on, so x =
    // 10, y = 5 gives (40, 20, 200). The differing ramps tell rows from columns, and the constant
    // blue shows a channel swap.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(std::min(255, 4 * x), std::min(255, 4 * y), 200));
    return image;
}

// Returns the worst error of a single channel at a single pixel, not an average, so one bad pixel
// is enough to fail a test. The loops follow the size of a: b must be at least as large, and an
// empty a yields 0, which is why callers that doubt the size compare it first.
int largestDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int worst = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

enum class Layout { Progressive, AdobeCmyk };

// A file written by libjpeg itself in a layout our encoder does not make, to
// read back through the codec. CMYK is stored inverted, as Adobe writers do, so
// that the expected colours are the picture's own.
QByteArray foreignFile(const QImage& rgb32, Layout layout)
{
    const QImage rgb = rgb32.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo;
    // libjpeg keeps a pointer to err, so it must live as long as cinfo. The standard handler ends
    // the process on a fatal error, so there is no failure path here.
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    // Starting from null and 0 makes libjpeg allocate the buffer itself and enlarge it as needed;
    // it then belongs to this function.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    const bool cmyk = layout == Layout::AdobeCmyk;
    cinfo.input_components = cmyk ? 4 : 3;
    cinfo.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    // The defaults depend on in_color_space, so that is set beforehand. They also clear any scan
    // script, so the progressive setting has to follow them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (layout == Layout::Progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    QByteArray row(rgb.width() * 4, 0);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uchar* line = rgb.constScanLine(int(cinfo.next_scanline));
        JSAMPROW samples = const_cast<JSAMPROW>(line);
        if (cmyk) {
            // In inverted CMYK 255 means no ink. With black stored as 255, the other three samples
            // equal red, green and blue: the pixel (40, 20, 200) is stored as 40, 20, 200, 255.
            for (int x = 0; x < rgb.width(); ++x) {
                row[4 * x] = char(line[3 * x]);
                row[4 * x + 1] = char(line[3 * x + 1]);
                row[4 * x + 2] = char(line[3 * x + 2]);
                row[4 * x + 3] = char(255);
            }
            samples = reinterpret_cast<JSAMPROW>(row.data());
        }
        jpeg_write_scanlines(&cinfo, &samples, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // buffer and size are final only after jpeg_finish_compress. Destroying cinfo does not release
    // the buffer, so it is copied here and then freed with free, matching libjpeg's malloc.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

// The same file with the frame header claiming another size.
QByteArray withFrameSize(QByteArray file, int width, int height)
{
    // The search starts after the two-byte start marker and takes the first baseline (C0) or
    // progressive (C2) frame marker. Length and precision fill offsets 2 to 4, then come height
    // and width, high byte first: 60000 becomes EA 60. Without a match the result is null, which
    // the tests check so that a failed patch does not pass as bad data.
    for (int i = 2; i + 8 < file.size(); ++i) {
        const auto marker = uchar(file[i + 1]);
        if (uchar(file[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            file[i + 5] = char(height >> 8);
            file[i + 6] = char(height & 0xFF);
            file[i + 7] = char(width >> 8);
            file[i + 8] = char(width & 0xFF);
            return file;
        }
    }
    return {};
}

// An empty result means the action finished. An Error without text gets a placeholder so that it
// still counts as a failure; exceptions of other types pass through.
QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& e) {
        return e.text().isEmpty() ? QStringLiteral("(empty text)") : e.text();
    }
    return {};
}

// The text of a refusal by the picture limits; empty for any other outcome.
QString refusalOf(const std::function<void()>& action)
{
    // Handlers are tried in order, so the one for Refusal has to stay ahead of the general one.
    // Success and an ordinary Error both give an empty string.
    try {
        action();
    } catch (const platform::limits::Refusal& e) {
        return e.text();
    } catch (const Error&) {
    }
    return {};
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the test
// of the same name, which then runs once a row.
class TestJpeg : public QObject {
    Q_OBJECT

private slots:
    void roundTripKeepsThePicture_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QImage::Format>("decodedFormat");
        QTest::addColumn<int>("components");

        QTest::newRow("colour") << fixture(64, 48) << QImage::Format_RGB32 << 3;
        // Sizes that are not multiples of the 8 and 16 pixel blocks.
        QTest::newRow("odd size") << fixture(17, 5) << QImage::Format_RGB32 << 3;
        // Larger than the encoder's output chunk.
        QTest::newRow("large") << fixture(2000, 1600) << QImage::Format_RGB32 << 3;
        QTest::newRow("one pixel") << fixture(1, 1) << QImage::Format_RGB32 << 3;
        QTest::newRow("24-bit source") << fixture(40, 30).convertToFormat(QImage::Format_RGB888)
                                       << QImage::Format_RGB32 << 3;
        // Grey has to stay grey: one component in the file and an 8-bit image back, where the
        // colour rows expect three components and 32 bits.
        QTest::newRow("grey") << fixture(33, 20).convertToFormat(QImage::Format_Grayscale8)
                              << QImage::Format_Grayscale8 << 1;
    }
    void roundTripKeepsThePicture()
    {
        QFETCH(QImage, picture);
        QFETCH(QImage::Format, decodedFormat);
        QFETCH(int, components);

        const QByteArray file = jpeg::encode(picture, 95);
        const jpeg::Header header = jpeg::readHeader(file);
        QCOMPARE(header.width, picture.width());
        QCOMPARE(header.height, picture.height());
        QCOMPARE(header.components, components);
        QVERIFY(!header.progressive);

        const QImage back = jpeg::decode(file);
        QCOMPARE(back.format(), decodedFormat);
        QCOMPARE(back.size(), picture.size());
        QVERIFY2(largestDifference(back, picture) <= 16, "decoded pixels differ from the encoded ones");
    }

    void transparencyIsLaidOnWhite()
    {
        // Transparent pixels are all zero bits, so dropping the alpha channel would give black,
        // 255 away from the expected white.
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        QImage white(16, 16, QImage::Format_RGB32);
        white.fill(Qt::white);
        QVERIFY(largestDifference(jpeg::decode(jpeg::encode(picture)), white) <= 4);
    }

    void readsFilesOfOtherLayouts_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("components");
        QTest::addColumn<bool>("progressive");
        QTest::newRow("progressive") << int(Layout::Progressive) << 3 << true;
        QTest::newRow("CMYK") << int(Layout::AdobeCmyk) << 4 << false;
    }
    void readsFilesOfOtherLayouts()
    {
        QFETCH(int, layout);
        QFETCH(int, components);
        QFETCH(bool, progressive);
        const QImage picture = fixture(50, 37);
        const QByteArray file = foreignFile(picture, Layout(layout));
        const jpeg::Header header = jpeg::readHeader(file);
        // The header reports the components stored in the file, 4 for CMYK, although the decoded
        // picture is RGB32.
        QCOMPARE(header.components, components);
        QCOMPARE(header.progressive, progressive);
        const QImage back = jpeg::decode(file);
        QCOMPARE(back.format(), QImage::Format_RGB32);
        QCOMPARE(back.size(), picture.size());
        QVERIFY(largestDifference(back, picture) <= 16);
    }

    // Damaged files either decode or raise an error; none may crash or hang.
    void damagedFilesNeverCrash()
    {
        const QByteArray good = foreignFile(fixture(40, 30), Layout::Progressive);
        // The fixed seed damages the same files on each run, so a failure can be repeated. Each
        // file gets 1 to 8 overwritten bytes, and every third one is also cut at a random length,
        // possibly to nothing.
        QRandomGenerator random(2024);
        for (int i = 0; i < 300; ++i) {
            QByteArray file = good;
            const int changes = 1 + int(random.bounded(8));
            for (int c = 0; c < changes; ++c)
                file[int(random.bounded(quint32(file.size())))] = char(random.bounded(256));
            if (i % 3 == 0)
                file.truncate(int(random.bounded(quint32(file.size()))));
            try {
                const QImage image = jpeg::decode(file);
                QVERIFY(!image.isNull());
            } catch (const Error&) {
            }
        }
    }

    void strayBytesBetweenMarkersAreTolerated()
    {
        const QImage picture = fixture(24, 16);
        QByteArray file = jpeg::encode(picture);
        const int quantTable = file.indexOf("\xFF\xDB");
        QVERIFY(quantTable > 0);
        // The bytes go in just before the quantisation table marker, between two segments. None is
        // FF, so they cannot be taken for a marker themselves.
        file.insert(quantTable, "\x12\x34\x56", 3);
        QVERIFY(largestDifference(jpeg::decode(file), picture) <= 16);
    }

    void qualityChangesTheFile()
    {
        const QImage picture = fixture(64, 64);
        QVERIFY(jpeg::encode(picture, 10).size() < jpeg::encode(picture, 100).size());
    }

    void badDataIsAnError_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray good = jpeg::encode(fixture(64, 48));

        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("GIF89a this is not a JPEG picture at all");
        QTest::newRow("start marker only") << QByteArray("\xFF\xD8", 2);
        QTest::newRow("cut in the header") << good.left(40);
        // Without the check the library pads the missing rows with grey.
        QTest::newRow("cut in the pixels") << good.left(good.size() / 2);
        QTest::newRow("end marker missing") << good.left(good.size() - 2);
        QTest::newRow("huge frame") << withFrameSize(good, 60000, 60000);
        QTest::newRow("zero width") << withFrameSize(good, 0, 48);
    }
    void badDataIsAnError()
    {
        QFETCH(QByteArray, file);
        // Only the row named empty may carry a null array; elsewhere null means withFrameSize
        // found no frame header to patch.
        QVERIFY(!file.isNull() || QTest::currentDataTag() == QByteArray("empty"));
        QVERIFY2(!errorOf([&] { jpeg::decode(file); }).isEmpty(), "decode accepted bad data");
    }

    void hugeFrameIsRefusedBeforeDecoding()
    {
        const QByteArray file = withFrameSize(jpeg::encode(fixture(64, 48)), 60000, 60000);
        // Reading the header must succeed and report the claimed size; the refusal belongs to
        // decode, whose message has to name that size.
        const jpeg::Header header = jpeg::readHeader(file);
        QCOMPARE(header.width, 60000);
        QCOMPARE(header.height, 60000);
        QVERIFY(refusalOf([&] { jpeg::decode(file); }).contains(QStringLiteral("60000 × 60000")));
    }

    // The limit weighs a picture as it will be held: every pixel at 32 bits,
    // grey ones too, and a progressive file's coefficients beside them.
    void framesBeyondThePictureLimitAreRefused_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QImage grey = fixture(16, 16).convertToFormat(QImage::Format_Grayscale8);
        // 16384 × 16385 pixels at 4 bytes are 1 GiB plus 65536 bytes. Counted at one byte a grey
        // pixel, the picture would be only about 256 MiB.
        QTest::newRow("grey, 1 GiB and one row") << withFrameSize(jpeg::encode(grey), 16384, 16385);
        // 1.1e8 pixels take 4 bytes each as pixels and 6 as coefficients, three components of two
        // bytes. The sum, 1.1e9, is just over 1 GiB (about 1.074e9), while neither part alone
        // reaches it.
        QTest::newRow("progressive, 4.4e8 bytes of pixels and 6.6e8 of coefficients")
            << withFrameSize(foreignFile(fixture(16, 16), Layout::Progressive), 10000, 11000);
    }
    void framesBeyondThePictureLimitAreRefused()
    {
        QFETCH(QByteArray, file);
        QVERIFY(!file.isEmpty());
        QVERIFY2(!refusalOf([&] { jpeg::decode(file); }).isEmpty(), qPrintable(errorOf([&] { jpeg::decode(file); })));
    }

    void fileErrorsNameTheFile()
    {
        QTemporaryDir dir;
        const QString truncated = dir.filePath(QStringLiteral("cut.jpg"));
        {
            // The inner scope closes the file, so its bytes are on disk before jpeg::read opens
            // it.
            QFile f(truncated);
            QVERIFY(f.open(QIODevice::WriteOnly));
            const QByteArray good = jpeg::encode(fixture(64, 48));
            f.write(good.left(good.size() / 2));
        }
        const QString missing = dir.filePath(QStringLiteral("missing.jpg"));
        const QString noFolder = dir.filePath(QStringLiteral("no/such/folder/out.jpg"));

        QVERIFY(errorOf([&] { jpeg::read(truncated); }).contains(truncated));
        QVERIFY(errorOf([&] { jpeg::read(missing); }).contains(missing));
        QVERIFY(errorOf([&] { jpeg::write(fixture(8, 8), noFolder); }).contains(noFolder));
        // A null image cannot be encoded, yet the error must still name the target file.
        QVERIFY(errorOf([&] { jpeg::write(QImage(), dir.filePath("empty.jpg")); }).contains("empty.jpg"));
    }

    void writeThenReadGivesThePicture()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picture.jpg"));
        const QImage picture = fixture(30, 20);
        jpeg::write(picture, path);
        QVERIFY(largestDifference(jpeg::read(path), picture) <= 16);
        // A failed save leaves the earlier file as it was.
        QVERIFY(!errorOf([&] { jpeg::write(QImage(), path); }).isEmpty());
        QCOMPARE(jpeg::read(path).size(), picture.size());
    }
};

QTEST_MAIN(TestJpeg)
#include "tst_jpeg.moc"
