// The records of enhanced metafiles, family by family, each turned into the
// player's drawing and state calls.
#include "platform/pictures/Bitmap.h"
#include "platform/core/Error.h"
#include "platform/pictures/FileFormat.h"
#include "platform/pictures/MetafileFormat.h"
#include "platform/pictures/MetafilePlayer.h"

#include <QPainter>
#include <QtMath>

namespace platform {

using R = emf::Record;
using gdi::RasterOp;

namespace {

// The outline of a path widened by a pen holds at most this many parts for
// each part of the path: two offset curves and a join or cap, each of up
// to a few curves.
constexpr qint64 kOutlineElementsPerElement = 16;

} // namespace

// Walks the records in file order: each starts with a 32-bit type and a 32-bit size, and the size
// leads to the next one. The walk ends at the Eof record, or without complaint when fewer than 8
// bytes are left.
void MetafilePlayer::playEnhanced()
{
    const int handles = le::u16(data_, 56) + 1;
    // The field is 16 bits wide, so the table has at most 65536 slots. Its memory is charged to
    // the budget before the resize that takes it.
    budget_.holdMemory(handles * qint64(sizeof(Object)));
    objects_.resize(handles);
    qint64 at = 0;
    while (at + 8 <= data_.size()) {
        const quint32 type = le::u32(data_, at);
        const quint32 size = le::u32(data_, at + 4);
        // The field readers count their offsets from the start of this record, so both ends must
        // be set before the record is played. Type and size fill bytes 0 to 7, which is why the
        // handlers' first field is at 8.
        recordStart_ = at;
        recordEnd_ = at + size;
        // A size below 8 could not even cover the type and size fields, and a size of 0 would keep
        // the loop on the same record for good. The sum is made in 64 bits, so a huge size cannot
        // wrap round and pass.
        if (size < 8 || recordEnd_ > data_.size())
            malformed(QT_TRANSLATE_NOOP("Picture", "a record runs past the end"));
        if (emf::Record(type) == emf::Record::Eof)
            return;
        // Charged for unknown records too, so a file of many tiny records that draw nothing still
        // uses up its work budget.
        budget_.spendWork(limits::kStepsPerRecord);
        enhancedRecord(emf::Record(type));
        afterRecord();
        at += size;
    }
}

// Offers the record to one family after another until one answers true. True means that the type
// belongs to the family, not that something was drawn; a type that no family claims is passed over
// without an error.
void MetafilePlayer::enhancedRecord(emf::Record type)
{
    // Each family plays its own records and leaves the others alone. The
    // header was read when the metafile was opened; comments, colour
    // management and the other records of no family here draw nothing we keep.
    using Family = bool (MetafilePlayer::*)(emf::Record);
    // A new record type needs a case in one of these handlers. If two handled the same type, the
    // earlier one in this table would win.
    static constexpr Family families[] = {
        &MetafilePlayer::enhancedFigure, &MetafilePlayer::enhancedState, &MetafilePlayer::enhancedObject,
        &MetafilePlayer::enhancedPath,   &MetafilePlayer::enhancedClip,  &MetafilePlayer::enhancedBitmap,
        &MetafilePlayer::enhancedText,
    };
    for (Family family : families)
        if ((this->*family)(type))
            return;
}

// ---------------------------------------------------------------- reading records

QPointF MetafilePlayer::point32(qint64 offset) const
{
    return QPointF(i32(offset), i32(offset + 4));
}

QRectF MetafilePlayer::rect32(qint64 offset) const
{
    // The record stores two corners, left-top and right-bottom, not a corner and a size. They are
    // not put in order, so a right edge left of the left edge gives a negative width.
    return QRectF(point32(offset), point32(offset + 8));
}

QVector<QPointF> MetafilePlayer::points32(qint64 offset, quint32 count) const
{
    // Tested before anything is allocated, so a false count cannot ask for a huge vector: a
    // 40-byte record passes with 5 points and is malformed with 6. It also keeps i * 8 below
    // within 32 bits.
    if (qint64(count) * 8 > recordSize())
        malformed(QT_TRANSLATE_NOOP("Picture", "a record holds fewer points than it says"));
    budget_.spendWork(count * limits::kStepsPerPoint);
    holdPoints(count);
    QVector<QPointF> points(count);
    for (quint32 i = 0; i < count; ++i)
        points[i] = QPointF(i32(offset + i * 8), i32(offset + i * 8 + 4));
    return points;
}

QVector<QPointF> MetafilePlayer::points16(qint64 offset, quint32 count) const
{
    // As in points32, but a point is two 16-bit numbers, so 4 bytes each: a 40-byte record passes
    // with up to 10 points.
    if (qint64(count) * 4 > recordSize())
        malformed(QT_TRANSLATE_NOOP("Picture", "a record holds fewer points than it says"));
    budget_.spendWork(count * limits::kStepsPerPoint);
    holdPoints(count);
    QVector<QPointF> points(count);
    for (quint32 i = 0; i < count; ++i)
        points[i] = QPointF(i16(offset + i * 4), i16(offset + i * 4 + 2));
    return points;
}

// The figures of a poly-polygon or poly-polyline record: their count, the
// count of all points, each figure's count, then the points.
QVector<QVector<QPointF>> MetafilePlayer::figures(bool wide) const
{
    const quint32 n = u32(24);
    const quint32 total = u32(28);
    if (qint64(n) * 4 > recordSize())
        malformed(QT_TRANSLATE_NOOP("Picture", "a record holds fewer figures than it says"));
    QVector<QVector<QPointF>> polys;
    // The points follow the n counts that start at 32, so with two figures they begin at 40.
    qint64 p = 32 + qint64(n) * 4;
    const QVector<QPointF> pts = wide ? points32(p, total) : points16(p, total);
    int used = 0;
    for (quint32 i = 0; i < n; ++i) {
        const quint32 c = u32(32 + i * 4);
        // The counts must fit in the points actually read, and the sum is made in 64 bits so that
        // a large count cannot wrap. Counts of 3 and 4 take points 0 to 2 and 3 to 6; points left
        // over after the last figure are ignored.
        if (used + qint64(c) > pts.size())
            malformed(QT_TRANSLATE_NOOP("Picture", "a figure has more points than the record"));
        polys.append(pts.mid(used, c));
        used += int(c);
    }
    return polys;
}

// Index 0 of an enhanced metafile's object table is the metafile itself.
MetafilePlayer::Object& MetafilePlayer::enhancedObjectAt(quint32 index)
{
    if (index == 0 || index >= quint32(objects_.size()))
        malformed(QT_TRANSLATE_NOOP("Picture", "an object index lies outside the object table"));
    return objects_[index];
}

// ---------------------------------------------------------------- figures

bool MetafilePlayer::enhancedFigure(emf::Record type)
{
    // In the poly records bytes 8 to 23 hold a bounding rectangle that is not used here, so the
    // point count is at 24 and the points start at 28. The types ending in 16 differ in the size
    // of their coordinates, not in this layout.
    switch (type) {
    case R::PolyBezier: bezier(points32(28, u32(24)), false); break;
    case R::Polygon: polygon(points32(28, u32(24))); break;
    case R::Polyline: polyline(points32(28, u32(24))); break;
    case R::PolyBezierTo: bezier(points32(28, u32(24)), true); break;
    case R::PolylineTo:
        // The line starts at the current position instead of at the first point, so it is played
        // as a run of lineTo calls and not through polyline.
        for (const QPointF& p : points32(28, u32(24)))
            lineTo(p);
        break;
    case R::PolyPolyline: polyPolyline(figures(true)); break;
    case R::PolyPolygon: polyPolygon(figures(true)); break;
    case R::PolyBezier16: bezier(points16(28, u32(24)), false); break;
    case R::Polygon16: polygon(points16(28, u32(24))); break;
    case R::Polyline16: polyline(points16(28, u32(24))); break;
    case R::PolyBezierTo16: bezier(points16(28, u32(24)), true); break;
    case R::PolylineTo16:
        for (const QPointF& p : points16(28, u32(24)))
            lineTo(p);
        break;
    case R::PolyPolyline16: polyPolyline(figures(false)); break;
    case R::PolyPolygon16: polyPolygon(figures(false)); break;
    case R::PolyDraw: polyDraw(true); break;
    case R::PolyDraw16: polyDraw(false); break;
    case R::SetPixelV: setPixel(point32(8), colourRef(u32(16))); break;
    case R::LineTo: lineTo(point32(8)); break;
    case R::AngleArc: angleArc(); break;
    case R::Ellipse: ellipse(rect32(8)); break;
    case R::Rectangle: rectangle(rect32(8)); break;
    case R::RoundRect: roundRect(rect32(8), QSizeF(i32(24), i32(28))); break;
    // The four arc records share one layout: the box, then the points that give the start and the
    // end of the arc. They differ in how the arc is closed or joined.
    case R::Arc: arc(rect32(8), point32(24), point32(32), ArcKind::Arc); break;
    case R::Chord: arc(rect32(8), point32(24), point32(32), ArcKind::Chord); break;
    case R::Pie: arc(rect32(8), point32(24), point32(32), ArcKind::Pie); break;
    case R::ArcTo: arc(rect32(8), point32(24), point32(32), ArcKind::ArcTo); break;
    default: return false;
    }
    return true;
}

// Points, each with a byte saying whether it moves, draws a line or is one
// of the three points of a curve, and whether it closes the figure.
void MetafilePlayer::polyDraw(bool wide)
{
    const quint32 n = u32(24);
    const QVector<QPointF> pts = wide ? points32(28, n) : points16(28, n);
    // The kind bytes come right after the points, one for each: with three wide points they start
    // at 28 + 24 = 52.
    const QByteArrayView kinds = bytes(28 + qint64(n) * (wide ? 8 : 4), n);
    QPainterPath p;
    // Starting at the current position gives a first line or curve its beginning when the record
    // does not open with a move.
    p.moveTo(state_.position);
    for (quint32 i = 0; i < n; ++i) {
        const int k = quint8(kinds[i]);
        if ((k & gdi::kPtKindMask) == gdi::kPtMoveTo)
            p.moveTo(pts[i]);
        else if ((k & gdi::kPtKindMask) == gdi::kPtLineTo)
            p.lineTo(pts[i]);
        else if ((k & gdi::kPtKindMask) == gdi::kPtBezierTo && i + 2 < n) {
            // A curve uses up three points, so the index skips the two taken here besides its own.
            // The test above keeps the reads inside the array; a curve with fewer than three
            // points left adds nothing.
            p.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
            i += 2;
        }
        if (k & gdi::kPtCloseFigure)
            p.closeSubpath();
    }
    state_.position = p.currentPosition();
    // Stroked but not filled.
    drawPath(p, false, true);
}

// A line from the current position to the start of a circular arc, then the arc.
void MetafilePlayer::angleArc()
{
    const QPointF c = point32(8);
    const double r = u32(16);
    const double a = f32(20), sweep = f32(24);
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // Angles are in degrees and run counterclockwise while y grows downwards, hence the minus on
    // the sine. With centre (100, 100), radius 50, start 0 and sweep 90, the arc goes from (150,
    // 100) to (100, 50).
    const QPointF s(c.x() + r * std::cos(qDegreesToRadians(a)), c.y() - r * std::sin(qDegreesToRadians(a)));
    const QPointF e(c.x() + r * std::cos(qDegreesToRadians(a + sweep)), c.y() - r * std::sin(qDegreesToRadians(a + sweep)));
    lineTo(s);
    arc(box, s, e, ArcKind::Arc);
    // The Arc kind, unlike ArcTo, does not move the current position in GDI, so the end point is
    // stored by hand for the next line to start from.
    state_.position = e;
}

// ---------------------------------------------------------------- the device context's state

bool MetafilePlayer::enhancedState(emf::Record type)
{
    switch (type) {
    case R::SetWindowExtEx: state_.windowExt = QSizeF(i32(8), i32(12)); break;
    case R::SetWindowOrgEx: state_.windowOrg = point32(8); break;
    case R::SetViewportExtEx: state_.viewportExt = QSizeF(i32(8), i32(12)); break;
    case R::SetViewportOrgEx: state_.viewportOrg = point32(8); break;
    case R::ScaleViewportExtEx:
    case R::ScaleWindowExtEx: {
        // The fields are x multiplier, x divisor, y multiplier, y divisor. A width of 200 scaled
        // by 3 over 2 becomes 300. If either divisor is zero, both extents stay as they were.
        const qint32 xd = i32(12), yd = i32(20);
        if (xd == 0 || yd == 0)
            break;
        QSizeF& ext = type == R::ScaleViewportExtEx ? state_.viewportExt : state_.windowExt;
        ext = QSizeF(ext.width() * i32(8) / xd, ext.height() * i32(16) / yd);
        break;
    }
    case R::SetMapMode: state_.mapMode = gdi::MapMode(u32(8)); break;
    case R::SetBkMode: state_.backMode = gdi::BackgroundMode(u32(8)); break;
    case R::SetPolyFillMode: state_.fillMode = gdi::PolyFillMode(u32(8)); break;
    case R::SetRop2: state_.rop2 = gdi::Rop2(u32(8)); break;
    case R::SetTextAlign: state_.textAlign = u32(8); break;
    case R::SetTextColor: state_.textColour = colourRef(u32(8)); break;
    case R::SetBkColor: state_.backColour = colourRef(u32(8)); break;
    case R::SetArcDirection: state_.arcDirection = gdi::ArcDirection(u32(8)); break;
    case R::MoveToEx: moveTo(point32(8)); break;
    case R::SaveDc: saveState(); break;
    // Read as signed, because in GDI a negative value counts back from the latest save, -1 being
    // that one.
    case R::RestoreDc: restoreState(i32(8)); break;
    // The record's six floats are in the order QTransform takes them: the four matrix terms by
    // rows, then the two offsets.
    case R::SetWorldTransform: state_.world = QTransform(f32(8), f32(12), f32(16), f32(20), f32(24), f32(28)); break;
    case R::ModifyWorldTransform: {
        const QTransform x(f32(8), f32(12), f32(16), f32(20), f32(24), f32(28));
        switch (emf::WorldTransformMode(u32(32))) {
        case emf::WorldTransformMode::Identity: state_.world = QTransform(); break;
        // In Qt's product the left factor is applied first. If the world doubles and x moves by
        // 10, this takes 0 to 10 and then 20, while the right multiplication below takes 0 to 0
        // and then 10.
        case emf::WorldTransformMode::LeftMultiply: state_.world = x * state_.world; break;
        case emf::WorldTransformMode::RightMultiply: state_.world = state_.world * x; break;
        case emf::WorldTransformMode::Set: state_.world = x; break;
        default: break;
        }
        break;
    }
    default: return false;
    }
    return true;
}

// ---------------------------------------------------------------- objects

bool MetafilePlayer::enhancedObject(emf::Record type)
{
    switch (type) {
    case R::SelectObject: {
        const quint32 index = u32(8);
        // The flag bit marks an object built into the system. The rest of the number then names
        // it, and the object table is not consulted.
        if (index & gdi::kStockObject)
            select(stockObject(gdi::StockObject(index & ~gdi::kStockObject)));
        else
            select(enhancedObjectAt(index));
        break;
    }
    case R::DeleteObject: {
        const quint32 index = u32(8);
        // Stock objects have no slot in the table, so deleting one does nothing. For others the
        // slot stays and becomes empty, which keeps the remaining indices valid.
        if (!(index & gdi::kStockObject))
            setEnhancedObject(index, std::monostate{});
        break;
    }
    case R::CreatePen: createEnhancedPen(false); break;
    case R::ExtCreatePen: createEnhancedPen(true); break;
    case R::CreateBrushIndirect: {
        BrushObject brush;
        brush.style = gdi::BrushStyle(u32(12));
        brush.colour = colourRef(u32(16));
        brush.hatch = int(u32(20));
        setEnhancedObject(u32(8), brush);
        break;
    }
    case R::CreateMonoBrush:
    case R::CreateDibPatternBrushPt: {
        BrushObject brush;
        brush.style = gdi::BrushStyle::DibPatternPt;
        // The arguments are offset and size of the DIB's header, offset and size of its pixels,
        // then what its colour table holds. The bitmap records below pass theirs in the same
        // order.
        brush.pattern = dib(u32(16), u32(20), u32(24), u32(28), gdi::DibColours(u32(12)));
        setEnhancedObject(u32(8), brush);
        break;
    }
    case R::ExtCreateFontIndirectW: enhancedFont(); break;
    case R::SelectPalette: {
        const quint32 index = u32(8);
        if (!(index & gdi::kStockObject))
            select(enhancedObjectAt(index));
        break;
    }
    case R::CreatePalette: createEnhancedPalette(); break;
    case R::SetPaletteEntries: setPaletteEntries(); break;
    default: return false;
    }
    return true;
}

// A pen, or an extended pen (whose brush may be the null one).
void MetafilePlayer::createEnhancedPen(bool extended)
{
    // Both layouts put the table index at 8. The plain pen stores its width as a point at 16, of
    // which x is used, so its colour follows at 24. The extended pen has four bitmap fields before
    // its style at 28.
    PenObject pen;
    if (extended) {
        pen.style = u32(28);
        pen.width = u32(32);
        pen.colour = colourRef(u32(40));
        // The style bits alone are replaced; the other bits of the pen's style word are kept.
        if (gdi::BrushStyle(u32(36)) == gdi::BrushStyle::Null) // a pen of the null brush draws nothing
            pen.style = (pen.style & ~gdi::kPenStyleMask) | quint32(gdi::PenStyle::Null);
    } else {
        pen.style = u32(12);
        pen.width = i32(16);
        pen.colour = colourRef(u32(24));
    }
    setEnhancedObject(u32(8), pen);
}

void MetafilePlayer::enhancedFont()
{
    // The logical font starts at 12. The orientation at 24 and the four bytes at 36 to 39, on
    // precision, quality and pitch, are not read.
    LogFont f;
    f.height = i32(12);
    f.width = i32(16);
    f.escapement = i32(20);
    f.weight = i32(28);
    const QByteArrayView flags = bytes(32, 4);
    f.italic = flags[0];
    f.underline = flags[1];
    f.strikeOut = flags[2];
    f.charSet = gdi::CharSet(quint8(flags[3]));
    const QByteArrayView face = bytes(40, 64);
    // The name field is a fixed 32 UTF-16 units. A shorter name ends at a zero, and what follows
    // must be cut off or it would become part of the name; a name that fills the field has no
    // zero.
    QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(face.data()), 32);
    const int nul = name.indexOf(QChar(0));
    f.face = nul >= 0 ? name.left(nul) : name;
    setEnhancedObject(u32(8), f);
}

