/*
 * Plays a metafile's records, one after another, onto a painter. play picks a reader and a visitor
 * for the metafile's kind; playRecords then pulls each record from the reader and hands it to the
 * visitor, whose play overloads change the canvas's device context or call its drawing methods.
 * The visitor keeps to one canvas throughout, so a state record affects the figures after it and
 * the file's order has to be kept. An unusable record is counted and passed over, while other
 * errors end the play. The budget goes back to its starting level when the player is destroyed.
 */
#include "platform/pictures/MetafilePlayer.h"

#include "platform/core/Error.h"
#include "platform/pictures/EnhancedRecords.h"
#include "platform/pictures/PictureTexts.h"
#include "platform/pictures/WindowsRecords.h"

#include <QLoggingCategory>
#include <QPainter>

namespace platform {

Q_LOGGING_CATEGORY(lcMetafile, "qorvanto.pictures.metafile", QtWarningMsg)

using namespace metafile;
using gdi::RasterOp;

namespace {

constexpr const char* kShorter = QT_TRANSLATE_NOOP("Picture", "a record is shorter than its contents");

// The header's own figure is used when both its sides are above zero. QSizeF() is -1 by -1 and so
// counts as empty, which sends the older kind, along with an enhanced header that gives no size,
// to 96 pixels an inch: 96 / 25.4 is about 3.78 pixels a millimetre.
QSizeF devicePixelsPerMm(const Metafile& metafile)
{
    const QSizeF fromHeader = metafile.kind() == Metafile::Kind::Enhanced ? emf::readHeader(metafile.data()).devicePixelsPerMm
                                                                          : QSizeF();
    return fromHeader.isEmpty() ? QSizeF(96 / 25.4, 96 / 25.4) : fromHeader;
}

// The reference device's pixels onto the painter's. The playing program owns
// a Windows metafile's viewport: its picture's window is mapped onto the
// target by the device context, and the records move the window only.
QTransform refToTarget(const Metafile& metafile, const QRectF& frame, const QPainter& painter, const QRectF& target)
{
    if (metafile.kind() == Metafile::Kind::Windows)
        return painter.transform();
    const double sx = frame.width() != 0 ? target.width() / frame.width() : 1;
    const double sy = frame.height() != 0 ? target.height() / frame.height() : 1;
    // Qt applies the factors from left to right: the frame's corner goes to 0, then the size is
    // scaled, then the target's corner is added, and the painter's own transform comes last. With
    // a frame from 50 to 250 and a target from 10 to 110, x = 150 becomes 100, then 50, then 60.
    return QTransform::fromTranslate(-frame.left(), -frame.top()) * QTransform::fromScale(sx, sy)
           * QTransform::fromTranslate(target.left(), target.top()) * painter.transform();
}

LogFont logFont(const FontFields& f, const QString& face)
{
    LogFont font;
    font.height = f.height;
    font.width = f.width;
    font.escapement = f.escapement;
    font.weight = f.weight;
    font.italic = f.italic;
    font.underline = f.underline;
    font.strikeOut = f.strikeOut;
    font.charSet = f.charSet;
    font.face = face;
    return font;
}

// The records of an enhanced metafile, each played on the canvas.
class EnhancedPlay {
public:
    explicit EnhancedPlay(MetafileCanvas& canvas) : c_(canvas), dc_(canvas.dc()) {}

    void operator()(const emf::rec::Any& record)
    {
        // A held mask is settled before anything else is played. If this record is its colours,
        // the two are drawn as one and the record is done; if not, the mask is drawn first, while
        // the context is still as the mask's record found it and before later figures go on top of
        // it.
        if (held_) {
            const auto* colours = std::get_if<emf::rec::StretchDiBits>(&record);
            if (colours && pairs(*colours)) {
                drawSeeThrough(*colours);
                return;
            }
            drawHeld();
        }
        std::visit([this](const auto& r) { play(r); }, record);
    }
    // A record of a kind not drawn at all (the header excepted).
    static bool drawsNothing(const emf::rec::Any& record)
    {
        const auto* other = std::get_if<emf::rec::Other>(&record);
        return other && other->type != emf::Record::Header;
    }
    // The play ends: a mask held for the colours that never came is drawn as it is.
    void finish()
    {
        if (held_)
            drawHeld();
    }

private:
    using ArcKind = MetafileCanvas::ArcKind;

    // A see-through picture with soft edges, as LibreOffice writes it: an
    // 8-bit mask of its opacity (white where opaque) drawn with SRCPAINT,
    // then its colours with SRCAND, over one rectangle. Drawn literally the
    // soft parts come out black; the pair is one picture whose alpha is the
    // mask, as LibreOffice reads it back. A mask of two levels draws exactly
    // through the raster operations and is left to them.
    struct HeldMask {
        // A copy, since playRecords reads the next record into the same variable before the mask
        // is used.
        emf::rec::StretchDiBits record;
        QImage mask;
    };
    std::optional<HeldMask> held_;

