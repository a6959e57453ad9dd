// The picture component: reading each format, refusing bad files, writing
// by the extension, and the image control's drawing.
#include "Files.h"
#include <QTest>

#include "platform/core/Error.h"
#include "platform/pictures/Icon.h"
#include "platform/pictures/ImageControl.h"
#include "platform/pictures/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <tuple>

#include <cstdio>
#include <jpeglib.h>

using platform::Picture;

namespace {

using testsupport::readFile;
using testsupport::writeFile;
// The 3 × 2 picture every bitmap case holds: red, green, blue over white,
// black, yellow.
const QRgb kPixels[2][3] = {{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
                            {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 255, 0)}};

// Appends the value in little-endian order whatever the host's order. The length is passed to
// append because the bytes may be zero, which would end a C string early.
void le16(QByteArray& b, quint16 v) { char c[2]; qToLittleEndian(v, c); b.append(c, 2); }
void le32(QByteArray& b, quint32 v) { char c[4]; qToLittleEndian(v, c); b.append(c, 4); }

// A .bmp file written by hand: the header kind, depth, compression and
// colour table given, the pixel bytes exactly as they go into the file.
QByteArray bmp(int headerSize, int bitCount, int compression, int width, int height, const QList<QRgb>& palette,
               const QByteArray& pixels, const QList<quint32>& masks = {})
{
    QByteArray info;
    le32(info, quint32(headerSize));
    // The 12-byte header holds 16-bit sizes and no compression, image size or colour count, so
    // those arguments leave no trace in such a file.
    if (headerSize == 12) {
        le16(info, quint16(width));
        le16(info, quint16(height));
        le16(info, 1);
        le16(info, quint16(bitCount));
    } else {
        le32(info, quint32(width));
        le32(info, quint32(height));
        le16(info, 1);
        le16(info, quint16(bitCount));
        le32(info, quint32(compression));
        le32(info, quint32(pixels.size()));
        // 2835 pixels per metre is about 72 dots per inch.
        le32(info, 2835);
        le32(info, 2835);
        // The colour count lets a table be shorter than the depth allows: the 8-bit cases store 6
        // entries, not 256, and a reader assuming 256 would look for the pixels in the wrong
        // place.
        le32(info, quint32(palette.size()));
        le32(info, 0);
        // With a 40-byte header the masks follow it, as three extra values; with the 124-byte
        // header the same bytes 40 to 55 belong to the header itself.
        for (quint32 m : masks)
            le32(info, m);
        // Fills a longer header with zeros: 124 bytes with four masks needs 124 - 56 = 68 of them.
        // For 40 bytes with three masks the difference is -12, so nothing is added.
        info.append(headerSize - info.size() > 0 ? headerSize - info.size() : 0, '\0');
        if (headerSize == 124 || headerSize == 108) // put the masks inside the header
            for (int i = 0; i < masks.size(); ++i)
                qToLittleEndian(masks[i], info.data() + 40 + i * 4);
    }
    // Table entries go in as blue, green, red, with a fourth filler byte except after the 12-byte
    // header, whose entries are three bytes long.
    for (QRgb c : palette) {
        info.append(char(qBlue(c)));
        info.append(char(qGreen(c)));
        info.append(char(qRed(c)));
        if (headerSize != 12)
            info.append('\0');
    }
    QByteArray file("BM");
    le32(file, quint32(14 + info.size() + pixels.size()));
    le32(file, 0);
    // The pixel offset covers the header, masks and table. For the old header with six colours it
    // is 14 + 12 + 18 = 44, the one place where that file shows how long its table is.
    le32(file, quint32(14 + info.size()));
    return file + info + pixels;
}

// Indices 0 to 2 are the top row of kPixels and 3 to 5 the bottom row, so the indexed cases can
// spell their pixels as 0 1 2 and 3 4 5.
const QList<QRgb> kPalette = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 255, 0)};

// A bitmap with a positive height stores its bottom row first. The arguments are joined as given,
// so the top-down case swaps them.
QByteArray rows(const QByteArray& bottom, const QByteArray& top) { return bottom + top; }

// Red grows from left to right and green from top to bottom while blue stays 128, so a shifted,
// flipped or channel-swapped picture shows up. In a width of 64, x = 2 gives red 2 * 255 / 63 = 8.
// qMax keeps a width or height of 1 from dividing by zero.
QImage gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 255 / qMax(1, w - 1), y * 255 / qMax(1, h - 1), 128));
    return image;
}

