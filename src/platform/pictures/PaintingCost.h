#pragma once
#include "platform/pictures/PictureLimits.h"

#include <QPainterPath>
#include <QRectF>
#include <optional>

class QPainter;

// What painting a metafile's figures costs, paid from the file's budget
// before Qt does the work: the pixels a drawing covers, a path's parts, the
// length of a stroke and the cells a path's edges make in each row of
// pixels. Each is measured on the painter's device as the canvas has
// prepared it.
namespace platform::metafile {

// The pixels a drawing covers on the painter's device: `logical` in the
// painter's coordinates, widened by the pen.
void spendPainting(limits::Budget& budget, const QPainter& painter, const QRectF& logical, qreal penWidth = 0);
// A path's parts, built or drawn.
void spendPath(limits::Budget& budget, const QPainterPath& path);
// Drawing a path with the painter's pen and brush.
void spendDrawing(limits::Budget& budget, const QPainter& painter, const QPainterPath& path, bool fill, bool stroke);

// The memory a path holds.
qint64 pathBytes(const std::optional<QPainterPath>& path);

} // namespace platform::metafile
