#pragma once
#include <QtGlobal>

// The numbers the two Windows metafile kinds are made of: the record types of
// each kind, and the constants of the device context both kinds record into
// (mapping modes, raster operations, pen and brush styles, stock objects and
// the rest). Names follow the Windows ones: EMR_STRETCHDIBITS is
// emf::Record::StretchDiBits, META_DIBSTRETCHBLT is wmf::Record::DibStretchBlt,
// MM_ANISOTROPIC is gdi::MapMode::Anisotropic.
namespace platform {

// ---------------------------------------------------------------- enhanced

namespace emf {

// " EMF" in the header record.
inline constexpr quint32 kSignature = 0x464D4520;

enum class Record : quint32 {
    // The frame of the file.
    Header = 1,
    Eof = 14,

    // Figures, with 32-bit points and with 16-bit ones.
    PolyBezier = 2,
    Polygon = 3,
    Polyline = 4,
    PolyBezierTo = 5,
    PolylineTo = 6,
    PolyPolyline = 7,
    PolyPolygon = 8,
    PolyBezier16 = 85,
    Polygon16 = 86,
    Polyline16 = 87,
    PolyBezierTo16 = 88,
    PolylineTo16 = 89,
    PolyPolyline16 = 90,
    PolyPolygon16 = 91,
    PolyDraw = 56,
    PolyDraw16 = 92,
    SetPixelV = 15,
    LineTo = 54,
    AngleArc = 41,
    Ellipse = 42,
    Rectangle = 43,
    RoundRect = 44,
    Arc = 45,
    Chord = 46,
    Pie = 47,
    ArcTo = 55,

    // The device context's state: mapping, modes, colours, position, saved states.
    SetWindowExtEx = 9,
    SetWindowOrgEx = 10,
    SetViewportExtEx = 11,
    SetViewportOrgEx = 12,
    SetMapMode = 17,
    SetBkMode = 18,
    SetPolyFillMode = 19,
    SetRop2 = 20,
    SetTextAlign = 22,
    SetTextColor = 24,
    SetBkColor = 25,
    MoveToEx = 27,
    ScaleViewportExtEx = 31,
    ScaleWindowExtEx = 32,
    SaveDc = 33,
    RestoreDc = 34,
    SetWorldTransform = 35,
    ModifyWorldTransform = 36,
    SetArcDirection = 57,
    SetMiterLimit = 58,

    // Objects: pens, brushes, fonts and palettes in the object table.
    SelectObject = 37,
    CreatePen = 38,
    CreateBrushIndirect = 39,
    DeleteObject = 40,
    SelectPalette = 48,
    CreatePalette = 49,
    SetPaletteEntries = 50,
    ExtCreateFontIndirectW = 82,
    CreateMonoBrush = 93,
    CreateDibPatternBrushPt = 94,
    ExtCreatePen = 95,

    // Paths.
    BeginPath = 59,
    EndPath = 60,
    CloseFigure = 61,
    FillPath = 62,
    StrokeAndFillPath = 63,
    StrokePath = 64,
    WidenPath = 66,
    SelectClipPath = 67,
    AbortPath = 68,

    // Clipping and regions.
    OffsetClipRgn = 26,
    ExcludeClipRect = 29,
    IntersectClipRect = 30,
    FillRgn = 71,
    FrameRgn = 72,
    PaintRgn = 74,
    ExtSelectClipRgn = 75,

    // Bitmaps.
    BitBlt = 76,
    StretchBlt = 77,
    MaskBlt = 78,
    SetDiBitsToDevice = 80,
    StretchDiBits = 81,

    // Text.
    ExtTextOutA = 83,
    ExtTextOutW = 84,
};

// ModifyWorldTransform: how the given transform joins the world transform.
enum class WorldTransformMode : quint32 { Identity = 1, LeftMultiply = 2, RightMultiply = 3, Set = 4 };

} // namespace emf

// ---------------------------------------------------------------- the older kind

namespace wmf {

// The first bytes of a placeable metafile, before the metafile's own header.
inline constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
inline constexpr int kPlaceableHeaderBytes = 22;
// The metafile header: its type (in memory or on disk), its length in
// 16-bit words and the two versions there are.
inline constexpr quint16 kInMemory = 1, kOnDisk = 2;
inline constexpr quint16 kHeaderWords = 9;
inline constexpr quint16 kVersion1 = 0x100, kVersion3 = 0x300;

enum class Record : quint16 {
    // The frame of the file.
    Eof = 0x0000,