    // True at the first grey level between black and white. The work for the whole mask is charged
    // before the scan, even if it stops early. The rows are read as QRgb, so the image must be in
    // a 32-bit format, which holds checks beforehand.
    static bool softLevels(const QImage& mask, limits::Budget& budget)
    {
        budget.spendWork(qint64(mask.width()) * mask.height() * limits::kStepsPerDecodedPixel);
        for (int y = 0; y < mask.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
            for (int x = 0; x < mask.width(); ++x) {
                const int level = qGray(line[x]);
                if (level != 0 && level != 255)
                    return true;
            }
        }
        return false;
    }
    bool holds(const emf::rec::StretchDiBits& r, const QImage& image)
    {
        // The cheap tests come first, so that only an 8-bit SRCPAINT bitmap decoded to RGB32 costs
        // the budget a scan.
        return r.rop == RasterOp::SrcPaint && r.bitmap.header.bitCount == 8
               && image.format() == QImage::Format_RGB32 && softLevels(image, c_.budget());
    }
    bool pairs(const emf::rec::StretchDiBits& colours) const
    {
        // held_ must be set. Equal width, height and row order let drawSeeThrough take alpha and
        // colour from the same x and y, and equal dest and source rectangles mean that both
        // records cover the same place with the same part of their bitmaps.
        const emf::rec::StretchDiBits& mask = held_->record;
        return colours.rop == RasterOp::SrcAnd && colours.bitmap.present && colours.dest == mask.dest
               && colours.source == mask.source && colours.bitmap.header.width == mask.bitmap.header.width
               && colours.bitmap.header.height == mask.bitmap.header.height
               && colours.bitmap.header.topDown == mask.bitmap.header.topDown;
    }
    void drawHeld()
    {
        // The mask is taken out and held_ emptied before drawing. If stretch throws, the finish
        // call that follows in playRecords finds nothing held and does not draw the mask a second
        // time.
        HeldMask held = std::move(*held_);
        held_.reset();
        stretch(held.record, held.mask);
    }
    void drawSeeThrough(const emf::rec::StretchDiBits& r)
    {
        // held_ is emptied before the decode, so that colours that turn out unusable do not leave
        // the mask to be drawn alone by finish.
        const QImage mask = std::move(held_->mask);
        held_.reset();
        const QImage colours = c_.decode(r.bitmap);
        c_.budget().takePicture(colours.width(), colours.height());
        c_.budget().spendWork(qint64(colours.width()) * colours.height() * limits::kStepsPerDecodedPixel);
        QImage picture(colours.size(), QImage::Format_ARGB32_Premultiplied);
        if (picture.isNull())
            throw Error(PictureTexts::tr("There is not enough memory to draw the metafile"));
        // The mask's grey level becomes the alpha, and the colour is premultiplied to suit the
        // picture's format: a red of 200 under a mask level of 128 is stored as 100 with alpha
        // 128, and a level of 0 stores a fully clear pixel.
        for (int y = 0; y < picture.height(); ++y) {
            const auto* alpha = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
            const auto* colour = reinterpret_cast<const QRgb*>(colours.constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                out[x] = qPremultiply(qRgba(qRed(colour[x]), qGreen(colour[x]), qBlue(colour[x]), qGray(alpha[x])));
        }
        // SrcCopy replaces the record's own SrcAnd, because the alpha now does what the pair of
        // raster operations did.
        stretch(r, picture, RasterOp::SrcCopy);
    }

    // Figures.
    void play(const emf::rec::PolyBezier& r) { c_.bezier(r.points, false); }
    void play(const emf::rec::Polygon& r) { c_.polygon(r.points); }
    void play(const emf::rec::Polyline& r) { c_.polyline(r.points); }
    void play(const emf::rec::PolyBezierTo& r) { c_.bezier(r.points, true); }
    void play(const emf::rec::PolylineTo& r)
    {
        for (const QPointF& p : r.points)
            c_.lineTo(p);
    }
    void play(const emf::rec::PolyPolyline& r) { c_.polyPolyline(r.lines); }
    void play(const emf::rec::PolyPolygon& r) { c_.polyPolygon(r.polygons); }
    void play(const emf::rec::PolyDraw& r) { c_.polyDraw(r.points, r.kinds); }
    void play(const emf::rec::SetPixelV& r) { c_.setPixel(r.point, c_.colour(r.colour)); }
    void play(const emf::rec::LineTo& r) { c_.lineTo(r.point); }
    void play(const emf::rec::AngleArc& r) { c_.angleArc(r.centre, r.radius, r.startAngle, r.sweepAngle); }
    void play(const emf::rec::Ellipse& r) { c_.ellipse(r.box); }
    void play(const emf::rec::Rectangle& r) { c_.rectangle(r.box); }
    void play(const emf::rec::RoundRect& r) { c_.roundRect(r.box, r.corner); }
    void play(const emf::rec::Arc& r) { c_.arc(r.box, r.start, r.end, ArcKind::Arc); }
    void play(const emf::rec::Chord& r) { c_.arc(r.box, r.start, r.end, ArcKind::Chord); }
    void play(const emf::rec::Pie& r) { c_.arc(r.box, r.start, r.end, ArcKind::Pie); }
    void play(const emf::rec::ArcTo& r) { c_.arc(r.box, r.start, r.end, ArcKind::ArcTo); }

    // The device context's state.
    void play(const emf::rec::SetWindowExtEx& r) { dc_.windowExt = r.extent; }
    void play(const emf::rec::SetWindowOrgEx& r) { dc_.windowOrg = r.origin; }
    void play(const emf::rec::SetViewportExtEx& r) { dc_.viewportExt = r.extent; }
    void play(const emf::rec::SetViewportOrgEx& r) { dc_.viewportOrg = r.origin; }
    static void scale(QSizeF& ext, const emf::rec::ScaleFields& r)
    {
        // A zero denominator leaves both axes alone, even if the other one is usable. Otherwise
        // the extent is multiplied before it is divided, as a double, so 200 scaled by 3 over 4
        // gives 150 with nothing lost to integer division.
        if (r.xDenom == 0 || r.yDenom == 0)
            return;
        ext = QSizeF(ext.width() * r.xNum / r.xDenom, ext.height() * r.yNum / r.yDenom);
    }
    void play(const emf::rec::ScaleViewportExtEx& r) { scale(dc_.viewportExt, r); }
    void play(const emf::rec::ScaleWindowExtEx& r) { scale(dc_.windowExt, r); }
    void play(const emf::rec::SetMapMode& r) { dc_.mapMode = r.mode; }
    void play(const emf::rec::SetBkMode& r) { dc_.backMode = r.mode; }
    void play(const emf::rec::SetPolyFillMode& r) { dc_.fillMode = r.mode; }
    void play(const emf::rec::SetRop2& r) { dc_.rop2 = r.rop2; }
    void play(const emf::rec::SetTextAlign& r) { dc_.textAlign = r.align; }
    void play(const emf::rec::SetTextColor& r) { dc_.textColour = c_.colour(r.colour); }
    void play(const emf::rec::SetBkColor& r) { dc_.backColour = c_.colour(r.colour); }
    void play(const emf::rec::SetArcDirection& r) { dc_.arcDirection = r.direction; }
    void play(const emf::rec::SetMiterLimit& r) { dc_.miterLimit = r.limit; }
    void play(const emf::rec::MoveToEx& r) { c_.moveTo(r.point); }
    void play(const emf::rec::SaveDc&) { c_.saveState(); }
    void play(const emf::rec::RestoreDc& r) { c_.restoreState(r.relative); }
    void play(const emf::rec::SetWorldTransform& r) { dc_.world = r.transform; }
    void play(const emf::rec::ModifyWorldTransform& r)
    {
        // Qt's product applies its left factor first, so the two orders differ. With a world that
        // doubles and a transform that moves by 10, x = 5 becomes 30 with LeftMultiply, moved and
        // then doubled, and 20 with RightMultiply. A mode outside the four leaves the world as it
        // was.
        switch (r.mode) {
        case emf::WorldTransformMode::Identity: dc_.world = QTransform(); break;
        case emf::WorldTransformMode::LeftMultiply: dc_.world = r.transform * dc_.world; break;
        case emf::WorldTransformMode::RightMultiply: dc_.world = dc_.world * r.transform; break;
        case emf::WorldTransformMode::Set: dc_.world = r.transform; break;
        default: break;
        }
    }

    // Objects.
    void play(const emf::rec::SelectObject& r)
    {
        // With the stock bit set, the rest of the word is a StockObject number and not a slot:
        // 0x80000007 selects the black pen. Without it the index names a slot of the table.
        if (r.index & gdi::kStockObject)
            c_.select(stockObject(gdi::StockObject(r.index & ~gdi::kStockObject)));
        else
            c_.select(c_.enhancedObject(r.index));
    }
    void play(const emf::rec::DeleteObject& r)
    {
        if (!(r.index & gdi::kStockObject))
            c_.setEnhancedObject(r.index, std::monostate{});
    }
    void play(const emf::rec::CreatePen& r)
    {
        PenObject pen;
        pen.style = r.style;
        pen.width = r.width;
        pen.colour = c_.colour(r.colour);
        c_.setEnhancedObject(r.index, pen);
    }
    // An extended pen, whose brush may be the null one.
    void play(const emf::rec::ExtCreatePen& r)
    {
        PenObject pen;
        pen.style = r.style;
        pen.width = r.width;
        pen.colour = c_.colour(r.colour);
        // Only the line style bits are replaced; end cap, join and the geometric bit stay. A style
        // of 0x00010200 becomes 0x00010205.
        if (r.brushStyle == gdi::BrushStyle::Null) // a pen of the null brush draws nothing
            pen.style = (pen.style & ~gdi::kPenStyleMask) | quint32(gdi::PenStyle::Null);
        c_.setEnhancedObject(r.index, pen);
    }
    void play(const emf::rec::CreateBrushIndirect& r)
    {
        BrushObject brush;
        brush.style = r.style;
        brush.colour = c_.colour(r.colour);
        brush.hatch = int(r.hatch);
        c_.setEnhancedObject(r.index, brush);
    }
    void patternBrush(quint32 index, const Dib& pattern)
    {
        BrushObject brush;
        brush.style = gdi::BrushStyle::DibPatternPt;
        brush.pattern = c_.decode(pattern);
        c_.setEnhancedObject(index, brush);
    }
    // Its bits choose between the text and the background colours where it is drawn.
    void play(const emf::rec::CreateMonoBrush& r)
    {
        // Only a one-bit pattern can be drawn in two colours chosen later; a missing one or one of
        // more bits is treated as a pattern with colours of its own.
        if (!r.pattern.present || r.pattern.header.bitCount != 1) {
            patternBrush(r.index, r.pattern);
            return;
        }
        BrushObject brush;
        brush.style = gdi::BrushStyle::DibPatternPt;
        brush.monochrome = true;
        // The fixed table, black at 0 and white at 1, turns the pixels into two index values.
        // monochrome tells the drawing code that these stand for a choice of colour and are not
        // colours themselves.
        brush.pattern = c_.decode(r.pattern).convertToFormat(QImage::Format_Indexed8, {qRgb(0, 0, 0), qRgb(255, 255, 255)});
        c_.setEnhancedObject(r.index, brush);
    }
    void play(const emf::rec::CreateDibPatternBrushPt& r) { patternBrush(r.index, r.pattern); }
    void play(const emf::rec::ExtCreateFontIndirectW& r)
    {
        c_.setEnhancedObject(r.index, logFont(r.font, r.face));
    }
    void play(const emf::rec::SelectPalette& r)
    {
        if (!(r.index & gdi::kStockObject))
            c_.select(c_.enhancedObject(r.index));
    }
    static QColor colourOf(const emf::rec::PaletteEntry& e) { return QColor(e.red, e.green, e.blue); }
    void play(const emf::rec::CreatePalette& r)
    {
        PaletteObject pal;
        for (const emf::rec::PaletteEntry& e : r.entries)
            pal.entries.append(colourOf(e));
        c_.setEnhancedObject(r.index, pal);
    }
    void play(const emf::rec::SetPaletteEntries& r)
    {
        // The range has to be present before start and count mean anything, while the entries
        // matter only once the slot proves to hold a palette and the range fits. A slot holding
        // something else is left alone.
        Object& object = c_.enhancedObject(r.index);
        if (!r.holdsRange)
            c_.malformed(kShorter);
        auto* pal = std::get_if<PaletteObject>(&object);
        // Added as 64-bit numbers, because in 32 bits a start of 0xFFFFFFFF and a count of 2 would
        // wrap to 1 and pass. Up to the limit, the sums that follow fit an int.
        if (!pal || qint64(r.start) + r.count > 1024)
            return;
        if (!r.holdsEntries)
            c_.malformed(kShorter);
        // The palette only grows: 16 entries with a start of 14 and a count of 4 become 18, and a
        // range inside the palette changes no size. The budget is brought to the new size before
        // the resize, measured as bytesOf measures it, because store later releases just that
        // amount when the slot is refilled.
        if (pal->entries.size() < int(r.start + r.count)) {
            qint64 held = ObjectTable::bytesOf(object);
            c_.budget().rehold(held, qint64(r.start + r.count) * qint64(sizeof(QColor)));
            pal->entries.resize(int(r.start + r.count));
        }
        for (quint32 i = 0; i < r.count; ++i)
            pal->entries[int(r.start + i)] = colourOf(r.entries[int(i)]);
    }

    // Paths.
    void play(const emf::rec::BeginPath&) { c_.path().begin(); }
    void play(const emf::rec::EndPath&) { c_.path().end(); }
    void play(const emf::rec::CloseFigure&)
    {
        if (c_.path().recording())
            c_.path().recorded().closeSubpath();
    }
    void drawPath(bool fill, bool stroke)
    {
        // take empties the holder, so a path is drawn once: a second fill or stroke record finds
        // it no longer ready and does nothing. A path still being recorded is not ready either,
        // and stays.
        if (c_.path().ready())
            c_.drawPath(c_.path().take(), fill, stroke);
    }
    void play(const emf::rec::FillPath&) { drawPath(true, false); }
    void play(const emf::rec::StrokeAndFillPath&) { drawPath(true, true); }
    void play(const emf::rec::StrokePath&) { drawPath(false, true); }
    void play(const emf::rec::WidenPath&) { c_.widenPath(); }
    void play(const emf::rec::SelectClipPath& r) { c_.selectClipPath(r.mode); }
    void play(const emf::rec::AbortPath&) { c_.path().abort(); }

    // Clipping and regions.
    void play(const emf::rec::ExcludeClipRect& r) { c_.clipToRect(r.box, gdi::RegionMode::Diff); }
    void play(const emf::rec::IntersectClipRect& r) { c_.clipToRect(r.box, gdi::RegionMode::And); }
    void play(const emf::rec::OffsetClipRgn& r) { c_.offsetClip(dc_.world * c_.pageToDevice(), r.offset); } // a logical offset
    void play(const emf::rec::ExtSelectClipRgn& r)
    {
        // Without a region, Copy removes the clip altogether and the other modes change nothing.
        if (!r.hasRegion) {
            if (r.mode == gdi::RegionMode::Copy)
                dc_.clip.reset();
            return;
        }
        c_.combineClip(c_.regions().of(r.rects), r.mode);
    }
    void play(const emf::rec::FillRgn& r)
    {
        const Object& o = c_.enhancedObject(r.brush);
        const QRegion region = c_.regions().of(r.rects);
        if (auto* b = std::get_if<BrushObject>(&o))
            c_.fillRegion(region, c_.qtBrush(*b));
    }
    void play(const emf::rec::FrameRgn& r)
    {
        const Object& o = c_.enhancedObject(r.brush);
        const QRegion region = c_.regions().of(r.rects);
        if (auto* b = std::get_if<BrushObject>(&o))
            c_.frameRegion(region, c_.qtBrush(*b), r.width);
    }
    void play(const emf::rec::PaintRgn& r) { c_.fillRegion(c_.regions().of(r.rects), c_.qtBrush(dc_.brush)); }

    // Bitmaps.
    void play(const emf::rec::BitBlt& r)
    {
        if (!r.source.present) {
            c_.patBlt(r.dest, r.rop);
            return;
        }
        c_.bitmap(r.dest, c_.decode(r.source), QRectF(r.sourceOrigin, r.dest.size()), r.rop);
    }
    void play(const emf::rec::StretchBlt& r)
    {
        if (!r.bitmap.present) {
            c_.patBlt(r.dest, r.rop);
            return;
        }
        c_.bitmap(r.dest, c_.decode(r.bitmap), r.source, r.rop);
    }
    void play(const emf::rec::MaskBlt& r)
    {
        const QImage image = c_.decode(r.source);
        if (image.isNull()) {
            c_.patBlt(r.dest, r.rop);
            return;
        }
        QImage mask = c_.decode(r.mask);
        // The mask's bits count, not the colours its table gives them.
        const bitmap::DibHeader& h = r.mask.header;
        // A set mask bit must come out as the lighter level. With a palette of white, then black,
        // decoding turns bit 1 into black, so the image is inverted; with black, then white, it is
        // already right. Deeper masks, and one-bit ones without exactly two colours, pass
        // unchanged.
        if (!mask.isNull() && h.bitCount == 1 && h.palette.size() == 2 && qGray(h.palette[1]) < qGray(h.palette[0]))
            mask.invertPixels();
        c_.bitmap(r.dest, image, QRectF(r.sourceOrigin, r.dest.size()), r.rop, mask, r.maskOrigin);
    }
    void play(const emf::rec::SetDiBitsToDevice& r)
    {
        const QImage image = c_.decode(r.bitmap, int(r.scans));
        // The origin counts rows from the bottom, the image from the top: with 100 rows, an origin
        // of 10 and a height of 30, the part starts at row 60. qMax holds the start at 0 when the
        // height asks for more rows than were decoded.
        const double top = double(image.height()) - r.sourceOrigin.y() - r.size.height();
        c_.bitmap(QRectF(r.dest, r.size), image, QRectF(QPointF(r.sourceOrigin.x(), qMax(0.0, top)), r.size),
                  RasterOp::SrcCopy);
    }
    void play(const emf::rec::StretchDiBits& r)
    {
        const QImage image = c_.decode(r.bitmap);
        if (image.isNull()) {
            c_.patBlt(r.dest, r.rop);
            return;
        }
        if (holds(r, image)) {
            held_ = HeldMask{r, image};
            return;
        }
        stretch(r, image);
    }
    void stretch(const emf::rec::StretchDiBits& r, const QImage& image, std::optional<RasterOp> rop = std::nullopt)
    {
        // In a bottom-up bitmap the source y counts from the last row, so it is turned round here;
        // a top-down one is used as it stands. rop, when given, takes the place of the record's
        // own operation.
        const double top = r.bitmap.header.topDown ? r.source.y() : double(image.height()) - r.source.y() - r.source.height();
        c_.bitmap(r.dest, image, QRectF(r.source.x(), top, r.source.width(), r.source.height()), rop.value_or(r.rop));
    }

    // Text.
    void play(const emf::rec::ExtTextOut& r)
    {
        const QString string = r.wide ? r.text : decode8Bit(r.bytes, dc_.font.charSet);
        // Each character of 8-bit text has one advance, whatever it decodes to.
        const QVector<double> dx = r.dx.size() == string.size() ? r.dx : QVector<double>();
        // Glyph numbers of a font we do not have cannot be turned back into text.
        if (!(r.options & gdi::kEtoGlyphIndex))
            c_.text(r.reference, string, r.options & (gdi::kEtoOpaque | gdi::kEtoClipped), r.rect, dx);
    }

    // The header was read when the metafile was opened; comments, colour
    // management and the other records draw nothing we keep.
    void play(const emf::rec::Other&) {}

    MetafileCanvas& c_;
    DeviceContext& dc_;
};


// The records of the older kind, each played on the canvas.
class WindowsPlay {
public:
    explicit WindowsPlay(MetafileCanvas& canvas) : c_(canvas), dc_(canvas.dc()) {}

