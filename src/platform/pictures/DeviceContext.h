#pragma once
#include "platform/pictures/MetafileFormat.h"

#include <QByteArrayView>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <QVector>
#include <optional>
#include <variant>

// The device context a metafile was recorded from, as the canvas keeps it:
// the objects records create and select, and the state records change and
// save (the mapping of logical units onto the reference device, the
// selected objects, the colours and modes, the current position, the clip).
namespace platform::metafile {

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
    // A monochrome pattern: `pattern` holds two indices, drawn in the text
    // colour (0) and the background colour (1) of where it is drawn.
    bool monochrome = false;
};
struct PaletteObject {
    QVector<QColor> entries;
};
struct RegionObject {
    QRegion region; // logical units
};
using Object = std::variant<std::monostate, PenObject, BrushObject, LogFont, PaletteObject, RegionObject>;

// The objects every device context has without creating them; none for an
// index that names no stock object.
Object stockObject(gdi::StockObject index);

struct DeviceContext {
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
    // A mitred join longer than this many widths of its pen is bevelled.
    double miterLimit = 10;
    gdi::Rop2 rop2 = gdi::Rop2::CopyPen;
    QPointF position;
    // The clipping region, in pixels of the reference device, as the
    // device context keeps it.
    std::optional<QRegion> clip;

    // The page's mapping (window and viewport, by the mapping mode) onto the
    // reference device, whose pixels are `devicePixelsPerMm` apart.
    QTransform pageToDevice(const QSizeF& devicePixelsPerMm) const;
    // A colour word: a colour, or an entry of the selected palette.
    QColor colour(quint32 colourRef) const;
    // The memory a saved state holds, its clip and palette as if they were its own.
    qint64 bytes() const;
};

// Text stored in 8 bits, in the code page of a font's character set.
QString decode8Bit(QByteArrayView text, gdi::CharSet charSet);

} // namespace platform::metafile
