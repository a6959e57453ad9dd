#include "platform/pictures/MetafileRecord.h"

#include "platform/pictures/FileFormat.h"

#include <QPainterPath>
#include <cmath>
#include <cstring>

namespace platform::metafile {

QRect regionRect(qint64 left, qint64 top, qint64 right, qint64 bottom)
{
    auto clamp = [](qint64 v) { return int(qBound(qint64(-kRegionReach), v, qint64(kRegionReach))); };
    return QRect(QPoint(clamp(left), clamp(top)), QPoint(clamp(right) - 1, clamp(bottom) - 1)).normalized();
}

void RecordBytes::malformed(const char* what) const
{
    damaged(QT_TRANSLATE_NOOP("Picture", "metafile"), what, start_);
}

QByteArrayView RecordBytes::bytes(qint64 offset, qint64 length) const
{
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
    constexpr qint64 kBytesPerPoint = qint64(sizeof(QPointF)) + 2 * qint64(sizeof(QPainterPath::Element));
    budget_.spendWork(count * limits::kStepsPerPoint);
    budget_.rehold(held_, held_ + count * kBytesPerPoint);
}

QVector<QRect> regionRects(const RecordBytes& r, qint64 offset, qint64 size)
{
    if (size < 32)
        return {};
    const quint32 count = r.u32(offset + 8);
    if (32 + qint64(count) * 16 > size)
        r.malformed(QT_TRANSLATE_NOOP("Picture", "a region holds more rectangles than its record"));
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

Dib packedDib(const RecordBytes& r, qint64 offset, gdi::DibColours usage)
{
    const qint64 size = r.size();
    if (offset >= size)
        return {};
    const qint64 infoSize = bitmap::readDibHeader(r.bytes(offset, size - offset), colourTable(usage)).infoSize;
    if (infoSize == 0)
        return {};
    Dib dib;
    dib.present = true;
    const QByteArrayView info = r.bytes(offset, infoSize);
    dib.bits = r.bytes(offset + infoSize, size - offset - infoSize);
    dib.header = bitmap::readDibHeader(info, colourTable(usage));
    return dib;
}

} // namespace platform::metafile