    void operator()(const wmf::rec::Any& record) { std::visit([this](const auto& r) { play(r); }, record); }
    static bool drawsNothing(const wmf::rec::Any& record) { return std::holds_alternative<wmf::rec::Other>(record); }
    void finish() {}

private:
    using ArcKind = MetafileCanvas::ArcKind;

    // Figures.
    void play(const wmf::rec::LineTo& r) { c_.lineTo(r.point); }
    void play(const wmf::rec::Arc& r) { c_.arc(r.box, r.start, r.end, ArcKind::Arc); }
    void play(const wmf::rec::Pie& r) { c_.arc(r.box, r.start, r.end, ArcKind::Pie); }
    void play(const wmf::rec::Chord& r) { c_.arc(r.box, r.start, r.end, ArcKind::Chord); }
    void play(const wmf::rec::Ellipse& r) { c_.ellipse(r.box); }
    void play(const wmf::rec::Rectangle& r) { c_.rectangle(r.box); }
    void play(const wmf::rec::RoundRect& r) { c_.roundRect(r.box, r.corner); }
    void play(const wmf::rec::SetPixel& r) { c_.setPixel(r.point, c_.colour(r.colour)); }
    void play(const wmf::rec::Polygon& r) { c_.polygon(r.points); }
    void play(const wmf::rec::Polyline& r) { c_.polyline(r.points); }
    void play(const wmf::rec::PolyPolygon& r) { c_.polyPolygon(r.polygons); }