void MetafilePlayer::createEnhancedPalette()
{
    PaletteObject pal;
    // The count follows a 16-bit version number. Entries are 4 bytes from 16 on: red, green, blue
    // and a flags byte that is skipped, so entry 2 is read from 24, 25 and 26.
    const int n = u16(14);
    for (int i = 0; i < n; ++i)
        pal.entries.append(QColor(quint8(bytes(16 + i * 4, 1)[0]), quint8(bytes(17 + i * 4, 1)[0]), quint8(bytes(18 + i * 4, 1)[0])));
    setEnhancedObject(u32(8), pal);
}

void MetafilePlayer::setPaletteEntries()
{
    Object& object = enhancedObjectAt(u32(8));
    auto* pal = std::get_if<PaletteObject>(&object);
    const quint32 start = u32(12), n = u32(16);
    // A slot that holds no palette, or a range ending past 1024 entries, makes the record do
    // nothing. The sum is made in 64 bits, so once it passes, the 32-bit sums below cannot wrap.
    if (!pal || qint64(start) + n > 1024)
        return;
    // Writing past the end grows the palette, and the budget is told before the memory is taken.
    // With 16 entries, a write of 4 at 20 grows it to 24 and leaves 16 to 19 as default, invalid
    // colours.
    if (pal->entries.size() < int(start + n)) {
        qint64 held = objectBytes(object);
        budget_.rehold(held, qint64(start + n) * qint64(sizeof(QColor)));
        pal->entries.resize(int(start + n));
    }
    for (quint32 i = 0; i < n; ++i)
        pal->entries[int(start + i)] = QColor(quint8(bytes(20 + i * 4, 1)[0]), quint8(bytes(21 + i * 4, 1)[0]), quint8(bytes(22 + i * 4, 1)[0]));
}

