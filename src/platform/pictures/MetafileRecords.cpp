// The records of the two metafile kinds, each turned into the player's
// drawing and state calls.
#include "platform/pictures/Bitmap.h"
#include "platform/core/Error.h"
#include "platform/pictures/MetafileFormat.h"
#include "platform/pictures/MetafilePlayer.h"

#include <QPainter>
#include <QRegion>
#include <QtEndian>
#include <QtMath>

namespace platform {

namespace {
using gdi::RasterOp;

// A region's rectangle from its edges, the right and bottom ones outside it.
QRect regionRect(qint64 left, qint64 top, qint64 right, qint64 bottom)
{
    // Edges are held within 16777216 (1 << 24) either way, so the narrowing to int and the
    // subtraction of 1 cannot overflow. QRect keeps its corners inclusive, hence the 1: edges 10
    // and 20 become columns 10 to 19, ten wide. Edges given the wrong way round are put in order
    // by normalized().
    auto clamp = [](qint64 v) { return int(qBound(qint64(-(1 << 24)), v, qint64(1 << 24))); };
    return QRect(QPoint(clamp(left), clamp(top)), QPoint(clamp(right) - 1, clamp(bottom) - 1)).normalized();
}
} // namespace

// Decodes a device-independent bitmap of the current record. Both offsets count from the record's
// start and go through bytes(), so a header or pixel run outside the record is refused before it
// is decoded. A positive `scans` says how many rows the record carries; 0 leaves the height to the
// header.
QImage MetafilePlayer::dib(qint64 offBmi, qint64 cbBmi, qint64 offBits, qint64 cbBits, gdi::DibColours usage, int scans)
{
    // A header size of zero means the record has no bitmap. The null image tells StretchDiBits to
    // paint with the brush instead.
    if (cbBmi == 0)
        return {};
    const QByteArrayView info = bytes(offBmi, cbBmi);
    const QByteArrayView bits = bytes(offBits, cbBits);
    bitmap::DibHeader h = bitmap::readDibHeader(info);
    if (usage == gdi::DibColours::Palette && h.bitCount <= 8) {
        // The colour table holds indices into the selected palette.
        const qint64 start = h.infoSize - h.palette.size() * 4;
        // Entries are 16-bit indices, two bytes apart, replaced here by real colours so that the
        // decoder needs to know nothing of palettes. An index past the end of the selected palette
        // gives black: 300 in a palette of 256 entries, for example.
        for (int i = 0; i < h.palette.size(); ++i) {
            const int index = qFromLittleEndian<quint16>(info.data() + start + i * 2);
            h.palette[i] = index < state_.palette.entries.size() ? state_.palette.entries[index].rgb() : qRgb(0, 0, 0);
        }
    }
    // Fewer rows than the header declares shrink the height before decoding, so that pixels are
    // wanted only for the rows carried: 40 scans of a 100-row bitmap decode as a 40-row image. A
    // larger count changes nothing.
    if (scans > 0 && scans < h.height)
        h.height = scans;
    return bitmap::decodeDibPixels(h, bits);
}

// Reads a region block: a 32-byte header with the rectangle count at offset 8, then 16 bytes of
// edges for each rectangle. The coordinates come back as stored; the caller knows whether they are
// logical units or device pixels.
QPainterPath MetafilePlayer::regionData(qint64 offset, qint64 size) const
{
    // The rectangles are united as a region (fast for many small ones), then
    // drawn or clipped with as a path.
    QRegion region;
    // A block too short for its own header counts as an empty region, not as an error.
    if (size < 32)
        return {};
    const quint32 count = u32(offset + 8);
    // The sum is done in 64 bits, so a huge count cannot wrap round and pass. Three rectangles
    // need 32 + 48 = 80 bytes.
    if (32 + qint64(count) * 16 > size)
        malformed("a region holds more rectangles than its record");
    for (quint32 i = 0; i < count; ++i) {
        const qint64 at = offset + 32 + qint64(i) * 16;
        region += regionRect(i32(at), i32(at + 4), i32(at + 8), i32(at + 12));
    }
    QPainterPath path;
    path.addRegion(region);
    return path;
}

// ---------------------------------------------------------------- enhanced

void MetafilePlayer::playEnhanced()
{
    // The table gets its full size at once, since enhanced records name the slot they fill. A
    // count of 5 gives slots 0 to 5, and slot 0 stays out of reach because the object lookup
    // refuses it. The read goes straight to the data, which must therefore already hold 58 bytes
    // here.
    objects_.resize(qFromLittleEndian<quint16>(data_.constData() + 56) + 1);
    qint64 at = 0;
    // Eight bytes are the type and size words that begin a record. Fewer left over at the end stop
    // the play without an error.
    while (at + 8 <= data_.size()) {
        const quint32 type = qFromLittleEndian<quint32>(data_.constData() + at);
        const quint32 size = qFromLittleEndian<quint32>(data_.constData() + at + 4);
        // The reading helpers work relative to these bounds, so they must be set before the record
        // is played.
        recordStart_ = at;
        recordEnd_ = at + size;
        // A size under 8 would not cover the record's own type and size, and a size of 0 would
        // keep the loop on the same record for good. The end is a 64-bit sum, so a large size
        // cannot wrap back into the data.
        if (size < 8 || recordEnd_ > data_.size())
            malformed("a record runs past the end");
        if (emf::Record(type) == emf::Record::Eof)
            return;
        enhancedRecord(emf::Record(type), at, size);
        at += size;
    }
}

// Plays one enhanced record. Offsets count from the record's start, with its type and size words
// included, so the first field lies at 8. The helpers below compare the counts they are given with
// `size` before making room for points.
void MetafilePlayer::enhancedRecord(emf::Record type, qint64, qint64 size)
{
    using R = emf::Record;
    auto point = [&](qint64 o) { return QPointF(i32(o), i32(o + 4)); };
    auto rect = [&](qint64 o) { return QRectF(point(o), point(o + 8)); };
    auto points32 = [&](qint64 o, quint32 n) {
        // This bounds the allocation and no more, as it leaves out the offset of the points; the
        // reads do the exact check. In a 100-byte record 12 points pass here (96 bytes), but with
        // the points starting at 28 the tenth would begin at 100 and is refused when read.
        if (qint64(n) * 8 > size)
            malformed("a record holds fewer points than it says");
        QVector<QPointF> pts(n);
        for (quint32 i = 0; i < n; ++i)
            pts[i] = QPointF(i32(o + i * 8), i32(o + i * 8 + 4));
        return pts;
    };
    auto points16 = [&](qint64 o, quint32 n) {
        // The same early bound as for 32-bit points, with four bytes to a point.
        if (qint64(n) * 4 > size)
            malformed("a record holds fewer points than it says");
        QVector<QPointF> pts(n);
        for (quint32 i = 0; i < n; ++i)
            pts[i] = QPointF(i16(o + i * 4), i16(o + i * 4 + 2));
        return pts;
    };
    // Gives a reference into the table, so it can be used both to read a slot and to fill it. An
    // emptied slot passes this check; callers that need a certain kind of object test for it with
    // std::get_if.
    auto object = [&](quint32 index) -> Object& {
        if (index == 0 || index >= quint32(objects_.size()))
            malformed("an object index lies outside the object table");
        return objects_[index];
    };
    // Reads several figures stored as one: the figure count at 24, the total of points at 28, the
    // points of each figure from 32, then the points themselves in one run. With two figures of 3
    // and 4 points the run starts at 40, and the figures take points 0 to 2 and 3 to 6.
    auto polyPoly = [&](bool wide) {
        const quint32 n = u32(24);
        const quint32 total = u32(28);
        if (qint64(n) * 4 > size)
            malformed("a record holds fewer figures than it says");
        QVector<QVector<QPointF>> polys;
        qint64 p = 32 + qint64(n) * 4;
        const QVector<QPointF> pts = wide ? points32(p, total) : points16(p, total);
        int used = 0;
        for (quint32 i = 0; i < n; ++i) {
            const quint32 c = u32(32 + i * 4);
            // Comparing in 64 bits keeps a large count from wrapping, and `used` never passes the
            // number of points read, so it stays within int. Points left over after the last
            // figure are ignored.
            if (used + qint64(c) > pts.size())
                malformed("a figure has more points than the record");
            polys.append(pts.mid(used, c));
            used += int(c);
        }
        return polys;
    };

    switch (type) {
    case R::Header: // read when the metafile was opened
        break;
    // In the records of points the count lies at 24 and the points start at 28; the bounding
    // rectangle at 8 to 23 is not needed to draw them. The last argument of bezier() says whether
    // the curve goes on from the current position.
    case R::PolyBezier: bezier(points32(28, u32(24)), false); break;
    case R::Polygon: polygon(points32(28, u32(24))); break;
    case R::Polyline: polyline(points32(28, u32(24))); break;
    case R::PolyBezierTo: bezier(points32(28, u32(24)), true); break;
    case R::PolylineTo: {
        for (const QPointF& p : points32(28, u32(24)))
            lineTo(p);
        break;
    }
    case R::PolyPolyline: polyPolyline(polyPoly(true)); break;
    case R::PolyPolygon: polyPolygon(polyPoly(true)); break;
    case R::SetWindowExtEx: state_.windowExt = QSizeF(i32(8), i32(12)); break;
    case R::SetWindowOrgEx: state_.windowOrg = point(8); break;
    case R::SetViewportExtEx: state_.viewportExt = QSizeF(i32(8), i32(12)); break;
    case R::SetViewportOrgEx: state_.viewportOrg = point(8); break;
    case R::SetPixelV: setPixel(point(8), colourRef(u32(16))); break;
    case R::SetMapMode: state_.mapMode = gdi::MapMode(u32(8)); break;
    case R::SetBkMode: state_.backMode = gdi::BackgroundMode(u32(8)); break;
    case R::SetPolyFillMode: state_.fillMode = gdi::PolyFillMode(u32(8)); break;
    case R::SetRop2: state_.rop2 = gdi::Rop2(u32(8)); break;
    case R::SetTextAlign: state_.textAlign = u32(8); break;
    case R::SetTextColor: state_.textColour = colourRef(u32(8)); break;
    case R::SetBkColor: state_.backColour = colourRef(u32(8)); break;
    case R::OffsetClipRgn: // a logical offset
        if (state_.clip) {
            // An offset is a distance, so the mapped origin is subtracted to drop the translation
            // and keep the scale. With a scale of 2 and a shift of 100, an offset of 10 maps to
            // 120, less 100 for the origin, which moves the clip by 20 pixels.
            const QTransform t = state_.world * pageToDevice();
            const QPointF d = t.map(point(8)) - t.map(QPointF(0, 0));
            state_.clip->translate(d);
        }
        break;
    case R::MoveToEx: state_.position = point(8); break;
    case R::ExcludeClipRect: excludeClipRect(rect(8)); break;
    case R::IntersectClipRect: intersectClipRect(rect(8)); break;
    case R::ScaleViewportExtEx:
    case R::ScaleWindowExtEx: {
        const qint32 xd = i32(12), yd = i32(20);
        // A zero divisor leaves both extents as they were.
        if (xd == 0 || yd == 0)
            break;
        QSizeF& ext = type == R::ScaleViewportExtEx ? state_.viewportExt : state_.windowExt;
        // Each axis has its multiplier followed by its divisor: x at 8 and 12, y at 16 and 20. A
        // width of 100 scaled by 3 over 4 becomes 75. The arithmetic is in floating point, so
        // nothing is rounded away between scalings.
        ext = QSizeF(ext.width() * i32(8) / xd, ext.height() * i32(16) / yd);
        break;
    }
    // The saved copy holds the selected pen, brush, font and palette by value, so emptying or
    // refilling their slots in the table later does not change it. The table and the path are not
    // part of the state, so they are not saved with it.
    case R::SaveDc: saved_.append(state_); break;
    case R::RestoreDc: restoreState(i32(8)); break;
    case R::SetWorldTransform: state_.world = QTransform(f32(8), f32(12), f32(16), f32(20), f32(24), f32(28)); break;
    case R::ModifyWorldTransform: {
        const QTransform x(f32(8), f32(12), f32(16), f32(20), f32(24), f32(28));
        switch (emf::WorldTransformMode(u32(32))) {
        case emf::WorldTransformMode::Identity: state_.world = QTransform(); break;
        // QTransform applies the left factor first, so the new transform acts before the old one
        // here and after it in the case below. With x doubling and the world adding 10, the point
        // 5 goes to 20 here and to 30 with RightMultiply.
        case emf::WorldTransformMode::LeftMultiply: state_.world = x * state_.world; break;
        case emf::WorldTransformMode::RightMultiply: state_.world = state_.world * x; break;
        case emf::WorldTransformMode::Set: state_.world = x; break;
        default: break;
        }
        break;
    }
    case R::SelectObject: {
        const quint32 index = u32(8);
        // A flag in the index marks a stock object, which has no slot in the table; the flag must
        // come off before the rest names the object.
        if (index & gdi::kStockObject)
            select(stockObject(gdi::StockObject(index & ~gdi::kStockObject)));
        else
            select(object(index));
        break;
    }
    case R::CreatePen: {
        PenObject pen;
        pen.style = u32(12);
        // The record gives the width as a point: the x at 16 is the width, and the y at 20 is
        // passed over, which is why the colour lies at 24.
        pen.width = i32(16);
        pen.colour = colourRef(u32(24));
        object(u32(8)) = pen;
        break;
    }
    case R::CreateBrushIndirect: {
        BrushObject brush;
        brush.style = gdi::BrushStyle(u32(12));
        brush.colour = colourRef(u32(16));
        brush.hatch = int(u32(20));
        object(u32(8)) = brush;
        break;
    }
    case R::DeleteObject: {
        const quint32 index = u32(8);
        // Stock objects carry the top bit and have no slot, so deleting one does nothing.
        // Otherwise the slot is emptied but kept, so the indices of the other objects still hold.
        if (!(index & 0x80000000u))
            object(index) = std::monostate{};
        break;
    }
    case R::AngleArc: {
        const QPointF c = point(8);
        const double r = u32(16);
        const double a = f32(20), sweep = f32(24);
        const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
        // Angles are in degrees, counter-clockwise as seen, and y grows downwards, so the sine is
        // subtracted. Centre (100, 100), radius 50, start 0 and sweep 90 give a start of (150,
        // 100) and an end of (100, 50).
        const QPointF s(c.x() + r * std::cos(qDegreesToRadians(a)), c.y() - r * std::sin(qDegreesToRadians(a)));
        const QPointF e(c.x() + r * std::cos(qDegreesToRadians(a + sweep)), c.y() - r * std::sin(qDegreesToRadians(a + sweep)));
        // The figure includes the line from the current position to the start of the arc, so this
        // must come before the position is moved to the arc's end.
        lineTo(s);
        arc(box, s, e, ArcKind::Arc);
        state_.position = e;
        break;
    }
    case R::Ellipse: ellipse(rect(8)); break;
    case R::Rectangle: rectangle(rect(8)); break;
    case R::RoundRect: roundRect(rect(8), QSizeF(i32(24), i32(28))); break;
    case R::Arc: arc(rect(8), point(24), point(32), ArcKind::Arc); break;
    case R::Chord: arc(rect(8), point(24), point(32), ArcKind::Chord); break;
    case R::Pie: arc(rect(8), point(24), point(32), ArcKind::Pie); break;
    case R::ArcTo: arc(rect(8), point(24), point(32), ArcKind::ArcTo); break;
    case R::SelectPalette: {
        const quint32 index = u32(8);
        // An index with the top bit set names the stock palette, which has no slot here; the
        // palette already selected stays.
        if (!(index & 0x80000000u))
            select(object(index));
        break;
    }
    case R::CreatePalette: {
        PaletteObject pal;
        // The palette starts at 12 with a version word, then this count, then four bytes for each
        // entry from 16. Red, green and blue are used and the fourth byte, the flags, is skipped.
        const int n = u16(14);
        for (int i = 0; i < n; ++i)
            pal.entries.append(QColor(quint8(bytes(16 + i * 4, 1)[0]), quint8(bytes(17 + i * 4, 1)[0]), quint8(bytes(18 + i * 4, 1)[0])));
        object(u32(8)) = pal;
        break;
    }
    case R::SetPaletteEntries: {
        auto* pal = std::get_if<PaletteObject>(&object(u32(8)));
        const quint32 start = u32(12), n = u32(16);
        if (!pal || start + n > 1024)
            break;
        // Writing past the end makes the palette longer. Setting 4 entries from 10 in a palette of
        // 8 grows it to 14 and leaves entries 8 and 9 as default colours.
        if (pal->entries.size() < int(start + n))
            pal->entries.resize(int(start + n));
        for (quint32 i = 0; i < n; ++i)
            pal->entries[int(start + i)] = QColor(quint8(bytes(20 + i * 4, 1)[0]), quint8(bytes(21 + i * 4, 1)[0]), quint8(bytes(22 + i * 4, 1)[0]));
        break;
    }
    case R::LineTo: lineTo(point(8)); break;
    case R::PolyDraw:
    case R::PolyDraw16: {
        const quint32 n = u32(24);
        const bool wide = type == R::PolyDraw;
        const QVector<QPointF> pts = wide ? points32(28, n) : points16(28, n);
        // One kind byte for each point follows the points, so where they start depends on the
        // point size: with 4 points at 28 + 32 = 60 for the wide form, and at 28 + 16 = 44 for the
        // 16-bit form.
        const QByteArrayView kinds = bytes(28 + qint64(n) * (wide ? 8 : 4), n);
        QPainterPath p;
        // Without this a record that opens with a line or curve would start from the origin
        // instead of the current position.
        p.moveTo(state_.position);
        for (quint32 i = 0; i < n; ++i) {
            const int k = quint8(kinds[i]);
            if ((k & gdi::kPtKindMask) == gdi::kPtMoveTo)
                p.moveTo(pts[i]);
            else if ((k & gdi::kPtKindMask) == gdi::kPtLineTo)
                p.lineTo(pts[i]);
            else if ((k & gdi::kPtKindMask) == gdi::kPtBezierTo && i + 2 < n) {
                // A curve takes three points in a row: two controls and its end. The loop's own
                // step covers the first and `i += 2` the others. If fewer than three are left, as
                // for a curve starting at the third of 4 points, nothing is added.
                p.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
                i += 2;
            }
            if (k & gdi::kPtCloseFigure)
                p.closeSubpath();
        }
        state_.position = p.currentPosition();
        drawPath(p, false, true);
        break;
    }
    case R::SetArcDirection: state_.arcDirection = gdi::ArcDirection(u32(8)); break;
    // A path goes through two stages: recording until EndPath, then kept until a record uses it
    // up. Beginning anew throws away an earlier path. Here recording_ is set only together with
    // path_, and AbortPath clears both, which is what lets CloseFigure use path_ after testing
    // recording_ alone.
    case R::BeginPath: path_ = QPainterPath(); recording_ = true; break;
    case R::EndPath: recording_ = false; break;
    case R::CloseFigure: if (recording_) path_->closeSubpath(); break;
    case R::FillPath:
    case R::StrokeAndFillPath:
    case R::StrokePath:
        if (path_ && !recording_) {
            // The path is taken out before it is drawn, so it is used once: a second StrokePath
            // with no new path draws nothing.
            QPainterPath p = *path_;
            path_.reset();
            // FillPath gives fill without stroke, StrokePath stroke without fill, and
            // StrokeAndFillPath passes both tests and gets both.
            drawPath(p, type != R::StrokePath, type != R::FillPath);
        }
        break;
    case R::WidenPath:
        if (path_ && !recording_) {
            // The path is replaced by the outline that the current pen would cover, and stays
            // available for a later fill or clip.
            QPainterPathStroker stroker(qtPen());
            path_ = stroker.createStroke(*path_);
        }
        break;
    case R::SelectClipPath:
        if (path_ && !recording_) {
            // The path is in logical units and the clip in pixels of the reference device, so the
            // world transform and then the page mapping are applied. The fill rule is set on the
            // mapped copy, as it decides which parts of a self-crossing path are inside.
            QPainterPath p = (state_.world * pageToDevice()).map(*path_);
            p.setFillRule(state_.fillMode == gdi::PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
            combineClip(p, gdi::RegionMode(u32(8)));
            path_.reset();
        }
        break;
    case R::AbortPath: path_.reset(); recording_ = false; break;
    case R::FillRgn: { // the region in logical units with a brush of the table
        const quint32 cb = u32(24);
        const Object& o = object(u32(28));
        const QPainterPath region = regionData(32, cb);
        if (auto* b = std::get_if<BrushObject>(&o)) {
            // The region is in logical units, so the painter needs the state's transform and clip.
            // Its pen and brush are left alone, because the fill brings its own brush. An object
            // that is not a brush paints nothing.
            prepare(false, false);
            painter_.fillPath(region, qtBrush(*b));
        }
        break;
    }
    case R::FrameRgn: {
        const quint32 cb = u32(24);
        const Object& o = object(u32(28));
        // The region starts at 40 here, not at 32 as in FillRgn, because the frame's width and
        // height come between the brush index and the region.
        const QPainterPath region = regionData(40, cb);
        if (auto* b = std::get_if<BrushObject>(&o)) {
            prepare(false, false);
            // The width is kept to at least 1, since Qt treats a pen of width 0 as a hairline that
            // does not scale with the drawing.
            painter_.strokePath(region, QPen(qtBrush(*b), qMax(1, i32(32))));
        }
        break;
    }
    case R::PaintRgn: {
        // With no brush index in this record the region starts at 28, and the brush is the one
        // selected in the state.
        const QPainterPath region = regionData(28, u32(24));
        prepare(false, false);
        painter_.fillPath(region, qtBrush(state_.brush));
        break;
    }
    case R::ExtSelectClipRgn: { // the region in device units
        const quint32 cb = u32(8);
        const auto mode = gdi::RegionMode(u32(12));
        if (cb == 0) {
            // Copy with no region takes the clip away altogether. The other modes have nothing to
            // combine with and leave it unchanged.
            if (mode == gdi::RegionMode::Copy)
                state_.clip.reset();
        } else {
            // No mapping is applied, unlike for SelectClipPath: the rectangles are already in the
            // units the clip is kept in.
            combineClip(regionData(16, cb), mode);
        }
        break;
    }
    case R::BitBlt:
    case R::StretchBlt: {
        const QRectF dest(i32(24), i32(28), i32(32), i32(36));
        const auto rop = RasterOp(u32(40));
        const quint32 cbBmi = u32(88);
        // With no source bitmap the operation can involve only the brush and what is already
        // drawn.
        if (cbBmi == 0) {
            patBlt(dest, rop);
            break;
        }
        const QImage image = dib(u32(84), cbBmi, u32(92), u32(96), gdi::DibColours(u32(80)));
        // BitBlt has no source size of its own, so the destination's is used and nothing is
        // scaled. StretchBlt adds its source size at 100 and 104, fields that the shorter record
        // need not have.
        const QSizeF srcSize = type == R::StretchBlt ? QSizeF(i32(100), i32(104)) : dest.size();
        bitmap(dest, image, QRectF(QPointF(i32(44), i32(48)), srcSize), rop);
        break;
    }
    case R::SetDiBitsToDevice: {
        const quint32 scans = u32(72);
        const QImage image = dib(u32(48), u32(52), u32(56), u32(60), gdi::DibColours(u32(64)), int(scans));
        const QSizeF s(i32(40), i32(44));
        // The source's y counts up from the lowest row, while the image is addressed from its top.
        // In an image of 100 rows, y 10 and height 30 select the 30 rows from row 60. A result
        // above the image is brought to row 0 below.
        const double top = double(image.height()) - i32(36) - s.height();
        bitmap(QRectF(point(24), s), image, QRectF(QPointF(i32(32), qMax(0.0, top)), s), RasterOp::SrcCopy);
        break;
    }
    case R::StretchDiBits: {
        const QRectF dest(i32(24), i32(28), i32(72), i32(76));
        const QImage image = dib(u32(48), u32(52), u32(56), u32(60), gdi::DibColours(u32(64)));
        if (image.isNull()) {
            patBlt(dest, RasterOp(u32(68)));
            break;
        }
        // The header is read again because the decoded image no longer tells which way its rows
        // were stored.
        const bitmap::DibHeader h = bitmap::readDibHeader(bytes(u32(48), u32(52)));
        const double cx = i32(40), cy = i32(44);
        // A top-down bitmap counts its source y from the first row, so it is used as it is.
        // Otherwise y counts from the lowest row: with 100 rows, y 0 and height 40, the part
        // starts at row 60.
        const double top = h.topDown ? double(i32(36)) : double(image.height()) - i32(36) - cy;
        bitmap(dest, image, QRectF(i32(32), top, cx, cy), RasterOp(u32(68)));
        break;
    }
    case R::ExtCreateFontIndirectW: {
        LogFont f;
        f.height = i32(12);
        f.width = i32(16);
        f.escapement = i32(20);
        f.weight = i32(28);
        // Italic, underline and strike-out are a byte each, where anything but 0 means on; the
        // fourth byte is the character set.
        const QByteArrayView flags = bytes(32, 4);
        f.italic = flags[0];
        f.underline = flags[1];
        f.strikeOut = flags[2];
        f.charSet = gdi::CharSet(quint8(flags[3]));
        // The face name is a fixed field of 32 UTF-16 units. It is cut at the first null, as what
        // follows is padding; a name that fills the field has no null and is taken whole.
        const QByteArrayView face = bytes(40, 64);
        QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(face.data()), 32);
        const int nul = name.indexOf(QChar(0));
        f.face = nul >= 0 ? name.left(nul) : name;
        object(u32(8)) = f;
        break;
    }
    case R::ExtTextOutA:
    case R::ExtTextOutW: {
        const QPointF reference = point(36);
        const quint32 n = u32(44);
        const quint32 offString = u32(48);
        const quint32 options = u32(52);
        const QRectF clip = rect(56);
        const quint32 offDx = u32(72);
        QString string;
        if (type == R::ExtTextOutW) {
            // The string's offset counts from the record's start, and its length `n` is in
            // characters, so twice as many bytes are read.
            const QByteArrayView raw = bytes(offString, qint64(n) * 2);
            string = QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.data()), n);
        } else {
            string = decode8Bit(bytes(offString, n), state_.font.charSet);
        }
        QVector<double> dx;
        if (offDx != 0 && n > 0) {
            // With this option every character has an x and a y advance, 8 bytes instead of 4, and
            // only the x is read. Three characters then take 24 bytes, not 12.
            const int step = (options & gdi::kEtoPdy) ? 8 : 4;
            // Advances that do not fit in the record are left out instead of making it malformed;
            // the text is then drawn with no advances given.
            if (offDx + qint64(n) * step <= size)
                for (quint32 i = 0; i < n; ++i)
                    dx.append(i32(offDx + i * step));
        }
        // Each character of 8-bit text has one advance, whatever it decodes to.
        if (dx.size() != string.size())
            dx.clear();
        // Glyph numbers of a font we do not have cannot be turned back into text.
        if (!(options & gdi::kEtoGlyphIndex))
            text(reference, string, options & (gdi::kEtoOpaque | gdi::kEtoClipped), clip, dx);
        break;
    }
    case R::PolyBezier16: bezier(points16(28, u32(24)), false); break;
    case R::Polygon16: polygon(points16(28, u32(24))); break;
    case R::Polyline16: polyline(points16(28, u32(24))); break;
    case R::PolyBezierTo16: bezier(points16(28, u32(24)), true); break;
    case R::PolylineTo16: {
        for (const QPointF& p : points16(28, u32(24)))
            lineTo(p);
        break;
    }
    case R::PolyPolyline16: polyPolyline(polyPoly(false)); break;
    case R::PolyPolygon16: polyPolygon(polyPoly(false)); break;
    case R::CreateMonoBrush:
    case R::CreateDibPatternBrushPt: {
        BrushObject brush;
        brush.style = gdi::BrushStyle::DibPatternPt;
        // The pattern is decoded now, so indices into a palette are resolved with the one selected
        // at creation; selecting another later does not recolour the brush.
        brush.pattern = dib(u32(16), u32(20), u32(24), u32(28), gdi::DibColours(u32(12)));
        object(u32(8)) = brush;
        break;
    }
    case R::ExtCreatePen: {
        PenObject pen;
        pen.style = u32(28);
        pen.width = u32(32);
        // A pen is kept as style, width and colour only, so one made with a hatched or patterned
        // brush is drawn in this plain colour.
        pen.colour = colourRef(u32(40));
        if (gdi::BrushStyle(u32(36)) == gdi::BrushStyle::Null) // a pen of the null brush draws nothing
            pen.style = (pen.style & ~gdi::kPenStyleMask) | quint32(gdi::PenStyle::Null);
        object(u32(8)) = pen;
        break;
    }
    default: // comments, colour management and records that draw nothing we keep
        break;
    }
}