    // The device context's state.
    void play(const wmf::rec::SetMapMode&) {}
    void play(const wmf::rec::SetWindowOrg& r) { dc_.windowOrg = r.origin; }
    void play(const wmf::rec::SetWindowExt& r) { dc_.windowExt = r.extent; }
    void play(const wmf::rec::OffsetWindowOrg& r) { dc_.windowOrg += r.offset; }
    void play(const wmf::rec::ScaleWindowExt& r)
    {
        if (r.yDenom != 0 && r.xDenom != 0)
            dc_.windowExt = QSizeF(dc_.windowExt.width() * r.xNum / r.xDenom, dc_.windowExt.height() * r.yNum / r.yDenom);
    }
    void play(const wmf::rec::SetBkColor& r) { dc_.backColour = c_.colour(r.colour); }
    void play(const wmf::rec::SetBkMode& r) { dc_.backMode = r.mode; }
    void play(const wmf::rec::SetRop2& r) { dc_.rop2 = r.rop2; }
    void play(const wmf::rec::SetPolyFillMode& r) { dc_.fillMode = r.mode; }
    void play(const wmf::rec::SetTextColor& r) { dc_.textColour = c_.colour(r.colour); }
    void play(const wmf::rec::SetTextAlign& r) { dc_.textAlign = r.align; }
    void play(const wmf::rec::MoveTo& r) { dc_.position = r.point; }
    void play(const wmf::rec::SaveDc&) { c_.saveState(); }
    void play(const wmf::rec::RestoreDc& r) { c_.restoreState(r.relative); }

