#include "platform/pictures/ClipRegion.h"

#include "platform/pictures/MetafileRecord.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform::metafile {

QPolygonF clippedTo(QPolygonF polygon, const QRectF& box)
{
    auto cut = [&](auto inside, auto meet) {
        QPolygonF out;
        out.reserve(polygon.size() + 4);
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            const bool ina = inside(a), inb = inside(b);
            if (ina)
                out.append(a);
            if (ina != inb)
                out.append(meet(a, b));
        }
        polygon = out;
    };
    auto along = [](const QPointF& a, const QPointF& b, double t) { return a + (b - a) * t; };
    cut([&](QPointF p) { return p.x() >= box.left(); },
        [&](QPointF a, QPointF b) { return along(a, b, (box.left() - a.x()) / (b.x() - a.x())); });
    cut([&](QPointF p) { return p.x() <= box.right(); },
        [&](QPointF a, QPointF b) { return along(a, b, (box.right() - a.x()) / (b.x() - a.x())); });
    cut([&](QPointF p) { return p.y() >= box.top(); },
        [&](QPointF a, QPointF b) { return along(a, b, (box.top() - a.y()) / (b.y() - a.y())); });
    cut([&](QPointF p) { return p.y() <= box.bottom(); },
        [&](QPointF a, QPointF b) { return along(a, b, (box.bottom() - a.y()) / (b.y() - a.y())); });
    return polygon;
}

bool clipSegment(QPointF& a, QPointF& b, const QRectF& box)
{
    double t0 = 0, t1 = 1;
    const QPointF d = b - a;
    auto edge = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1)
                return false;
            t0 = qMax(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = qMin(t1, r);
        }
        return true;
    };
    if (!edge(-d.x(), a.x() - box.left()) || !edge(d.x(), box.right() - a.x()) || !edge(-d.y(), a.y() - box.top())
        || !edge(d.y(), box.bottom() - a.y()))
        return false;
    const QPointF start = a;
    a = start + d * t0;
    b = start + d * t1;
    return true;
}

QRect pixelsOf(const QRectF& r)
{
    auto pixel = [](double v) {
        constexpr double kReach = kRegionReach;
        return std::isfinite(v) ? int(std::round(qBound(-kReach, v, kReach))) : 0;
    };
    const QRectF n = r.normalized();
    return QRect(QPoint(pixel(n.left()), pixel(n.top())), QPoint(pixel(n.right()) - 1, pixel(n.bottom()) - 1));
}

namespace {

// Whether a rectangle may follow another in a region as a region keeps them:
// bands from the top that do not overlap, all the rectangles of a band as
// tall as it, from the left, apart.
bool follows(const QRect& a, const QRect& b)
{
    return b.top() == a.top() ? b.bottom() == a.bottom() && b.left() > a.right() + 1 : b.top() > a.bottom();
}

QRegion regionOfBanded(const QRect* rects, qsizetype count)
{
    QRegion region;
    region.setRects(rects, int(count));
    return region;
}

} // namespace

// When the rectangles do not come as regions store them (as the files'
// writers store them), they are sorted, each run of them that follows that
// order made a region at once, and the runs united in halves, so that the
// work grows with the rectangles and what they make rather than with its
// square, as uniting them one by one did.
QRegion Regions::of(QVector<QRect> rects) const
{
    rects.removeIf([](const QRect& r) { return r.isEmpty(); });
    budget_.spendWork(rects.size() * limits::kStepsPerRegionRect);
    auto inOrder = [&] {
        for (qsizetype i = 1; i < rects.size(); ++i)
            if (!follows(rects[i - 1], rects[i]))
                return false;
        return true;
    };
    if (inOrder())
        return regionOfBanded(rects.constData(), rects.size());
    std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    QVector<qsizetype> runs{0};
    for (qsizetype i = 1; i < rects.size(); ++i)
        if (!follows(rects[i - 1], rects[i]))
            runs.append(i);
    runs.append(rects.size());
    const std::function<QRegion(qsizetype, qsizetype)> unite = [&](qsizetype from, qsizetype to) -> QRegion {
        if (to - from == 1)
            return regionOfBanded(rects.constData() + runs[from], runs[from + 1] - runs[from]);
        const qsizetype middle = from + (to - from) / 2;
        const QRegion a = unite(from, middle), b = unite(middle, to);
        budget_.spendWork((a.rectCount() + b.rectCount()) * limits::kStepsPerRegionRect);
        return a.united(b);
    };
    return unite(0, runs.size() - 1);
}

QRegion Regions::fromLogical(const QRegion& logical, const QTransform& toDevice) const
{
    if (toDevice.type() <= QTransform::TxScale) {
        // Rectangles stay rectangles; a mapping that turns them over turns
        // their order too, which of() puts right.
        QVector<QRect> rects;
        rects.reserve(logical.rectCount());
        for (const QRect& r : logical)
            rects.append(pixelsOf(toDevice.mapRect(QRectF(r.topLeft(), QSizeF(r.width(), r.height())))));
        return of(std::move(rects));
    }
    QPainterPath path;
    path.addRegion(logical);
    return fromPath(toDevice.map(path));
}

// Turning a path into pixels takes a step for each row each of its edges
// crosses; only the rows the device shows are turned.
QRegion Regions::fromPath(const QPainterPath& device) const
{
    budget_.spendWork(device.elementCount() * limits::kStepsPerPathElement);
    const QPolygonF polygon = clippedTo(device.toFillPolygon(), visible_);
    qint64 rows = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i)
        rows += qint64(std::ceil(qAbs(polygon[(i + 1) % polygon.size()].y() - polygon[i].y()))) + 1;
    budget_.spendWork(rows * limits::kStepsPerRegionRect);
    return QRegion(polygon.toPolygon(), device.fillRule());
}

QRegion Regions::fromRect(const QRectF& logical, const QTransform& t) const
{
    if (t.type() <= QTransform::TxScale)
        return QRegion(pixelsOf(t.mapRect(logical)));
    QPainterPath p;
    p.addPolygon(t.map(QPolygonF(logical.normalized())));
    return fromPath(p);
}

void Regions::combine(std::optional<QRegion>& clip, const QRegion& region, gdi::RegionMode mode) const
{
    using gdi::RegionMode;
    // Regions combine band by band, in time with their rectangles.
    budget_.spendWork(((clip ? clip->rectCount() : 0) + region.rectCount()) * limits::kStepsPerRegionRect);
    switch (mode) {
    case RegionMode::And:
        clip = clip ? clip->intersected(region) : region;
        break;
    case RegionMode::Or:
        if (clip)
            clip = clip->united(region);
        break;
    case RegionMode::Xor:
        if (clip)
            clip = clip->xored(region);
        break;
    case RegionMode::Diff:
        // Without a clip, everything but the region: what the device shows minus it.
        clip = (clip ? *clip : QRegion(visible_.toAlignedRect())).subtracted(region);
        break;
    default: // RegionMode::Copy
        clip = region;
        break;
    }
}

void Regions::offset(std::optional<QRegion>& clip, const QTransform& logicalToDevice, const QPointF& logical)
{
    if (clip)
        clip->translate((logicalToDevice.map(logical) - logicalToDevice.map(QPointF(0, 0))).toPoint());
}

qint64 Regions::bytesOf(const QRegion& region)
{
    return region.rectCount() * qint64(sizeof(QRect));
}

} // namespace platform::metafile