// A JPEG made with libjpeg itself, baseline or progressive.
QByteArray jpegOf(const QImage& source, bool progressive = false, int quality = 95)
{
    // Three bytes per pixel in red, green, blue order, to agree with input_components and
    // in_color_space below.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it. The standard one ends the process on a fatal error.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates the memory itself and enlarges it as needed; the
    // pointer and size are final only after jpeg_finish_compress.
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = JDIMENSION(image.width());
    c.image_height = JDIMENSION(image.height());
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The defaults are derived from in_color_space, so that field is set first. Quality and
    // progression come afterwards, since this call would overwrite them.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (c.next_scanline < c.image_height) {
        // Each row is fetched by itself because QImage pads rows to four bytes: 50 pixels take 150
        // bytes but occupy 152. The cast is needed because libjpeg's row type is not const, though
        // it only reads here.
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(c.next_scanline)));
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    // Copied before the buffer is freed. jpeg_destroy_compress does not release the memory of a
    // memory destination, so the free below is this function's duty.
    QByteArray out(reinterpret_cast<const char*>(buffer), int(size));
    jpeg_destroy_compress(&c);
    free(buffer);
    return out;
}

// An icon file written by hand: a 16 × 16 four-bit picture with a mask,
// the standard 32 × 32 one in 32 bits with alpha, and a 48 × 48 PNG.
QByteArray threeSizeIcon()
{
    QList<QByteArray> pictures;
    { // 16 × 16, 4 bits: palette index 1 (red) everywhere, the left half masked out
        QByteArray dib;
        // The header states twice the real height, 32 for 16 rows, because the colour rows and the
        // mask rows are counted together.
        le32(dib, 40); le32(dib, 16); le32(dib, 32); le16(dib, 1); le16(dib, 4);
        le32(dib, 0); le32(dib, 0); le32(dib, 0); le32(dib, 0); le32(dib, 16); le32(dib, 0);
        // 0x00ff0000 is stored as the bytes 00 00 ff 00, which is blue 0, green 0, red 255 and a
        // filler.
        for (int i = 0; i < 16; ++i)
            le32(dib, i == 1 ? 0x00ff0000 : 0);
        // Sixteen pixels of four bits make 8 bytes a row; each byte 0x11 is two pixels of index 1.
        dib.append(QByteArray(16 * 8, char(0x11)));
        for (int y = 0; y < 16; ++y) {
            // One mask row: eight set bits hide the left half, eight clear bits show the right
            // half, and two filler bytes bring the row to a multiple of four.
            dib.append(char(0xff));
            dib.append(char(0x00));
            dib.append(2, '\0');
        }
        pictures.append(dib);
    }
    { // 32 × 32, 32 bits: half transparent green
        QByteArray dib;
        le32(dib, 40); le32(dib, 32); le32(dib, 64); le16(dib, 1); le16(dib, 32);
        le32(dib, 0); le32(dib, 0); le32(dib, 0); le32(dib, 0); le32(dib, 0); le32(dib, 0);
        // Stored as 00 ff 00 80: blue 0, green 255, red 0, alpha 0x80.
        for (int i = 0; i < 32 * 32; ++i)
            le32(dib, 0x8000ff00);
        // The mask is all clear, 4 bytes for each of 32 rows, so transparency comes from the alpha
        // bytes alone.
        dib.append(QByteArray(32 * 4, '\0'));
        pictures.append(dib);
    }
    { // 48 × 48 PNG, blue
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(qRgba(0, 0, 255, 255));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        pictures.append(buffer.data());
    }
    const int sizes[] = {16, 32, 48};
    QByteArray file;
    le16(file, 0); le16(file, 1); le16(file, 3);
    // The first picture starts after the 6-byte header and three 16-byte entries, at 54. The first
    // is 40 + 64 + 128 + 64 = 296 bytes long, so the second starts at 350. Entries and pictures
    // must stay in the same order for these offsets to hold.
    quint32 offset = 6 + 16 * 3;
    for (int i = 0; i < 3; ++i) {
        file.append(char(sizes[i]));
        file.append(char(sizes[i]));
        // The colour count is stated for the 16-colour picture; 0 stands for pictures without a
        // palette.
        file.append(char(i == 0 ? 16 : 0));
        file.append('\0');
        le16(file, 1);
        le16(file, i == 0 ? 4 : 32);
        le32(file, quint32(pictures[i].size()));
        le32(file, offset);
        offset += quint32(pictures[i].size());
    }
    for (const QByteArray& p : pictures)
        file.append(p);
    return file;
}