    // Figures.
    LineTo = 0x0213,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    RoundRect = 0x061C,
    SetPixel = 0x041F,
    Polygon = 0x0324,
    Polyline = 0x0325,
    PolyPolygon = 0x0538,

    // The device context's state.
    SetBkColor = 0x0201,
    SetBkMode = 0x0102,
    SetMapMode = 0x0103,
    SetRop2 = 0x0104,
    SetPolyFillMode = 0x0106,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    OffsetWindowOrg = 0x020F,
    ScaleWindowExt = 0x0410,
    MoveTo = 0x0214,
    SaveDc = 0x001E,
    RestoreDc = 0x0127,
    SetTextAlign = 0x012E,

    // Objects.
    SelectObject = 0x012D,
    DeleteObject = 0x01F0,
    CreatePenIndirect = 0x02FA,
    CreateBrushIndirect = 0x02FC,
    CreateFontIndirect = 0x02FB,
    CreatePalette = 0x00F7,
    SelectPalette = 0x0234,
    DibCreatePatternBrush = 0x0142,
    CreatePatternBrush = 0x01F9,
    CreateRegion = 0x06FF,

    // Clipping and regions.
    ExcludeClipRect = 0x0415,
    IntersectClipRect = 0x0416,
    OffsetClipRgn = 0x0220,
    SelectClipRegion = 0x012C,
    FillRegion = 0x0228,

    // Bitmaps.
    PatBlt = 0x061D,
    DibBitBlt = 0x0940,
    DibStretchBlt = 0x0B41,
    StretchDib = 0x0F43,
    SetDibToDev = 0x0D33,

    // Text.
    TextOut = 0x0521,
    ExtTextOut = 0x0A32,

