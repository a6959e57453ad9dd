#include "platform/pictures/PaintingCost.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::metafile {

namespace {

// A path of no more parts than this is weighed from its parts alone.
constexpr int kFewElements = 16;

} // namespace

qint64 pathBytes(const std::optional<QPainterPath>& path)
{
    return path ? qint64(path->elementCount()) * qint64(sizeof(QPainterPath::Element)) : 0;
}

void spendPainting(limits::Budget& budget, const QPainter& painter, const QRectF& logical, qreal penWidth)
{
    const QPaintDevice* device = painter.device();
    if (!device)
        return;
    const qreal grow = penWidth / 2 + 1;
    const QRectF covered = painter.transform().mapRect(logical.normalized().adjusted(-grow, -grow, grow, grow))
                               .intersected(QRectF(0, 0, device->width(), device->height()));
    if (!covered.isEmpty())
        budget.spendWork(qint64(covered.width() * covered.height()) * limits::kStepsPerPaintedPixel);
}

void spendPath(limits::Budget& budget, const QPainterPath& path)
{
    budget.spendWork(path.elementCount() * limits::kStepsPerPathElement);
}

// Drawing a path costs its parts, the pixels it paints and the rows its
// edges cross. Qt's antialiased rasterizer keeps the cells each pixel row's
// edges pass through and looks each new cell up among those of its row, so
// a row crossed by many edges costs about the square of their number (no
// more cells than the row has pixels): one polygon of ten thousand random
// points took 16 s. A thin pen's stroke is drawn line by line instead.
void spendDrawing(limits::Budget& budget, const QPainter& painter, const QPainterPath& path, bool fill, bool stroke)
{
    spendPath(budget, path);
    const QPaintDevice* device = painter.device();
    if (!device || path.isEmpty())
        return;
    const QPen pen = painter.pen();
    stroke = stroke && pen.style() != Qt::NoPen;
    const QTransform t = painter.transform();
    const qreal penPixels = pen.isCosmetic() ? qMax<qreal>(1, pen.widthF()) : pen.widthF() * std::sqrt(qAbs(t.determinant()));
    const bool thin = penPixels <= 1;
    const qint64 width = device->width(), height = device->height();
    if (fill)
        spendPainting(budget, painter, path.controlPointRect());
    const int count = path.elementCount();
    if (count <= kFewElements) {
        // A few lines or curves, as most figures are: measured on their
        // control points, without turning them into polygons first.
        qreal length = 0;
        for (int i = 1; i < count; ++i)
            if (!path.elementAt(i).isMoveTo())
                length += qMin<qreal>(QLineF(t.map(QPointF(path.elementAt(i - 1))), t.map(QPointF(path.elementAt(i)))).length(),
                                      qreal(width + height));
        if (stroke)
            budget.spendWork(qint64(qMin(length * qMax<qreal>(1, penPixels), qreal(width) * qreal(height)))
                             * limits::kStepsPerStrokedPixel);
        // Each edge makes at most a cell for each pixel it runs, and each
        // row holds no more cells than the figure has edges.
        if (fill || (stroke && !thin))
            budget.spendWork(qint64(qMin(length, qreal(width + height) * count)) * count * limits::kStepsPerRowCell);
        return;
    }
    const QList<QPolygonF> polygons = path.toSubpathPolygons(t);
    if (stroke) {
        // A stroke paints along its length, as wide as the pen.
        qreal length = 0;
        for (const QPolygonF& polygon : polygons)
            for (qsizetype i = 1; i < polygon.size(); ++i)
                length += qMin<qreal>(QLineF(polygon[i - 1], polygon[i]).length(), qreal(width + height));
        const qreal painted = qMin(length * qMax<qreal>(1, penPixels), qreal(width) * qreal(height));
        budget.spendWork(qint64(painted) * limits::kStepsPerStrokedPixel);
    }
    const int sides = (fill ? 1 : 0) + (stroke && !thin ? 2 : 0); // a wide pen's outline has two
    if (sides == 0)
        return;
    // The cells each edge makes in each pixel row it crosses: one, and one
    // more for each pixel it runs sideways in the row, off the device too
    // (the rasterizer walks every one). Counted in one pass over the places
    // in row order where an edge starts and stops crossing rows.
    // An edge wholly beside the device makes one cell a row, the same one
    // for all such edges of the row.
    std::vector<std::pair<qint64, double>> changes;
    double beside = 0;
    auto edge = [&](const QPointF& a, const QPointF& b) {
        const double low = qMin(a.y(), b.y()), high = qMax(a.y(), b.y());
        const qint64 top = qBound<qint64>(0, qint64(std::floor(low)), height);
        const qint64 bottom = qBound<qint64>(0, qint64(std::ceil(high)) + 1, height);
        if (bottom <= top)
            return;
        if (qMax(a.x(), b.x()) < 0 || qMin(a.x(), b.x()) >= double(width)) {
            beside += double(bottom - top);
            return;
        }
        const double across = qMin(qAbs(b.x() - a.x()), 1e12);
        const double perRow = (1 + across / qMax(high - low, 1.0)) * sides;
        changes.emplace_back(top, perRow);
        changes.emplace_back(bottom, -perRow);
    };
    for (const QPolygonF& polygon : polygons) {
        for (qsizetype i = 1; i < polygon.size(); ++i)
            edge(polygon[i - 1], polygon[i]);
        if (fill && polygon.size() > 1)
            edge(polygon.last(), polygon.first());
    }
    // Each new cell is looked up among those its row already holds, no more
    // than the row has pixels (and two for what lies off each side).
    std::sort(changes.begin(), changes.end());
    const double most = double(budget.workStepsLeft()) / limits::kStepsPerRowCell + 1;
    double cells = 0, work = beside;
    for (size_t i = 0; i < changes.size() && work <= most; ++i) {
        cells += changes[i].second;
        const qint64 rows = (i + 1 < changes.size() ? changes[i + 1].first : height) - changes[i].first;
        const double inRow = qMax(0.0, cells);
        work += inRow * qMin(inRow, double(width + 2)) * double(rows);
    }
    budget.spendWork(qint64(qMin(work, most)) * limits::kStepsPerRowCell);
}

} // namespace platform::metafile
