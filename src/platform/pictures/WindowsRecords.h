#pragma once
#include "platform/pictures/MetafileRecord.h"

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <variant>

// The records of the older metafile kind as the reader hands them over: one
// type for each kind of record the player draws, its fields named and read
// once, the record's bounds checked as they are. In the file the parameters
// are 16-bit words stored last first (a rectangle is bottom, right, top,
// left); here they are in their reading order.
namespace platform::wmf {

namespace rec {

using Points = QVector<QPointF>;

// Figures.
struct LineTo { QPointF point; };
struct ArcFields { QRectF box; QPointF start, end; };
struct Arc : ArcFields {};
struct Pie : ArcFields {};
struct Chord : ArcFields {};
struct Ellipse { QRectF box; };
struct Rectangle { QRectF box; };
struct RoundRect { QRectF box; QSizeF corner; };
struct SetPixel { QPointF point; quint32 colour; };
struct Polygon { Points points; };
struct Polyline { Points points; };
struct PolyPolygon { QVector<Points> polygons; };

// The device context's state.
struct SetMapMode {}; // the mapping is the playing program's
struct SetWindowOrg { QPointF origin; };
struct SetWindowExt { QSizeF extent; };
struct OffsetWindowOrg { QPointF offset; };
struct ScaleWindowExt { double xNum, xDenom, yNum, yDenom; };
struct SetBkColor { quint32 colour; };
struct SetBkMode { gdi::BackgroundMode mode; };
struct SetRop2 { gdi::Rop2 rop2; };
struct SetPolyFillMode { gdi::PolyFillMode mode; };
struct SetTextColor { quint32 colour; };
struct SetTextAlign { quint32 align; };
struct MoveTo { QPointF point; };
struct SaveDc {};
struct RestoreDc { int relative; };

// Objects: each created object takes the lowest free slot of the table.
struct SelectObject { int index; };
struct SelectPalette { int index; };
struct DeleteObject { int index; };
struct CreatePenIndirect { quint32 style; qint16 width; quint32 colour; };
struct CreateBrushIndirect { gdi::BrushStyle style; quint32 colour; quint16 hatch; };
struct DibCreatePatternBrush { gdi::DibColours usage; metafile::Dib pattern; };
struct CreatePatternBrush {}; // of a device bitmap, which the file does not hold
struct CreateFontIndirect { metafile::FontFields font; QByteArrayView face; }; // the face 8-bit, in its character set
struct PaletteEntry { quint8 red, green, blue; };
struct CreatePalette { QVector<PaletteEntry> entries; };
// A region as scans, each a top and a bottom edge and pairs of left and right edges.
struct CreateRegion { QVector<QRect> rects; };

// Clipping and regions.
struct ExcludeClipRect { QRectF box; };
struct IntersectClipRect { QRectF box; };
struct OffsetClipRgn { QPointF offset; };
struct SelectClipRegion { int region; };
struct FillRegion { int region; int brush; };

// Bitmaps: `dest` and `source` as origin and size; a bit block without a
// bitmap is a pattern block.
struct PatBlt { QRectF dest; gdi::RasterOp rop; };
struct DibBitBlt { QRectF dest; gdi::RasterOp rop; QPointF sourceOrigin; metafile::Dib bitmap; bool withBitmap; };
struct DibStretchBlt { QRectF dest; gdi::RasterOp rop; QRectF source; metafile::Dib bitmap; bool withBitmap; };
struct StretchDib { QRectF dest; gdi::RasterOp rop; QRectF source; metafile::Dib bitmap; };
struct SetDibToDev { QPointF dest; QPointF sourceOrigin; QSizeF size; metafile::Dib bitmap; };

// Text, 8-bit, decoded in the font's character set where it is drawn; `dx`
// the advances, when the record holds all of them.
struct TextOut { QPointF reference; QByteArrayView bytes; };
struct ExtTextOut { QPointF reference; quint32 options; QRectF rect; QByteArrayView bytes; QVector<double> dx; };

// Any other record: escapes, old device bitmaps and what the player does not draw.
struct Other { Record function; };

using Any = std::variant<
    LineTo, Arc, Pie, Chord, Ellipse, Rectangle, RoundRect, SetPixel, Polygon, Polyline, PolyPolygon,
    SetMapMode, SetWindowOrg, SetWindowExt, OffsetWindowOrg, ScaleWindowExt, SetBkColor, SetBkMode, SetRop2,
    SetPolyFillMode, SetTextColor, SetTextAlign, MoveTo, SaveDc, RestoreDc,
    SelectObject, SelectPalette, DeleteObject, CreatePenIndirect, CreateBrushIndirect, DibCreatePatternBrush,
    CreatePatternBrush, CreateFontIndirect, CreatePalette, CreateRegion,
    ExcludeClipRect, IntersectClipRect, OffsetClipRgn, SelectClipRegion, FillRegion,
    PatBlt, DibBitBlt, DibStretchBlt, StretchDib, SetDibToDev,
    TextOut, ExtTextOut, Other>;


} // namespace rec

// The record's name as the platform's headers spell it (META_POLYGON), or its number.
QString recordName(quint16 function);

// Reads the headers and checks the framing of the records; `enhanced` is
// what the comments carry when they carry a whole enhanced metafile. Throws
// platform::Error when the data is not a Windows metafile or is damaged.
metafile::Frame readFrame(QByteArrayView file, QByteArray& enhanced);

// The records of a file whose framing the metafile checked when it was
// opened, one at a time, from after the header to the end record, as the
// enhanced kind's reader hands them over.
class Reader {
public:
    Reader(QByteArrayView file, limits::Budget& budget);
    bool next(rec::Any& record);
    void endRecord() { points_.release(); }
    qint64 recordStart() const { return start_; }
    quint16 recordType() const { return function_; }

private:
    // The record of its function; each family reads its own and leaves the others.
    void read(Record function, const metafile::RecordBytes& r, rec::Any& record);
    bool figure(Record function, const metafile::RecordBytes& r, rec::Any& out);
    bool state(Record function, const metafile::RecordBytes& r, rec::Any& out);
    bool object(Record function, const metafile::RecordBytes& r, rec::Any& out);
    bool clip(Record function, const metafile::RecordBytes& r, rec::Any& out);
    bool bitmap(Record function, const metafile::RecordBytes& r, rec::Any& out);
    bool text(Record function, const metafile::RecordBytes& r, rec::Any& out);
    rec::Points points(const metafile::RecordBytes& r, qint64 offset, int count);

    QByteArrayView file_;
    limits::Budget& budget_;
    metafile::PointsHeld points_;
    qint64 at_ = 0;
    qint64 start_ = 0;
    quint16 function_ = 0;
};

} // namespace platform::wmf
