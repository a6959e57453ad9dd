#pragma once
#include "platform/pictures/Bitmap.h"
#include "platform/pictures/Metafile.h"
#include "platform/pictures/MetafileFormat.h"
#include "platform/pictures/PictureLimits.h"

#include <QBrush>
#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <QRegion>
#include <QTransform>
#include <QVector>
#include <deque>
#include <functional>
#include <optional>
#include <queue>
#include <variant>
#include <vector>

class QPainter;

namespace platform {

// Draws the records of a metafile through QPainter, keeping the state of the
// device context they were recorded from: the object table, the saved
// states, the mapping of logical coordinates onto the reference device, the
// current position, the clip and the path under construction. What it
// keeps and does is paid for from the file's budget: records, points,
// painted pixels, saved states, objects, paths and clipping.
class MetafilePlayer {
public:
    MetafilePlayer(const Metafile& metafile, QPainter& painter, const QRectF& target, limits::Budget& budget);
    // Gives back to the budget the working memory the play held (its saved
    // states, objects, path and clip go with it), however the play ended, so
    // that a file's own records played after its carried drawing failed
    // start from what the file held before.
    ~MetafilePlayer();
    MetafilePlayer(const MetafilePlayer&) = delete;
    MetafilePlayer& operator=(const MetafilePlayer&) = delete;
    // Throws platform::Error at the first malformed record, limits::Refusal
    // at the first that goes past the budget.
    void play();
    // Whether every raster operation that read what lay under it left
    // pixels that transparency holds exactly: the same picture laid on any
    // surface as played onto it. A mask and its picture do; a pen that
    // inverts the empty ground does not (see Metafile::render).
    bool transparencyHolds() const { return marked_ == 0 && !unmarked_; }

    // A font as the metafile describes it (logical units).
    struct LogFont {
        int height = 0;
        int width = 0;
        int escapement = 0;
        int weight = 0;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        gdi::CharSet charSet = gdi::CharSet::Default;
        QString face;
    };
    struct PenObject {
        quint32 style = quint32(gdi::PenStyle::Solid); // the style word: line style, end cap, join
        double width = 0;
        QColor colour = Qt::black;
    };
    struct BrushObject {
        gdi::BrushStyle style = gdi::BrushStyle::Solid;
        QColor colour = Qt::white;
        int hatch = 0;
        QImage pattern;
    };
    struct PaletteObject {
        QVector<QColor> entries;
    };
    struct RegionObject {
        QRegion region; // logical units
    };
    using Object = std::variant<std::monostate, PenObject, BrushObject, LogFont, PaletteObject, RegionObject>;

private:
    struct State {
        gdi::MapMode mapMode = gdi::MapMode::Text;
        QPointF windowOrg, viewportOrg;
        QSizeF windowExt{1, 1}, viewportExt{1, 1};
        QTransform world;
        PenObject pen;
        BrushObject brush;
        LogFont font;
        PaletteObject palette;
        QColor textColour = Qt::black;
        QColor backColour = Qt::white;
        gdi::BackgroundMode backMode = gdi::BackgroundMode::Opaque;
        quint32 textAlign = 0;
        gdi::PolyFillMode fillMode = gdi::PolyFillMode::Alternate;
        gdi::ArcDirection arcDirection = gdi::ArcDirection::CounterClockwise;
        gdi::Rop2 rop2 = gdi::Rop2::CopyPen;
        QPointF position;
        // The clipping region, in pixels of the reference device, as the
        // device context keeps it.
        std::optional<QRegion> clip;
    };

    // Records of the enhanced kind, by family. Each family's function plays
    // a record of its family and returns true, or returns false for any other.
    void playEnhanced();
    void enhancedRecord(emf::Record type);
    bool enhancedFigure(emf::Record type);
    bool enhancedState(emf::Record type);
    bool enhancedObject(emf::Record type);
    bool enhancedPath(emf::Record type);
    bool enhancedClip(emf::Record type);
    bool enhancedBitmap(emf::Record type);
    bool enhancedText(emf::Record type);
    void polyDraw(bool wide);
    void angleArc();
    void createEnhancedPen(bool extended);
    void enhancedFont();
    void createEnhancedPalette();
    void setPaletteEntries();
    // Reading an enhanced record's points, rectangles and objects.
    QPointF point32(qint64 offset) const;
    QRectF rect32(qint64 offset) const;
    QVector<QPointF> points32(qint64 offset, quint32 count) const;
    QVector<QPointF> points16(qint64 offset, quint32 count) const;
    QVector<QVector<QPointF>> figures(bool wide) const;
    Object& enhancedObjectAt(quint32 index);

