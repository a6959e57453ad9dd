#include "platform/pictures/MetafileCanvas.h"

#include "platform/core/Error.h"
#include "platform/pictures/FileFormat.h"
#include "platform/pictures/PaintingCost.h"
#include "platform/pictures/PictureTexts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::metafile {

namespace {

using gdi::BrushStyle;
using gdi::PenStyle;
using gdi::RasterOp;
using gdi::RegionMode;
using gdi::Rop2;

// The largest layer a raster operation draws on at once, in pixels; a
// larger area is done in bands of rows.
constexpr int kLayerPixels = 1 << 20;

// The tallest text drawn, in device pixels.
constexpr double kMaxTextPixels = 8192;

// Text that shaping joins or reorders is drawn as one run rather than
// glyph by glyph at the recorded advances.
bool needsShaping(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x0590)
            return true;
    return false;
}

// The outline of a path widened by a pen holds at most this many parts for
// each part of the path: two offset curves and a join or cap, each of up
// to a few curves.
constexpr qint64 kOutlineElementsPerElement = 16;

} // namespace

MetafileCanvas::MetafileCanvas(QPainter& painter, const QTransform& refToTarget, const QSizeF& devicePixelsPerMm,
                               limits::Budget& budget)
    : painter_(painter), budget_(budget), refToTarget_(refToTarget), devicePixelsPerMm_(devicePixelsPerMm),
      objects_(budget), regions_(budget)
{
    if (const QPaintDevice* device = painter.device()) {
        const QRectF all = refToTarget_.inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
        const double limit = kRegionReach;
        regions_.setVisible(all.adjusted(-2, -2, 2, 2).intersected(QRectF(-limit, -limit, 2 * limit, 2 * limit)));
    }
    dc_.pen = std::get<PenObject>(stockObject(gdi::StockObject::BlackPen));
    dc_.brush = std::get<BrushObject>(stockObject(gdi::StockObject::WhiteBrush));
    dc_.font = std::get<LogFont>(stockObject(gdi::StockObject::SystemFont));
    antialiased_ = painter.testRenderHint(QPainter::Antialiasing);
    QPaintDevice* device = painter.device();
    if (device && device->devType() == QInternal::Image) {
        auto* image = static_cast<QImage*>(device);
        if (image->format() == QImage::Format_ARGB32_Premultiplied || image->format() == QImage::Format_RGB32) {
            image_ = image;
            compositor_.emplace(*image);
        }
    }
}

void MetafileCanvas::malformed(const char* what) const
{
    damaged(QT_TRANSLATE_NOOP("Picture", "metafile"), what, recordStart_);
}

void MetafileCanvas::afterRecord()
{
    budget_.rehold(pathHeld_, pathBytes(path_.held()));
    budget_.rehold(clipHeld_, dc_.clip ? Regions::bytesOf(*dc_.clip) : 0);
}

// ---------------------------------------------------------------- objects

// Index 0 of an enhanced metafile's object table is the metafile itself.
void MetafileCanvas::unusable(const char* what) const
{
    try {
        malformed(what);
    } catch (const Error& e) {
        throw Unusable(e.text());
    }
}

Object& MetafileCanvas::enhancedObject(quint32 index)
{
    Object* object = objects_.enhancedAt(index);
    if (!object)
        unusable(QT_TRANSLATE_NOOP("Picture", "an object index lies outside the object table"));
    return *object;
}

void MetafileCanvas::setEnhancedObject(quint32 index, Object object)
{
    objects_.store(enhancedObject(index), std::move(object));
}

Object& MetafileCanvas::windowsObject(int index)
{
    Object* object = objects_.windowsAt(index);
    if (!object)
        unusable(QT_TRANSLATE_NOOP("Picture", "an object index lies outside the object table"));
    return *object;
}

// A created object takes the lowest free slot of the table.
void MetafileCanvas::createWindowsObject(Object object)
{
    const int slot = objects_.freeWindowsSlot();
    if (slot < 0)
        unusable(QT_TRANSLATE_NOOP("Picture", "the object table is full"));
    objects_.store(*objects_.windowsAt(slot), std::move(object));
}

void MetafileCanvas::deleteWindowsObject(int index)
{
    windowsObject(index);
    objects_.deleteWindows(index);
}

QImage MetafileCanvas::decode(const Dib& dib, int scans)
{
    if (!dib.present)
        return {};
    bitmap::DibHeader h = dib.header;
    for (const int index : h.paletteIndices)
        h.palette.append(index < dc_.palette.entries.size() ? dc_.palette.entries[index].rgb() : qRgb(0, 0, 0));
    if (scans > 0 && scans < h.height)
        h.height = scans;
    return usable([&] { return bitmap::decodeDibPixels(h, dib.bits, budget_); });
}

// ---------------------------------------------------------------- state and drawing

QTransform MetafileCanvas::logicalToTarget() const
{
    return dc_.world * pageToDevice() * refToTarget_;
}

