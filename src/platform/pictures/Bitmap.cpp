/*
 * Turns bitmap bytes into a QImage and back. decodeFile checks the file header, readDibHeader
 * gathers size, masks and colour table from the info header, and decodeDibPixels paints the rows
 * from them, through expandRle when they are run-length encoded. The header has to be read first,
 * since the pixel step relies on its checked depth and compression. A limits::Budget handed down
 * the calls is charged for the picture and for the work of painting it. In the other direction
 * encodeFile puts a file header before what encodePackedDib writes.
 */
#include "platform/pictures/Bitmap.h"

#include "platform/core/Error.h"
#include "platform/pictures/FileFormat.h"
#include "platform/pictures/PictureLimits.h"
#include "platform/pictures/PictureTexts.h"

#include <QResource>
#include <QtEndian>
#include <cstring>
#include <limits>

namespace platform::bitmap {

namespace {

// The escapes of run-length encoded pixels: a zero count, then one of these.
constexpr quint8 kRleEndOfLine = 0, kRleEndOfBitmap = 1, kRleDelta = 2;

using le::i32;
using le::u16;
using le::u32;

constexpr const char* kBitmap = QT_TRANSLATE_NOOP("Picture", "bitmap");

// Position and width of the set bits of a colour mask.
struct MaskShift {
    int shift = 0;
    int bits = 0;
    // Counts the zeros below the lowest set bit, then the ones above them: 0x03e0 gives shift 5
    // and bits 5. A zero mask leaves at once, as the first loop would never meet a set bit.
    explicit MaskShift(quint32 mask)
    {
        if (!mask)
            return;
        while (!(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        while (mask & 1) {
            mask >>= 1;
            ++bits;
        }
    }
    // Brings a channel to 0..255. An absent channel gives 0.
    int value(quint32 pixel) const
    {
        if (!bits)
            return 0;
        // Shifting a 32-bit value by 32 is undefined, so a full mask is written out instead.
        const quint32 v = (pixel >> shift) & ((bits >= 32) ? 0xffffffffu : ((1u << bits) - 1));
        // Wide channels keep their top eight bits. Narrow ones are scaled with rounding, so that
        // full stays full: of five bits, 31 becomes 255 and 16 becomes (16 * 255 + 15) / 31 = 132.
        if (bits >= 8)
            return int(v >> (bits - 8));
        const quint32 max = (1u << bits) - 1;
        return int((v * 255 + max / 2) / max);
    }
};

// A pixel may name a colour beyond a short table; it is drawn black rather than read past the end.
QRgb paletteColour(const DibHeader& h, int index)
{
    return index < h.palette.size() ? h.palette[index] : qRgb(0, 0, 0);
}

// Draws run-length encoded pixels into the image (already filled with the
// first palette colour, which pixels the runs skip keep). The runs go from
// the bottom row up. Throws when they leave the data before the picture is
// complete.
void expandRle(const DibHeader& h, QByteArrayView bits, QImage& image, limits::Budget& budget)
{
    const bool four = h.compression == kRle4;
    constexpr qint64 kWorkBatch = 1 << 20;
    qint64 work = 0;
    qint64 pos = 0;
    int x = 0, y = 0;
    QRgb* row = nullptr;
    auto seek = [&] { row = y < h.height ? reinterpret_cast<QRgb*>(image.scanLine(h.topDown ? y : h.height - 1 - y)) : nullptr; };
    seek();
    // Paints one pixel if it lies in the picture. x moves on even when nothing is painted, so
    // pixels past the right edge are dropped and do not wrap to the next row.
    auto put = [&](int index) {
        if (row && x < h.width)
            row[x] = paletteColour(h, index);
        ++x;
    };
    while (true) {
        if (y >= h.height)
            return;
        if (pos + 2 > bits.size())
            damaged(kBitmap, QT_TRANSLATE_NOOP("Picture", "the compressed pixels end early"));
        const quint8 count = quint8(bits[pos]);
        const quint8 value = quint8(bits[pos + 1]);
        pos += 2;
        // A run may paint over pixels already painted: what it paints is
        // paid for, a million steps at a time.
        work += 1 + (count ? count : value);
        if (work > kWorkBatch) {
            budget.spendWork(work * limits::kStepsPerDecodedPixel);
            work = 0;
        }
        if (count > 0) {
            // Four-bit runs alternate the two halves of the byte, high half first: count 3 with
            // value 0x5a paints 5, 10, 5. The width check ends a run early at the right edge.
            for (int i = 0; i < count && x < h.width; ++i)
                put(four ? ((i & 1) ? (value & 0x0f) : (value >> 4)) : value);
            continue;
        }
        switch (value) {
        case kRleEndOfLine:
            x = 0;
            ++y;
            seek();
            break;
        case kRleEndOfBitmap:
            return;
        // Moves right and on by whole rows from the present position, without going back to column
        // 0. The pixels jumped over keep the fill colour.
        case kRleDelta:
            if (pos + 2 > bits.size())
                damaged(kBitmap, QT_TRANSLATE_NOOP("Picture", "the compressed pixels end early"));
            x += quint8(bits[pos]);
            y += quint8(bits[pos + 1]);
            pos += 2;
            seek();
            break;
        default: { // absolute run of `value` pixels, padded to a whole word
            const qint64 bytes = four ? (value + 1) / 2 : value;
            if (pos + bytes > bits.size())
                damaged(kBitmap, QT_TRANSLATE_NOOP("Picture", "the compressed pixels end early"));
            for (int i = 0; i < value; ++i) {
                const quint8 b = quint8(bits[pos + (four ? i / 2 : i)]);
                put(four ? ((i & 1) ? (b & 0x0f) : (b >> 4)) : b);
            }
            // Rounds up to an even count: five four-bit pixels take 3 bytes and move on by 4. If
            // the padding byte is absent at the very end, pos passes the size and the check at the
            // top of the loop catches it.
            pos += (bytes + 1) & ~qint64(1);
            break;
        }
        }
    }
}

} // namespace

// `info` starts at the info header, without the file header. The steps depend on their order: the
// masks move the start of the colour table, and depth and compression are checked before the table
// is read.
DibHeader readDibHeader(QByteArrayView info, ColourTable table)
{
    DibHeader h;
    if (info.size() < 12)
        damaged(kBitmap, QT_TRANSLATE_NOOP("Picture", "the header is cut short"));
    h.headerSize = int(u32(info, 0));
    qint64 entryBytes = 4;
    qint64 colours = 0;
    bool explicitColours = false;
    qint64 at = h.headerSize;
    // The oldest header has unsigned 16-bit sizes, so its rows are always bottom-up, and
    // three-byte colours with no stated count: 8 bits imply 256 entries.
    if (h.headerSize == 12) {
        h.width = u16(info, 4);
        h.height = u16(info, 6);
        h.bitCount = u16(info, 10);
        entryBytes = 3;
        colours = h.bitCount <= 8 ? (qint64(1) << h.bitCount) : 0;
    } else if (h.headerSize == 40 || h.headerSize == 52 || h.headerSize == 56 || h.headerSize == 64
               || h.headerSize == 108 || h.headerSize == 124) {
        if (info.size() < h.headerSize)
            damaged(kBitmap, QT_TRANSLATE_NOOP("Picture", "the header is cut short"));
        const qint32 w = i32(info, 4);
        const qint32 ht = i32(info, 8);
        // A negative height marks rows stored from the top down. The smallest int is refused
        // because its negation does not fit in an int.
        if (w <= 0 || ht == 0 || ht == std::numeric_limits<qint32>::min())
            damaged(kBitmap, QT_TRANSLATE_NOOP("Picture", "its size is not valid"));
        h.width = w;
        h.topDown = ht < 0;
        h.height = ht < 0 ? -ht : ht;
        h.bitCount = u16(info, 14);
        h.compression = int(u32(info, 16));
        const quint32 used = u32(info, 32);
        explicitColours = used != 0;
        if (h.bitCount <= 8)
            colours = used ? qint64(used) : (qint64(1) << h.bitCount);
        else
            colours = used; // an optional table for palette devices, skipped
        if (colours > 256 && h.bitCount <= 8)
            damaged(kBitmap, QT_TRANSLATE_NOOP("Picture", "its colour table is too long"));
        if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
            const int maskCount = h.compression == kAlphaBitFields ? 4 : 3;
            // After a 40-byte header the masks stand between header and colour table, so three of
            // them move the table to byte 52. Longer headers hold them inside, at the same offset
            // 40.
            if (h.headerSize == 40) {
                if (info.size() < 40 + maskCount * 4)
                    damaged(kBitmap, QT_TRANSLATE_NOOP("Picture", "the colour masks are missing"));
                for (int i = 0; i < maskCount; ++i)
                    h.masks[i] = u32(info, 40 + i * 4);
                at += maskCount * 4;
            } else {
                for (int i = 0; i < 3; ++i)
                    h.masks[i] = u32(info, 40 + i * 4);
                if (h.headerSize >= 56)
                    h.masks[3] = u32(info, 52);
            }
        } else if (h.headerSize >= 56 && h.bitCount == 32 && h.compression == kRgb) {
            // A 32-bit picture whose extended header names an alpha channel.
            h.masks[3] = u32(info, 52);
            // Colour masks are set only along with an alpha mask. Otherwise masks[0] stays zero,
            // which decodeDibPixels takes as the sign of plain 32-bit pixels.
            if (h.masks[3]) {
                h.masks[0] = 0x00ff0000;
                h.masks[1] = 0x0000ff00;
                h.masks[2] = 0x000000ff;
            }
        }
    } else {
        damaged(kBitmap, QT_TRANSLATE_NOOP("Picture", "its header kind is unknown"));
    }

