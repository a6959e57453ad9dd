#pragma once
#include "platform/pictures/MetafileFormat.h"
#include "platform/pictures/PictureLimits.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QRegion>
#include <QTransform>
#include <QVector>
#include <optional>

// The clip of a play and the regions its records fill: regions of the
// reference device's pixels, as the device context keeps them. Qt's path
// operations (combining clips) and its rasterizer (painting through a clip
// of many rectangles) took minutes where regions take milliseconds.
namespace platform::metafile {

// The polygon cut to a rectangle, edge by edge of the rectangle
// (Sutherland and Hodgman): what lies outside folds onto the rectangle's
// edges, which leaves every pixel inside filled as before.
QPolygonF clippedTo(QPolygonF polygon, const QRectF& box);
// The part of the segment from a to b within the rectangle (Liang and
// Barsky); false when none is.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& box);
// A device rectangle as the pixels whose centres it holds, its right and
// bottom edges outside it, within the reach of a region's rectangles.
QRect pixelsOf(const QRectF& r);

// Making and combining regions, each paid for from the file's budget by
// the rectangles it works through. `visible` is what the painter's device
// shows, in reference device units: the part of a path that is turned into
// pixels, and the whole of the clip before a part is taken out of it.
class Regions {
public:
    explicit Regions(limits::Budget& budget) : budget_(budget) {}
    void setVisible(const QRectF& visible) { visible_ = visible; }

    // A region of rectangles, in one pass where they come in a region's order.
    QRegion of(QVector<QRect> rects) const;
    // A region of logical units mapped onto the device.
    QRegion fromLogical(const QRegion& logical, const QTransform& toDevice) const;
    // The pixels a path on the device covers, its fill rule kept.
    QRegion fromPath(const QPainterPath& device) const;
    // A logical rectangle mapped onto the device.
    QRegion fromRect(const QRectF& logical, const QTransform& toDevice) const;
    // The clip combined with a region as a combining record's mode says
    // (no clip is the whole device).
    void combine(std::optional<QRegion>& clip, const QRegion& region, gdi::RegionMode mode) const;
    // The clip moved by a logical offset.
    static void offset(std::optional<QRegion>& clip, const QTransform& logicalToDevice, const QPointF& logical);

    static qint64 bytesOf(const QRegion& region);

private:
    limits::Budget& budget_;
    QRectF visible_;
};

} // namespace platform::metafile