// ---------------------------------------------------------------- the older kind

void MetafilePlayer::playWindows()
{
    // The placeable header is optional and known by its first four bytes. When present it is
    // stepped over, and the standard header's fields are read from behind it, so both headers must
    // already be known to lie within the data.
    const bool placeable = data_.size() >= 4 && qFromLittleEndian<quint32>(data_.constData()) == wmf::kPlaceableKey;
    qint64 at = placeable ? wmf::kPlaceableHeaderBytes : 0;
    const int headerWords = qFromLittleEndian<quint16>(data_.constData() + at + 2);
    const int objectCount = qFromLittleEndian<quint16>(data_.constData() + at + 10);
    // Only room is reserved: unlike the enhanced table, this one starts empty and gets its slots
    // as objects are created.
    objects_.clear();
    objects_.reserve(objectCount);
    // Sizes of this kind are in 16-bit words, both here and in the records: a header of 9 words is
    // 18 bytes.
    at += qint64(headerWords) * 2;
    while (at + 6 <= data_.size()) {
        const quint32 words = qFromLittleEndian<quint32>(data_.constData() + at);
        const quint16 function = qFromLittleEndian<quint16>(data_.constData() + at + 4);
        recordStart_ = at;
        recordEnd_ = at + qint64(words) * 2;
        // Three words are the record's own size and function. A smaller count would overlap them,
        // and 0 would never move on to the next record.
        if (words < 3 || recordEnd_ > data_.size())
            malformed("a record runs past the end");
        if (wmf::Record(function) == wmf::Record::Eof)
            return;
        windowsRecord(wmf::Record(function), at, words);
        at = recordEnd_;
    }
}