// Compares each channel by itself and ignores alpha; tests that care about transparency check
// qAlpha separately.
bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
           && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

class PictureTest : public QObject {
    Q_OBJECT
private slots:
    void readsEveryKindOfBitmap_data();
    void readsEveryKindOfBitmap();
    void readsBaselineAndProgressiveJpeg_data();
    void readsBaselineAndProgressiveJpeg();
    void readsEveryPictureOfAnIcon();
    void iconShowsItsLargestPictureDecodedAlone();
    void iconShowsTheDeepestPictureOfItsSize_data();
    void iconShowsTheDeepestPictureOfItsSize();
    void refusesBadFilesAndKeepsThePicture_data();
    void refusesBadFilesAndKeepsThePicture();
    void savesInTheFormatTheExtensionNames_data();
    void savesInTheFormatTheExtensionNames();
    void sameFormatSaveWritesTheFileAsRead();
    void emptyPictureWritesNothing();
    void unwritableFileRaisesAnError();
    void imageControlCentresAndClips_data();
    void imageControlCentresAndClips();

private:
    // Shared by all the tests and rows, so files from earlier rows are still there; it is deleted
    // with its contents when the test object goes.
    QTemporaryDir dir_;
};

void PictureTest::readsEveryKindOfBitmap_data()
{
    QTest::addColumn<QByteArray>("file");
    // Only the sign of this value matters: a negative one selects the black-and-white expectation.
    // Pixels are compared exactly in either case.
    QTest::addColumn<int>("tolerance");
    // 1 bit holds two colours: its case is black and white.
    QTest::newRow("1 bit") << bmp(40, 1, 0, 3, 2, {qRgb(0, 0, 0), qRgb(255, 255, 255)},
                                  rows(QByteArray("\x40\0\0\0", 4), QByteArray("\x80\0\0\0", 4))) << -1;
    // Two pixels to a byte, the left one in the high half: 34 50 is white, black, yellow and 01 20
    // is red, green, blue. Rows are filled up to four bytes.
    QTest::newRow("4 bits") << bmp(40, 4, 0, 3, 2, kPalette, rows(QByteArray("\x34\x50\0\0", 4), QByteArray("\x01\x20\0\0", 4))) << 0;
    QTest::newRow("8 bits") << bmp(40, 8, 0, 3, 2, kPalette, rows(QByteArray("\3\4\5\0", 4), QByteArray("\0\1\2\0", 4))) << 0;
    QTest::newRow("8 bits, old header") << bmp(12, 8, 0, 3, 2, kPalette, rows(QByteArray("\3\4\5\0", 4), QByteArray("\0\1\2\0", 4))) << 0;
    // Runs, an absolute run and an end of line, then the end of the bitmap.
    QTest::newRow("8 bits, run-length") << bmp(40, 8, 1, 3, 2, kPalette,
                                               QByteArray("\0\3\3\4\5\0" "\0\0" "\1\0\1\1\1\2" "\0\1", 16)) << 0;
    // A run of one 3, then a run of two pixels alternating 4 and 5, then the end of the line. The
    // upper row is an absolute run of three pixels, 0 1 2, whose two bytes need no filler to stay
    // even.
    QTest::newRow("4 bits, run-length") << bmp(40, 4, 2, 3, 2, kPalette,
                                               QByteArray("\1\x30\2\x45\0\0" "\0\3\x01\x20" "\0\1", 12)) << 0;
    // The bottom row is 0x7fff, 0, 0x7fe0 and the top row 0x7c00, 0x03e0, 0x001f. The exact
    // comparison requires the reader to widen the full five-bit value 31 to 255, not to 248.
    QTest::newRow("16 bits, 5-5-5") << bmp(40, 16, 0, 3, 2, {},
                                           rows(QByteArray("\xff\x7f\0\0\xe0\x7f\0\0", 8), QByteArray("\0\x7c\xe0\x03\x1f\0\0\0", 8))) << 0;
    // Compression 3 means the channel masks follow the header. Green has six bits here, so reading
    // the file as 5-5-5 would give wrong colours.
    QTest::newRow("16 bits, 5-6-5 bit fields") << bmp(40, 16, 3, 3, 2, {},
                                                      rows(QByteArray("\xff\xff\0\0\xe0\xff\0\0", 8), QByteArray("\0\xf8\xe0\x07\x1f\0\0\0", 8)),
                                                      {0xf800, 0x07e0, 0x001f}) << 0;
    // Pixels are blue, green, red. Three of them take 9 bytes and the row is filled to 12.
    const QByteArray bottom24("\xff\xff\xff\0\0\0\0\xff\xff\0\0\0", 12);
    const QByteArray top24("\0\0\xff\0\xff\0\xff\0\0\0\0\0", 12);
    QTest::newRow("24 bits, row padding") << bmp(40, 24, 0, 3, 2, {}, rows(bottom24, top24)) << 0;
    QByteArray topDown = bmp(40, 24, 0, 3, 2, {}, rows(top24, bottom24));
    // The height lies 8 bytes into the header that follows the 14-byte file header. Made negative,
    // it says that the top row comes first, which is why the rows were passed in swapped.
    qToLittleEndian<qint32>(-2, topDown.data() + 14 + 8);
    QTest::newRow("24 bits, top-down") << topDown << 0;
    // The fourth byte of each pixel is 0 and is filler, not alpha: taken as alpha it would make
    // the whole picture transparent.
    QTest::newRow("32 bits") << bmp(40, 32, 0, 3, 2, {},
                                    rows(QByteArray("\xff\xff\xff\0\0\0\0\0\0\xff\xff\0", 12), QByteArray("\0\0\xff\0\0\xff\0\0\xff\0\0\0", 12))) << 0;
    QTest::newRow("32 bits, bit fields with alpha") << bmp(124, 32, 3, 3, 2, {},
                                                           rows(QByteArray("\xff\xff\xff\xff\0\0\0\xff\0\xff\xff\xff", 12),
                                                                QByteArray("\0\0\xff\xff\0\xff\0\xff\xff\0\0\xff", 12)),
                                                           {0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000}) << 0;
}