    // Records of the older kind, by family, in the same way.
    void playWindows();
    void windowsRecord(wmf::Record function);
    bool windowsFigure(wmf::Record function);
    bool windowsState(wmf::Record function);
    bool windowsObject(wmf::Record function);
    bool windowsClip(wmf::Record function);
    bool windowsBitmap(wmf::Record function);
    bool windowsText(wmf::Record function);
    void windowsFont();
    void windowsRegion();
    // Reading an older record's parameters, points, objects and bitmaps.
    double param(int index) const;
    QRectF paramBox(int first) const;
    QVector<QPointF> windowsPoints(qint64 offset, int count) const;
    void createWindowsObject(Object object);
    Object& windowsObjectAt(int index);
    QImage windowsDib(qint64 offset, gdi::DibColours usage);
    bool windowsDibIsBottomUp(qint64 offset, gdi::DibColours usage) const;

    QTransform pageToDevice() const;
    QTransform logicalToTarget() const;
    // Sets the painter's transform, pen, brush and clip from the state;
    // prepareOn does it for a painter whose device lies at `shift` from
    // the target's.
    void prepare(bool pen = true, bool brush = true);
    void prepareOn(QPainter& painter, const QTransform& shift, bool pen, bool brush);
    QPen qtPen() const;
    bool thinPen() const;
    qreal widestPen() const;
    QBrush qtBrush(const BrushObject& brush) const;
    QFont qtFont(double pixelHeight) const;
    QColor colourRef(quint32 value) const;

    // Drawing with the pen and brush of the state through its binary raster
    // operation: `draw` paints on a prepared painter in logical coordinates,
    // within `bounds`.
    // `figure`, when given, is the path `draw` draws, for the work of drawing it.
    void paintFigure(const QRectF& bounds, bool pen, bool brush, const std::function<void(QPainter&)>& draw,
                     const QPainterPath* figure = nullptr);
    // Raster operations that read the destination, done on the pixels of
    // the image being drawn on: what `draw` paints on a layer of its own
    // (the source of a bit block, or the pattern of a pen or brush) is
    // combined with the pixels under it by the operation's table, where the
    // layer is drawn. A mask, when drawn, chooses the table `masked` where
    // it is 0 (dark).
    enum class Layer { Source, Pattern };
    struct RasterJob {
        quint8 table = 0xCC;
        quint8 masked = 0xAA;
        Layer layer = Layer::Source;
        bool pen = false, brush = false;
        std::function<void(QPainter&)> draw;
        std::function<void(QPainter&)> mask;
        const QPainterPath* figure = nullptr; // what `draw` draws, when it is a path
    };
    void throughRaster(const QRectF& bounds, qreal margin, const RasterJob& job);
    void combineBand(const QRect& band, const QImage& layer, const QImage& mask, const RasterJob& job);

    // Drawing, from logical coordinates.
    void drawPath(const QPainterPath& path, bool fill, bool stroke);
    void polyline(const QVector<QPointF>& points);
    void polygon(const QVector<QPointF>& points);
    void polyPolygon(const QVector<QVector<QPointF>>& polygons);
    void polyPolyline(const QVector<QVector<QPointF>>& lines);
    void bezier(const QVector<QPointF>& points, bool fromPosition);
    void moveTo(const QPointF& p);
    void lineTo(const QPointF& p);
    void continueFigure();
    void rectangle(const QRectF& r);
    void roundRect(const QRectF& r, const QSizeF& corner);
    void ellipse(const QRectF& r);
    enum class ArcKind { Arc, Chord, Pie, ArcTo };
    void arc(const QRectF& box, const QPointF& start, const QPointF& end, ArcKind kind);
    void text(const QPointF& reference, const QString& text, quint32 options, const QRectF& rect,
              const QVector<double>& dx);
    void bitmap(const QRectF& dest, const QImage& image, const QRectF& source, gdi::RasterOp rop,
                const QImage& mask = {}, const QPointF& maskAt = {});
    void patBlt(const QRectF& dest, gdi::RasterOp rop);
    void setPixel(const QPointF& p, const QColor& colour);
    // Clipping: `region` in pixels of the reference device.
    void combineClip(const QRegion& region, gdi::RegionMode mode);
    // The clip made its intersection with a rectangle (And) or the clip less it (Diff).
    void clipToRect(const QRectF& logical, gdi::RegionMode mode);
    void offsetClip(const QTransform& logicalToDevice, const QPointF& logical);
    // Regions in pixels of the reference device: a region mapped from
    // logical units, and the pixels a path covers (its fill rule kept).
    QRegion deviceRegion(const QRegion& logical, const QTransform& toDevice) const;
    QRegion pathRegion(const QPainterPath& device) const;
    // Fills a region of logical units with a brush, through the clip.
    void fillRegion(const QRegion& logical, const QBrush& brush);