void MetafilePlayer::windowsRecord(wmf::Record function, qint64, qint64 words)
{
    using R = wmf::Record;
    const qint64 size = words * 2;
    // Parameter `i` is the signed word at 6 + 2i, after the size and function. Records of this
    // kind store a call's arguments last first, so y comes before x: a line to (30, 40) holds 40
    // and then 30, and is read as p(1), p(0).
    auto p = [&](int i) { return double(i16(6 + i * 2)); };
    auto colour = [&](qint64 o) { return colourRef(u32(o)); };
    auto points = [&](qint64 o, int n) {
        QVector<QPointF> pts(n);
        // The offset is counted in, so the test is exact: 3 points from 8 need a record of 20
        // bytes.
        if (o + qint64(n) * 4 > size)
            malformed("a record holds fewer points than it says");
        for (int i = 0; i < n; ++i)
            pts[i] = QPointF(i16(o + i * 4), i16(o + i * 4 + 2));
        return pts;
    };
    // The four words run bottom, right, top, left. A box from (10, 20) to (110, 70) is stored as
    // 70, 110, 20, 10.
    auto box = [&](int first) { return QRectF(QPointF(p(first + 3), p(first + 2)), QPointF(p(first + 1), p(first))); };
    // Create records carry no index: an object is known later by the slot it lands in. Each record
    // that creates an object must therefore take a slot, even when its object cannot be drawn
    // faithfully, or later selections would pick the wrong one.
    auto create = [&](Object o) {
        const int slot = freeWindowsSlot();
        objects_[slot] = std::move(o);
    };
    auto object = [&](int index) -> Object& {
        // Slot 0 is an ordinary one in this kind, unlike in the enhanced table.
        if (index < 0 || index >= objects_.size())
            malformed("an object index lies outside the object table");
        return objects_[index];
    };
    // Here the header, colour table and pixels follow one another with no offsets given, so the
    // pixels begin where the header says its information ends: at 22 + 40 = 62 for a bitmap at 22
    // with 40 bytes of it. A record that ends before the bitmap gives a null image.
    auto packedDib = [&](qint64 o, gdi::DibColours usage) -> QImage {
        if (o >= size)
            return {};
        const QByteArrayView all = bytes(o, size - o);
        const bitmap::DibHeader h = bitmap::readDibHeader(all);
        return dib(o, h.infoSize, o + h.infoSize, size - o - h.infoSize, usage);
    };
    auto bottomUp = [&](qint64 o) {
        return o < size && !bitmap::readDibHeader(bytes(o, size - o)).topDown;
    };

    switch (function) {
    case R::SetBkColor: state_.backColour = colour(6); break;
    case R::SetBkMode: state_.backMode = gdi::BackgroundMode(u16(6)); break;
    case R::SetMapMode: break; // the mapping is the playing program's
    case R::SetRop2: state_.rop2 = gdi::Rop2(u16(6)); break;
    case R::SetPolyFillMode: state_.fillMode = gdi::PolyFillMode(u16(6)); break;
    case R::SetTextColor: state_.textColour = colour(6); break;
    case R::SetWindowOrg: state_.windowOrg = QPointF(p(1), p(0)); break;
    case R::SetWindowExt: state_.windowExt = QSizeF(p(1), p(0)); break;
    case R::OffsetWindowOrg: state_.windowOrg += QPointF(p(1), p(0)); break;
    case R::ScaleWindowExt: {
        // The words are y divisor, y multiplier, x divisor, x multiplier. With a width of 200,
        // p(3) = 1 and p(2) = 2 it becomes 100. A zero divisor on either axis leaves both extents
        // alone.
        if (p(0) != 0 && p(2) != 0)
            state_.windowExt = QSizeF(state_.windowExt.width() * p(3) / p(2), state_.windowExt.height() * p(1) / p(0));
        break;
    }
    case R::LineTo: lineTo(QPointF(p(1), p(0))); break;
    case R::MoveTo: state_.position = QPointF(p(1), p(0)); break;
    case R::ExcludeClipRect: excludeClipRect(box(0)); break;
    case R::IntersectClipRect: intersectClipRect(box(0)); break;
    // Being stored last first, the end point comes in words 0 and 1, the start point in 2 and 3,
    // and the box from 4.
    case R::Arc: arc(box(4), QPointF(p(3), p(2)), QPointF(p(1), p(0)), ArcKind::Arc); break;
    case R::Pie: arc(box(4), QPointF(p(3), p(2)), QPointF(p(1), p(0)), ArcKind::Pie); break;
    case R::Chord: arc(box(4), QPointF(p(3), p(2)), QPointF(p(1), p(0)), ArcKind::Chord); break;
    case R::Ellipse: ellipse(box(0)); break;
    case R::Rectangle: rectangle(box(0)); break;
    case R::RoundRect: roundRect(box(2), QSizeF(p(1), p(0))); break;
    // The operation is a 32-bit value filling words 0 and 1, so the rectangle starts at word 2
    // with its height, followed by width, y and x.
    case R::PatBlt: patBlt(QRectF(p(5), p(4), p(3), p(2)), RasterOp(u32(6))); break;
    case R::SaveDc: saved_.append(state_); break;
    case R::RestoreDc: restoreState(int(p(0))); break;
    case R::SetPixel: setPixel(QPointF(p(3), p(2)), colour(6)); break;
    case R::OffsetClipRgn:
        if (state_.clip) {
            // The page mapping is enough, as no record of this kind sets a world transform.
            // Subtracting the mapped origin leaves the offset without the mapping's translation.
            const QTransform t = pageToDevice();
            state_.clip->translate(t.map(QPointF(p(1), p(0))) - t.map(QPointF(0, 0)));
        }
        break;
    case R::TextOut: {
        const int n = int(p(0));
        // The string is padded to an even length, and y and x come after it. Five characters
        // occupy 8 to 12, the padding 13, y is at 14 and x at 16.
        const qint64 padded = (n + 1) & ~1;
        const QString string = decode8Bit(bytes(8, n), state_.font.charSet);
        text(QPointF(i16(8 + padded + 2), i16(8 + padded)), string, 0, QRectF(), {});
        break;
    }
    case R::ExtTextOut: {
        const QPointF reference(p(1), p(0));
        const int n = int(p(2));
        const quint32 options = u16(12);
        qint64 o = 14;
        QRectF clip;
        // The rectangle is in the record only when one of these options is set, so the string
        // starts at 22 with it and at 14 without. Its edges run left, top, right, bottom, not in
        // the reversed order that box() reads.
        if (options & (gdi::kEtoOpaque | gdi::kEtoClipped)) {
            clip = QRectF(QPointF(i16(14), i16(16)), QPointF(i16(18), i16(20)));
            o = 22;
        }
        const QString string = decode8Bit(bytes(o, n), state_.font.charSet);
        o += (n + 1) & ~1;
        QVector<double> dx;
        // The advances are optional: they are read only when the record has room for all of them
        // after the padded string.
        if (o + qint64(n) * 2 <= size)
            for (int i = 0; i < n; ++i)
                dx.append(i16(o + i * 2));
        // Advances are counted by byte, and double-byte text decodes to fewer characters than
        // bytes. Lists that do not match would put advances on the wrong characters, so they are
        // dropped.
        if (dx.size() != string.size())
            dx.clear();
        text(reference, string, options & (gdi::kEtoOpaque | gdi::kEtoClipped), clip, dx);
        break;
    }
    case R::Polygon: polygon(points(8, int(u16(6)))); break;
    case R::Polyline: polyline(points(8, int(u16(6)))); break;
    case R::PolyPolygon: {
        const int n = u16(6);
        QVector<QVector<QPointF>> polys;
        // All the counts come before the points. Two polygons put the first points at 12, and if
        // the first has 4 of them the second starts at 12 + 16 = 28.
        qint64 o = 8 + qint64(n) * 2;
        for (int i = 0; i < n; ++i) {
            const int c = u16(8 + i * 2);
            polys.append(points(o, c));
            o += qint64(c) * 4;
        }
        polyPolygon(polys);
        break;
    }
    case R::SelectObject: select(object(u16(6))); break;
    // The slot is emptied, not removed, because removing it would shift the indices of the objects
    // after it.
    case R::DeleteObject: object(u16(6)) = std::monostate{}; break;
    case R::SetTextAlign: state_.textAlign = u16(6); break;
    case R::CreatePenIndirect: {
        PenObject pen;
        pen.style = u16(6);
        // As in the enhanced record the width is a point: its x at 8 is used, its y at 10 is not,
        // and the colour follows at 12.
        pen.width = i16(8);
        pen.colour = colour(12);
        create(pen);
        break;
    }
    case R::CreateBrushIndirect: {
        BrushObject brush;
        brush.style = gdi::BrushStyle(u16(6));
        brush.colour = colour(8);
        brush.hatch = u16(12);
        create(brush);
        break;
    }
    case R::CreateFontIndirect: {
        LogFont f;
        f.height = i16(6);
        f.width = i16(8);
        f.escapement = i16(10);
        f.weight = i16(14);
        const QByteArrayView flags = bytes(16, 4);
        f.italic = flags[0];
        f.underline = flags[1];
        f.strikeOut = flags[2];
        f.charSet = gdi::CharSet(quint8(flags[3]));
        // The record may end before the 32 bytes of the name are full, so only what is there is
        // read: 10 bytes from a record of 34. With nothing after 24 the name is empty.
        const QByteArrayView face = size > 24 ? bytes(24, qMin<qint64>(32, size - 24)) : QByteArrayView();
        const qsizetype nul = face.indexOf('\0');
        // The name is stored in the font's own character set, so the set has to be read first.
        f.face = decode8Bit(nul >= 0 ? face.first(nul) : face, f.charSet);
        create(f);
        break;
    }
    case R::CreatePalette: {
        PaletteObject pal;
        const int n = u16(8);
        // The whole run is checked against the record in one read, so the loop can index it
        // directly. The fourth byte of each entry, its flags, is skipped.
        const QByteArrayView e = bytes(10, qint64(n) * 4);
        for (int i = 0; i < n; ++i)
            pal.entries.append(QColor(quint8(e[i * 4]), quint8(e[i * 4 + 1]), quint8(e[i * 4 + 2])));
        create(pal);
        break;
    }
    case R::SelectPalette: select(object(u16(6))); break;
    case R::DibCreatePatternBrush: {
        BrushObject brush;
        brush.style = gdi::BrushStyle::DibPatternPt;
        brush.pattern = packedDib(10, gdi::DibColours(u16(8)));
        create(brush);
        break;
    }
    case R::CreatePatternBrush: { // a device bitmap; drawn as grey
        BrushObject brush;
        brush.colour = Qt::gray;
        create(brush);
        break;
    }
    case R::CreateRegion: { // scans of left and right edges
        RegionObject region;
        QRegion rects;
        const int scans = u16(16);
        qint64 o = 28;
        for (int s = 0; s < scans; ++s) {
            const int count = u16(o);
            const double top = i16(o + 2), bottom = i16(o + 4);
            // Edges come in left and right pairs, all sharing the scan's top and bottom. An odd
            // edge at the end has no partner and is ignored.
            for (int i = 0; i + 1 < count; i += 2)
                rects += regionRect(i16(o + 6 + i * 2), int(top), i16(o + 8 + i * 2), int(bottom));
            // A scan is its count, top and bottom (6 bytes), the edges, and the count once more (2
            // bytes), so one with 4 edges takes 6 + 8 + 2 = 16 bytes.
            o += 6 + qint64(count) * 2 + 2;
        }
        region.path.addRegion(rects);
        create(region);
        break;
    }
    case R::SelectClipRegion: {
        const Object& o = object(u16(6));
        // The region was stored in logical units and is mapped with the page mapping in force now,
        // not the one from when it was created. Selecting an object that is not a region removes
        // the clip.
        if (auto* r = std::get_if<RegionObject>(&o))
            combineClip(pageToDevice().map(r->path), gdi::RegionMode::Copy);
        else
            state_.clip.reset();
        break;
    }
    case R::FillRegion: {
        const Object& r = object(u16(6));
        const Object& b = object(u16(8));
        // Both slots must hold the right kind of object; otherwise nothing is painted. The region
        // is in logical units, which is why the painter is prepared first.
        if (auto* region = std::get_if<RegionObject>(&r))
            if (auto* brush = std::get_if<BrushObject>(&b)) {
                prepare(false, false);
                painter_.fillPath(region->path, qtBrush(*brush));
            }
        break;
    }
    case R::DibBitBlt: {
        const auto rop = RasterOp(u32(6));
        // A record of just 12 words has no room for a bitmap, so the operation is done with the
        // brush alone.
        if (words == 12) {
            patBlt(QRectF(p(7), p(6), p(5), p(4)), rop);
            break;
        }
        const QRectF dest(p(7), p(6), p(5), p(4));
        bitmap(dest, packedDib(22, gdi::DibColours::Rgb), QRectF(p(3), p(2), dest.width(), dest.height()), rop);
        break;
    }
    case R::DibStretchBlt: {
        const auto rop = RasterOp(u32(6));
        // The form without a bitmap has an unused word before the destination, so its height,
        // width, y and x are words 7 to 10, where the form with a bitmap has them in words 6 to 9.
        if (words == 14) {
            patBlt(QRectF(p(10), p(9), p(8), p(7)), rop);
            break;
        }
        const QImage image = packedDib(26, gdi::DibColours::Rgb);
        const double sh = p(2), sw = p(3);
        // For rows stored bottom-up the source y counts from the lowest row: with 50 rows, y 0 and
        // height 20, the part starts at row 30. A top-down bitmap uses its y directly.
        const double top = bottomUp(26) ? image.height() - p(4) - sh : p(4);
        bitmap(QRectF(p(9), p(8), p(7), p(6)), image, QRectF(p(5), top, sw, sh), rop);
        break;
    }
    case R::StretchDib: {
        const auto rop = RasterOp(u32(6));
        // The word after the operation, at 10, says how to read the colour table. It moves the
        // source and destination words up by one compared with DibStretchBlt, and the bitmap to
        // 28.
        const QImage image = packedDib(28, gdi::DibColours(u16(10)));
        const double sh = p(3), sw = p(4);
        const double top = bottomUp(28) ? image.height() - p(5) - sh : p(5);
        bitmap(QRectF(p(10), p(9), p(8), p(7)), image, QRectF(p(6), top, sw, sh), rop);
        break;
    }
    case R::SetDibToDev: {
        const QImage image = packedDib(24, gdi::DibColours(u16(6)));
        const QSizeF s(p(6), p(5));
        // The source y counts from the lowest row here too. When the wanted part reaches above the
        // image the result is negative, and the call below starts at row 0 instead.
        const double top = image.height() - p(3) - s.height();
        bitmap(QRectF(QPointF(p(8), p(7)), s), image, QRectF(QPointF(p(4), qMax(0.0, top)), s), RasterOp::SrcCopy);
        break;
    }
    default: // escapes, old device bitmaps and records that change nothing we draw
        break;
    }
}

} // namespace platform
