/*
 * Turns the raw bytes of one metafile record into checked integers, floats, regions and bitmap
 * headers. Field reads go through one bounds check, so a record shorter than its contents ends in
 * an error at the record's start. Bitmap headers are read inside a wrapper that turns their damage
 * into a skippable error, while structural damage to the record itself is left as it is. Bitmap
 * pixels stay views into the file's bytes, which must outlive them.
 */
#include "platform/pictures/MetafileRecord.h"

#include "platform/pictures/FileFormat.h"

#include <QPainterPath>
#include <cmath>
#include <cstring>

namespace platform::metafile {

QRect regionRect(qint64 left, qint64 top, qint64 right, qint64 bottom)
{
    auto clamp = [](qint64 v) { return int(qBound(qint64(-kRegionReach), v, qint64(kRegionReach))); };
    // QRect's corner points are inclusive, hence the minus one: edges 10 and 20 give columns 10 to
    // 19, a width of 10. Clamping comes first, so the subtraction cannot overflow.
    return QRect(QPoint(clamp(left), clamp(top)), QPoint(clamp(right) - 1, clamp(bottom) - 1)).normalized();
}

void RecordBytes::malformed(const char* what) const
{
    damaged(QT_TRANSLATE_NOOP("Picture", "metafile"), what, start_);
}

QByteArrayView RecordBytes::bytes(qint64 offset, qint64 length) const
{
    // Negative values are refused before the sum is compared, and a read ending exactly at the
    // record's end is allowed.
    if (offset < 0 || length < 0 || start_ + offset + length > end_)
        malformed(QT_TRANSLATE_NOOP("Picture", "a record is shorter than its contents"));
    return file_.sliced(start_ + offset, length);
}

quint16 RecordBytes::u16(qint64 offset) const { return le::u16(bytes(offset, 2), 0); }
qint16 RecordBytes::i16(qint64 offset) const { return le::i16(bytes(offset, 2), 0); }
quint32 RecordBytes::u32(qint64 offset) const { return le::u32(bytes(offset, 4), 0); }
qint32 RecordBytes::i32(qint64 offset) const { return le::i32(bytes(offset, 4), 0); }

float RecordBytes::f32(qint64 offset) const
{
    const quint32 bits = u32(offset);
    float f;
    std::memcpy(&f, &bits, 4);
    return std::isfinite(f) ? f : 0.0f;
}

void PointsHeld::take(qint64 count)
{
    // Where qreal is a double this is 16 + 2 * 24 = 64 bytes a point, so 100 points hold 6400.
    constexpr qint64 kBytesPerPoint = qint64(sizeof(QPointF)) + 2 * qint64(sizeof(QPainterPath::Element));
    budget_.spendWork(count * limits::kStepsPerPoint);
    budget_.rehold(held_, held_ + count * kBytesPerPoint);
}

void readFontFlags(FontFields& font, QByteArrayView flags)
{
    // The caller must pass at least four bytes, as no length is checked here.
    font.italic = flags[0];
    font.underline = flags[1];
    font.strikeOut = flags[2];
    font.charSet = gdi::CharSet(quint8(flags[3]));
}

QVector<QRect> regionRects(const RecordBytes& r, qint64 offset, qint64 size)
{
    if (size < 32)
        return {};
    const quint32 count = r.u32(offset + 8);
    // The count is widened to 64 bits before multiplying, so a huge one cannot wrap. A size of 64
    // admits two rectangles (32 + 2 * 16); three would need 80.
    if (32 + qint64(count) * 16 > size)
        r.malformed(QT_TRANSLATE_NOOP("Picture", "a region holds more rectangles than its record"));
    // The size the data states may run past the record: its rectangles must
    // lie within the record before any room is made for them.
    r.bytes(offset + 32, qint64(count) * 16);
    QVector<QRect> rects;
    rects.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        const qint64 at = offset + 32 + qint64(i) * 16;
        rects.append(regionRect(r.i32(at), r.i32(at + 4), r.i32(at + 8), r.i32(at + 12)));
    }
    return rects;
}

bitmap::ColourTable colourTable(gdi::DibColours usage)
{
    return usage == gdi::DibColours::Palette ? bitmap::ColourTable::PaletteIndices : bitmap::ColourTable::Colours;
}

bitmap::DibHeader dibHeader(QByteArrayView info, gdi::DibColours usage)
{
    return usable([&] {
        if (usage == gdi::DibColours::PaletteIndices) {
            // No table: the pixels of a bitmap of up to 8 bits are the
            // palette's indices themselves.
            bitmap::DibHeader h = monochromeHeader(info);
            // The made-up black and white table gives way to an identity mapping: 4 bits a pixel
            // yields indices 0 to 15.
            if (h.bitCount <= 8) {
                h.palette.clear();
                for (int i = 0; i < (1 << h.bitCount); ++i)
                    h.paletteIndices.append(quint16(i));
            }
            return h;
        }
        return bitmap::readDibHeader(info, colourTable(usage));
    });
}

bitmap::DibHeader monochromeHeader(QByteArrayView info)
{
    return usable([&] {
        const qint64 headerSize = info.size() >= 4 ? qint64(le::u32(info, 0)) : 0;
        // Sizes 13 to 15 are turned away too, since the depth at byte 14 would run past such a
        // header.
        if (headerSize < 12 || headerSize > info.size() || (headerSize > 12 && headerSize < 16))
            return bitmap::readDibHeader(info); // damaged as it stands
        // The header alone, then a table of black, white and black again for
        // every other colour of its depth: a core header's entries are three
        // bytes, the others' four.
        const int bitCount = le::u16(info, headerSize == 12 ? 10 : 14);
        const int colours = bitCount <= 8 ? 1 << bitCount : 0;
        const int entryBytes = headerSize == 12 ? 3 : 4;
        QByteArray withTable(info.first(headerSize).data(), headerSize);
        withTable.append(QByteArray(qsizetype(colours) * entryBytes, '\0'));
        // Entry 1 becomes white, if the depth has one. A 12-byte header at 1 bit grows to 18
        // bytes, with white in bytes 15 to 17.
        if (colours > 1)
            withTable.replace(headerSize + entryBytes, 3, "\xff\xff\xff", 3);
        if (headerSize >= 40)
            le::set32(withTable, 32, 0); // as many entries as the depth has colours
        bitmap::DibHeader h = bitmap::readDibHeader(withTable);
        // The table was never in the file, so the size must cover the header alone; packedDib
        // finds the pixels by it.
        h.infoSize = headerSize;
        return h;
    });
}

Dib packedDib(const RecordBytes& r, qint64 offset, gdi::DibColours usage)
{
    const qint64 size = r.size();
    if (offset >= size)
        return {};
    // This first reading sees everything up to the record's end, just to learn where the pixels
    // start; the second gets only the header and its table. With 200 bytes, offset 40 and an info
    // size of 48, the pixels are the 112 bytes from 88.
    const qint64 infoSize = dibHeader(r.bytes(offset, size - offset), usage).infoSize;
    if (infoSize == 0)
        return {};
    Dib dib;
    dib.present = true;
    const QByteArrayView info = r.bytes(offset, infoSize);
    dib.bits = r.bytes(offset + infoSize, size - offset - infoSize);
    dib.header = dibHeader(info, usage);
    return dib;
}

} // namespace platform::metafile
