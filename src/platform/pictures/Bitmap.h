#pragma once
#include "platform/pictures/PictureLimits.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QRgb>
#include <QVector>

// Windows bitmaps: the .bmp file and the device-independent bitmap (DIB) that
// icons and metafile records carry inside them.
namespace platform::bitmap {

// How a DIB's pixels are stored.
inline constexpr int kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

// The bytes of one row of DIB pixels: rows are padded to a whole 32-bit word.
inline qint64 dibStride(qint64 width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }

// What a DIB header says about the pixels that follow it.
struct DibHeader {
    int headerSize = 0;   // 12 (core), 40, 52, 56, 64, 108 or 124
    int width = 0;
    int height = 0;       // always positive; see topDown
    bool topDown = false; // a negative height in the file
    int bitCount = 0;
    int compression = kRgb;
    quint32 masks[4] = {0, 0, 0, 0}; // red, green, blue, alpha for 16 and 32 bits
    QVector<QRgb> palette;
    QVector<quint16> paletteIndices; // the colour table of ColourTable::PaletteIndices
    qint64 infoSize = 0;  // bytes of header, masks and colour table together
    qint64 stride() const { return dibStride(width, bitCount); }
};

// What the colour table of a DIB of up to 8 bits holds: colours, or (in the
// bitmaps of metafile records that say so) 16-bit indices into the palette
// selected where the bitmap is drawn.
enum class ColourTable { Colours, PaletteIndices };
// Reads the header, bit masks and colour table at the start of `info`.
// Throws platform::Error for a damaged or unsupported header or a picture too large.
DibHeader readDibHeader(QByteArrayView info, ColourTable table = ColourTable::Colours);
// Decodes the pixels of a DIB whose header was read, into RGB32 (or ARGB32
// when the header carries an alpha mask), the picture taken from the
// budget before it is allocated. Throws when the bits are short, and
// limits::Refusal when the budget has no room for the picture.
QImage decodeDibPixels(const DibHeader& header, QByteArrayView bits, limits::Budget& budget);

// A whole .bmp file. Throws platform::Error when it is not one, is damaged,
// truncated or too large.
QImage decodeFile(QByteArrayView data, limits::Budget& budget);
QImage decodeFile(QByteArrayView data);
// A .bmp file built into the program as a resource (":/pictures/main.bmp"),
// decoded from the resource's own bytes. Throws platform::Error when there is
// no such resource or it is not a valid bitmap.
QImage decodeResource(const QString& path);
// The .bmp file of an image: 24 bits for an opaque picture, 32 bits with an
// alpha mask for a picture with transparency.
QByteArray encodeFile(const QImage& image);
// The packed DIB of an image (as encodeFile, without the file header).
QByteArray encodePackedDib(const QImage& image);
// Appends the pixels of an RGB32 or ARGB32 image as a DIB holds them: the
// bottom row first, blue, green, red (and alpha for 32 bits) a pixel, each
// row padded to a whole word.
void appendDibRows(QByteArray& out, const QImage& image, int bitCount);

} // namespace platform::bitmap