void PictureTest::readsEveryKindOfBitmap()
{
    QFETCH(QByteArray, file);
    QFETCH(int, tolerance);
    const QString path = dir_.filePath(QStringLiteral("case.bmp"));
    writeFile(path, file);
    const Picture picture = Picture::fromFile(path);
    QCOMPARE(picture.format(), Picture::Format::Bitmap);
    QCOMPARE(picture.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            QRgb expected = kPixels[y][x];
            // The file's top row is 0x80, whose first bit is set, and its bottom row 0x40, whose
            // second bit is set; set bits are palette entry 1, white.
            if (tolerance < 0) // the black-and-white case: one white pixel in each row
                expected = (y == 0 && x == 0) || (y == 1 && x == 1) ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            const QRgb got = picture.image().pixel(x, y);
            QVERIFY2(near(got, expected, 0), qPrintable(QStringLiteral("pixel %1,%2 is #%3").arg(x).arg(y).arg(got, 8, 16, QLatin1Char('0'))));
        }
}

void PictureTest::readsBaselineAndProgressiveJpeg_data()
{
    QTest::addColumn<bool>("progressive");
    QTest::newRow("baseline") << false;
    QTest::newRow("progressive") << true;
}

void PictureTest::readsBaselineAndProgressiveJpeg()
{
    QFETCH(bool, progressive);
    const QImage source = gradient(64, 48);
    // The two names also cover the longer spelling of the extension and one in capitals.
    const QString path = dir_.filePath(progressive ? QStringLiteral("p.jpeg") : QStringLiteral("b.JPG"));
    writeFile(path, jpegOf(source, progressive));
    const Picture picture = Picture::fromFile(path);
    QCOMPARE(picture.format(), Picture::Format::Jpeg);
    QCOMPARE(picture.size(), source.size());
    // Points near the corners and in the centre, each allowed 12 levels per channel because JPEG
    // loses detail. At 60,5 the source is red 242, green 27, blue 128.
    for (QPoint p : {QPoint(2, 2), QPoint(60, 5), QPoint(32, 24), QPoint(5, 44)})
        QVERIFY(near(picture.image().pixel(p), source.pixel(p), 12));
}