// Qt's stroker takes time in proportion to a pen's width on the device, so a
// pen thousands of times wider than the picture (a damaged or hostile file)
// held the program for minutes. Twice the picture's diagonal, in the
// direction the mapping stretches most, already covers all of the picture
// from any line drawn on it.
qreal MetafileCanvas::widestPen() const
{
    const QTransform t = logicalToTarget();
    const qreal squares = t.m11() * t.m11() + t.m12() * t.m12() + t.m21() * t.m21() + t.m22() * t.m22();
    const qreal det = t.m11() * t.m22() - t.m12() * t.m21();
    const qreal stretch = std::sqrt((squares + std::sqrt(std::max<qreal>(0, squares * squares - 4 * det * det))) / 2);
    const QPaintDevice* device = painter_.device();
    const qreal diagonal = device ? std::hypot(qreal(device->width()), qreal(device->height())) : 0;
    if (!(stretch > 0) || !(diagonal > 0))
        return std::numeric_limits<qreal>::max();
    return 2 * diagonal / stretch;
}

// A pen no wider than a pixel on the device draws crisp one-pixel lines, as
// the platform's pens do; smoothing would spread it grey over two.
bool MetafileCanvas::thinPen() const
{
    const QPen pen = qtPen();
    if (pen.style() == Qt::NoPen)
        return false;
    const QTransform t = logicalToTarget();
    return pen.isCosmetic() || pen.widthF() * std::sqrt(qAbs(t.determinant())) < 1.5;
}

