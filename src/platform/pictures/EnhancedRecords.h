#pragma once
#include "platform/pictures/MetafileRecord.h"

#include <QByteArrayView>
#include <QString>
#include <QTransform>
#include <optional>
#include <variant>

// The records of an enhanced metafile as the reader hands them over: one
// type for each kind of record the player draws, its fields named and read
// once, the record's bounds checked as they are. A figure's 16-bit form
// reads into the same type as its 32-bit one.
namespace platform::emf {

namespace rec {

using Points = QVector<QPointF>;

// Figures.
struct PolyBezier { Points points; };
struct Polygon { Points points; };
struct Polyline { Points points; };
struct PolyBezierTo { Points points; };
struct PolylineTo { Points points; };
struct PolyPolyline { QVector<Points> lines; };
struct PolyPolygon { QVector<Points> polygons; };
// Each point with a byte saying whether it moves, draws a line or is one of
// the three points of a curve, and whether it closes the figure.
struct PolyDraw { Points points; QByteArrayView kinds; };
struct SetPixelV { QPointF point; quint32 colour; };
struct LineTo { QPointF point; };
struct AngleArc { QPointF centre; double radius; double startAngle, sweepAngle; };
struct Ellipse { QRectF box; };
struct Rectangle { QRectF box; };
struct RoundRect { QRectF box; QSizeF corner; };
struct ArcFields { QRectF box; QPointF start, end; };
struct Arc : ArcFields {};
struct Chord : ArcFields {};
struct Pie : ArcFields {};
struct ArcTo : ArcFields {};

// The device context's state.
struct SetWindowExtEx { QSizeF extent; };
struct SetWindowOrgEx { QPointF origin; };
struct SetViewportExtEx { QSizeF extent; };
struct SetViewportOrgEx { QPointF origin; };
struct ScaleFields { qint32 xNum, xDenom, yNum, yDenom; };
struct ScaleViewportExtEx : ScaleFields {};
struct ScaleWindowExtEx : ScaleFields {};
struct SetMapMode { gdi::MapMode mode; };
struct SetBkMode { gdi::BackgroundMode mode; };
struct SetPolyFillMode { gdi::PolyFillMode mode; };
struct SetRop2 { gdi::Rop2 rop2; };
struct SetTextAlign { quint32 align; };
struct SetTextColor { quint32 colour; };
struct SetBkColor { quint32 colour; };
struct SetArcDirection { gdi::ArcDirection direction; };
// The longest a mitred join may reach, in widths of the pen, before it is bevelled.
struct SetMiterLimit { double limit; };
struct MoveToEx { QPointF point; };
struct SaveDc {};
struct RestoreDc { qint32 relative; };
struct SetWorldTransform { QTransform transform; };
struct ModifyWorldTransform { QTransform transform; WorldTransformMode mode; };

// Objects, each created at its index of the object table.
struct SelectObject { quint32 index; };
struct DeleteObject { quint32 index; };
struct CreatePen { quint32 index; quint32 style; qint32 width; quint32 colour; };
struct ExtCreatePen { quint32 index; quint32 style; quint32 width; gdi::BrushStyle brushStyle; quint32 colour; };
struct CreateBrushIndirect { quint32 index; gdi::BrushStyle style; quint32 colour; quint32 hatch; };
// A monochrome pattern brush (its bitmap's header read with a table of
// black and white) and a pattern brush of a bitmap.
struct CreateMonoBrush { quint32 index; gdi::DibColours usage; metafile::Dib pattern; };
struct CreateDibPatternBrushPt { quint32 index; gdi::DibColours usage; metafile::Dib pattern; };
struct ExtCreateFontIndirectW { quint32 index; metafile::FontFields font; QString face; };
struct SelectPalette { quint32 index; };
struct PaletteEntry { quint8 red, green, blue; };
struct CreatePalette { quint32 index; QVector<PaletteEntry> entries; };
// Entries from `start`; none are read past the 1024 a palette may hold. A
// record too short for its range or its entries is damaged only where the
// object it names is a palette that takes them: what it lacks is said here.
struct SetPaletteEntries {
    quint32 index;
    bool holdsRange = false, holdsEntries = false;
    quint32 start = 0, count = 0;
    QVector<PaletteEntry> entries;
};

// Paths.
struct BeginPath {};
struct EndPath {};
struct CloseFigure {};
struct FillPath {};
struct StrokeAndFillPath {};
struct StrokePath {};
struct WidenPath {};
struct SelectClipPath { gdi::RegionMode mode; };
struct AbortPath {};

// Clipping and regions; a region's rectangles as its data gives them.
struct ExcludeClipRect { QRectF box; };
struct IntersectClipRect { QRectF box; };
struct OffsetClipRgn { QPointF offset; };
// The region in device units; none at all is the whole device.
struct ExtSelectClipRgn { gdi::RegionMode mode; bool hasRegion; QVector<QRect> rects; };
struct FillRgn { quint32 brush; QVector<QRect> rects; };
struct FrameRgn { quint32 brush; qint32 width; QVector<QRect> rects; };
struct PaintRgn { QVector<QRect> rects; };

// Bitmaps: `dest` and `source` as origin and size.
struct BitBlt { QRectF dest; gdi::RasterOp rop; QPointF sourceOrigin; metafile::Dib source; };
struct StretchBlt { QRectF dest; gdi::RasterOp rop; QRectF source; metafile::Dib bitmap; };
// The mask chooses, pixel by pixel, between the two operations of `rop`.
struct MaskBlt {
    QRectF dest;
    gdi::RasterOp rop;
    QPointF sourceOrigin;
    metafile::Dib source;
    QPointF maskOrigin;
    gdi::DibColours maskUsage = gdi::DibColours::Rgb;
    metafile::Dib mask;
};
struct SetDiBitsToDevice { QPointF dest; QPointF sourceOrigin; QSizeF size; quint32 scans; metafile::Dib bitmap; };
struct StretchDiBits { QRectF dest; QRectF source; gdi::RasterOp rop; metafile::Dib bitmap; };

// Text: 8-bit text stays as bytes, decoded in the font's character set
// where it is drawn; `dx` the advances, when the record holds all of them.
struct ExtTextOut {
    QPointF reference;
    quint32 options;
    QRectF rect;
    bool wide;
    QString text;          // the wide record's
    QByteArrayView bytes;  // the 8-bit record's
    QVector<double> dx;
};

// Any other record: the header, comments, and what the player does not draw.
struct Other { Record type; };

using Any = std::variant<
    PolyBezier, Polygon, Polyline, PolyBezierTo, PolylineTo, PolyPolyline, PolyPolygon, PolyDraw, SetPixelV, LineTo,
    AngleArc, Ellipse, Rectangle, RoundRect, Arc, Chord, Pie, ArcTo,
    SetWindowExtEx, SetWindowOrgEx, SetViewportExtEx, SetViewportOrgEx, ScaleViewportExtEx, ScaleWindowExtEx, SetMapMode,
    SetBkMode, SetPolyFillMode, SetRop2, SetTextAlign, SetTextColor, SetBkColor, SetArcDirection, SetMiterLimit, MoveToEx, SaveDc,
    RestoreDc, SetWorldTransform, ModifyWorldTransform,
    SelectObject, DeleteObject, CreatePen, ExtCreatePen, CreateBrushIndirect, CreateMonoBrush, CreateDibPatternBrushPt,
    ExtCreateFontIndirectW, SelectPalette, CreatePalette, SetPaletteEntries,
    BeginPath, EndPath, CloseFigure, FillPath, StrokeAndFillPath, StrokePath, WidenPath, SelectClipPath, AbortPath,
    ExcludeClipRect, IntersectClipRect, OffsetClipRgn, ExtSelectClipRgn, FillRgn, FrameRgn, PaintRgn,
    BitBlt, StretchBlt, MaskBlt, SetDiBitsToDevice, StretchDiBits,
    ExtTextOut, Other>;


} // namespace rec

// The record's name as the platform's headers spell it (EMR_POLYGON16), or its number.
QString recordName(quint32 type);

// Reads the header and checks the framing of the records. Throws
// platform::Error when the data is not an enhanced metafile or is damaged.
metafile::Frame readFrame(QByteArrayView file);

// What the header record says about the device the file was recorded on.
struct Header {
    int handles = 1;           // the object table's size, its reserved slot 0 included
    QSizeF devicePixelsPerMm;  // empty when the header gives no device size
};
Header readHeader(QByteArrayView file);

// The records of a file whose framing the metafile checked when it was
// opened, one at a time, from the header to the end record. Each record
// costs its step of work, and its points their work and memory, from the
// file's budget; a damaged record throws platform::Error, one past the
// budget limits::Refusal.
class Reader {
public:
    Reader(QByteArrayView file, limits::Budget& budget) : file_(file), budget_(budget), points_(budget) {}
    // The next record, or false at the end record or the end of the data.
    bool next(rec::Any& record);
    // The record just read is done with: what its points held is given back.
    void endRecord() { points_.release(); }
    qint64 recordStart() const { return start_; }
    quint32 recordType() const { return type_; }

private:
    // The record of its type; each family reads its own and leaves the others.
    void read(Record type, const metafile::RecordBytes& r, rec::Any& record);
    bool figure(Record type, const metafile::RecordBytes& r, rec::Any& out);
    bool state(Record type, const metafile::RecordBytes& r, rec::Any& out);
    bool object(Record type, const metafile::RecordBytes& r, rec::Any& out);
    bool path(Record type, const metafile::RecordBytes& r, rec::Any& out);
    bool clip(Record type, const metafile::RecordBytes& r, rec::Any& out);
    bool bitmap(Record type, const metafile::RecordBytes& r, rec::Any& out);
    bool text(Record type, const metafile::RecordBytes& r, rec::Any& out);
    rec::Points points(const metafile::RecordBytes& r, qint64 offset, quint32 count, bool wide);
    QVector<rec::Points> figures(const metafile::RecordBytes& r, bool wide);
    metafile::Dib dib(const metafile::RecordBytes& r, qint64 offBmi, qint64 cbBmi, qint64 offBits, qint64 cbBits,
                      gdi::DibColours usage);
    rec::ExtTextOut extTextOut(const metafile::RecordBytes& r, bool wide);

    QByteArrayView file_;
    limits::Budget& budget_;
    metafile::PointsHeld points_;
    qint64 at_ = 0;
    qint64 start_ = 0;
    quint32 type_ = 0;
};

} // namespace platform::emf