// Without a 32 × 32 picture the largest is shown, by the sizes the pictures'
// own headers give (the directory's bytes say at most 256), and it is the
// only one decoded: another whose pixels are cut short does not stop it.
void PictureTest::iconShowsItsLargestPictureDecodedAlone()
{
    QByteArray cut; // 64 × 64, 32 bits, ten bytes of its pixels
    // The header promises 64 rows of 256 bytes and a mask, but ten bytes follow, so decoding this
    // picture has to fail.
    le32(cut, 40); le32(cut, 64); le32(cut, 128); le16(cut, 1); le16(cut, 32);
    le32(cut, 0); le32(cut, 0); le32(cut, 0); le32(cut, 0); le32(cut, 0); le32(cut, 0);
    cut.append(10, '\x7f');
    QImage wide(100, 50, QImage::Format_ARGB32);
    wide.fill(qRgb(0, 0, 255));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    wide.save(&buffer, "PNG");
    const QByteArray png = buffer.data();
    QByteArray file;
    le16(file, 0); le16(file, 1); le16(file, 2);
    const quint32 first = 6 + 2 * 16;
    // The cut picture is listed first, at 38, and is 50 bytes long, so the PNG starts at 88. The
    // directory makes the cut one look like 256 × 256 against 100 × 50; choosing by those bytes
    // would pick it and fail.
    for (const auto& [bytes, size, offset] : {std::tuple{cut, 0, first}, std::tuple{png, 100, first + quint32(cut.size())}}) {
        file.append(char(size)); // 0 says 256
        file.append(char(size / 2));
        file.append(2, '\0');
        le16(file, 1);
        le16(file, 32);
        le32(file, quint32(bytes.size()));
        le32(file, offset);
    }
    file += cut + png;
    const QString path = dir_.filePath(QStringLiteral("largest.ico"));
    writeFile(path, file);
    const Picture picture = Picture::fromFile(path);
    QCOMPARE(picture.size(), QSize(100, 50));
    QCOMPARE(picture.image().pixel(50, 25), qRgb(0, 0, 255));
}

// Icons made by icotool with several pictures of one size in 4, 8 and 32
// bits, the shallowest first: the one with the most colours is shown, at the
// standard size or, without it, the largest; a PNG picture counts by its own
// depth.
void PictureTest::iconShowsTheDeepestPictureOfItsSize_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    QTest::newRow("32 x 32 in 4, 8 and 32 bits") << "depths.ico" << 32;
    QTest::newRow("48 x 48 in 4 bits and a 32-bit PNG") << "depths-48.ico" << 48;
}

void PictureTest::iconShowsTheDeepestPictureOfItsSize()
{
    QFETCH(QString, file);
    QFETCH(int, size);
    const Picture picture = Picture::fromFile(QStringLiteral(TEST_DATA_DIR "/pictures/") + file);
    QCOMPARE(picture.size(), QSize(size, size));
    QCOMPARE(picture.image().pixel(size - 1, size - 1), qRgba(0, 0, 255, 255));
    QCOMPARE(qAlpha(picture.image().pixel(0, 0)), 0);
}

void PictureTest::readsEveryPictureOfAnIcon()
{
    const QString path = dir_.filePath(QStringLiteral("three.ico"));
    writeFile(path, threeSizeIcon());
    Picture picture = Picture::fromFile(path);
    QCOMPARE(picture.format(), Picture::Format::Icon);
    // The standard size is the one shown.
    QCOMPARE(picture.size(), QSize(32, 32));
    // The alpha must survive as the 0x80 in the file, with green still 255 and not scaled down by
    // the alpha.
    const QRgb shown = picture.image().pixel(5, 5);
    QCOMPARE(qAlpha(shown), 0x80);
    QCOMPARE(qGreen(shown), 255);

    // An icon saved as an icon is the file as read.
    QCOMPARE(picture.encode(Picture::Format::Icon), readFile(path));

    // Every size is read: the 16 × 16 one's mask leaves its left half
    // transparent, the PNG one is blue; our icon writer keeps all three.
    for (const QList<QImage>& images : {platform::icon::decode(threeSizeIcon()),
                                        platform::icon::decode(platform::icon::encode(platform::icon::decode(threeSizeIcon())))}) {
        // The first list comes straight from the hand-made file and the second has gone through
        // encode and decode once more, so both must hold the same pictures in the same order.
        QCOMPARE(images.size(), 3);
        QCOMPARE(images[0].size(), QSize(16, 16));
        QCOMPARE(qAlpha(images[0].pixel(2, 2)), 0);
        QCOMPARE(images[0].pixel(12, 2), qRgb(255, 0, 0));
        // The bottom-left pixel of the 32 × 32 picture, the first one stored.
        QCOMPARE(images[1].pixel(0, 31), qRgba(0, 255, 0, 0x80));
        QCOMPARE(images[2].size(), QSize(48, 48));
        QCOMPARE(images[2].pixel(40, 40), qRgb(0, 0, 255));
    }
}