    // Objects.
    void play(const wmf::rec::SelectObject& r) { c_.select(c_.windowsObject(r.index)); }
    void play(const wmf::rec::SelectPalette& r) { c_.select(c_.windowsObject(r.index)); }
    void play(const wmf::rec::DeleteObject& r) { c_.deleteWindowsObject(r.index); }
    void play(const wmf::rec::CreatePenIndirect& r)
    {
        PenObject pen;
        pen.style = r.style;
        pen.width = r.width;
        pen.colour = c_.colour(r.colour);
        // The record names no slot: the object goes into the lowest free one, so objects must be
        // created and deleted in the file's order for later indices to find the right ones.
        c_.createWindowsObject(pen);
    }
    void play(const wmf::rec::CreateBrushIndirect& r)
    {
        BrushObject brush;
        brush.style = r.style;
        brush.colour = c_.colour(r.colour);
        brush.hatch = r.hatch;
        c_.createWindowsObject(brush);
    }
    void play(const wmf::rec::DibCreatePatternBrush& r)
    {
        BrushObject brush;
        brush.style = gdi::BrushStyle::DibPatternPt;
        brush.pattern = c_.decode(r.pattern);
        c_.createWindowsObject(brush);
    }
    void play(const wmf::rec::CreatePatternBrush&) // a device bitmap; drawn as grey
    {
        // An object is created even though the bitmap is not read. Without it the following
        // objects would land in the wrong slots and later select records would pick the wrong
        // ones.
        BrushObject brush;
        brush.colour = Qt::gray;
        c_.createWindowsObject(brush);
    }
    void play(const wmf::rec::CreateFontIndirect& r)
    {
        c_.createWindowsObject(logFont(r.font, decode8Bit(r.face, r.font.charSet)));
    }
    void play(const wmf::rec::CreatePalette& r)
    {
        PaletteObject pal;
        for (const wmf::rec::PaletteEntry& e : r.entries)
            pal.entries.append(QColor(e.red, e.green, e.blue));
        c_.createWindowsObject(pal);
    }
    void play(const wmf::rec::CreateRegion& r)
    {
        RegionObject region;
        region.region = c_.regions().of(r.rects);
        c_.createWindowsObject(region);
    }

