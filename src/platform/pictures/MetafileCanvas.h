#pragma once
#include "platform/pictures/ClipRegion.h"
#include "platform/pictures/DeviceContext.h"
#include "platform/pictures/MetafileObjects.h"
#include "platform/pictures/MetafilePath.h"
#include "platform/pictures/MetafileRecord.h"
#include "platform/pictures/PictureLimits.h"
#include "platform/pictures/RasterCompositor.h"

#include <QBrush>
#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <deque>
#include <functional>
#include <optional>

class QFontMetricsF;
class QPainter;

namespace platform::metafile {

// What both kinds of metafile are drawn on: the device context the records
// were recorded from, played through QPainter onto the painter's device.
// It keeps the state (DeviceContext), the saved states, the object table,
// the path and the clip (Regions), and does the raster operations that
// read what lies under them (RasterCompositor) where the device is an
// image of 32-bit pixels. What it keeps and does is paid for from the
// file's budget as it spends it.
class MetafileCanvas {
public:
    // `refToTarget` maps the reference device's pixels onto the painter's;
    // `devicePixelsPerMm` is the reference device's resolution.
    MetafileCanvas(QPainter& painter, const QTransform& refToTarget, const QSizeF& devicePixelsPerMm,
                   limits::Budget& budget);
    MetafileCanvas(const MetafileCanvas&) = delete;
    MetafileCanvas& operator=(const MetafileCanvas&) = delete;

    bool transparencyHolds() const { return !compositor_ || compositor_->transparencyHolds(); }

    // The record being played, for the damage it finds.
    void beginRecord(qint64 start) { recordStart_ = start; }
    [[noreturn]] void malformed(const char* what) const;
    // A record the canvas cannot use, to be skipped (Unusable).
    [[noreturn]] void unusable(const char* what) const;
    // What the path and the clip hold is brought up to date after each record.
    void afterRecord();

    DeviceContext& dc() { return dc_; }
    limits::Budget& budget() { return budget_; }
    QTransform pageToDevice() const { return dc_.pageToDevice(devicePixelsPerMm_); }
    QTransform logicalToTarget() const;
    QColor colour(quint32 colourRef) const { return dc_.colour(colourRef); }

    // Objects.
    Object& enhancedObject(quint32 index);
    void setEnhancedObject(quint32 index, Object object);
    Object& windowsObject(int index);
    void createWindowsObject(Object object);
    void deleteWindowsObject(int index);
    ObjectTable& objects() { return objects_; }
    void select(const Object& object);
    void saveState();
    void restoreState(int relative);
    // A bitmap a record carries, decoded from the budget: a colour table of
    // palette indices takes the selected palette's colours, and `scans`,
    // when fewer than its rows, cuts it to that many. Null when none.
    QImage decode(const Dib& dib, int scans = 0);

    // Figures, in logical units.
    void drawPath(const QPainterPath& path, bool fill, bool stroke);
    void polyline(const QVector<QPointF>& points);
    void polygon(const QVector<QPointF>& points);
    void polyPolygon(const QVector<QVector<QPointF>>& polygons);
    void polyPolyline(const QVector<QVector<QPointF>>& lines);
    void bezier(const QVector<QPointF>& points, bool fromPosition);
    void polyDraw(const QVector<QPointF>& points, QByteArrayView kinds);
    void moveTo(const QPointF& p);
    void lineTo(const QPointF& p);
    void rectangle(const QRectF& r);
    void roundRect(const QRectF& r, const QSizeF& corner);
    void ellipse(const QRectF& r);
    enum class ArcKind { Arc, Chord, Pie, ArcTo };
    void arc(const QRectF& box, const QPointF& start, const QPointF& end, ArcKind kind);
    void angleArc(const QPointF& centre, double radius, double startAngle, double sweepAngle);
    void setPixel(const QPointF& p, const QColor& colour);
    void text(const QPointF& reference, const QString& text, quint32 options, const QRectF& rect,
              const QVector<double>& dx);
    // Bitmaps and patterns through a ternary raster operation; a mask, when
    // given, chooses the operation's second table where it is 0.
    void bitmap(const QRectF& dest, const QImage& image, const QRectF& source, gdi::RasterOp rop,
                const QImage& mask = {}, const QPointF& maskAt = {});
    void patBlt(const QRectF& dest, gdi::RasterOp rop);