QPen MetafileCanvas::qtPen() const
{
    const PenObject& p = dc_.pen;
    const auto style = PenStyle(p.style & gdi::kPenStyleMask);
    if (style == PenStyle::Null)
        return Qt::NoPen;
    QPen pen(p.colour);
    const bool broken = style >= PenStyle::Dash && style <= PenStyle::DashDotDot;
    if (p.width <= 0 || (broken && !(p.style & gdi::kPenGeometric))) {
        // A cosmetic pen: one device pixel whatever the mapping.
        pen.setCosmetic(true);
        pen.setWidthF(p.width <= 1 ? 1 : p.width);
        if (p.width > 1)
            pen.setCosmetic(false);
    } else {
        pen.setWidthF(p.width);
    }
    if (!pen.isCosmetic())
        pen.setWidthF(std::min(pen.widthF(), widestPen()));
    switch (style) {
    case PenStyle::Dash: pen.setStyle(Qt::DashLine); break;
    case PenStyle::Dot: pen.setStyle(Qt::DotLine); break;
    case PenStyle::DashDot: pen.setStyle(Qt::DashDotLine); break;
    case PenStyle::DashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    switch (p.style & gdi::kPenEndCapMask) {
    case gdi::kPenEndCapSquare: pen.setCapStyle(Qt::SquareCap); break;
    case gdi::kPenEndCapFlat: pen.setCapStyle(Qt::FlatCap); break;
    default: pen.setCapStyle(Qt::RoundCap); break;
    }
    switch (p.style & gdi::kPenJoinMask) {
    case gdi::kPenJoinBevel: pen.setJoinStyle(Qt::BevelJoin); break;
    case gdi::kPenJoinMiter:
        // The platform's miter: bevelled past the limit, as an SVG miter is.
        pen.setJoinStyle(Qt::SvgMiterJoin);
        pen.setMiterLimit(dc_.miterLimit);
        break;
    default: pen.setJoinStyle(Qt::RoundJoin); break;
    }
    return pen;
}

QBrush MetafileCanvas::qtBrush(const BrushObject& b) const
{
    switch (b.style) {
    case BrushStyle::Null:
        return Qt::NoBrush;
    case BrushStyle::Hatched: {
        // HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS
        static const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                 Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(b.colour, hatches[qBound(0, b.hatch, 5)]);
    }
    case BrushStyle::Pattern:
    case BrushStyle::DibPattern:
    case BrushStyle::DibPatternPt:
        if (b.monochrome && !b.pattern.isNull()) {
            // Coloured where it is drawn: a copy of its indices with the colours of the state.
            budget_.spendWork(qint64(b.pattern.width()) * b.pattern.height() * limits::kStepsPerDecodedPixel);
            QImage coloured = b.pattern;
            coloured.setColorTable({dc_.textColour.rgb(), dc_.backColour.rgb()});
            return QBrush(coloured);
        }
        if (!b.pattern.isNull())
            return QBrush(b.pattern);
        return QBrush(b.colour);
    default:
        return QBrush(b.colour);
    }
}

QFont MetafileCanvas::qtFont(double pixelHeight) const
{
    const LogFont& f = dc_.font;
    QFont font(f.face.isEmpty() ? QStringLiteral("Sans Serif") : f.face);
    font.setPixelSize(qMax(1, qRound(pixelHeight)));
    if (f.weight > 0)
        font.setWeight(QFont::Weight(qBound(1, f.weight, 1000)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    return font;
}

void MetafileCanvas::prepare(bool pen, bool brush)
{
    prepareOn(painter_, QTransform(), pen, brush);
}

void MetafileCanvas::prepareOn(QPainter& painter, const QTransform& shift, bool pen, bool brush)
{
    budget_.spendWork(limits::kStepsPerDrawing);
    const bool own = &painter == &painter_;
    if (!own || !painterClipKnown_ || painterClip_ != dc_.clip) {
        // The painter turns a clip into the pixels it lets through, which
        // takes time with each part of the clip: the player's own painter
        // lays a clip again only when it changed.
        budget_.spendWork((dc_.clip ? dc_.clip->rectCount() : 0) * limits::kStepsPerClipRect);
        painter.setTransform(refToTarget_ * shift);
        if (dc_.clip)
            painter.setClipRegion(*dc_.clip);
        else
            painter.setClipping(false);
        if (own) {
            painterClip_ = dc_.clip;
            painterClipKnown_ = true;
        }
    }
    painter.setTransform(logicalToTarget() * shift);
    QPen qPen = pen ? qtPen() : QPen(Qt::NoPen);
    const bool thin = pen && thinPen();
    if (thin) {
        qPen.setCosmetic(true);
        qPen.setWidthF(1);
    }
    painter.setRenderHint(QPainter::Antialiasing, antialiased_ && !thin);
    painter.setPen(qPen);
    painter.setBrush(brush ? qtBrush(dc_.brush) : QBrush(Qt::NoBrush));
    if (dc_.brush.style == BrushStyle::Hatched && dc_.backMode == gdi::BackgroundMode::Opaque)
        painter.setBackgroundMode(Qt::OpaqueMode);
    else
        painter.setBackgroundMode(Qt::TransparentMode);
    painter.setBackground(dc_.backColour);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// A saved state is held whole, its clip and palette as if they were its own:
// a later change of the current ones would make them so.

void MetafileCanvas::saveState()
{
    budget_.holdMemory(dc_.bytes());
    saved_.push_back(dc_);
}

void MetafileCanvas::restoreState(int relative)
{
    const qint64 count = qint64(saved_.size());
    const qint64 index = relative < 0 ? count + relative : qint64(relative) - 1;
    if (index < 0 || index >= count)
        return; // a restore beyond the saved states is ignored, as the device context does
    for (qint64 i = index; i < count; ++i)
        budget_.releaseMemory(saved_[size_t(i)].bytes());
    dc_ = saved_[size_t(index)];
    saved_.resize(size_t(index));
}


QPainterPath MetafileCanvas::nearDevice(const QPainterPath& logical, bool fill) const
{
    const QPaintDevice* device = painter_.device();
    if (!device || logical.isEmpty())
        return logical;
    const QTransform t = logicalToTarget();
    const QRectF bounds = t.mapRect(logical.controlPointRect());
    const QRectF shown(0, 0, device->width(), device->height());
    if (shown.adjusted(-shown.width() / 4, -shown.height() / 4, shown.width() / 4, shown.height() / 4).contains(bounds))
        return logical; // as nearly every figure
    const QPen pen = qtPen();
    const qreal penPixels = pen.isCosmetic() ? qMax<qreal>(1, pen.widthF()) : pen.widthF() * std::sqrt(qAbs(t.determinant()));
    const qreal margin = qMin<qreal>(penPixels, 1 << 24) + 2;
    const QRectF box = shown.adjusted(-margin, -margin, margin, margin);
    const QRectF roomy = box.adjusted(-box.width() / 4, -box.height() / 4, box.width() / 4, box.height() / 4);
    bool invertible = false;
    const QTransform back = t.inverted(&invertible);
    if (roomy.contains(bounds) || !invertible || !std::isfinite(bounds.width()) || !std::isfinite(bounds.height()))
        return logical;
    QPainterPath out;
    out.setFillRule(logical.fillRule());
    for (const QPolygonF& polygon : logical.toSubpathPolygons(t)) {
        if (fill) {
            const QPolygonF cut = clippedTo(polygon, box);
            if (cut.size() > 2) {
                out.addPolygon(back.map(cut));
                out.closeSubpath();
            }
            continue;
        }
        bool joined = false;
        for (qsizetype i = 1; i < polygon.size(); ++i) {
            QPointF a = polygon[i - 1], b = polygon[i];
            if (!clipSegment(a, b, box)) {
                joined = false;
                continue;
            }
            if (!joined || back.map(a) != out.currentPosition())
                out.moveTo(back.map(a));
            out.lineTo(back.map(b));
            joined = b == polygon[i];
        }
    }
    return out;
}


void MetafileCanvas::select(const Object& object)
{
    if (auto* p = std::get_if<PenObject>(&object))
        dc_.pen = *p;
    else if (auto* b = std::get_if<BrushObject>(&object))
        dc_.brush = *b;
    else if (auto* f = std::get_if<LogFont>(&object))
        dc_.font = *f;
    else if (auto* pal = std::get_if<PaletteObject>(&object))
        dc_.palette = *pal;
    else if (auto* r = std::get_if<RegionObject>(&object)) {
        // Selecting a region makes it the clip; its coordinates are logical.
        combineClip(regions_.fromLogical(r->region, dc_.world * pageToDevice()), RegionMode::Copy);
    }
}


// ---------------------------------------------------------------- drawing

void MetafileCanvas::drawPath(const QPainterPath& path, bool fill, bool stroke)
{
    if (path_.recording()) {
        path_.recorded().addPath(path);
        return;
    }
    QPainterPath p = path;
    p.setFillRule(dc_.fillMode == gdi::PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    p = nearDevice(p, fill);
    paintFigure(p.controlPointRect(), stroke, fill, [&](QPainter& painter) { painter.drawPath(p); }, &p);
}

void MetafileCanvas::polyline(const QVector<QPointF>& points)
{
    if (points.size() < 2)
        return;
    if (path_.recording()) {
        path_.recorded().moveTo(points[0]);
        for (int i = 1; i < points.size(); ++i)
            path_.recorded().lineTo(points[i]);
        return;
    }
    QPainterPath line;
    line.addPolygon(QPolygonF(points));
    line = nearDevice(line, false);
    paintFigure(line.controlPointRect(), true, false, [&](QPainter& painter) { painter.drawPath(line); }, &line);
}

void MetafileCanvas::polygon(const QVector<QPointF>& points)
{
    if (points.size() < 2)
        return;
    QPainterPath p;
    p.addPolygon(QPolygonF(points));
    p.closeSubpath();
    drawPath(p, true, true);
}

void MetafileCanvas::polyPolygon(const QVector<QVector<QPointF>>& polygons)
{
    QPainterPath p;
    for (const auto& poly : polygons) {
        if (poly.size() < 2)
            continue;
        p.addPolygon(QPolygonF(poly));
        p.closeSubpath();
    }
    drawPath(p, true, true);
}

void MetafileCanvas::polyPolyline(const QVector<QVector<QPointF>>& lines)
{
    for (const auto& line : lines)
        polyline(line);
}

void MetafileCanvas::bezier(const QVector<QPointF>& points, bool fromPosition)
{
    int i = 0;
    QPointF first;
    if (fromPosition) {
        first = dc_.position;
    } else {
        if (points.isEmpty())
            return;
        first = points[0];
        i = 1;
    }
    QPainterPath own;
    QPainterPath& p = path_.recording() ? path_.recorded() : own;
    if (path_.recording() && fromPosition)
        continueFigure();
    else
        p.moveTo(first);
    QPointF last = first;
    for (; i + 2 < points.size(); i += 3) {
        p.cubicTo(points[i], points[i + 1], points[i + 2]);
        last = points[i + 2];
    }
    if (fromPosition)
        dc_.position = last;
    if (path_.recording())
        return;
    own = nearDevice(own, false);
    paintFigure(own.controlPointRect(), true, false, [&](QPainter& painter) { painter.drawPath(own); }, &own);
}

// A record drawing on from the current position, inside a path, carries on
// the figure being recorded only where that figure ends; anywhere else
// (after a move, or after a figure of its own such as a polyline, which
// leaves the current position where it was) it starts a figure there.
void MetafileCanvas::continueFigure()
{
    if (path_.recorded().elementCount() == 0 || path_.recorded().currentPosition() != dc_.position)
        path_.recorded().moveTo(dc_.position);
}

void MetafileCanvas::moveTo(const QPointF& pt)
{
    dc_.position = pt;
    if (path_.recording())
        path_.recorded().moveTo(pt); // a move inside a path ends the figure; the next one starts here
}

void MetafileCanvas::lineTo(const QPointF& pt)
{
    if (path_.recording()) {
        continueFigure();
        path_.recorded().lineTo(pt);
    } else {
        const QPointF from = dc_.position;
        QPainterPath line(from);
        line.lineTo(pt);
        const QPainterPath near = nearDevice(line, false);
        const bool whole = near.elementCount() == 2 && near.elementAt(0) == from && near.elementAt(1) == pt;
        paintFigure(near.controlPointRect(), true, false, [&](QPainter& painter) {
            if (whole)
                painter.drawLine(from, pt);
            else
                painter.drawPath(near);
        }, &near);
    }
    dc_.position = pt;
}

void MetafileCanvas::rectangle(const QRectF& r)
{
    QPainterPath p;
    p.addRect(r.normalized());
    drawPath(p, true, true);
}

void MetafileCanvas::roundRect(const QRectF& r, const QSizeF& corner)
{
    QPainterPath p;
    p.addRoundedRect(r.normalized(), qAbs(corner.width()) / 2, qAbs(corner.height()) / 2);
    drawPath(p, true, true);
}

void MetafileCanvas::ellipse(const QRectF& r)
{
    QPainterPath p;
    p.addEllipse(r.normalized());
    drawPath(p, true, true);
}

void MetafileCanvas::arc(const QRectF& logicalBox, const QPointF& start, const QPointF& end, ArcKind kind)
{
    // Arcs run counter-clockwise on the device from the start to the end
    // radial (unless the arc direction says otherwise), so the angles are
    // taken on the device.
    const QTransform t = dc_.world * pageToDevice();
    const QRectF box = t.mapRect(logicalBox.normalized());
    const QPointF c = box.center();
    const QPointF s = t.map(start), e = t.map(end);
    if (box.width() <= 0 || box.height() <= 0)
        return;
    auto angle = [&](const QPointF& p) {
        return qRadiansToDegrees(std::atan2(-(p.y() - c.y()) / box.height(), (p.x() - c.x()) / box.width()));
    };
    const double a0 = angle(s);
    double span = angle(e) - a0;
    const bool clockwise = dc_.arcDirection == gdi::ArcDirection::Clockwise;
    if (clockwise) {
        while (span >= 0) span -= 360;
    } else {
        while (span <= 0) span += 360;
    }
    QPainterPath p;
    if (kind == ArcKind::Pie) {
        p.moveTo(c);
        p.arcTo(box, a0, span);
        p.closeSubpath();
    } else if (kind == ArcKind::ArcTo) {
        p.moveTo(t.map(dc_.position));
        QPainterPath a;
        a.arcMoveTo(box, a0);
        p.lineTo(a.currentPosition());
        p.arcTo(box, a0, span);
    } else {
        p.arcMoveTo(box, a0);
        p.arcTo(box, a0, span);
        if (kind == ArcKind::Chord)
            p.closeSubpath();
    }
    const QTransform back = t.inverted();
    const QPainterPath logical = back.map(p);
    if (kind == ArcKind::ArcTo)
        dc_.position = logical.currentPosition();
    if (path_.recording()) {
        path_.recorded().addPath(logical);
        return;
    }
    const bool filled = kind == ArcKind::Chord || kind == ArcKind::Pie;
    QPainterPath q = logical;
    q.setFillRule(Qt::WindingFill);
    q = nearDevice(q, filled);
    paintFigure(q.controlPointRect(), true, filled, [&](QPainter& painter) { painter.drawPath(q); }, &q);
}

void MetafileCanvas::setPixel(const QPointF& p, const QColor& colour)
{
    prepare(false, false);
    spendPainting(budget_, painter_, QRectF(p, QSizeF(1, 1)));
    painter_.fillRect(QRectF(p, QSizeF(1, 1)), colour);
}

// The font of the state at its height on the device (`scaleY` device
// pixels a logical unit); none for text too small to see, or taller than
// any screen.
std::optional<QFont> MetafileCanvas::textFont(double scaleY) const
{
    double height = qAbs(double(dc_.font.height)) * scaleY;
    if (dc_.font.height == 0)
        height = 16 * scaleY;
    if (!(height >= 0.5 && height <= kMaxTextPixels))
        return std::nullopt;
    QFont font = qtFont(height);
    if (dc_.font.height > 0) {
        // A positive height is the whole cell, leading included.
        const QFontMetricsF m(font);
        if (m.height() > 0)
            font.setPixelSize(qBound(1, qRound(qMin(height * height / m.height(), kMaxTextPixels)), int(kMaxTextPixels)));
    }
    return font;
}

// The run's length on the device: the recorded advances (`scaleX` device
// pixels a logical unit), or the font's own for text without them. A run
// drawn glyph by glyph gets each glyph's place in `offsets`.
double MetafileCanvas::textAdvance(const QString& string, const QVector<double>& dx, bool shaped, double scaleX,
                                   const QFontMetricsF& metrics, QVector<double>& offsets)
{
    double advance = 0;
    if (!shaped) {
        offsets.reserve(string.size());
        for (int i = 0; i < string.size(); ++i) {
            offsets.append(advance);
            advance += (i < dx.size() ? dx[i] : 0) * scaleX;
        }
        return advance;
    }
    double total = 0;
    for (double d : dx)
        total += d;
    return dx.isEmpty() ? metrics.horizontalAdvance(string) : total * scaleX;
}

void MetafileCanvas::text(const QPointF& logicalReference, const QString& string, quint32 options, const QRectF& rect,
                          const QVector<double>& dx)
{
    const QTransform t = logicalToTarget();
    const bool updateCp = dc_.textAlign & gdi::kTaUpdateCp;
    const QPointF reference = updateCp ? dc_.position : logicalReference;
    // The font's height and the advances are logical lengths; on the device
    // they are scaled by the mapping's vertical and horizontal factors.
    const double scaleY = QLineF(t.map(QPointF(0, 0)), t.map(QPointF(0, 1))).length();
    const double scaleX = QLineF(t.map(QPointF(0, 0)), t.map(QPointF(1, 0))).length();
    if (!std::isfinite(scaleX))
        return;
    const std::optional<QFont> shown = textFont(scaleY);
    if (!shown)
        return;
    const QFont& font = *shown;
    const QFontMetricsF metrics(font);

    prepare(false, false);
    const QPointF origin = t.map(reference);
    // Flipped mappings turn the text direction on the device.
    const bool flippedX = t.m11() < 0;
    // From here on the painter works in the target's pixels; the clip set by
    // prepare() stays where it was.
    painter_.setTransform(QTransform());
    if (options & gdi::kEtoOpaque && !rect.isEmpty()) {
        spendPainting(budget_, painter_, t.mapRect(rect));
        painter_.fillPath([&] { QPainterPath p; p.addPolygon(t.map(QPolygonF(rect))); return p; }(), dc_.backColour);
    }
    if (options & gdi::kEtoClipped && !rect.isEmpty()) {
        QPainterPath p;
        p.addPolygon(t.map(QPolygonF(rect)));
        painter_.setClipPath(p, painter_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        painterClipKnown_ = false;
    }
    painter_.setTransform(QTransform::fromTranslate(origin.x(), origin.y()));
    if (dc_.font.escapement != 0)
        painter_.rotate(-double(dc_.font.escapement) / 10.0);

    const bool shaped = needsShaping(string) || dx.isEmpty();
    QVector<double> offsets;
    const double advance = textAdvance(string, dx, shaped, scaleX, metrics, offsets);
    double x = 0;
    const quint32 h = dc_.textAlign & gdi::kTaHorizontalMask;
    if (h == gdi::kTaCenter)
        x = -advance / 2;
    else if (h == gdi::kTaRight)
        x = -advance;
    if (flippedX)
        x = -x - advance;
    double y = 0;
    const quint32 v = dc_.textAlign & gdi::kTaVerticalMask;
    if (v == gdi::kTaBaseline)
        y = 0;
    else if (v == gdi::kTaBottom)
        y = -metrics.descent();
    else
        y = metrics.ascent();

    // Each glyph is drawn, a tall one from its outline, and the run covers its box.
    budget_.spendWork(string.size() * (limits::kStepsPerDrawing + qint64(font.pixelSize()) * limits::kStepsPerGlyphRow));
    spendPainting(budget_, painter_, QRectF(x, y - metrics.ascent(), advance, metrics.height()));
    if (dc_.backMode == gdi::BackgroundMode::Opaque && !(options & gdi::kEtoOpaque))
        painter_.fillRect(QRectF(x, y - metrics.ascent(), advance, metrics.height()), dc_.backColour);
    painter_.setFont(font);
    painter_.setPen(dc_.textColour);
    if (shaped) {
        // Arabic and Hebrew runs are laid out whole; their recorded advances
        // only decide where the run starts.
        const double natural = metrics.horizontalAdvance(string);
        double start = x;
        if (needsShaping(string) && !dx.isEmpty())
            start = x + (advance - natural) / 2;
        painter_.drawText(QPointF(start, y), string);
    } else {
        for (int i = 0; i < string.size(); ++i)
            painter_.drawText(QPointF(x + offsets[i], y), QString(string[i]));
    }
    if (updateCp)
        dc_.position = t.inverted().map(origin + QPointF(advance, 0));
}

void MetafileCanvas::bitmap(const QRectF& dest, const QImage& image, const QRectF& source, RasterOp rop,
                            const QImage& mask, const QPointF& maskAt)
{
    if (image.isNull())
        return;
    QRectF d = dest;
    const bool mirrorX = d.width() < 0, mirrorY = d.height() < 0;
    const QRectF s = source.isEmpty() ? QRectF(image.rect()) : source.normalized().intersected(QRectF(image.rect()));
    if (s.isEmpty())
        return;
    // A destination turned over is drawn through a mapping that turns it
    // over, not from a turned-over copy of the picture.
    d = d.normalized();
    const QTransform flip = QTransform::fromScale(mirrorX ? -1 : 1, mirrorY ? -1 : 1)
                            * QTransform::fromTranslate(mirrorX ? d.left() + d.right() : 0, mirrorY ? d.top() + d.bottom() : 0);
    auto turned = [&](QPainter& painter) { painter.setTransform(flip * painter.transform()); };
    const quint8 table = gdi::ropTable(quint32(rop));
    if ((table == gdi::ropTable(quint32(RasterOp::SrcCopy)) && mask.isNull()) || !image_) {
        prepare(false, false);
        turned(painter_);
        spendPainting(budget_, painter_, d);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter_.drawImage(d, image, s);
        return;
    }
    // The platform combines bits pixel by pixel, each source pixel opaque
    // and stretched without smoothing: a mask stays a mask.
    if (image.hasAlphaChannel())
        budget_.takePicture(image.width(), image.height());
    const QImage opaque = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_RGB32) : image;
    RasterJob job;
    job.table = table;
    job.masked = gdi::ropBackgroundTable(quint32(rop));
    job.draw = [&](QPainter& painter) {
        turned(painter);
        painter.drawImage(d, opaque, s);
    };
    if (!mask.isNull())
        job.mask = [&](QPainter& painter) {
            turned(painter);
            painter.drawImage(d, mask, QRectF(maskAt, s.size()));
        };
    throughRaster(d, 1, job);
}

void MetafileCanvas::patBlt(const QRectF& dest, RasterOp rop)
{
    const QRectF d = dest.normalized();
    const quint8 table = gdi::ropTable(quint32(rop));
    if (!image_ || table == gdi::ropTable(quint32(RasterOp::PatCopy)) || table == gdi::ropTable(quint32(RasterOp::Blackness))
        || table == gdi::ropTable(quint32(RasterOp::Whiteness))) {
        prepare(false, false);
        spendPainting(budget_, painter_, d);
        if (table == gdi::ropTable(quint32(RasterOp::Blackness)))
            painter_.fillRect(d, Qt::black);
        else if (table == gdi::ropTable(quint32(RasterOp::Whiteness)))
            painter_.fillRect(d, Qt::white);
        else
            painter_.fillRect(d, qtBrush(dc_.brush));
        return;
    }
    RasterJob job;
    job.table = table;
    job.layer = RasterCompositor::Layer::Pattern;
    const QBrush brush = dc_.brush.style == BrushStyle::Null ? QBrush(Qt::black) : qtBrush(dc_.brush);
    job.draw = [&](QPainter& painter) { painter.fillRect(d, brush); };
    throughRaster(d, 1, job);
}


void MetafileCanvas::paintFigure(const QRectF& bounds, bool pen, bool brush, const std::function<void(QPainter&)>& draw,
                                 const QPainterPath* figure)
{
    const auto rop2 = quint32(dc_.rop2);
    if (dc_.rop2 == Rop2::Nop)
        return;
    const bool copy = !image_ || rop2 < quint32(Rop2::Black) || rop2 > quint32(Rop2::White) || dc_.rop2 == Rop2::CopyPen;
    pen = pen && PenStyle(dc_.pen.style & gdi::kPenStyleMask) != PenStyle::Null;
    brush = brush && dc_.brush.style != BrushStyle::Null;
    auto once = [&](bool withPen, bool withBrush) {
        if (copy) {
            prepareOn(painter_, QTransform(), withPen, withBrush);
            if (figure)
                spendDrawing(budget_, painter_, *figure, withBrush, withPen);
            else
                spendPainting(budget_, painter_, bounds);
            draw(painter_);
            return;
        }
        RasterJob job;
        job.table = tableOfRop2(rop2);
        job.layer = RasterCompositor::Layer::Pattern;
        job.pen = withPen;
        job.brush = withBrush;
        job.draw = draw;
        job.figure = figure;
        const QPen q = withPen ? qtPen() : QPen(Qt::NoPen);
        const qreal width = q.isCosmetic() ? 1 : q.widthF() * std::sqrt(qAbs(logicalToTarget().determinant()));
        throughRaster(bounds, width / 2 + 2, job);
    };
    // A thin outline apart from the fill, which keeps its smoothing.
    if (pen && brush && thinPen()) {
        once(false, true);
        once(true, false);
    } else {
        once(pen, brush);
    }
}


void MetafileCanvas::throughRaster(const QRectF& bounds, qreal margin, const RasterJob& job)
{
    QRectF area = logicalToTarget().mapRect(bounds).adjusted(-margin, -margin, margin, margin) & QRectF(image_->rect());
    if (dc_.clip)
        area &= refToTarget_.mapRect(QRectF(dc_.clip->boundingRect())).adjusted(-1, -1, 1, 1);
    if (!(area.width() > 0 && area.height() > 0 && std::isfinite(area.left()) && std::isfinite(area.top())))
        return; // nothing of the canvas, or a mapping gone to infinity
    const QRect pixels = area.toAlignedRect() & image_->rect();
    if (pixels.isEmpty())
        return;
    // Every pixel of the area is drawn on a layer and combined with the one under it.
    budget_.spendWork(qint64(pixels.width()) * pixels.height() * limits::kStepsPerCombinedPixel);
    auto layerOf = [&](const QRect& band, const std::function<void(QPainter&)>& draw, bool pen, bool brush,
                       const QPainterPath* figure) {
        QImage layer(band.size(), QImage::Format_ARGB32_Premultiplied);
        if (layer.isNull())
            throw Error(PictureTexts::tr("There is not enough memory to draw the metafile"));
        layer.fill(Qt::transparent);
        QPainter painter(&layer);
        prepareOn(painter, QTransform::fromTranslate(-band.left(), -band.top()), pen, brush);
        if (job.layer == RasterCompositor::Layer::Source)
            painter.setRenderHint(QPainter::Antialiasing, false);
        if (figure) // each band draws the whole figure
            spendDrawing(budget_, painter, *figure, brush, pen);
        draw(painter);
        return layer;
    };
    const int rows = qMax(1, kLayerPixels / pixels.width());
    for (int top = pixels.top(); top <= pixels.bottom(); top += rows) {
        const QRect band(pixels.left(), top, pixels.width(), qMin(rows, pixels.bottom() + 1 - top));
        const QImage layer = layerOf(band, job.draw, job.pen, job.brush, job.figure);
        const QImage mask = job.mask ? layerOf(band, job.mask, false, false, nullptr) : QImage();
        compositor_->combine(band, layer, mask,
                             {job.table, job.masked, job.layer, quint32(dc_.brush.colour.rgb() & 0xffffff)});
    }
}

// Each pixel of the picture stands for its colour on any surface: its
// premultiplied colour over what its transparency lets through. The
// operation is done on it as if laid on black and as if laid on white; where
// the two results differ by the same amount in every channel they are the
// pixel of a transparency again (a mask's see-through part stays
// see-through), where not, the result on white is kept and the picture no
// longer looks alike on every surface.

void MetafileCanvas::clipToRect(const QRectF& logical, gdi::RegionMode mode)
{
    combineClip(regions_.fromRect(logical, dc_.world * pageToDevice()), mode);
}

void MetafileCanvas::fillRegion(const QRegion& logical, const QBrush& brush)
{
    const QRegion device = regions_.fromLogical(logical, dc_.world * pageToDevice());
    if (device.isEmpty())
        return;
    // The region is laid as the clip of a fill of its bounds, which is what
    // the painter fills fastest with many rectangles; the next drawing lays
    // the state's clip again.
    paintFigure(QRectF(logical.boundingRect()), false, false, [&](QPainter& painter) {
        const QTransform shift = logicalToTarget().inverted() * painter.transform(); // where the painter's device lies
        budget_.spendWork(device.rectCount() * limits::kStepsPerClipRect);
        painter.setTransform(refToTarget_ * shift);
        painter.setClipRegion(device, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        painter.fillRect(device.boundingRect(), brush);
    });
    painterClipKnown_ = false;
}


// Points, each with a byte saying whether it moves, draws a line or is one
// of the three points of a curve, and whether it closes the figure.
void MetafileCanvas::polyDraw(const QVector<QPointF>& pts, QByteArrayView kinds)
{
    const qsizetype n = pts.size();
    QPainterPath p;
    p.moveTo(dc_.position);
    for (qsizetype i = 0; i < n; ++i) {
        const int k = quint8(kinds[i]);
        if ((k & gdi::kPtKindMask) == gdi::kPtMoveTo)
            p.moveTo(pts[i]);
        else if ((k & gdi::kPtKindMask) == gdi::kPtLineTo)
            p.lineTo(pts[i]);
        else if ((k & gdi::kPtKindMask) == gdi::kPtBezierTo && i + 2 < n) {
            p.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
            i += 2;
        }
        if (k & gdi::kPtCloseFigure)
            p.closeSubpath();
    }
    dc_.position = p.currentPosition();
    drawPath(p, false, true);
}

// A line from the current position to the start of a circular arc, then the arc.
void MetafileCanvas::angleArc(const QPointF& c, double r, double a, double sweep)
{
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    const QPointF s(c.x() + r * std::cos(qDegreesToRadians(a)), c.y() - r * std::sin(qDegreesToRadians(a)));
    const QPointF e(c.x() + r * std::cos(qDegreesToRadians(a + sweep)), c.y() - r * std::sin(qDegreesToRadians(a + sweep)));
    lineTo(s);
    arc(box, s, e, ArcKind::Arc);
    dc_.position = e;
}

// ---------------------------------------------------------------- the path

void MetafileCanvas::widenPath()
{
    if (!path_.ready())
        return;
    // The outline of a path holds several parts for each of its own:
    // paid for before it is made.
    const qint64 outline = qint64(path_.ended().elementCount()) * kOutlineElementsPerElement;
    budget_.spendWork(outline * limits::kStepsPerPathElement);
    budget_.rehold(pathHeld_, outline * qint64(sizeof(QPainterPath::Element)));
    QPainterPathStroker stroker(qtPen());
    path_.replace(stroker.createStroke(path_.ended()));
}

void MetafileCanvas::selectClipPath(gdi::RegionMode mode)
{
    if (!path_.ready())
        return;
    QPainterPath p = (dc_.world * pageToDevice()).map(path_.ended());
    p.setFillRule(dc_.fillMode == gdi::PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    combineClip(regions_.fromPath(p), mode);
    path_.take();
}

// ---------------------------------------------------------------- clipping

void MetafileCanvas::combineClip(const QRegion& region, RegionMode mode)
{
    regions_.combine(dc_.clip, region, mode);
}

void MetafileCanvas::offsetClip(const QTransform& logicalToDevice, const QPointF& logical)
{
    Regions::offset(dc_.clip, logicalToDevice, logical);
}

void MetafileCanvas::frameRegion(const QRegion& logical, const QBrush& brush, qint32 width)
{
    QPainterPath region;
    region.addRegion(logical);
    const QPen pen(brush, qMin(qreal(qMax(1, width)), widestPen()));
    paintFigure(region.boundingRect().adjusted(-pen.widthF(), -pen.widthF(), pen.widthF(), pen.widthF()), false, false,
                [&](QPainter& p) {
                    p.setPen(pen);
                    spendDrawing(budget_, p, region, false, true);
                    p.strokePath(region, pen);
                });
}

} // namespace platform::metafile