    // Clipping and regions.
    void play(const wmf::rec::ExcludeClipRect& r) { c_.clipToRect(r.box, gdi::RegionMode::Diff); }
    void play(const wmf::rec::IntersectClipRect& r) { c_.clipToRect(r.box, gdi::RegionMode::And); }
    void play(const wmf::rec::OffsetClipRgn& r) { c_.offsetClip(c_.pageToDevice(), r.offset); }
    void play(const wmf::rec::SelectClipRegion& r)
    {
        // Selecting replaces the whole clip: with the region mapped to device units, or, if the
        // slot holds something else, with no clip at all.
        const Object& o = c_.windowsObject(r.region);
        if (auto* region = std::get_if<RegionObject>(&o))
            c_.combineClip(c_.regions().fromLogical(region->region, c_.pageToDevice()), gdi::RegionMode::Copy);
        else
            dc_.clip.reset();
    }
    void play(const wmf::rec::FillRegion& r)
    {
        const Object& o = c_.windowsObject(r.region);
        const Object& b = c_.windowsObject(r.brush);
        if (auto* region = std::get_if<RegionObject>(&o))
            if (auto* brush = std::get_if<BrushObject>(&b))
                c_.fillRegion(region->region, c_.qtBrush(*brush));
    }

    // Bitmaps, the rows of a bottom-up one counted from its last.
    static double top(const Dib& dib, const QImage& image, const QRectF& source)
    {
        // An absent bitmap counts as top-down, and its y is returned unchanged. For a bottom-up
        // one of 80 rows, a source y of 10 with a height of 40 starts at row 30 from the top.
        const bool bottomUp = dib.present && !dib.header.topDown;
        return bottomUp ? image.height() - source.y() - source.height() : source.y();
    }
    void play(const wmf::rec::PatBlt& r) { c_.patBlt(r.dest, r.rop); }
    void play(const wmf::rec::DibBitBlt& r)
    {
        if (!r.withBitmap) {
            c_.patBlt(r.dest, r.rop);
            return;
        }
        c_.bitmap(r.dest, c_.decode(r.bitmap), QRectF(r.sourceOrigin, r.dest.size()), r.rop);
    }
    void play(const wmf::rec::DibStretchBlt& r)
    {
        if (!r.withBitmap) {
            c_.patBlt(r.dest, r.rop);
            return;
        }
        const QImage image = c_.decode(r.bitmap);
        c_.bitmap(r.dest, image, QRectF(r.source.x(), top(r.bitmap, image, r.source), r.source.width(), r.source.height()),
                  r.rop);
    }
    void play(const wmf::rec::StretchDib& r)
    {
        const QImage image = c_.decode(r.bitmap);
        c_.bitmap(r.dest, image, QRectF(r.source.x(), top(r.bitmap, image, r.source), r.source.width(), r.source.height()),
                  r.rop);
    }
    void play(const wmf::rec::SetDibToDev& r)
    {
        const QImage image = c_.decode(r.bitmap);
        const double top = image.height() - r.sourceOrigin.y() - r.size.height();
        c_.bitmap(QRectF(r.dest, r.size), image, QRectF(QPointF(r.sourceOrigin.x(), qMax(0.0, top)), r.size),
                  RasterOp::SrcCopy);
    }