void PictureTest::refusesBadFilesAndKeepsThePicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("data");
    // Two rows of 12 bytes, 78 bytes for the whole file. The damaged bitmaps below are made by
    // changing or cutting this sound one, so each has a single thing wrong.
    const QByteArray goodBmp = bmp(40, 24, 0, 3, 2, {}, QByteArray(24, '\x7f'));
    const QByteArray jpeg = jpegOf(gradient(32, 32));
    QTest::newRow("unknown extension") << "picture.png" << goodBmp;
    QTest::newRow("no extension") << "picture" << goodBmp;
    QTest::newRow("bitmap content under a JPEG name") << "picture.jpg" << goodBmp;
    QTest::newRow("JPEG content under a bitmap name") << "picture.bmp" << jpeg;
    QTest::newRow("empty file") << "empty.bmp" << QByteArray();
    // Leaves 19 of the 24 pixel bytes, so the last row stored is incomplete.
    QTest::newRow("truncated bitmap") << "cut.bmp" << goodBmp.left(goodBmp.size() - 5);
    QTest::newRow("truncated JPEG") << "cut.jpg" << jpeg.left(jpeg.size() / 2);
    QByteArray badDepth = goodBmp;
    // The depth field is 14 bytes into the header; 7 bits per pixel is not a bitmap depth.
    qToLittleEndian<quint16>(7, badDepth.data() + 14 + 14);
    QTest::newRow("damaged bitmap header") << "depth.bmp" << badDepth;
    QByteArray huge = goodBmp;
    // Width and height of 60000 at four bytes a pixel would need 14.4 thousand million bytes,
    // stated by a file of 78 bytes.
    qToLittleEndian<qint32>(60000, huge.data() + 14 + 4);
    qToLittleEndian<qint32>(60000, huge.data() + 14 + 8);
    QTest::newRow("bitmap over 1 GiB once decoded") << "huge.bmp" << huge;
    QByteArray hugeJpeg = jpeg;
    // The frame header's height and width: 0xFFC0 marker, length, precision, then the sizes.
    const int sof = hugeJpeg.indexOf(QByteArray("\xff\xc0", 2));
    // JPEG numbers are big-endian, unlike those of a bitmap. The height follows the marker (2
    // bytes), the length (2) and the precision (1), so it is at +5 and the width at +7.
    qToBigEndian<quint16>(60000, hugeJpeg.data() + sof + 5);
    qToBigEndian<quint16>(60000, hugeJpeg.data() + sof + 7);
    QTest::newRow("JPEG over 1 GiB once decoded") << "huge.jpg" << hugeJpeg;
    // One complete row of 1 + 2 pixels and an end of line, then an absolute run announcing three
    // pixels whose bytes are not there.
    QByteArray rle = bmp(40, 8, 1, 3, 2, kPalette, QByteArray("\1\3\2\4\0\0\0\3", 8));
    QTest::newRow("run-length bitmap ending early") << "rle.bmp" << rle;
    const QByteArray icon = threeSizeIcon();
    // The last entry of the directory now reaches past the end of the file.
    QTest::newRow("truncated icon") << "cut.ico" << icon.left(icon.size() - 100);
    QTest::newRow("not an enhanced metafile") << "junk.emf" << QByteArray(300, 'x');
    QTest::newRow("not a Windows metafile") << "junk.wmf" << QByteArray(300, 'x');
    // An empty name tells the test to write nothing and open a path that does not exist.
    QTest::newRow("missing file") << "" << QByteArray();
}

void PictureTest::refusesBadFilesAndKeepsThePicture()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, data);
    const QString good = dir_.filePath(QStringLiteral("good.bmp"));
    // The bytes 0x40 differ from the 0x7f of the refused bitmaps, so a picture replaced by mistake
    // would not compare equal.
    writeFile(good, bmp(40, 24, 0, 3, 2, {}, QByteArray(24, '\x40')));
    platform::ImageControl control;
    control.loadFromFile(good);
    const QImage before = control.picture().image();

    const QString path = name.isEmpty() ? dir_.filePath(QStringLiteral("absent.bmp")) : dir_.filePath(name);
    if (!name.isEmpty())
        writeFile(path, data);
    try {
        control.loadFromFile(path);
        QFAIL("the file was accepted");
    } catch (const platform::Error& e) {
        // The text names the file and says what is wrong with it.
        QVERIFY2(e.text().contains(path), qPrintable(e.text()));
        // A message that held little more than the path would fail here: at least eleven further
        // characters are required.
        QVERIFY(e.text().size() > path.size() + 10);
    }
    // A failed load must leave the control wholly as it was, both the file name and the pixels.
    QCOMPARE(control.picture().fileName(), good);
    QCOMPARE(control.picture().image(), before);
}