    // Escapes to the device, among them comments.
    Escape = 0x0626,
};

// A comment escape (MFCOMMENT) whose data begins with "WMFC" and the type
// of an enhanced metafile carries a piece of the whole drawing as an
// enhanced metafile: the pieces of all such comments, in order, make it up.
inline constexpr quint16 kEscapeComment = 0x000F;
inline constexpr quint32 kEmbeddedComment = 0x43464D57; // "WMFC"
inline constexpr quint32 kEmbeddedEnhanced = 1;
inline constexpr quint32 kEmbeddedVersion = 0x00010000;
// The comment's header: identifier, type, version, checksum, flags, the
// count of comments, this piece's size, the bytes after it and the total.
inline constexpr int kEmbeddedHeaderBytes = 34;

} // namespace wmf

// ---------------------------------------------------------------- the device context

namespace gdi {

enum class MapMode : quint32 {
    Text = 1,
    LoMetric = 2,
    HiMetric = 3,
    LoEnglish = 4,
    HiEnglish = 5,
    Twips = 6,
    Isotropic = 7,
    Anisotropic = 8,
};

enum class BackgroundMode : quint32 { Transparent = 1, Opaque = 2 };
enum class PolyFillMode : quint32 { Alternate = 1, Winding = 2 };
enum class ArcDirection : quint32 { CounterClockwise = 1, Clockwise = 2 };

// The binary raster operations of pens and brushes (SetROP2), 1 to 16:
// less one, each is a table of four bits numbered by the pen's bit (2) and
// the destination's (1).
enum class Rop2 : quint32 { Black = 1, Not = 6, XorPen = 7, Nop = 11, CopyPen = 13, White = 16 };

// The ternary raster operations of the bitmap records. The third byte is
// the operation's table: each of its bits is the result for the bits of the
// pattern (4), the source (2) and the destination (1) that number it.
enum class RasterOp : quint32 {
    SrcCopy = 0x00CC0020,
    SrcAnd = 0x008800C6,
    SrcPaint = 0x00EE0086,
    SrcInvert = 0x00660046,
    PatCopy = 0x00F00021,
    Blackness = 0x00000042,
    Whiteness = 0x00FF0062,
    DstInvert = 0x00550009,
};
inline constexpr quint8 ropTable(quint32 rop) { return quint8(rop >> 16); }
// A masked bit block's second table, for where its mask is 0.
inline constexpr quint8 ropBackgroundTable(quint32 rop) { return quint8(rop >> 24); }

// How a combining record joins a region with the clip.
enum class RegionMode : quint32 { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };

// A bitmap's colour table: colours, 16-bit indices into the selected
// palette, or none (the pixels themselves index the palette, or, for a
// monochrome brush, choose between the text and the background colours).
enum class DibColours : quint32 { Rgb = 0, Palette = 1, PaletteIndices = 2 };

// A pen's style word: the line style in the low bits, then the end cap and
// the join, and whether it is geometric (its width in logical units).
enum class PenStyle : quint32 { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Null = 5 };
inline constexpr quint32 kPenStyleMask = 0x000F;
inline constexpr quint32 kPenEndCapMask = 0x0F00, kPenEndCapSquare = 0x0100, kPenEndCapFlat = 0x0200;
inline constexpr quint32 kPenJoinMask = 0xF000, kPenJoinBevel = 0x1000, kPenJoinMiter = 0x2000;
inline constexpr quint32 kPenGeometric = 0x00010000;

enum class BrushStyle : quint32 { Solid = 0, Null = 1, Hatched = 2, Pattern = 3, DibPattern = 5, DibPatternPt = 6 };

// The objects every device context has without creating them; a selecting
// record names one with the stock bit set.
inline constexpr quint32 kStockObject = 0x80000000;
enum class StockObject : quint32 {
    WhiteBrush = 0,
    LightGreyBrush = 1,
    GreyBrush = 2,
    DarkGreyBrush = 3,
    BlackBrush = 4,
    NullBrush = 5,
    WhitePen = 6,
    BlackPen = 7,
    NullPen = 8,
    OemFixedFont = 10,
    AnsiFixedFont = 11,
    AnsiVarFont = 12,
    SystemFont = 13,
    DeviceDefaultFont = 14,
    SystemFixedFont = 16,
    DefaultGuiFont = 17,
    DcBrush = 18,
    DcPen = 19,
};

// A colour word whose top byte is this names an entry of the selected palette.
inline constexpr quint32 kPaletteIndex = 0x01;

// Text output options.
inline constexpr quint32 kEtoOpaque = 0x0002;
inline constexpr quint32 kEtoClipped = 0x0004;
inline constexpr quint32 kEtoGlyphIndex = 0x0010;
inline constexpr quint32 kEtoPdy = 0x2000;

// Text alignment: the horizontal and the vertical part are fields of the word.
inline constexpr quint32 kTaUpdateCp = 1;
inline constexpr quint32 kTaHorizontalMask = 6, kTaRight = 2, kTaCenter = 6;
inline constexpr quint32 kTaVerticalMask = 24, kTaBottom = 8, kTaBaseline = 24;

// The kinds of point of a PolyDraw record.
inline constexpr quint8 kPtCloseFigure = 1;
inline constexpr quint8 kPtKindMask = 6, kPtLineTo = 2, kPtBezierTo = 4, kPtMoveTo = 6;

// A font's character set, which names the code page of its 8-bit text.
enum class CharSet : quint8 {
    Ansi = 0,
    Default = 1,
    Symbol = 2,
    ShiftJis = 128,
    Hangul = 129,
    Gb2312 = 134,
    ChineseBig5 = 136,
    Greek = 161,
    Turkish = 162,
    Vietnamese = 163,
    Hebrew = 177,
    Arabic = 178,
    Baltic = 186,
    Russian = 204,
    Thai = 222,
    EastEurope = 238,
    Oem = 255,
};

// Font weights.
inline constexpr int kFontWeightNormal = 400, kFontWeightBold = 700;

} // namespace gdi

} // namespace platform