    // Text.
    void play(const wmf::rec::TextOut& r)
    {
        c_.text(r.reference, decode8Bit(r.bytes, dc_.font.charSet), 0, QRectF(), {});
    }
    void play(const wmf::rec::ExtTextOut& r)
    {
        const QString string = decode8Bit(r.bytes, dc_.font.charSet);
        const QVector<double> dx = r.dx.size() == string.size() ? r.dx : QVector<double>();
        c_.text(r.reference, string, r.options & (gdi::kEtoOpaque | gdi::kEtoClipped), r.rect, dx);
    }

    // Escapes, old device bitmaps and the other records change nothing we draw.
    void play(const wmf::rec::Other&) {}

    MetafileCanvas& c_;
    DeviceContext& dc_;
};

} // namespace

MetafilePlayer::MetafilePlayer(const Metafile& metafile, QPainter& painter, const QRectF& target, limits::Budget& budget)
    : metafile_(metafile), painter_(painter), budget_(budget), heldBefore_(budget.workingHeld()),
      canvas_(painter, refToTarget(metafile, metafile.frame_, painter, target), devicePixelsPerMm(metafile), budget)
{
    if (metafile.kind() == Metafile::Kind::Windows) {
        DeviceContext& dc = canvas_.dc();
        // The window is the picture's frame and the viewport the target, so with a frame 1000 wide
        // from 0 and a target 200 wide from 0, x = 500 falls on 100. Anisotropic lets the two axes
        // scale on their own. SetMapMode records of this kind are ignored, since another mode
        // would undo this mapping; window records may still shift or resize the window.
        dc.mapMode = gdi::MapMode::Anisotropic;
        dc.windowOrg = metafile.frame_.topLeft();
        dc.windowExt = metafile.frame_.size();
        dc.viewportOrg = target.topLeft();
        dc.viewportExt = target.size();
    }
}

// Everything held from the budget's working count since construction is released, whoever held it,
// so nothing that is to outlive the player may be held from it meanwhile.
MetafilePlayer::~MetafilePlayer()
{
    logSkipped();
    budget_.releaseMemory(budget_.workingHeld() - heldBefore_);
}

void MetafilePlayer::play()
{
    // restore has to run on both ways out, or the painter would keep the state the play left in
    // it; the exception is then passed on.
    painter_.save();
    try {
        if (metafile_.kind() == Metafile::Kind::Windows)
            playWindows();
        else
            playEnhanced();
    } catch (...) {
        painter_.restore();
        throw;
    }
    painter_.restore();
}

// Records the player cannot use are skipped, and the rest drawn; the log
// names each kind it skipped or does not draw, with how many there were.
void MetafilePlayer::logSkipped() const
{
    if (!lcMetafile().isDebugEnabled())
        return;
    const bool windows = metafile_.kind() == Metafile::Kind::Windows;
    for (auto it = skipped_.cbegin(); it != skipped_.cend(); ++it) {
        const QString name = windows ? wmf::recordName(quint16(it.key())) : emf::recordName(it.key());
        if (it->reason.isEmpty())
            qCDebug(lcMetafile, "%lld × %s not drawn", it->count, qUtf8Printable(name));
        else
            qCDebug(lcMetafile, "%lld × %s skipped: %s", it->count, qUtf8Printable(name), qUtf8Printable(it->reason));
    }
}

void MetafilePlayer::skip(quint32 type, const QString& reason)
{
    Skipped& s = skipped_[type];
    ++s.count;
    if (s.reason.isEmpty())
        s.reason = reason;
}

// The inner try covers one record, including its reading, and lets the loop go on after Unusable;
// anything else reaches the outer one and ends the play. The reader must therefore still answer
// recordType and endRecord after next has thrown.
template <class Reader, class Play, class Record>
void MetafilePlayer::playRecords(Reader& reader, Play& play, Record& record)
{
    try {
        for (;;) {
            try {
                if (!reader.next(record))
                    break;
                canvas_.beginRecord(reader.recordStart());
                // The record is counted as not drawn but still played, because a held mask must be
                // settled by whatever record follows it.
                if (Play::drawsNothing(record))
                    skip(reader.recordType(), {});
                play(record);
            } catch (const metafile::Unusable& e) {
                skip(reader.recordType(), e.text());
                play.finish(); // a mask waits for the record right after it only
            }
            // Reached after a skipped record too, so the reader and the canvas close one record
            // before the next begins.
            reader.endRecord();
            canvas_.afterRecord();
        }
    } catch (...) {
        play.finish(); // what the records before the damage drew stays drawn
        throw;
    }
    play.finish();
}

void MetafilePlayer::playEnhanced()
{
    const emf::Header header = emf::readHeader(metafile_.data());
    // The table is sized before the first record, because enhanced records name their slots by
    // number and the table is not grown later. handles counts slot 0 as well, so the usable
    // indices run from 1 to handles - 1.
    canvas_.objects().reserve(header.handles);
    emf::Reader reader(metafile_.data(), budget_);
    EnhancedPlay play(canvas_);
    emf::rec::Any record;
    playRecords(reader, play, record);
}

void MetafilePlayer::playWindows()
{
    wmf::Reader reader(metafile_.data(), budget_);
    WindowsPlay play(canvas_);
    wmf::rec::Any record;
    playRecords(reader, play, record);
}

} // namespace platform
