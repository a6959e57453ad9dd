/*
 * Turns the bytes of an icon file into pictures and pictures back into such bytes. Reading starts
 * with the directory: its records are checked against the file's length and each picture's own
 * header is read before any pixels are decoded, and the resulting entries steer decoding to the
 * PNG or the DIB path. One budget runs through a whole read, so pictures decoded together draw on
 * the same allowance. Writing encodes the pictures as DIBs first, because the directory in front
 * of them states their lengths and offsets. Failures leave as exceptions, never as a partial list.
 */
#include "platform/pictures/Icon.h"

#include "platform/pictures/Bitmap.h"
#include "platform/core/Error.h"
#include "platform/pictures/FileFormat.h"
#include "platform/pictures/PictureLimits.h"
#include "platform/pictures/PictureTexts.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <tuple>

namespace platform::icon {

namespace {

constexpr int kLargest = 256;
const char kPngSignature[] = "\x89PNG\r\n\x1a\n";

// Only marked for translation here; damaged() receives the source text.
constexpr const char* kIcon = QT_TRANSLATE_NOOP("Picture", "icon");

using le::u16;
using le::u32;

QSize pngSize(QByteArrayView png)
{
    // Covers byte 25, the last one pngDepth reads, so pngDepth may only run on data that has
    // passed this check.
    if (png.size() < 26)
        damaged(kIcon, QT_TRANSLATE_NOOP("Picture", "a picture is cut short"));
    // PNG numbers are big-endian, unlike the icon's own. They are held in 64 bits so that a value
    // above the int range stays positive for the limit check; narrowing comes after it.
    const qint64 width = qFromBigEndian<quint32>(png.data() + 16), height = qFromBigEndian<quint32>(png.data() + 20);
    limits::checkPictureSize(width, height);
    return QSize(int(width), int(height));
}

// Bits per pixel from the PNG header's bit depth and colour type: samples of
// grey, palette indices, grey and alpha, red green and blue, and those with alpha.
int pngDepth(QByteArrayView png)
{
    const int bits = quint8(png[24]);
    // Eight bits a sample give 32 for type 6 and 24 for type 2; for grey and palette pictures one
    // sample is the whole pixel.
    switch (quint8(png[25])) {
    case 2:
        return bits * 3;
    case 4:
        return bits * 2;
    case 6:
        return bits * 4;
    default:
        return bits;
    }
}

QImage decodePng(QByteArrayView png, QSize size, limits::Budget& budget)
{
    // The size in the PNG header is taken from the budget before the pixels
    // are allocated; Qt's own lower limit would refuse a big picture as unreadable.
    budget.takePicture(size.width(), size.height());
    // Wraps the caller's bytes without copying them, so they must outlive the reader.
    QByteArray bytes = QByteArray::fromRawData(png.data(), png.size());
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "PNG");
    // Qt counts this limit in whole mebibytes. The shift rounds down, so one is added to keep the
    // limit from falling below kMaxPictureBytes.
    reader.setAllocationLimit(int(limits::kMaxPictureBytes >> 20) + 1);
    const QImage image = reader.read();
    if (image.isNull())
        damaged(kIcon, QT_TRANSLATE_NOOP("Picture", "a picture cannot be read"));
    // The budget was charged for the size in the header, so a picture decoded at another size is
    // refused.
    if (image.size() != size)
        damaged(kIcon, QT_TRANSLATE_NOOP("Picture", "a picture is not the size its header gives"));
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull())
        throw Error(PictureTexts::tr("There is not enough memory to open the picture"));
    return argb;
}

// An icon DIB's header: the colour picture over a height twice its own,
// then a one-bit mask marking the transparent pixels.
bitmap::DibHeader iconDibHeader(QByteArrayView dib)
{
    bitmap::DibHeader h = bitmap::readDibHeader(dib);
    if (h.compression != bitmap::kRgb && h.compression != bitmap::kBitFields)
        damaged(kIcon, QT_TRANSLATE_NOOP("Picture", "a picture uses a compression icons do not have"));
    // A 32 × 32 icon states a height of 64. A stated height of 1 halves to 0 and is refused below,
    // so callers get at least one row.
    h.height /= 2;
    if (h.height <= 0)
        damaged(kIcon, QT_TRANSLATE_NOOP("Picture", "a picture has no pixels"));
    return h;
}