void PictureTest::savesInTheFormatTheExtensionNames_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("magic");
    // The formats are passed as int, which Qt Test can carry in a column without registration and
    // which also indexes the extension table in the test.
    const int jpeg = int(Picture::Format::Jpeg), bitmap = int(Picture::Format::Bitmap), icon = int(Picture::Format::Icon),
              emf = int(Picture::Format::EnhancedMetafile), wmf = int(Picture::Format::WindowsMetafile);
    QTest::newRow("bitmap as .jpg") << "bmp" << "out.jpg" << jpeg << QByteArray("\xff\xd8", 2);
    QTest::newRow("bitmap as .JPEG") << "bmp" << "out.JPEG" << jpeg << QByteArray("\xff\xd8", 2);
    // The length is given because the signature contains zero bytes, which would otherwise cut the
    // array short.
    QTest::newRow("bitmap as .ico") << "bmp" << "out.ico" << icon << QByteArray("\0\0\1\0", 4);
    QTest::newRow("bitmap as .emf") << "bmp" << "out.emf" << emf << QByteArray("\1\0\0\0", 4);
    QTest::newRow("bitmap as .wmf") << "bmp" << "out.wmf" << wmf << QByteArray("\xd7\xcd\xc6\x9a", 4);
    // An extension that names no picture format, or none at all as in the JPEG case below, leaves
    // the picture in its own format.
    QTest::newRow("bitmap, no picture extension") << "bmp" << "out.txt" << bitmap << QByteArray("BM");
    QTest::newRow("JPEG as .bmp") << "jpg" << "out.bmp" << bitmap << QByteArray("BM");
    QTest::newRow("JPEG without extension") << "jpg" << "out" << jpeg << QByteArray("\xff\xd8", 2);
    QTest::newRow("enhanced metafile as .wmf") << "emf" << "out.wmf" << wmf << QByteArray("\xd7\xcd\xc6\x9a", 4);
    QTest::newRow("Windows metafile as .emf") << "wmf" << "out.emf" << emf << QByteArray("\1\0\0\0", 4);
    QTest::newRow("enhanced metafile as .bmp") << "emf" << "out.bmp" << bitmap << QByteArray("BM");
    QTest::newRow("Windows metafile as .jpg") << "wmf" << "out.jpg" << jpeg << QByteArray("\xff\xd8", 2);
    QTest::newRow("icon as .bmp") << "ico" << "out.bmp" << bitmap << QByteArray("BM");
}

void PictureTest::savesInTheFormatTheExtensionNames()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, format);
    QFETCH(QByteArray, magic);
    QString source;
    if (from == QLatin1String("emf") || from == QLatin1String("wmf")) {
        // The metafiles come from the test data folder, a path defined at build time as a string
        // literal; the other sources are generated.
        source = QStringLiteral(TEST_DATA_DIR "/metafiles/shapes.") + from;
    } else if (from == QLatin1String("ico")) {
        source = dir_.filePath("s.ico");
        writeFile(source, threeSizeIcon());
    } else {
        source = dir_.filePath("s." + from);
        if (from == QLatin1String("bmp")) {
            QByteArray data;
            QBuffer b(&data);
            b.open(QIODevice::WriteOnly);
            gradient(40, 30).save(&b, "BMP");
            writeFile(source, data);
        } else {
            writeFile(source, jpegOf(gradient(40, 30)));
        }
    }
    const Picture picture = Picture::fromFile(source);
    const QString target = dir_.filePath(to);
    // Rows share target names such as out.bmp, so an old file could otherwise pass for a new one.
    QFile::remove(target);
    picture.saveToFile(target);
    QVERIFY(readFile(target).startsWith(magic));

    // Read back under a name of its real format, it is the same picture.
    static const char* const extensions[] = {"", "jpg", "bmp", "ico", "emf", "wmf"};
    // The table is indexed by the value of Format, so its order must follow the enumeration's: 1
    // is jpg, 2 bmp, 3 ico, 4 emf, 5 wmf. The copy is needed because reading goes by the
    // extension, and names such as out.txt are refused.
    const QString renamed = dir_.filePath(QStringLiteral("back.") + QLatin1String(extensions[format]));
    // QFile::copy does not overwrite and would fail on the file an earlier row left.
    QFile::remove(renamed);
    QVERIFY(QFile::copy(target, renamed));
    const Picture back = Picture::fromFile(renamed);
    QCOMPARE(int(back.format()), format);
    // An icon picture is at most 256 pixels each way, so a larger source is expected to be
    // reduced.
    const QSize expected = format == int(Picture::Format::Icon) ? picture.size().boundedTo(QSize(256, 256)) : picture.size();
    QCOMPARE(back.size(), expected);
    const QPoint middle(expected.width() / 2, expected.height() / 2);
    const QImage a = picture.image().convertToFormat(QImage::Format_ARGB32);
    const QImage b = back.image().convertToFormat(QImage::Format_ARGB32);
    // A source that is partly transparent in the middle, such as the icon, is checked for format
    // and size alone. The 16 levels leave room for JPEG loss.
    if (qAlpha(a.pixel(middle)) == 255)
        QVERIFY2(near(a.pixel(middle), b.pixel(middle), 16), qPrintable(QString::number(b.pixel(middle), 16)));
}