    // Objects.
    void select(const Object& object);
    Object stockObject(gdi::StockObject index) const;
    int freeWindowsSlot();
    void deleteWindowsObject(int index);
    void setEnhancedObject(quint32 index, Object object);
    void saveState();
    void restoreState(int relative);

    // The budget: what the state, the objects, the path and the clip hold
    // beside the pixels, and the work of painting.
    static qint64 pathBytes(const std::optional<QPainterPath>& path);
    static qint64 regionBytes(const QRegion& region);
    static qint64 stateBytes(const State& state);
    static qint64 objectBytes(const Object& object);
    void store(Object& slot, Object object);
    void afterRecord();
    // The pixels a drawing covers on the painter's device: `logical` in the
    // painter's coordinates as prepareOn() leaves them, widened by the pen;
    // a path's parts, and what drawing it with the painter's pen costs.
    void spendPainting(const QPainter& painter, const QRectF& logical, qreal penWidth = 0);
    void spendPath(const QPainterPath& path) const;
    void spendDrawing(const QPainter& painter, const QPainterPath& path, bool fill, bool stroke);
    // A region of rectangles, in one pass where they come in a region's order.
    QRegion regionOf(QVector<QRect> rects) const;
    // A figure (`fill`) or line cut to a margin around the device, when it reaches well past it.
    QPainterPath nearDevice(const QPainterPath& logical, bool fill) const;

    [[noreturn]] void malformed(const char* what) const;
    // Reading the record being played; each read checks the record's bounds.
    quint16 u16(qint64 offset) const;
    qint16 i16(qint64 offset) const;
    quint32 u32(qint64 offset) const;
    qint32 i32(qint64 offset) const;
    float f32(qint64 offset) const;
    QByteArrayView bytes(qint64 offset, qint64 length) const;
    qint64 recordSize() const { return recordEnd_ - recordStart_; }
    QString decode8Bit(QByteArrayView text, gdi::CharSet charSet) const;

    const Metafile& metafile_;
    const QByteArray& data_;
    QPainter& painter_;
    limits::Budget& budget_;
    const qint64 heldBefore_; // the budget's working memory held when the play began
    QImage* canvas_ = nullptr; // the painter's device, when it is an image of 32-bit pixels
    bool antialiased_ = false; // the painter's smoothing when playing began, kept for all but thin pens
    // The pixels whose transparency no longer holds the picture (one bit
    // each, made when the first is marked), how many there are, and whether
    // some could not be marked for want of memory.
    QImage marks_;
    qint64 marked_ = 0;
    bool unmarked_ = false;
    void mark(int x, int y, bool on);
    QTransform base_;     // the painter's transform when playing began
    QTransform refToTarget_;
    qint64 recordStart_ = 0;
    qint64 recordEnd_ = 0;
    State state_;
    std::deque<State> saved_; // grows without moving what it holds, so never twice its size
    QVector<Object> objects_;
    // The free slots of the older kind's object table below its end, the lowest first.
    std::priority_queue<int, std::vector<int>, std::greater<int>> freeSlots_;
    qint64 pathHeld_ = 0, clipHeld_ = 0; // the bytes of path_ and state_.clip held from the budget
    // The bytes the points of the record being played hold (read, then made a
    // figure to draw), held from the budget until the record ends.
    mutable qint64 pointsHeld_ = 0;
    void holdPoints(qint64 count) const;
    std::optional<QRegion> painterClip_;      // the clip prepare() last laid on the painter,
    bool painterClipKnown_ = false;           // while nothing else has changed the painter's
    std::optional<QPainterPath> path_; // the path begun, until it is used
    bool recording_ = false;           // between the path's begin and end
    QImage dib(qint64 offBmi, qint64 cbBmi, qint64 offBits, qint64 cbBits, gdi::DibColours usage, int scans = 0);
    QRegion regionData(qint64 offset, qint64 size) const;
    QRectF visible_; // what the painter's device shows, in reference device units
    static QRect regionRect(qint64 left, qint64 top, qint64 right, qint64 bottom);
    static bitmap::ColourTable colourTable(gdi::DibColours usage);
    QSizeF devicePixelsPerMm_{96 / 25.4, 96 / 25.4};
    bool windowsKind_ = false;
};

} // namespace platform