QImage decodeIconDib(QByteArrayView dib, limits::Budget& budget)
{
    const bitmap::DibHeader h = iconDibHeader(dib);
    const QByteArrayView bits = dib.sliced(h.infoSize);
    QImage image = bitmap::decodeDibPixels(h, bits, budget).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        throw Error(PictureTexts::tr("There is not enough memory to open the picture"));

    // A 32-bit picture whose fourth bytes are all zero counts as having no alpha; taken literally
    // it would be invisible. Its transparency then comes from the mask, like that of the lower
    // depths.
    bool hasAlpha = false;
    if (h.bitCount == 32) {
        // 32-bit icons carry their own alpha in the fourth byte.
        const qint64 stride = h.stride();
        for (int y = 0; y < h.height && !hasAlpha; ++y) {
            const auto* row = reinterpret_cast<const quint8*>(bits.data()) + stride * y;
            for (int x = 0; x < h.width; ++x)
                if (row[x * 4 + 3]) {
                    hasAlpha = true;
                    break;
                }
        }
        if (hasAlpha) {
            for (int y = 0; y < h.height; ++y) {
                // The decoded image runs from the top down, while DIB rows usually run from the
                // bottom up: with 32 rows, image row 0 is file row 31.
                const int fileRow = h.topDown ? y : h.height - 1 - y;
                const auto* src = reinterpret_cast<const quint8*>(bits.data()) + stride * fileRow;
                QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < h.width; ++x)
                    out[x] = qRgba(qRed(out[x]), qGreen(out[x]), qBlue(out[x]), src[x * 4 + 3]);
            }
        }
    }
    // The mask follows the colour rows directly, one bit a pixel, each row padded to four bytes:
    // 48 pixels need 6 bytes and take 8. If the data ends before the whole mask, the mask is
    // ignored and the picture stays as decoded.
    const qint64 maskStride = bitmap::dibStride(h.width, 1);
    const qint64 maskStart = h.stride() * h.height;
    if (!hasAlpha && maskStart + maskStride * h.height <= bits.size()) {
        for (int y = 0; y < h.height; ++y) {
            const int fileRow = h.topDown ? y : h.height - 1 - y;
            const auto* mask = reinterpret_cast<const quint8*>(bits.data()) + maskStart + maskStride * fileRow;
            QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            // The leftmost pixel is the highest bit: x = 10 is read from byte 1, shifted right by
            // 5.
            for (int x = 0; x < h.width; ++x)
                if ((mask[x >> 3] >> (7 - (x & 7))) & 1)
                    out[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

QByteArray encodeIconDib(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    const qint64 maskStride = bitmap::dibStride(w, 1);
    QByteArray out;
    le::put32(out, 40);
    le::put32(out, quint32(w));
    // The doubled height announces the mask, and iconDibHeader halves it again on reading. Being
    // positive, it also means rows from the bottom up, the order the mask loop below keeps.
    le::put32(out, quint32(h * 2));
    le::put16(out, 1);
    le::put16(out, 32);
    le::put32(out, 0);
    // Colour rows and mask together: for 32 × 32, 4096 + 128 = 4224 bytes. The 16 zero bytes after
    // it complete the 40-byte header.
    le::put32(out, quint32(qint64(w) * 4 * h + maskStride * h));
    out.append(16, '\0');
    bitmap::appendDibRows(out, image, 32);
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray mask(maskStride, '\0');
        // Only fully transparent pixels are masked; the mask has no way to express partial alpha.
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) == 0)
                mask[x >> 3] = char(mask[x >> 3] | (0x80 >> (x & 7)));
        out.append(mask);
    }
    return out;
}

} // namespace