    // The path.
    MetafilePath& path() { return path_; }
    void widenPath();
    void selectClipPath(gdi::RegionMode mode);

    // Clipping: `region` in pixels of the reference device.
    const Regions& regions() const { return regions_; }
    void combineClip(const QRegion& region, gdi::RegionMode mode);
    // The clip made its intersection with a rectangle (And) or the clip less it (Diff).
    void clipToRect(const QRectF& logical, gdi::RegionMode mode);
    void offsetClip(const QTransform& logicalToDevice, const QPointF& logical);
    // Fills a region of logical units with a brush, through the clip.
    void fillRegion(const QRegion& logical, const QBrush& brush);
    // Outlines a region of logical units with a brush `width` wide.
    void frameRegion(const QRegion& logical, const QBrush& brush, qint32 width);

    // A monochrome brush takes the colours of the state, its copy paid for.
    QBrush qtBrush(const BrushObject& brush) const;

private:
    // Sets the painter's transform, pen, brush and clip from the state;
    // prepareOn does it for a painter whose device lies at `shift` from
    // the target's.
    void prepare(bool pen = true, bool brush = true);
    void prepareOn(QPainter& painter, const QTransform& shift, bool pen, bool brush);
    QPen qtPen() const;
    bool thinPen() const;
    qreal widestPen() const;
    QFont qtFont(double pixelHeight) const;
    std::optional<QFont> textFont(double scaleY) const;
    static double textAdvance(const QString& string, const QVector<double>& dx, bool shaped, double scaleX,
                              const QFontMetricsF& metrics, QVector<double>& offsets);

    // Drawing with the pen and brush of the state through its binary raster
    // operation: `draw` paints on a prepared painter in logical coordinates,
    // within `bounds`. `figure`, when given, is the path `draw` draws, for
    // the work of drawing it.
    void paintFigure(const QRectF& bounds, bool pen, bool brush, const std::function<void(QPainter&)>& draw,
                     const QPainterPath* figure = nullptr);
    // Raster operations that read the destination: what `draw` paints on a
    // layer of its own (the source of a bit block, or the pattern of a pen
    // or brush) is combined with the pixels under it by the operation's
    // table, where the layer is drawn. A mask, when drawn, chooses the
    // table `masked` where it is 0 (dark).
    struct RasterJob {
        quint8 table = 0xCC;
        quint8 masked = 0xAA;
        RasterCompositor::Layer layer = RasterCompositor::Layer::Source;
        bool pen = false, brush = false;
        std::function<void(QPainter&)> draw;
        std::function<void(QPainter&)> mask;
        const QPainterPath* figure = nullptr; // what `draw` draws, when it is a path
    };
    void throughRaster(const QRectF& bounds, qreal margin, const RasterJob& job);
    // A record drawing on from the current position, inside a path.
    void continueFigure();
    // A figure (`fill`) or line cut to a margin around the device, when it reaches well past it.
    QPainterPath nearDevice(const QPainterPath& logical, bool fill) const;

    QPainter& painter_;
    limits::Budget& budget_;
    const QTransform refToTarget_;
    const QSizeF devicePixelsPerMm_;
    bool antialiased_ = false; // the painter's smoothing when playing began, kept for all but thin pens
    QImage* image_ = nullptr;  // the painter's device, when it is an image of 32-bit pixels
    std::optional<RasterCompositor> compositor_; // on image_
    qint64 recordStart_ = 0;
    DeviceContext dc_;
    std::deque<DeviceContext> saved_; // grows without moving what it holds, so never twice its size
    ObjectTable objects_;
    MetafilePath path_;
    Regions regions_;
    qint64 pathHeld_ = 0, clipHeld_ = 0; // the bytes of path_ and dc_.clip held from the budget
    std::optional<QRegion> painterClip_; // the clip prepare() last laid on the painter,
    bool painterClipKnown_ = false;      // while nothing else has changed the painter's
};

} // namespace platform::metafile