    switch (h.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: damaged(kBitmap, QT_TRANSLATE_NOOP("Picture", "its colour depth is not valid"));
    }
    switch (h.compression) {
    case kRgb: break;
    case kRle8: if (h.bitCount != 8) damaged(kBitmap, QT_TRANSLATE_NOOP("Picture", "the compression does not match the colour depth")); break;
    case kRle4: if (h.bitCount != 4) damaged(kBitmap, QT_TRANSLATE_NOOP("Picture", "the compression does not match the colour depth")); break;
    case kBitFields:
    case kAlphaBitFields:
        if (h.bitCount != 16 && h.bitCount != 32)
            damaged(kBitmap, QT_TRANSLATE_NOOP("Picture", "the compression does not match the colour depth"));
        break;
    default:
        throw Error(PictureTexts::tr("The bitmap uses a compression this program does not read"));
    }
    // Without stated masks, 16-bit pixels hold five bits a channel with the top bit unused.
    if (h.compression == kRgb && h.bitCount == 16 && !h.masks[0]) {
        h.masks[0] = 0x7c00;
        h.masks[1] = 0x03e0;
        h.masks[2] = 0x001f;
    }
    // Done before the tables are reserved and long before the image is allocated.
    limits::checkPictureSize(h.width, h.height);

    // Here the table holds 16-bit palette indices instead of colours. They go to paletteIndices
    // and h.palette stays empty, so until it is filled paletteColour gives black.
    const bool indices = table == ColourTable::PaletteIndices && h.bitCount <= 8;
    if (indices)
        entryBytes = 2;
    if (at + colours * entryBytes > info.size()) {
        // A table whose length the header implies may be shorter in the
        // file; one whose length the header states must be whole.
        if (h.bitCount <= 8 && explicitColours)
            damaged(kBitmap, QT_TRANSLATE_NOOP("Picture", "the colour table is cut short"));
        // Takes the whole entries that are there: 64 bytes left at four bytes each give 16 colours
        // instead of an implied 256. Above 8 bits the table is only skipped, so a short one does
        // no harm.
        colours = qMax<qint64>(0, (info.size() - at) / entryBytes);
        if (h.bitCount <= 8 && colours == 0)
            damaged(kBitmap, QT_TRANSLATE_NOOP("Picture", "the colour table is missing"));
    }
    if (indices) {
        h.paletteIndices.reserve(int(colours));
        for (qint64 i = 0; i < colours; ++i)
            h.paletteIndices.append(u16(info, at + i * 2));
    } else if (h.bitCount <= 8) {
        h.palette.reserve(int(colours));
        for (qint64 i = 0; i < colours; ++i) {
            const qint64 p = at + i * entryBytes;
            // The file stores blue, green, red; a fourth byte, if the entry has one, is ignored.
            h.palette.append(qRgb(quint8(info[p + 2]), quint8(info[p + 1]), quint8(info[p])));
        }
    }
    // Counts from the start of the info header and includes a skipped table, so decodeFile can
    // find the pixels by it when the offset is no use.
    h.infoSize = at + colours * entryBytes;
    return h;
}

// Expects a header from readDibHeader, and `bits` starting at the first stored row. Uncompressed
// data is measured before anything is allocated; run-length data has no fixed length, so expandRle
// checks it as it goes.
QImage decodeDibPixels(const DibHeader& h, QByteArrayView bits, limits::Budget& budget)
{
    const bool rle = h.compression == kRle4 || h.compression == kRle8;
    const qint64 stride = h.stride();
    if (!rle && stride * h.height > bits.size())
        damaged(kBitmap, QT_TRANSLATE_NOOP("Picture", "the pixels are cut short"));

    // Run-length pixels may describe the whole picture in a few bytes, so
    // the picture the header declares is weighed like any other.
    budget.takePicture(h.width, h.height);
    const bool alpha = h.masks[3] != 0;
    QImage image(h.width, h.height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        throw Error(PictureTexts::tr("There is not enough memory to open the picture"));
    if (rle) {
        budget.spendWork(qint64(h.width) * h.height * limits::kStepsPerDecodedPixel);
        image.fill(paletteColour(h, 0));
        expandRle(h, bits, image, budget);
        return image;
    }
    const MaskShift r(h.masks[0]), g(h.masks[1]), b(h.masks[2]), a(h.masks[3]);

    for (int row = 0; row < h.height; ++row) {
        // Charged row by row, so that a spent budget can stop the decoding partway.
        budget.spendWork(h.width * limits::kStepsPerDecodedPixel);
        const int fileRow = h.topDown ? row : h.height - 1 - row;
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(row));
        const auto* src = reinterpret_cast<const quint8*>(bits.data()) + stride * fileRow;
        switch (h.bitCount) {
        case 1:
            // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
            for (int x = 0; x < h.width; ++x)
                out[x] = paletteColour(h, (src[x >> 3] >> (7 - (x & 7))) & 1);
            break;
        case 4:
            for (int x = 0; x < h.width; ++x)
                out[x] = paletteColour(h, (x & 1) ? (src[x >> 1] & 0x0f) : (src[x >> 1] >> 4));
            break;
        case 8:
            for (int x = 0; x < h.width; ++x)
                out[x] = paletteColour(h, src[x]);
            break;
        case 24:
            for (int x = 0; x < h.width; ++x)
                out[x] = qRgb(src[x * 3 + 2], src[x * 3 + 1], src[x * 3]);
            break;
        case 16:
        case 32: {
            const bool wide = h.bitCount == 32;
            const bool plain = wide && !h.masks[0]; // BGRX, the fourth byte unused
            for (int x = 0; x < h.width; ++x) {
                // Both depths end up in a 32-bit value, so the same masks serve for either.
                const quint32 p = wide ? qFromLittleEndian<quint32>(src + x * 4) : qFromLittleEndian<quint16>(src + x * 2);
                if (plain)
                    out[x] = qRgb((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
                else
                    out[x] = qRgba(r.value(p), g.value(p), b.value(p), alpha ? a.value(p) : 255);
            }
            break;
        }
        }
    }
    return image;
}

QImage decodeFile(QByteArrayView data)
{
    limits::Budget budget(data.size());
    return decodeFile(data, budget);
}

QImage decodeFile(QByteArrayView data, limits::Budget& budget)
{
    if (data.size() < 2 || data[0] != 'B' || data[1] != 'M')
        throw Error(PictureTexts::tr("The file is not a bitmap"));
    // 14 bytes of file header and the 12 of the smallest info header, which also covers the fields
    // read below.
    if (data.size() < 14 + 12)
        damaged(kBitmap, QT_TRANSLATE_NOOP("Picture", "the file is cut short"));
    // The pixels start where the file header says, which also ends the
    // colour table; writers that leave the offset out put them straight
    // after a whole colour table.
    const quint32 offset = u32(data, 10);
    const quint32 headerSize = u32(data, 14);
    const bool offsetValid = offset >= 14 + headerSize && offset < quint32(data.size());
    const QByteArrayView info = offsetValid ? data.sliced(14, offset - 14) : data.sliced(14);
    const DibHeader h = readDibHeader(info);
    // infoSize leaves out the file header, hence the 14 added to it.
    return decodeDibPixels(h, data.sliced(offsetValid ? qint64(offset) : 14 + h.infoSize), budget);
}

// Writes info header and pixels without a file header. A picture with alpha needs the 124-byte
// header, which has room for an alpha mask, and 32 bits a pixel; any other takes the 40-byte
// header and 24 bits.
QByteArray encodePackedDib(const QImage& source)
{
    const bool alpha = source.hasAlphaChannel();
    const QImage image = source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    const int bitCount = alpha ? 32 : 24;
    const qint64 stride = dibStride(w, bitCount);
    QByteArray out;
    out.reserve(int(124 + stride * h));
    le::put32(out, alpha ? 124 : 40);
    le::put32(out, quint32(w));
    // A positive height declares bottom-up rows, the order in which appendDibRows writes them.
    le::put32(out, quint32(h));
    le::put16(out, 1);
    le::put16(out, quint16(bitCount));
    le::put32(out, alpha ? kBitFields : kRgb);
    le::put32(out, quint32(stride * h));
    le::put32(out, 3780); // 96 dots per inch
    le::put32(out, 3780);
    le::put32(out, 0);
    le::put32(out, 0);
    if (alpha) {
        // These masks describe the blue, green, red, alpha bytes of appendDibRows, read as one
        // little-endian number.
        le::put32(out, 0x00ff0000);
        le::put32(out, 0x0000ff00);
        le::put32(out, 0x000000ff);
        le::put32(out, 0xff000000);
        le::put32(out, 0x73524742); // 'sRGB'
        // 60 bytes are written by now: 40 of basic fields, 16 of masks and 4 of colour space.
        // Zeros fill the header to its declared size.
        out.append(124 - 60, '\0');
    }
    appendDibRows(out, image, bitCount);
    return out;
}

// Reads each line as QRgb, so the image must be in a 32-bit format, as encodePackedDib makes it.
// The alpha byte is written only for a bitCount of 32.
void appendDibRows(QByteArray& out, const QImage& image, int bitCount)
{
    const int w = image.width();
    const bool alpha = bitCount == 32;
    const qint64 stride = dibStride(w, bitCount);
    // Rows are padded to their stride: 3 pixels of 24 bits take 9 bytes of a 12-byte row, leaving
    // 3 to fill.
    const int pad = int(stride - qint64(w) * bitCount / 8);
    for (int y = image.height() - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(char(qBlue(row[x])));
            out.append(char(qGreen(row[x])));
            out.append(char(qRed(row[x])));
            if (alpha)
                out.append(char(qAlpha(row[x])));
        }
        out.append(pad, '\0');
    }
}

QByteArray encodeFile(const QImage& image)
{
    const QByteArray dib = encodePackedDib(image);
    // Read back from the header just written, so the pixel offset follows whichever kind was
    // chosen: 14 + 40 = 54, or 14 + 124 = 138. No colour table lies between.
    const quint32 infoSize = le::u32(dib, 0);
    QByteArray out("BM");
    le::put32(out, quint32(14 + dib.size()));
    le::put32(out, 0);
    le::put32(out, 14 + infoSize);
    out.append(dib);
    return out;
}

QImage decodeResource(const QString& path)
{
    const QResource resource(path);
    if (!resource.isValid())
        throw Error(PictureTexts::tr("The picture %1 is missing from the program").arg(path));
    // The unpacked bytes are a temporary that lives until decodeFile returns, which is long enough
    // because the image has its own pixels. Uncompressed resources are read in place, without a
    // copy.
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return decodeFile(resource.uncompressedData());
    return decodeFile(QByteArrayView(resource.data(), resource.size()));
}

} // namespace platform::bitmap