QList<Entry> readDirectory(QByteArrayView data, limits::Budget& budget)
{
    if (data.size() < 6 || u16(data, 0) != 0 || u16(data, 2) != 1)
        throw Error(PictureTexts::tr("The file is not an icon"));
    const int count = u16(data, 4);
    if (count == 0)
        damaged(kIcon, QT_TRANSLATE_NOOP("Picture", "it holds no picture"));
    // Checked once for all records of 16 bytes, so the loop can read each without further checks:
    // three pictures need 54 bytes.
    if (6 + qint64(count) * 16 > data.size())
        damaged(kIcon, QT_TRANSLATE_NOOP("Picture", "the file is cut short"));
    QList<Entry> entries;
    entries.reserve(count);
    qint64 allPixelBytes = 0;
    for (int i = 0; i < count; ++i) {
        budget.spendWork(limits::kStepsPerRecord);
        const qint64 at = 6 + qint64(i) * 16;
        Entry entry;
        entry.bytes = u32(data, at + 8);
        entry.offset = u32(data, at + 12);
        // Both numbers come from 32-bit fields but are added in 64 bits, so the sum cannot wrap
        // round and slip under the file's size.
        if (entry.offset + entry.bytes > data.size() || entry.bytes < 12)
            damaged(kIcon, QT_TRANSLATE_NOOP("Picture", "the file is cut short"));
        const QByteArrayView picture = data.sliced(entry.offset, entry.bytes);
        // The picture's own first bytes decide how it is read; the directory record has no say in
        // it.
        entry.png = picture.startsWith(QByteArrayView(kPngSignature, 8));
        if (entry.png) {
            entry.size = pngSize(picture);
            entry.depth = pngDepth(picture);
        } else {
            const bitmap::DibHeader h = iconDibHeader(picture);
            entry.size = QSize(h.width, h.height);
            entry.depth = h.bitCount;
        }
        // Records may point at the same bytes, so the file's length does not bound this sum. A 256
        // × 256 picture adds 262,144 bytes.
        allPixelBytes += qint64(entry.size.width()) * entry.size.height() * 4;
        entries.append(entry);
    }
    if (allPixelBytes > budget.pictureBytesLeft()) {
        if (count == 1)
            throw limits::Refusal(limits::text::pictureTooLarge()
                                      .arg(entries[0].size.width())
                                      .arg(entries[0].size.height()));
        throw limits::Refusal(limits::text::tooManyIconPictures().arg(count));
    }
    return entries;
}

int shownIndex(const QList<Entry>& entries)
{
    // The standard size before any other, then the larger, then the deeper.
    const auto rank = [&](int i) {
        // Tuples compare from left to right. Standard pictures all get area 0, so depth alone
        // decides among them: 32 × 32 at 8 bits beats 48 × 48 at 32 bits. Without a standard one,
        // area comes before depth.
        const QSize size = entries[i].size;
        const bool standard = size == QSize(32, 32);
        return std::tuple(standard, standard ? 0 : qint64(size.width()) * size.height(), entries[i].depth);
    };
    // The strict comparison keeps the first of equals. An empty list gives -1, which decodeShown
    // never meets because readDirectory refuses a file without pictures.
    int best = -1;
    for (int i = 0; i < entries.size(); ++i)
        if (best < 0 || rank(i) > rank(best))
            best = i;
    return best;
}

QImage decodeEntry(QByteArrayView data, const Entry& entry, limits::Budget& budget)
{
    // The range was checked by readDirectory, so the entry must come from a call on this same
    // data.
    const QByteArrayView picture = data.sliced(entry.offset, entry.bytes);
    return entry.png ? decodePng(picture, entry.size, budget) : decodeIconDib(picture, budget);
}

QImage decodeShown(QByteArrayView data, limits::Budget& budget)
{
    const QList<Entry> entries = readDirectory(data, budget);
    return decodeEntry(data, entries[shownIndex(entries)], budget);
}

QList<QImage> decode(QByteArrayView data)
{
    limits::Budget budget(data.size());
    QList<QImage> images;
    for (const Entry& entry : readDirectory(data, budget))
        images.append(decodeEntry(data, entry, budget));
    return images;
}

QByteArray encode(const QList<QImage>& sources)
{
    QList<QByteArray> dibs;
    QList<QSize> sizes;
    for (const QImage& source : sources) {
        QImage image = source;
        // Keeps the proportions: 512 × 256 becomes 256 × 128. The size is noted after scaling, so
        // the directory agrees with the DIB.
        if (image.width() > kLargest || image.height() > kLargest)
            image = image.scaled(kLargest, kLargest, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        dibs.append(encodeIconDib(image));
        sizes.append(image.size());
    }
    QByteArray out;
    le::put16(out, 0);
    le::put16(out, 1);
    le::put16(out, quint16(dibs.size()));
    // The first DIB starts right behind the directory, at byte 38 for two pictures. The loop below
    // advances the offset in list order, and the DIBs must be appended in that order too.
    quint32 offset = quint32(6 + 16 * dibs.size());
    for (int i = 0; i < dibs.size(); ++i) {
        // One byte cannot hold 256, so the format writes it as 0; a width of 48 is stored as it
        // is.
        out.append(char(sizes[i].width() >= kLargest ? 0 : sizes[i].width()));
        out.append(char(sizes[i].height() >= kLargest ? 0 : sizes[i].height()));
        out.append(char(0)); // colour count: none below 8 bits
        out.append(char(0));
        le::put16(out, 1);
        le::put16(out, 32);
        le::put32(out, quint32(dibs[i].size()));
        le::put32(out, offset);
        offset += quint32(dibs[i].size());
    }
    for (const QByteArray& dib : dibs)
        out.append(dib);
    return out;
}

} // namespace platform::icon