// ---------------------------------------------------------------- paths

bool MetafilePlayer::enhancedPath(emf::Record type)
{
    // A path is recorded between BeginPath and EndPath and can be used after that, not during.
    // Filling, stroking and clipping use it up, so repeating such a record does nothing until a
    // new path is recorded. Widening replaces the path and keeps it.
    switch (type) {
    case R::BeginPath: path_ = QPainterPath(); recording_ = true; break;
    case R::EndPath: recording_ = false; break;
    case R::CloseFigure: if (recording_) path_->closeSubpath(); break;
    case R::FillPath:
    case R::StrokeAndFillPath:
    case R::StrokePath:
        if (path_ && !recording_) {
            QPainterPath p = *path_;
            path_.reset();
            drawPath(p, type != R::StrokePath, type != R::FillPath);
        }
        break;
    case R::WidenPath:
        if (path_ && !recording_) {
            // The outline of a path holds several parts for each of its own:
            // paid for before it is made.
            const qint64 outline = qint64(path_->elementCount()) * kOutlineElementsPerElement;
            // A path of 100 elements is charged as 1600. The figure is an estimate made
            // beforehand, since the real count is known after the stroker has run, too late to
            // prevent the work.
            budget_.spendWork(outline * limits::kStepsPerPathElement);
            budget_.rehold(pathHeld_, outline * qint64(sizeof(QPainterPath::Element)));
            QPainterPathStroker stroker(qtPen());
            path_ = stroker.createStroke(*path_);
        }
        break;
    case R::SelectClipPath:
        if (path_ && !recording_) {
            // The clip is kept in device units, so the path goes through the world transform first
            // and the page mapping second.
            QPainterPath p = (state_.world * pageToDevice()).map(*path_);
            // The fill rule decides whether overlapping parts of the path are inside the region,
            // so it must be set before pathRegion is called.
            p.setFillRule(state_.fillMode == gdi::PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
            combineClip(pathRegion(p), gdi::RegionMode(u32(8)));
            path_.reset();
        }
        break;
    case R::AbortPath: path_.reset(); recording_ = false; break;
    default: return false;
    }
    return true;
}

// ---------------------------------------------------------------- clipping and regions

bool MetafilePlayer::enhancedClip(emf::Record type)
{
    switch (type) {
    case R::ExcludeClipRect: clipToRect(rect32(8), gdi::RegionMode::Diff); break;
    case R::IntersectClipRect: clipToRect(rect32(8), gdi::RegionMode::And); break;
    case R::OffsetClipRgn: offsetClip(state_.world * pageToDevice(), point32(8)); break; // a logical offset
    case R::ExtSelectClipRgn: { // the region in device units
        const quint32 cb = u32(8);
        const auto mode = gdi::RegionMode(u32(12));
        // No region data means no region: in Copy mode that removes the clip altogether, and in
        // other modes the clip stays as it is.
        if (cb == 0) {
            if (mode == gdi::RegionMode::Copy)
                state_.clip.reset();
        } else {
            combineClip(regionData(16, cb), mode);
        }
        break;
    }
    case R::FillRgn: { // the region in logical units with a brush of the table
        const quint32 cb = u32(24);
        const Object& o = enhancedObjectAt(u32(28));
        const QRegion region = regionData(32, cb);
        // A slot that holds something other than a brush leaves the region unpainted and is not an
        // error, while an index outside the table is.
        if (auto* b = std::get_if<BrushObject>(&o))
            fillRegion(region, qtBrush(*b));
        break;
    }
    case R::FrameRgn: {
        const quint32 cb = u32(24);
        const Object& o = enhancedObjectAt(u32(28));
        QPainterPath region;
        region.addRegion(regionData(40, cb));
        if (auto* b = std::get_if<BrushObject>(&o)) {
            // The frame's width is held between 1 and widestPen(), so a zero or negative width
            // still draws a line.
            const QPen pen(qtBrush(*b), qMin(qreal(qMax(1, i32(32))), widestPen()));
            // The pen is centred on the outline and reaches half its width outside, so bounds
            // grown by the full width on each side hold the whole stroke.
            paintFigure(region.boundingRect().adjusted(-pen.widthF(), -pen.widthF(), pen.widthF(), pen.widthF()), false, false,
                        [&](QPainter& p) {
                            p.setPen(pen);
                            // The stroke is paid for before it is drawn.
                            spendDrawing(p, region, false, true);
                            p.strokePath(region, pen);
                        });
        }
        break;
    }
    case R::PaintRgn: {
        fillRegion(regionData(28, u32(24)), qtBrush(state_.brush));
        break;
    }
    default: return false;
    }
    return true;
}

// ---------------------------------------------------------------- bitmaps

bool MetafilePlayer::enhancedBitmap(emf::Record type)
{
    switch (type) {
    case R::BitBlt:
    case R::StretchBlt: {
        // These are position and size, unlike the two corners that rect32 reads.
        const QRectF dest(i32(24), i32(28), i32(32), i32(36));
        const auto rop = RasterOp(u32(40));
        const quint32 cbBmi = u32(88);
        // Without a source bitmap the raster operation has just the brush and the destination to
        // work on.
        if (cbBmi == 0) {
            patBlt(dest, rop);
            break;
        }
        const QImage image = dib(u32(84), cbBmi, u32(92), u32(96), gdi::DibColours(u32(80)));
        // A plain BitBlt does not scale, so its source is as large as its destination; StretchBlt
        // adds a source size of its own at 100.
        const QSizeF srcSize = type == R::StretchBlt ? QSizeF(i32(100), i32(104)) : dest.size();
        bitmap(dest, image, QRectF(QPointF(i32(44), i32(48)), srcSize), rop);
        break;
    }
    case R::MaskBlt: {
        // A bit block whose mask chooses, pixel by pixel, between two raster
        // operations: the first where the mask's bit is 1, the second where 0.
        const QRectF dest(i32(24), i32(28), i32(32), i32(36));
        const auto rop = RasterOp(u32(40));
        const QImage image = dib(u32(84), u32(88), u32(92), u32(96), gdi::DibColours(u32(80)));
        if (image.isNull()) {
            patBlt(dest, rop);
            break;
        }
        const quint32 offMask = u32(112), cbMask = u32(116);
        QImage mask = dib(offMask, cbMask, u32(120), u32(124), gdi::DibColours(u32(108)));
        if (!mask.isNull()) {
            // The mask's bits count, not the colours its table gives them.
            const bitmap::DibHeader h = bitmap::readDibHeader(bytes(offMask, cbMask), colourTable(gdi::DibColours(u32(108))));
            // Decoding has turned the mask's bits into colours. With a table of white then black,
            // a 1 bit comes out black, so the picture is inverted to make 1 the lighter value
            // again. The size test also guards the two palette reads.
            if (h.bitCount == 1 && h.palette.size() == 2 && qGray(h.palette[1]) < qGray(h.palette[0]))
                mask.invertPixels();
        }
        bitmap(dest, image, QRectF(QPointF(i32(44), i32(48)), dest.size()), rop, mask, QPointF(i32(100), i32(104)));
        break;
    }
    case R::SetDiBitsToDevice: {
        const quint32 scans = u32(72);
        // The number of rows is passed on because such a record may carry just a band of the
        // picture.
        const QImage image = dib(u32(48), u32(52), u32(56), u32(60), gdi::DibColours(u32(64)), int(scans));
        const QSizeF s(i32(40), i32(44));
        const double top = double(image.height()) - i32(36) - s.height();
        bitmap(QRectF(point32(24), s), image, QRectF(QPointF(i32(32), qMax(0.0, top)), s), RasterOp::SrcCopy);
        break;
    }
    case R::StretchDiBits: {
        const QRectF dest(i32(24), i32(28), i32(72), i32(76));
        const QImage image = dib(u32(48), u32(52), u32(56), u32(60), gdi::DibColours(u32(64)));
        if (image.isNull()) {
            patBlt(dest, RasterOp(u32(68)));
            break;
        }
        // The header is read again because the decoded image no longer tells in which order the
        // rows were stored.
        const bitmap::DibHeader h = bitmap::readDibHeader(bytes(u32(48), u32(52)), colourTable(gdi::DibColours(u32(64))));
        const double cx = i32(40), cy = i32(44);
        // For a bottom-up DIB the source y counts from the bottom row, while the image counts from
        // the top. With 100 rows, y 10 and height 30, the source starts at row 60; a top-down DIB
        // uses 10 as it is.
        const double top = h.topDown ? double(i32(36)) : double(image.height()) - i32(36) - cy;
        bitmap(dest, image, QRectF(i32(32), top, cx, cy), RasterOp(u32(68)));
        break;
    }
    default: return false;
    }
    return true;
}

// ---------------------------------------------------------------- text

bool MetafilePlayer::enhancedText(emf::Record type)
{
    if (type != R::ExtTextOutA && type != R::ExtTextOutW)
        return false;
    const QPointF reference = point32(36);
    const quint32 n = u32(44);
    const quint32 offString = u32(48);
    const quint32 options = u32(52);
    const QRectF clip = rect32(56);
    const quint32 offDx = u32(72);
    QString string;
    if (type == R::ExtTextOutW) {
        // The count is in 16-bit units, so the string takes twice as many bytes.
        const QByteArrayView raw = bytes(offString, qint64(n) * 2);
        string = QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.data()), n);
    } else {
        string = decode8Bit(bytes(offString, n), state_.font.charSet);
    }
    QVector<double> dx;
    if (offDx != 0 && n > 0) {
        // With this option an advance is an x and y pair of 8 bytes, of which x is kept. If the
        // array would run past the record, no advances are taken, as when the record gives none.
        const int step = (options & gdi::kEtoPdy) ? 8 : 4;
        if (offDx + qint64(n) * step <= recordSize())
            for (quint32 i = 0; i < n; ++i)
                dx.append(i32(offDx + i * step));
    }
    // Each character of 8-bit text has one advance, whatever it decodes to.
    if (dx.size() != string.size())
        dx.clear();
    // Glyph numbers of a font we do not have cannot be turned back into text.
    if (!(options & gdi::kEtoGlyphIndex))
        text(reference, string, options & (gdi::kEtoOpaque | gdi::kEtoClipped), clip, dx);
    // True even when glyph numbers were skipped, since the record belongs to this family.
    return true;
}

} // namespace platform