void PictureTest::sameFormatSaveWritesTheFileAsRead()
{
    // A JPEG saved as JPEG is not compressed a second time.
    const QString source = dir_.filePath("photo.jpg");
    // The low quality makes recompression visible: decoding and encoding again would hardly give
    // the same bytes.
    const QByteArray data = jpegOf(gradient(50, 20), false, 60);
    writeFile(source, data);
    Picture::fromFile(source).saveToFile(dir_.filePath("copy.jpeg"));
    QCOMPARE(readFile(dir_.filePath("copy.jpeg")), data);
}

void PictureTest::emptyPictureWritesNothing()
{
    const QString target = dir_.filePath("nothing.bmp");
    // Saving an empty picture is not an error: it returns without raising one and creates no file.
    Picture().saveToFile(target);
    QVERIFY(!QFile::exists(target));
}

void PictureTest::unwritableFileRaisesAnError()
{
    const QString source = dir_.filePath("u.bmp");
    writeFile(source, bmp(40, 24, 0, 3, 2, {}, QByteArray(24, '\x40')));
    const Picture picture = Picture::fromFile(source);
    // The folder does not exist, so the file cannot be created whatever rights the user has.
    const QString target = dir_.filePath("no/such/folder/out.bmp");
    try {
        picture.saveToFile(target);
        QFAIL("no error was raised");
    } catch (const platform::Error& e) {
        QVERIFY(e.text().contains(target));
    }
}

void PictureTest::imageControlCentresAndClips_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::newRow("smaller than the control") << QSize(6, 4);
    // Here the origin is -10,-11, because integer division drops the half of -21 / 2 towards zero.
    // The control must round the same way or the picture is a pixel off.
    QTest::newRow("larger than the control") << QSize(41, 37);
    QTest::newRow("wider, shorter") << QSize(40, 3);
}

void PictureTest::imageControlCentresAndClips()
{
    QFETCH(QSize, picture);
    const QSize controlSize(20, 15);
    const QImage image = gradient(picture.width(), picture.height());
    const QString path = dir_.filePath("c.bmp");
    QByteArray data;
    QBuffer b(&data);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "BMP");
    writeFile(path, data);

    QWidget window;
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    // The gradient's blue is 128 everywhere, so this background colour cannot be mistaken for a
    // pixel of the picture.
    pal.setColor(QPalette::Window, QColor(1, 2, 3));
    window.setPalette(pal);
    // Declared after its parent window and therefore destroyed before it; in the other order the
    // window would try to delete an object on the stack.
    platform::ImageControl control(&window);
    control.setGeometry(0, 0, controlSize.width(), controlSize.height());
    control.loadFromFile(path);
    window.resize(controlSize);
    // grab draws the window and its child into a pixmap without showing them on the screen.
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);

    // A 6 × 4 picture in the 20 × 15 control starts at 7,5, the odd pixel left over going to the
    // bottom. A larger picture gets a negative origin, which cuts it on both sides.
    const QPoint origin((controlSize.width() - picture.width()) / 2, (controlSize.height() - picture.height()) / 2);
    for (int y = 0; y < controlSize.height(); ++y)
        for (int x = 0; x < controlSize.width(); ++x) {
            const QPoint inPicture = QPoint(x, y) - origin;
            // Outside the picture the window's background must show through, so the control may
            // not paint a ground of its own.
            const QRgb expected = image.rect().contains(inPicture) ? image.pixel(inPicture) : qRgb(1, 2, 3);
            QVERIFY2(shown.pixel(x, y) == expected, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
}

// Supplies main with an application object, which the widgets need. The moc output is included
// below because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(PictureTest)
#include "tst_picture.moc"
