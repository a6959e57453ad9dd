#pragma once
#include "platform/core/Error.h"
#include "platform/pictures/Bitmap.h"
#include "platform/pictures/MetafileFormat.h"
#include "platform/pictures/PictureLimits.h"

#include <QByteArrayView>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QVector>

// What the readers of both metafile kinds share: the record being read, its
// bounds checked as each field is taken from it, the bitmaps and regions
// records carry, and the memory the points of the record being read hold.
namespace platform::metafile {

// The reach of a region's rectangles, in device pixels: the clip and the
// regions are held within it, so that their coordinates never overflow.
inline constexpr int kRegionReach = 1 << 24;

// A region's rectangle from its edges, the right and bottom ones outside it.
QRect regionRect(qint64 left, qint64 top, qint64 right, qint64 bottom);

// What a file's headers say: the picture's own size in pixels at 96 dots
// per inch, and its frame in the player's reference units.
struct Frame {
    QSize size;
    QRectF frame;
};

// What a record creating a font says of it, but its face (logical units).
struct FontFields {
    int height = 0, width = 0, escapement = 0, weight = 0;
    bool italic = false, underline = false, strikeOut = false;
    gdi::CharSet charSet = gdi::CharSet::Default;
};
// The four bytes of a font's italic, underline and strike-out flags and its character set.
void readFontFlags(FontFields& font, QByteArrayView flags);

// A bitmap a record carries: its header read, its pixels not yet decoded
// (a colour table of palette indices is resolved where it is drawn).
// `present` is false for a record that carries none.
struct Dib {
    bool present = false;
    bitmap::DibHeader header;
    QByteArrayView bits;
};

// A record the player cannot use: a bitmap it cannot decode, an object
// index outside the object table. The record is skipped and the rest drawn,
// as the platform does; only damage to the file's structure (a record past
// the end of the file or of itself, a header that lies) refuses the file.
class Unusable : public Error {
public:
    using Error::Error;
};

// Runs `read`, a reading of what a record holds (a bitmap's header or
// pixels), its damage made Unusable; a refusal for the budget stays one.
template <class Read>
auto usable(Read&& read) -> decltype(read())
{
    try {
        return read();
    } catch (const limits::Refusal&) {
        throw;
    } catch (const limits::Cancelled&) {
        throw;
    } catch (const Unusable&) {
        throw;
    } catch (const Error& e) {
        throw Unusable(e.text());
    }
}

// One record of a file, `start` its first byte in the file: every read is
// checked against the record's end, and a record too short for a field is
// damage at its start.
class RecordBytes {
public:
    RecordBytes(QByteArrayView file, qint64 start, qint64 end) : file_(file), start_(start), end_(end) {}
    qint64 start() const { return start_; }
    qint64 size() const { return end_ - start_; }

    [[noreturn]] void malformed(const char* what) const;
    QByteArrayView bytes(qint64 offset, qint64 length) const;
    quint16 u16(qint64 offset) const;
    qint16 i16(qint64 offset) const;
    quint32 u32(qint64 offset) const;
    qint32 i32(qint64 offset) const;
    // A float that is not a number or infinite reads as 0.
    float f32(qint64 offset) const;
    QPointF point32(qint64 offset) const { return QPointF(i32(offset), i32(offset + 4)); }
    QRectF rect32(qint64 offset) const { return QRectF(point32(offset), point32(offset + 8)); }

private:
    QByteArrayView file_;
    qint64 start_, end_;
};

// The memory the points of the record being read hold, and the work of
// reading them, from the file's budget: a point read takes a QPointF, and
// as part of the figure drawn a path element, copied once more when the
// figure takes its fill rule. What is held is given back when the record ends.
class PointsHeld {
public:
    explicit PointsHeld(limits::Budget& budget) : budget_(budget) {}
    void take(qint64 count);
    void release() { budget_.rehold(held_, 0); }

private:
    limits::Budget& budget_;
    qint64 held_ = 0;
};

// The rectangles of a region's data (a header of 32 bytes, then the
// rectangles) of `size` bytes at `offset`; data shorter than a header holds none.
QVector<QRect> regionRects(const RecordBytes& r, qint64 offset, qint64 size);

// A packed bitmap (header, colour table, pixels) from `offset` to the record's end.
Dib packedDib(const RecordBytes& r, qint64 offset, gdi::DibColours usage);
// The header of a bitmap whose colour table, when there is one, is `usage`'s.
bitmap::DibHeader dibHeader(QByteArrayView info, gdi::DibColours usage);
// The header of a monochrome brush's bitmap, its two colours black and
// white whatever its table holds (the brush takes the text and the
// background colours where it is drawn).
bitmap::DibHeader monochromeHeader(QByteArrayView info);

bitmap::ColourTable colourTable(gdi::DibColours usage);

} // namespace platform::metafile
