#include "platform/pictures/MetafilePlayer.h"

#include "platform/pictures/Bitmap.h"
#include "platform/core/Error.h"
#include "platform/pictures/FileFormat.h"
#include "platform/pictures/PictureTexts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegion>
#include <QStringDecoder>
#include <QtEndian>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

namespace {

// The reach of a region's rectangles, in device pixels: the clip and the
// regions are held within it, so that their coordinates never overflow.
constexpr int kRegionReach = 1 << 24;

using gdi::BrushStyle;
using gdi::MapMode;
using gdi::PenStyle;
using gdi::RasterOp;
using gdi::RegionMode;
using gdi::Rop2;
using gdi::StockObject;

// The tallest text drawn, in device pixels.
constexpr double kMaxTextPixels = 8192;

// The code page of a font's character set, for text stored in 8 bits.
const char* codePage(gdi::CharSet charSet)
{
    using gdi::CharSet;
    switch (charSet) {
    case CharSet::ShiftJis: return "Shift_JIS";
    case CharSet::Hangul: return "windows-949";
    case CharSet::Gb2312: return "GBK";
    case CharSet::ChineseBig5: return "Big5";
    case CharSet::Greek: return "windows-1253";
    case CharSet::Turkish: return "windows-1254";
    case CharSet::Vietnamese: return "windows-1258";
    case CharSet::Hebrew: return "windows-1255";
    case CharSet::Arabic: return "windows-1256";
    case CharSet::Baltic: return "windows-1257";
    case CharSet::Russian: return "windows-1251";
    case CharSet::Thai: return "windows-874";
    case CharSet::EastEurope: return "windows-1250";
    case CharSet::Oem: return "IBM437";
    default: return "windows-1252"; // ANSI, DEFAULT and the rest
    }
}

// The polygon cut to a rectangle, edge by edge of the rectangle
// (Sutherland and Hodgman): what lies outside folds onto the rectangle's
// edges, which leaves every pixel inside filled as before.
QPolygonF clippedTo(QPolygonF polygon, const QRectF& box)
{
    auto cut = [&](auto inside, auto meet) {
        QPolygonF out;
        out.reserve(polygon.size() + 4);
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            const bool ina = inside(a), inb = inside(b);
            if (ina)
                out.append(a);
            if (ina != inb)
                out.append(meet(a, b));
        }
        polygon = out;
    };
    auto along = [](const QPointF& a, const QPointF& b, double t) { return a + (b - a) * t; };
    cut([&](QPointF p) { return p.x() >= box.left(); },
        [&](QPointF a, QPointF b) { return along(a, b, (box.left() - a.x()) / (b.x() - a.x())); });
    cut([&](QPointF p) { return p.x() <= box.right(); },
        [&](QPointF a, QPointF b) { return along(a, b, (box.right() - a.x()) / (b.x() - a.x())); });
    cut([&](QPointF p) { return p.y() >= box.top(); },
        [&](QPointF a, QPointF b) { return along(a, b, (box.top() - a.y()) / (b.y() - a.y())); });
    cut([&](QPointF p) { return p.y() <= box.bottom(); },
        [&](QPointF a, QPointF b) { return along(a, b, (box.bottom() - a.y()) / (b.y() - a.y())); });
    return polygon;
}

// The part of the segment from a to b within the rectangle (Liang and
// Barsky); false when none is.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& box)
{
    double t0 = 0, t1 = 1;
    const QPointF d = b - a;
    auto edge = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1)
                return false;
            t0 = qMax(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = qMin(t1, r);
        }
        return true;
    };
    if (!edge(-d.x(), a.x() - box.left()) || !edge(d.x(), box.right() - a.x()) || !edge(-d.y(), a.y() - box.top())
        || !edge(d.y(), box.bottom() - a.y()))
        return false;
    const QPointF start = a;
    a = start + d * t0;
    b = start + d * t1;
    return true;
}

// A path of no more parts than this is weighed from its parts alone.
constexpr int kFewElements = 16;

// Text that shaping joins or reorders is drawn as one run rather than
// glyph by glyph at the recorded advances.
bool needsShaping(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x0590)
            return true;
    return false;
}

} // namespace

MetafilePlayer::MetafilePlayer(const Metafile& metafile, QPainter& painter, const QRectF& target, limits::Budget& budget)
    : metafile_(metafile), data_(metafile.data_), painter_(painter), budget_(budget),
      heldBefore_(budget.workingHeld()), base_(painter.transform())
{
    windowsKind_ = metafile.kind() == Metafile::Kind::Windows;
    const QRectF frame = metafile.frame_;
    if (windowsKind_) {
        // The playing program owns the viewport: the picture's window is
        // mapped onto the target, and the records move the window only.
        state_.mapMode = MapMode::Anisotropic;
        state_.windowOrg = frame.topLeft();
        state_.windowExt = frame.size();
        state_.viewportOrg = target.topLeft();
        state_.viewportExt = target.size();
        refToTarget_ = base_;
    } else {
        const double sx = frame.width() != 0 ? target.width() / frame.width() : 1;
        const double sy = frame.height() != 0 ? target.height() / frame.height() : 1;
        refToTarget_ = QTransform::fromTranslate(-frame.left(), -frame.top()) * QTransform::fromScale(sx, sy)
                       * QTransform::fromTranslate(target.left(), target.top()) * base_;
        const qint32 devW = le::i32(data_, 72), devH = le::i32(data_, 76);
        const qint32 mmW = le::i32(data_, 80), mmH = le::i32(data_, 84);
        if (devW > 0 && devH > 0 && mmW > 0 && mmH > 0)
            devicePixelsPerMm_ = QSizeF(double(devW) / mmW, double(devH) / mmH);
    }
    if (const QPaintDevice* device = painter.device()) {
        const QRectF all = refToTarget_.inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
        const double limit = kRegionReach;
        visible_ = all.adjusted(-2, -2, 2, 2).intersected(QRectF(-limit, -limit, 2 * limit, 2 * limit));
    }
    state_.pen = std::get<PenObject>(stockObject(StockObject::BlackPen));
    state_.brush = std::get<BrushObject>(stockObject(StockObject::WhiteBrush));
    state_.font = std::get<LogFont>(stockObject(StockObject::SystemFont));
    antialiased_ = painter.testRenderHint(QPainter::Antialiasing);
    QPaintDevice* device = painter.device();
    if (device && device->devType() == QInternal::Image) {
        auto* image = static_cast<QImage*>(device);
        if (image->format() == QImage::Format_ARGB32_Premultiplied || image->format() == QImage::Format_RGB32)
            canvas_ = image;
    }
}

MetafilePlayer::~MetafilePlayer()
{
    budget_.releaseMemory(budget_.workingHeld() - heldBefore_);
}

void MetafilePlayer::play()
{
    painter_.save();
    try {
        if (windowsKind_)
            playWindows();
        else
            playEnhanced();
    } catch (...) {
        painter_.restore();
        throw;
    }
    painter_.restore();
}

// ---------------------------------------------------------------- reading

void MetafilePlayer::malformed(const char* what) const
{
    damaged(QT_TRANSLATE_NOOP("Picture", "metafile"), what, recordStart_);
}

QByteArrayView MetafilePlayer::bytes(qint64 offset, qint64 length) const
{
    if (offset < 0 || length < 0 || recordStart_ + offset + length > recordEnd_)
        malformed(QT_TRANSLATE_NOOP("Picture", "a record is shorter than its contents"));
    return QByteArrayView(data_.constData() + recordStart_ + offset, length);
}

quint16 MetafilePlayer::u16(qint64 offset) const { return le::u16(bytes(offset, 2), 0); }
qint16 MetafilePlayer::i16(qint64 offset) const { return le::i16(bytes(offset, 2), 0); }
quint32 MetafilePlayer::u32(qint64 offset) const { return le::u32(bytes(offset, 4), 0); }
qint32 MetafilePlayer::i32(qint64 offset) const { return le::i32(bytes(offset, 4), 0); }

float MetafilePlayer::f32(qint64 offset) const
{
    const quint32 bits = u32(offset);
    float f;
    std::memcpy(&f, &bits, 4);
    return std::isfinite(f) ? f : 0.0f;
}

QString MetafilePlayer::decode8Bit(QByteArrayView text, gdi::CharSet charSet) const
{
    if (charSet == gdi::CharSet::Symbol) // the font's own glyphs, in the private use area
    {
        QString out;
        for (char c : text)
            out.append(QChar(0xF000 + quint8(c)));
        return out;
    }
    QStringDecoder decoder(codePage(charSet));
    if (!decoder.isValid())
        return QString::fromLatin1(text.data(), text.size());
    return decoder.decode(text);
}

QColor MetafilePlayer::colourRef(quint32 v) const
{
    if ((v >> 24) == gdi::kPaletteIndex) {
        const int i = int(v & 0xffff);
        if (i < state_.palette.entries.size())
            return state_.palette.entries[i];
    }
    return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
}

bitmap::ColourTable MetafilePlayer::colourTable(gdi::DibColours usage)
{
    return usage == gdi::DibColours::Palette ? bitmap::ColourTable::PaletteIndices : bitmap::ColourTable::Colours;
}

// A region's rectangle from its edges, the right and bottom ones outside it.
QRect MetafilePlayer::regionRect(qint64 left, qint64 top, qint64 right, qint64 bottom)
{
    auto clamp = [](qint64 v) { return int(qBound(qint64(-kRegionReach), v, qint64(kRegionReach))); };
    return QRect(QPoint(clamp(left), clamp(top)), QPoint(clamp(right) - 1, clamp(bottom) - 1)).normalized();
}

QImage MetafilePlayer::dib(qint64 offBmi, qint64 cbBmi, qint64 offBits, qint64 cbBits, gdi::DibColours usage, int scans)
{
    if (cbBmi == 0)
        return {};
    const QByteArrayView info = bytes(offBmi, cbBmi);
    const QByteArrayView bits = bytes(offBits, cbBits);
    bitmap::DibHeader h = bitmap::readDibHeader(info, colourTable(usage));
    for (const int index : h.paletteIndices)
        h.palette.append(index < state_.palette.entries.size() ? state_.palette.entries[index].rgb() : qRgb(0, 0, 0));
    if (scans > 0 && scans < h.height)
        h.height = scans;
    return bitmap::decodeDibPixels(h, bits, budget_);
}

QRegion MetafilePlayer::regionData(qint64 offset, qint64 size) const
{
    if (size < 32)
        return {};
    const quint32 count = u32(offset + 8);
    if (32 + qint64(count) * 16 > size)
        malformed(QT_TRANSLATE_NOOP("Picture", "a region holds more rectangles than its record"));
    QVector<QRect> rects;
    rects.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        const qint64 at = offset + 32 + qint64(i) * 16;
        rects.append(regionRect(i32(at), i32(at + 4), i32(at + 8), i32(at + 12)));
    }
    return regionOf(std::move(rects));
}

namespace {

// Whether a rectangle may follow another in a region as a region keeps them:
// bands from the top that do not overlap, all the rectangles of a band as
// tall as it, from the left, apart.
bool follows(const QRect& a, const QRect& b)
{
    return b.top() == a.top() ? b.bottom() == a.bottom() && b.left() > a.right() + 1 : b.top() > a.bottom();
}

QRegion regionOfBanded(const QRect* rects, qsizetype count)
{
    QRegion region;
    region.setRects(rects, int(count));
    return region;
}

} // namespace

// A region from rectangles in one pass when they come as regions store them
// (as the files' writers store them). Otherwise they are sorted, each run of
// them that follows that order made a region at once, and the runs united
// in halves, so that the work grows with the rectangles and what they make
// rather than with its square, as uniting them one by one did.
QRegion MetafilePlayer::regionOf(QVector<QRect> rects) const
{
    rects.removeIf([](const QRect& r) { return r.isEmpty(); });
    budget_.spendWork(rects.size() * limits::kStepsPerRegionRect);
    auto inOrder = [&] {
        for (qsizetype i = 1; i < rects.size(); ++i)
            if (!follows(rects[i - 1], rects[i]))
                return false;
        return true;
    };
    if (inOrder())
        return regionOfBanded(rects.constData(), rects.size());
    std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    QVector<qsizetype> runs{0};
    for (qsizetype i = 1; i < rects.size(); ++i)
        if (!follows(rects[i - 1], rects[i]))
            runs.append(i);
    runs.append(rects.size());
    const std::function<QRegion(qsizetype, qsizetype)> unite = [&](qsizetype from, qsizetype to) -> QRegion {
        if (to - from == 1)
            return regionOfBanded(rects.constData() + runs[from], runs[from + 1] - runs[from]);
        const qsizetype middle = from + (to - from) / 2;
        const QRegion a = unite(from, middle), b = unite(middle, to);
        budget_.spendWork((a.rectCount() + b.rectCount()) * limits::kStepsPerRegionRect);
        return a.united(b);
    };
    return unite(0, runs.size() - 1);
}

// ---------------------------------------------------------------- state

QTransform MetafilePlayer::pageToDevice() const
{
    const State& s = state_;
    double sx = 1, sy = 1;
    auto metric = [&](double mmPerUnit, bool) {
        sx = mmPerUnit * devicePixelsPerMm_.width();
        sy = -mmPerUnit * devicePixelsPerMm_.height();
    };
    switch (s.mapMode) {
    case MapMode::LoMetric: metric(0.1, true); break;
    case MapMode::HiMetric: metric(0.01, true); break;
    case MapMode::LoEnglish: metric(0.254, true); break;
    case MapMode::HiEnglish: metric(0.0254, true); break;
    case MapMode::Twips: metric(25.4 / 1440, true); break;
    case MapMode::Isotropic:
    case MapMode::Anisotropic:
        sx = s.windowExt.width() != 0 ? s.viewportExt.width() / s.windowExt.width() : 1;
        sy = s.windowExt.height() != 0 ? s.viewportExt.height() / s.windowExt.height() : 1;
        if (s.mapMode == MapMode::Isotropic) {
            const double m = qMin(qAbs(sx), qAbs(sy));
            sx = sx < 0 ? -m : m;
            sy = sy < 0 ? -m : m;
        }
        break;
    default: break; // MapMode::Text: one logical unit a device pixel
    }
    return QTransform::fromTranslate(-s.windowOrg.x(), -s.windowOrg.y()) * QTransform::fromScale(sx, sy)
           * QTransform::fromTranslate(s.viewportOrg.x(), s.viewportOrg.y());
}

QTransform MetafilePlayer::logicalToTarget() const
{
    return state_.world * pageToDevice() * refToTarget_;
}

// Qt's stroker takes time in proportion to a pen's width on the device, so a
// pen thousands of times wider than the picture (a damaged or hostile file)
// held the program for minutes. Twice the picture's diagonal, in the
// direction the mapping stretches most, already covers all of the picture
// from any line drawn on it.
qreal MetafilePlayer::widestPen() const
{
    const QTransform t = logicalToTarget();
    const qreal squares = t.m11() * t.m11() + t.m12() * t.m12() + t.m21() * t.m21() + t.m22() * t.m22();
    const qreal det = t.m11() * t.m22() - t.m12() * t.m21();
    const qreal stretch = std::sqrt((squares + std::sqrt(std::max<qreal>(0, squares * squares - 4 * det * det))) / 2);
    const QPaintDevice* device = painter_.device();
    const qreal diagonal = device ? std::hypot(qreal(device->width()), qreal(device->height())) : 0;
    if (!(stretch > 0) || !(diagonal > 0))
        return std::numeric_limits<qreal>::max();
    return 2 * diagonal / stretch;
}

// A pen no wider than a pixel on the device draws crisp one-pixel lines, as
// the platform's pens do; smoothing would spread it grey over two.
bool MetafilePlayer::thinPen() const
{
    const QPen pen = qtPen();
    if (pen.style() == Qt::NoPen)
        return false;
    const QTransform t = logicalToTarget();
    return pen.isCosmetic() || pen.widthF() * std::sqrt(qAbs(t.determinant())) < 1.5;
}

QPen MetafilePlayer::qtPen() const
{
    const PenObject& p = state_.pen;
    const auto style = PenStyle(p.style & gdi::kPenStyleMask);
    if (style == PenStyle::Null)
        return Qt::NoPen;
    QPen pen(p.colour);
    const bool broken = style >= PenStyle::Dash && style <= PenStyle::DashDotDot;
    if (p.width <= 0 || (broken && !(p.style & gdi::kPenGeometric))) {
        // A cosmetic pen: one device pixel whatever the mapping.
        pen.setCosmetic(true);
        pen.setWidthF(p.width <= 1 ? 1 : p.width);
        if (p.width > 1)
            pen.setCosmetic(false);
    } else {
        pen.setWidthF(p.width);
    }
    if (!pen.isCosmetic())
        pen.setWidthF(std::min(pen.widthF(), widestPen()));
    switch (style) {
    case PenStyle::Dash: pen.setStyle(Qt::DashLine); break;
    case PenStyle::Dot: pen.setStyle(Qt::DotLine); break;
    case PenStyle::DashDot: pen.setStyle(Qt::DashDotLine); break;
    case PenStyle::DashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    switch (p.style & gdi::kPenEndCapMask) {
    case gdi::kPenEndCapSquare: pen.setCapStyle(Qt::SquareCap); break;
    case gdi::kPenEndCapFlat: pen.setCapStyle(Qt::FlatCap); break;
    default: pen.setCapStyle(Qt::RoundCap); break;
    }
    switch (p.style & gdi::kPenJoinMask) {
    case gdi::kPenJoinBevel: pen.setJoinStyle(Qt::BevelJoin); break;
    case gdi::kPenJoinMiter: pen.setJoinStyle(Qt::MiterJoin); break;
    default: pen.setJoinStyle(Qt::RoundJoin); break;
    }
    return pen;
}

QBrush MetafilePlayer::qtBrush(const BrushObject& b) const
{
    switch (b.style) {
    case BrushStyle::Null:
        return Qt::NoBrush;
    case BrushStyle::Hatched: {
        // HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS
        static const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                 Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(b.colour, hatches[qBound(0, b.hatch, 5)]);
    }
    case BrushStyle::Pattern:
    case BrushStyle::DibPattern:
    case BrushStyle::DibPatternPt:
        if (!b.pattern.isNull())
            return QBrush(b.pattern);
        return QBrush(b.colour);
    default:
        return QBrush(b.colour);
    }
}

QFont MetafilePlayer::qtFont(double pixelHeight) const
{
    const LogFont& f = state_.font;
    QFont font(f.face.isEmpty() ? QStringLiteral("Sans Serif") : f.face);
    font.setPixelSize(qMax(1, qRound(pixelHeight)));
    if (f.weight > 0)
        font.setWeight(QFont::Weight(qBound(1, f.weight, 1000)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    return font;
}

void MetafilePlayer::prepare(bool pen, bool brush)
{
    prepareOn(painter_, QTransform(), pen, brush);
}

void MetafilePlayer::prepareOn(QPainter& painter, const QTransform& shift, bool pen, bool brush)
{
    budget_.spendWork(limits::kStepsPerDrawing);
    const bool own = &painter == &painter_;
    if (!own || !painterClipKnown_ || painterClip_ != state_.clip) {
        // The painter turns a clip into the pixels it lets through, which
        // takes time with each part of the clip: the player's own painter
        // lays a clip again only when it changed.
        budget_.spendWork((state_.clip ? state_.clip->rectCount() : 0) * limits::kStepsPerClipRect);
        painter.setTransform(refToTarget_ * shift);
        if (state_.clip)
            painter.setClipRegion(*state_.clip);
        else
            painter.setClipping(false);
        if (own) {
            painterClip_ = state_.clip;
            painterClipKnown_ = true;
        }
    }
    painter.setTransform(logicalToTarget() * shift);
    QPen qPen = pen ? qtPen() : QPen(Qt::NoPen);
    const bool thin = pen && thinPen();
    if (thin) {
        qPen.setCosmetic(true);
        qPen.setWidthF(1);
    }
    painter.setRenderHint(QPainter::Antialiasing, antialiased_ && !thin);
    painter.setPen(qPen);
    painter.setBrush(brush ? qtBrush(state_.brush) : QBrush(Qt::NoBrush));
    if (state_.brush.style == BrushStyle::Hatched && state_.backMode == gdi::BackgroundMode::Opaque)
        painter.setBackgroundMode(Qt::OpaqueMode);
    else
        painter.setBackgroundMode(Qt::TransparentMode);
    painter.setBackground(state_.backColour);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// A saved state is held whole, its clip and palette as if they were its own:
// a later change of the current ones would make them so.
void MetafilePlayer::saveState()
{
    budget_.holdMemory(stateBytes(state_));
    saved_.push_back(state_);
}

void MetafilePlayer::restoreState(int relative)
{
    const qint64 count = qint64(saved_.size());
    const qint64 index = relative < 0 ? count + relative : qint64(relative) - 1;
    if (index < 0 || index >= count)
        return; // a restore beyond the saved states is ignored, as the device context does
    for (qint64 i = index; i < count; ++i)
        budget_.releaseMemory(stateBytes(saved_[size_t(i)]));
    state_ = saved_[size_t(index)];
    saved_.resize(size_t(index));
}

// ---------------------------------------------------------------- the budget

qint64 MetafilePlayer::pathBytes(const std::optional<QPainterPath>& path)
{
    return path ? qint64(path->elementCount()) * qint64(sizeof(QPainterPath::Element)) : 0;
}

qint64 MetafilePlayer::regionBytes(const QRegion& region)
{
    return region.rectCount() * qint64(sizeof(QRect));
}

qint64 MetafilePlayer::stateBytes(const State& state)
{
    return qint64(sizeof(State)) + (state.clip ? regionBytes(*state.clip) : 0)
           + state.palette.entries.size() * qint64(sizeof(QColor));
}

// What an object holds beyond its slot of the table; a pattern's pixels
// were taken from the picture budget when it was decoded.
qint64 MetafilePlayer::objectBytes(const Object& object)
{
    if (auto* palette = std::get_if<PaletteObject>(&object))
        return palette->entries.size() * qint64(sizeof(QColor));
    if (auto* region = std::get_if<RegionObject>(&object))
        return regionBytes(region->region);
    if (auto* font = std::get_if<LogFont>(&object))
        return font->face.size() * qint64(sizeof(QChar));
    return 0;
}

void MetafilePlayer::store(Object& slot, Object object)
{
    const qint64 bytes = objectBytes(object);
    budget_.holdMemory(bytes);
    budget_.releaseMemory(objectBytes(slot));
    slot = std::move(object);
}

// The path begun and the clip change with many records: what they hold is
// brought up to date after each.
// A point read takes a QPointF, and as part of the figure drawn a path
// element, copied once more when the figure takes its fill rule.
void MetafilePlayer::holdPoints(qint64 count) const
{
    constexpr qint64 kBytesPerPoint = qint64(sizeof(QPointF)) + 2 * qint64(sizeof(QPainterPath::Element));
    budget_.rehold(pointsHeld_, pointsHeld_ + count * kBytesPerPoint);
}

void MetafilePlayer::afterRecord()
{
    budget_.rehold(pointsHeld_, 0);
    budget_.rehold(pathHeld_, pathBytes(path_));
    budget_.rehold(clipHeld_, state_.clip ? regionBytes(*state_.clip) : 0);
}

void MetafilePlayer::spendPainting(const QPainter& painter, const QRectF& logical, qreal penWidth)
{
    const QPaintDevice* device = painter.device();
    if (!device)
        return;
    const qreal grow = penWidth / 2 + 1;
    const QRectF covered = painter.transform().mapRect(logical.normalized().adjusted(-grow, -grow, grow, grow))
                               .intersected(QRectF(0, 0, device->width(), device->height()));
    if (!covered.isEmpty())
        budget_.spendWork(qint64(covered.width() * covered.height()) * limits::kStepsPerPaintedPixel);
}

// Qt's rasterizer takes time along the whole length of a path's edges, on
// the device or far off it: a polygon of 5000 points whose coordinates ran
// to ±32767 took 15 s on a picture of 100 × 206. A path reaching well past
// the device is cut to a margin around it before it is drawn (a figure's
// polygons by Sutherland and Hodgman, a line's segments by Liang and
// Barsky), which leaves what can be seen as it was.
QPainterPath MetafilePlayer::nearDevice(const QPainterPath& logical, bool fill) const
{
    const QPaintDevice* device = painter_.device();
    if (!device || logical.isEmpty())
        return logical;
    const QTransform t = logicalToTarget();
    const QRectF bounds = t.mapRect(logical.controlPointRect());
    const QRectF shown(0, 0, device->width(), device->height());
    if (shown.adjusted(-shown.width() / 4, -shown.height() / 4, shown.width() / 4, shown.height() / 4).contains(bounds))
        return logical; // as nearly every figure
    const QPen pen = qtPen();
    const qreal penPixels = pen.isCosmetic() ? qMax<qreal>(1, pen.widthF()) : pen.widthF() * std::sqrt(qAbs(t.determinant()));
    const qreal margin = qMin<qreal>(penPixels, 1 << 24) + 2;
    const QRectF box = shown.adjusted(-margin, -margin, margin, margin);
    const QRectF roomy = box.adjusted(-box.width() / 4, -box.height() / 4, box.width() / 4, box.height() / 4);
    bool invertible = false;
    const QTransform back = t.inverted(&invertible);
    if (roomy.contains(bounds) || !invertible || !std::isfinite(bounds.width()) || !std::isfinite(bounds.height()))
        return logical;
    QPainterPath out;
    out.setFillRule(logical.fillRule());
    for (const QPolygonF& polygon : logical.toSubpathPolygons(t)) {
        if (fill) {
            const QPolygonF cut = clippedTo(polygon, box);
            if (cut.size() > 2) {
                out.addPolygon(back.map(cut));
                out.closeSubpath();
            }
            continue;
        }
        bool joined = false;
        for (qsizetype i = 1; i < polygon.size(); ++i) {
            QPointF a = polygon[i - 1], b = polygon[i];
            if (!clipSegment(a, b, box)) {
                joined = false;
                continue;
            }
            if (!joined || back.map(a) != out.currentPosition())
                out.moveTo(back.map(a));
            out.lineTo(back.map(b));
            joined = b == polygon[i];
        }
    }
    return out;
}

void MetafilePlayer::spendPath(const QPainterPath& path) const
{
    budget_.spendWork(path.elementCount() * limits::kStepsPerPathElement);
}

// Drawing a path costs its parts, the pixels it paints and the rows its
// edges cross. Qt's antialiased rasterizer keeps the cells each pixel row's
// edges pass through and looks each new cell up among those of its row, so
// a row crossed by many edges costs about the square of their number (no
// more cells than the row has pixels): one polygon of ten thousand random
// points took 16 s. A thin pen's stroke is drawn line by line instead.
void MetafilePlayer::spendDrawing(const QPainter& painter, const QPainterPath& path, bool fill, bool stroke)
{
    spendPath(path);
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
        spendPainting(painter, path.controlPointRect());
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
            budget_.spendWork(qint64(qMin(length * qMax<qreal>(1, penPixels), qreal(width) * qreal(height)))
                              * limits::kStepsPerStrokedPixel);
        // Each edge makes at most a cell for each pixel it runs, and each
        // row holds no more cells than the figure has edges.
        if (fill || (stroke && !thin))
            budget_.spendWork(qint64(qMin(length, qreal(width + height) * count)) * count * limits::kStepsPerRowCell);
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
        budget_.spendWork(qint64(painted) * limits::kStepsPerStrokedPixel);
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
    const double most = double(budget_.workStepsLeft()) / limits::kStepsPerRowCell + 1;
    double cells = 0, work = beside;
    for (size_t i = 0; i < changes.size() && work <= most; ++i) {
        cells += changes[i].second;
        const qint64 rows = (i + 1 < changes.size() ? changes[i + 1].first : height) - changes[i].first;
        const double inRow = qMax(0.0, cells);
        work += inRow * qMin(inRow, double(width + 2)) * double(rows);
    }
    budget_.spendWork(qint64(qMin(work, most)) * limits::kStepsPerRowCell);
}

MetafilePlayer::Object MetafilePlayer::stockObject(StockObject index) const
{
    auto brush = [](BrushStyle style, QColor c) {
        BrushObject b;
        b.style = style;
        b.colour = c;
        return b;
    };
    auto pen = [](PenStyle style, QColor c) {
        PenObject p;
        p.style = quint32(style);
        p.colour = c;
        return p;
    };
    switch (index) {
    case StockObject::WhiteBrush: return brush(BrushStyle::Solid, Qt::white);
    case StockObject::LightGreyBrush: return brush(BrushStyle::Solid, QColor(192, 192, 192));
    case StockObject::GreyBrush: return brush(BrushStyle::Solid, QColor(128, 128, 128));
    case StockObject::DarkGreyBrush: return brush(BrushStyle::Solid, QColor(64, 64, 64));
    case StockObject::BlackBrush: return brush(BrushStyle::Solid, Qt::black);
    case StockObject::NullBrush: return brush(BrushStyle::Null, Qt::black);
    case StockObject::WhitePen: return pen(PenStyle::Solid, Qt::white);
    case StockObject::BlackPen: return pen(PenStyle::Solid, Qt::black);
    case StockObject::NullPen: return pen(PenStyle::Null, Qt::black);
    case StockObject::DcBrush: return brush(BrushStyle::Solid, Qt::white);
    case StockObject::DcPen: return pen(PenStyle::Solid, Qt::black);
    case StockObject::OemFixedFont:
    case StockObject::AnsiFixedFont:
    case StockObject::AnsiVarFont:
    case StockObject::SystemFont:
    case StockObject::DeviceDefaultFont:
    case StockObject::SystemFixedFont:
    case StockObject::DefaultGuiFont: {
        LogFont f;
        f.height = 16;
        f.weight = index == StockObject::SystemFont ? gdi::kFontWeightBold : gdi::kFontWeightNormal;
        const bool fixed = index == StockObject::OemFixedFont || index == StockObject::AnsiFixedFont
                           || index == StockObject::SystemFixedFont;
        f.face = fixed ? QStringLiteral("Monospace") : QStringLiteral("Sans Serif");
        return f;
    }
    default:
        return std::monostate{};
    }
}

void MetafilePlayer::select(const Object& object)
{
    if (auto* p = std::get_if<PenObject>(&object))
        state_.pen = *p;
    else if (auto* b = std::get_if<BrushObject>(&object))
        state_.brush = *b;
    else if (auto* f = std::get_if<LogFont>(&object))
        state_.font = *f;
    else if (auto* pal = std::get_if<PaletteObject>(&object))
        state_.palette = *pal;
    else if (auto* r = std::get_if<RegionObject>(&object)) {
        // Selecting a region makes it the clip; its coordinates are logical.
        combineClip(deviceRegion(r->region, state_.world * pageToDevice()), RegionMode::Copy);
    }
}

int MetafilePlayer::freeWindowsSlot()
{
    if (!freeSlots_.empty()) {
        const int slot = freeSlots_.top();
        freeSlots_.pop();
        return slot;
    }
    if (objects_.size() >= 65535)
        malformed(QT_TRANSLATE_NOOP("Picture", "the object table is full"));
    budget_.holdMemory(sizeof(Object));
    objects_.append(std::monostate{});
    return objects_.size() - 1;
}

void MetafilePlayer::deleteWindowsObject(int index)
{
    Object& slot = windowsObjectAt(index);
    if (std::holds_alternative<std::monostate>(slot))
        return;
    store(slot, std::monostate{});
    freeSlots_.push(index);
}

void MetafilePlayer::setEnhancedObject(quint32 index, Object object)
{
    store(enhancedObjectAt(index), std::move(object));
}

// ---------------------------------------------------------------- drawing

void MetafilePlayer::drawPath(const QPainterPath& path, bool fill, bool stroke)
{
    if (recording_) {
        path_->addPath(path);
        return;
    }
    QPainterPath p = path;
    p.setFillRule(state_.fillMode == gdi::PolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    p = nearDevice(p, fill);
    paintFigure(p.controlPointRect(), stroke, fill, [&](QPainter& painter) { painter.drawPath(p); }, &p);
}

void MetafilePlayer::polyline(const QVector<QPointF>& points)
{
    if (points.size() < 2)
        return;
    if (recording_) {
        path_->moveTo(points[0]);
        for (int i = 1; i < points.size(); ++i)
            path_->lineTo(points[i]);
        return;
    }
    QPainterPath line;
    line.addPolygon(QPolygonF(points));
    line = nearDevice(line, false);
    paintFigure(line.controlPointRect(), true, false, [&](QPainter& painter) { painter.drawPath(line); }, &line);
}

void MetafilePlayer::polygon(const QVector<QPointF>& points)
{
    if (points.size() < 2)
        return;
    QPainterPath p;
    p.addPolygon(QPolygonF(points));
    p.closeSubpath();
    drawPath(p, true, true);
}

void MetafilePlayer::polyPolygon(const QVector<QVector<QPointF>>& polygons)
{
    QPainterPath p;
    for (const auto& poly : polygons) {
        if (poly.size() < 2)
            continue;
        p.addPolygon(QPolygonF(poly));
        p.closeSubpath();
    }
    drawPath(p, true, true);
}

void MetafilePlayer::polyPolyline(const QVector<QVector<QPointF>>& lines)
{
    for (const auto& line : lines)
        polyline(line);
}

void MetafilePlayer::bezier(const QVector<QPointF>& points, bool fromPosition)
{
    int i = 0;
    QPointF first;
    if (fromPosition) {
        first = state_.position;
    } else {
        if (points.isEmpty())
            return;
        first = points[0];
        i = 1;
    }
    QPainterPath own;
    QPainterPath& p = recording_ ? *path_ : own;
    if (recording_ && fromPosition)
        continueFigure();
    else
        p.moveTo(first);
    QPointF last = first;
    for (; i + 2 < points.size(); i += 3) {
        p.cubicTo(points[i], points[i + 1], points[i + 2]);
        last = points[i + 2];
    }
    if (fromPosition)
        state_.position = last;
    if (recording_)
        return;
    own = nearDevice(own, false);
    paintFigure(own.controlPointRect(), true, false, [&](QPainter& painter) { painter.drawPath(own); }, &own);
}

// A record drawing on from the current position, inside a path, carries on
// the figure being recorded only where that figure ends; anywhere else
// (after a move, or after a figure of its own such as a polyline, which
// leaves the current position where it was) it starts a figure there.
void MetafilePlayer::continueFigure()
{
    if (path_->elementCount() == 0 || path_->currentPosition() != state_.position)
        path_->moveTo(state_.position);
}

void MetafilePlayer::moveTo(const QPointF& pt)
{
    state_.position = pt;
    if (recording_)
        path_->moveTo(pt); // a move inside a path ends the figure; the next one starts here
}

void MetafilePlayer::lineTo(const QPointF& pt)
{
    if (recording_) {
        continueFigure();
        path_->lineTo(pt);
    } else {
        const QPointF from = state_.position;
        QPainterPath line(from);
        line.lineTo(pt);
        const QPainterPath near = nearDevice(line, false);
        const bool whole = near.elementCount() == 2 && near.elementAt(0) == from && near.elementAt(1) == pt;
        paintFigure(near.controlPointRect(), true, false, [&](QPainter& painter) {
            if (whole)
                painter.drawLine(from, pt);
            else
                painter.drawPath(near);
        }, &near);
    }
    state_.position = pt;
}

void MetafilePlayer::rectangle(const QRectF& r)
{
    QPainterPath p;
    p.addRect(r.normalized());
    drawPath(p, true, true);
}

void MetafilePlayer::roundRect(const QRectF& r, const QSizeF& corner)
{
    QPainterPath p;
    p.addRoundedRect(r.normalized(), qAbs(corner.width()) / 2, qAbs(corner.height()) / 2);
    drawPath(p, true, true);
}

void MetafilePlayer::ellipse(const QRectF& r)
{
    QPainterPath p;
    p.addEllipse(r.normalized());
    drawPath(p, true, true);
}

void MetafilePlayer::arc(const QRectF& logicalBox, const QPointF& start, const QPointF& end, ArcKind kind)
{
    // Arcs run counter-clockwise on the device from the start to the end
    // radial (unless the arc direction says otherwise), so the angles are
    // taken on the device.
    const QTransform t = state_.world * pageToDevice();
    const QRectF box = t.mapRect(logicalBox.normalized());
    const QPointF c = box.center();
    const QPointF s = t.map(start), e = t.map(end);
    if (box.width() <= 0 || box.height() <= 0)
        return;
    auto angle = [&](const QPointF& p) {
        return qRadiansToDegrees(std::atan2(-(p.y() - c.y()) / box.height(), (p.x() - c.x()) / box.width()));
    };
    const double a0 = angle(s);
    double span = angle(e) - a0;
    const bool clockwise = state_.arcDirection == gdi::ArcDirection::Clockwise;
    if (clockwise) {
        while (span >= 0) span -= 360;
    } else {
        while (span <= 0) span += 360;
    }
    QPainterPath p;
    if (kind == ArcKind::Pie) {
        p.moveTo(c);
        p.arcTo(box, a0, span);
        p.closeSubpath();
    } else if (kind == ArcKind::ArcTo) {
        p.moveTo(t.map(state_.position));
        QPainterPath a;
        a.arcMoveTo(box, a0);
        p.lineTo(a.currentPosition());
        p.arcTo(box, a0, span);
    } else {
        p.arcMoveTo(box, a0);
        p.arcTo(box, a0, span);
        if (kind == ArcKind::Chord)
            p.closeSubpath();
    }
    const QTransform back = t.inverted();
    const QPainterPath logical = back.map(p);
    if (kind == ArcKind::ArcTo)
        state_.position = logical.currentPosition();
    if (recording_) {
        path_->addPath(logical);
        return;
    }
    const bool filled = kind == ArcKind::Chord || kind == ArcKind::Pie;
    QPainterPath q = logical;
    q.setFillRule(Qt::WindingFill);
    q = nearDevice(q, filled);
    paintFigure(q.controlPointRect(), true, filled, [&](QPainter& painter) { painter.drawPath(q); }, &q);
}

void MetafilePlayer::setPixel(const QPointF& p, const QColor& colour)
{
    prepare(false, false);
    spendPainting(painter_, QRectF(p, QSizeF(1, 1)));
    painter_.fillRect(QRectF(p, QSizeF(1, 1)), colour);
}

void MetafilePlayer::text(const QPointF& logicalReference, const QString& string, quint32 options, const QRectF& rect,
                          const QVector<double>& dx)
{
    const QTransform t = logicalToTarget();
    const bool updateCp = state_.textAlign & gdi::kTaUpdateCp;
    const QPointF reference = updateCp ? state_.position : logicalReference;
    // The font's height and the advances are logical lengths; on the device
    // they are scaled by the mapping's vertical and horizontal factors.
    const double scaleY = QLineF(t.map(QPointF(0, 0)), t.map(QPointF(0, 1))).length();
    const double scaleX = QLineF(t.map(QPointF(0, 0)), t.map(QPointF(1, 0))).length();
    double height = qAbs(double(state_.font.height)) * scaleY;
    if (state_.font.height == 0)
        height = 16 * scaleY;
    // Text too small to see, or taller than any screen, is not drawn.
    if (!(height >= 0.5 && height <= kMaxTextPixels) || !std::isfinite(scaleX))
        return;
    QFont font = qtFont(height);
    if (state_.font.height > 0) {
        // A positive height is the whole cell, leading included.
        const QFontMetricsF m(font);
        if (m.height() > 0)
            font.setPixelSize(qBound(1, qRound(qMin(height * height / m.height(), kMaxTextPixels)), int(kMaxTextPixels)));
    }
    const QFontMetricsF metrics(font);

    prepare(false, false);
    const QPointF origin = t.map(reference);
    // Flipped mappings turn the text direction on the device.
    const bool flippedX = t.m11() < 0;
    // From here on the painter works in the target's pixels; the clip set by
    // prepare() stays where it was.
    painter_.setTransform(QTransform());
    if (options & gdi::kEtoOpaque && !rect.isEmpty()) {
        spendPainting(painter_, t.mapRect(rect));
        painter_.fillPath([&] { QPainterPath p; p.addPolygon(t.map(QPolygonF(rect))); return p; }(), state_.backColour);
    }
    if (options & gdi::kEtoClipped && !rect.isEmpty()) {
        QPainterPath p;
        p.addPolygon(t.map(QPolygonF(rect)));
        painter_.setClipPath(p, painter_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        painterClipKnown_ = false;
    }
    painter_.setTransform(QTransform::fromTranslate(origin.x(), origin.y()));
    if (state_.font.escapement != 0)
        painter_.rotate(-double(state_.font.escapement) / 10.0);

    const bool shaped = needsShaping(string) || dx.isEmpty();
    double advance = 0;
    QVector<double> offsets;
    if (!shaped) {
        offsets.reserve(string.size());
        for (int i = 0; i < string.size(); ++i) {
            offsets.append(advance);
            advance += (i < dx.size() ? dx[i] : 0) * scaleX;
        }
    } else {
        double total = 0;
        for (double d : dx)
            total += d;
        advance = dx.isEmpty() ? metrics.horizontalAdvance(string) : total * scaleX;
    }
    double x = 0;
    const quint32 h = state_.textAlign & gdi::kTaHorizontalMask;
    if (h == gdi::kTaCenter)
        x = -advance / 2;
    else if (h == gdi::kTaRight)
        x = -advance;
    if (flippedX)
        x = -x - advance;
    double y = 0;
    const quint32 v = state_.textAlign & gdi::kTaVerticalMask;
    if (v == gdi::kTaBaseline)
        y = 0;
    else if (v == gdi::kTaBottom)
        y = -metrics.descent();
    else
        y = metrics.ascent();

    // Each glyph is drawn, a tall one from its outline, and the run covers its box.
    budget_.spendWork(string.size() * (limits::kStepsPerDrawing + qint64(font.pixelSize()) * limits::kStepsPerGlyphRow));
    spendPainting(painter_, QRectF(x, y - metrics.ascent(), advance, metrics.height()));
    if (state_.backMode == gdi::BackgroundMode::Opaque && !(options & gdi::kEtoOpaque))
        painter_.fillRect(QRectF(x, y - metrics.ascent(), advance, metrics.height()), state_.backColour);
    painter_.setFont(font);
    painter_.setPen(state_.textColour);
    if (shaped) {
        // Arabic and Hebrew runs are laid out whole; their recorded advances
        // only decide where the run starts.
        const double natural = metrics.horizontalAdvance(string);
        double start = x;
        if (needsShaping(string) && !dx.isEmpty())
            start = x + (advance - natural) / 2;
        painter_.drawText(QPointF(start, y), string);
    } else {
        for (int i = 0; i < string.size(); ++i)
            painter_.drawText(QPointF(x + offsets[i], y), QString(string[i]));
    }
    if (updateCp)
        state_.position = t.inverted().map(origin + QPointF(advance, 0));
}

void MetafilePlayer::bitmap(const QRectF& dest, const QImage& image, const QRectF& source, RasterOp rop,
                            const QImage& mask, const QPointF& maskAt)
{
    if (image.isNull())
        return;
    QRectF d = dest;
    const bool mirrorX = d.width() < 0, mirrorY = d.height() < 0;
    const QRectF s = source.isEmpty() ? QRectF(image.rect()) : source.normalized().intersected(QRectF(image.rect()));
    if (s.isEmpty())
        return;
    // A destination turned over is drawn through a mapping that turns it
    // over, not from a turned-over copy of the picture.
    d = d.normalized();
    const QTransform flip = QTransform::fromScale(mirrorX ? -1 : 1, mirrorY ? -1 : 1)
                            * QTransform::fromTranslate(mirrorX ? d.left() + d.right() : 0, mirrorY ? d.top() + d.bottom() : 0);
    auto turned = [&](QPainter& painter) { painter.setTransform(flip * painter.transform()); };
    const quint8 table = gdi::ropTable(quint32(rop));
    if ((table == gdi::ropTable(quint32(RasterOp::SrcCopy)) && mask.isNull()) || !canvas_) {
        prepare(false, false);
        turned(painter_);
        spendPainting(painter_, d);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter_.drawImage(d, image, s);
        return;
    }
    // The platform combines bits pixel by pixel, each source pixel opaque
    // and stretched without smoothing: a mask stays a mask.
    if (image.hasAlphaChannel())
        budget_.takePicture(image.width(), image.height());
    const QImage opaque = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_RGB32) : image;
    RasterJob job;
    job.table = table;
    job.masked = gdi::ropBackgroundTable(quint32(rop));
    job.draw = [&](QPainter& painter) {
        turned(painter);
        painter.drawImage(d, opaque, s);
    };
    if (!mask.isNull())
        job.mask = [&](QPainter& painter) {
            turned(painter);
            painter.drawImage(d, mask, QRectF(maskAt, s.size()));
        };
    throughRaster(d, 1, job);
}

void MetafilePlayer::patBlt(const QRectF& dest, RasterOp rop)
{
    const QRectF d = dest.normalized();
    const quint8 table = gdi::ropTable(quint32(rop));
    if (!canvas_ || table == gdi::ropTable(quint32(RasterOp::PatCopy)) || table == gdi::ropTable(quint32(RasterOp::Blackness))
        || table == gdi::ropTable(quint32(RasterOp::Whiteness))) {
        prepare(false, false);
        spendPainting(painter_, d);
        if (table == gdi::ropTable(quint32(RasterOp::Blackness)))
            painter_.fillRect(d, Qt::black);
        else if (table == gdi::ropTable(quint32(RasterOp::Whiteness)))
            painter_.fillRect(d, Qt::white);
        else
            painter_.fillRect(d, qtBrush(state_.brush));
        return;
    }
    RasterJob job;
    job.table = table;
    job.layer = Layer::Pattern;
    const QBrush brush = state_.brush.style == BrushStyle::Null ? QBrush(Qt::black) : qtBrush(state_.brush);
    job.draw = [&](QPainter& painter) { painter.fillRect(d, brush); };
    throughRaster(d, 1, job);
}

// ---------------------------------------------------------------- raster operations

namespace {

// The largest layer a raster operation draws on at once, in pixels; a
// larger area is done in bands of rows.
constexpr int kLayerPixels = 1 << 20;

// A ternary raster operation on packed pixels, all channels at once: each
// bit of the result is the bit of `table` that the bits of the pattern
// (4), the source (2) and the destination (1) number.
quint32 ternary(quint8 table, quint32 p, quint32 s, quint32 d)
{
    switch (table) { // the operations metafiles use most, at once
    case 0x00: return 0;
    case 0x55: return ~d & 0xffffff;
    case 0x5A: return (p ^ d) & 0xffffff;
    case 0x66: return (s ^ d) & 0xffffff;
    case 0x88: return s & d & 0xffffff;
    case 0xAA: return d & 0xffffff;
    case 0xCC: return s & 0xffffff;
    case 0xEE: return (s | d) & 0xffffff;
    case 0xF0: return p & 0xffffff;
    case 0xFF: return 0xffffff;
    default: break;
    }
    quint32 r = 0;
    for (int i = 0; i < 8; ++i)
        if (table >> i & 1)
            r |= (i & 4 ? p : ~p) & (i & 2 ? s : ~s) & (i & 1 ? d : ~d);
    return r & 0xffffff;
}

// A pen's binary operation (1 to 16) as a ternary one that ignores the source.
quint8 tableOfRop2(quint32 rop2)
{
    const quint32 pd = rop2 - 1; // bit (pen << 1 | destination)
    quint8 table = 0;
    for (int i = 0; i < 8; ++i)
        if (pd >> ((i >> 2 & 1) << 1 | (i & 1)) & 1)
            table |= quint8(1 << i);
    return table;
}

int channel(quint32 rgb, int shift) { return int(rgb >> shift & 0xff); }

} // namespace

void MetafilePlayer::paintFigure(const QRectF& bounds, bool pen, bool brush, const std::function<void(QPainter&)>& draw,
                                 const QPainterPath* figure)
{
    const auto rop2 = quint32(state_.rop2);
    if (state_.rop2 == Rop2::Nop)
        return;
    const bool copy = !canvas_ || rop2 < quint32(Rop2::Black) || rop2 > quint32(Rop2::White) || state_.rop2 == Rop2::CopyPen;
    pen = pen && PenStyle(state_.pen.style & gdi::kPenStyleMask) != PenStyle::Null;
    brush = brush && state_.brush.style != BrushStyle::Null;
    auto once = [&](bool withPen, bool withBrush) {
        if (copy) {
            prepareOn(painter_, QTransform(), withPen, withBrush);
            if (figure)
                spendDrawing(painter_, *figure, withBrush, withPen);
            else
                spendPainting(painter_, bounds);
            draw(painter_);
            return;
        }
        RasterJob job;
        job.table = tableOfRop2(rop2);
        job.layer = Layer::Pattern;
        job.pen = withPen;
        job.brush = withBrush;
        job.draw = draw;
        job.figure = figure;
        const QPen q = withPen ? qtPen() : QPen(Qt::NoPen);
        const qreal width = q.isCosmetic() ? 1 : q.widthF() * std::sqrt(qAbs(logicalToTarget().determinant()));
        throughRaster(bounds, width / 2 + 2, job);
    };
    // A thin outline apart from the fill, which keeps its smoothing.
    if (pen && brush && thinPen()) {
        once(false, true);
        once(true, false);
    } else {
        once(pen, brush);
    }
}

void MetafilePlayer::mark(int x, int y, bool on)
{
    if (marks_.isNull()) {
        if (!on)
            return;
        marks_ = QImage(canvas_->size(), QImage::Format_MonoLSB);
        if (marks_.isNull()) {
            unmarked_ = true;
            return;
        }
        marks_.fill(0);
    }
    uchar& byte = marks_.scanLine(y)[x >> 3];
    const uchar bit = uchar(1 << (x & 7));
    if (on && !(byte & bit)) {
        byte |= bit;
        ++marked_;
    } else if (!on && (byte & bit)) {
        byte &= uchar(~bit);
        --marked_;
    }
}

void MetafilePlayer::throughRaster(const QRectF& bounds, qreal margin, const RasterJob& job)
{
    QRectF area = logicalToTarget().mapRect(bounds).adjusted(-margin, -margin, margin, margin) & QRectF(canvas_->rect());
    if (state_.clip)
        area &= refToTarget_.mapRect(QRectF(state_.clip->boundingRect())).adjusted(-1, -1, 1, 1);
    if (!(area.width() > 0 && area.height() > 0 && std::isfinite(area.left()) && std::isfinite(area.top())))
        return; // nothing of the canvas, or a mapping gone to infinity
    const QRect pixels = area.toAlignedRect() & canvas_->rect();
    if (pixels.isEmpty())
        return;
    // Every pixel of the area is drawn on a layer and combined with the one under it.
    budget_.spendWork(qint64(pixels.width()) * pixels.height() * limits::kStepsPerCombinedPixel);
    auto layerOf = [&](const QRect& band, const std::function<void(QPainter&)>& draw, bool pen, bool brush,
                       const QPainterPath* figure) {
        QImage layer(band.size(), QImage::Format_ARGB32_Premultiplied);
        if (layer.isNull())
            throw Error(PictureTexts::tr("There is not enough memory to draw the metafile"));
        layer.fill(Qt::transparent);
        QPainter painter(&layer);
        prepareOn(painter, QTransform::fromTranslate(-band.left(), -band.top()), pen, brush);
        if (job.layer == Layer::Source)
            painter.setRenderHint(QPainter::Antialiasing, false);
        if (figure) // each band draws the whole figure
            spendDrawing(painter, *figure, brush, pen);
        draw(painter);
        return layer;
    };
    const int rows = qMax(1, kLayerPixels / pixels.width());
    for (int top = pixels.top(); top <= pixels.bottom(); top += rows) {
        const QRect band(pixels.left(), top, pixels.width(), qMin(rows, pixels.bottom() + 1 - top));
        const QImage layer = layerOf(band, job.draw, job.pen, job.brush, job.figure);
        const QImage mask = job.mask ? layerOf(band, job.mask, false, false, nullptr) : QImage();
        combineBand(band, layer, mask, job);
    }
}

// Each pixel of the picture stands for its colour on any surface: its
// premultiplied colour over what its transparency lets through. The
// operation is done on it as if laid on black and as if laid on white; where
// the two results differ by the same amount in every channel they are the
// pixel of a transparency again (a mask's see-through part stays
// see-through), where not, the result on white is kept and the picture no
// longer looks alike on every surface.
void MetafilePlayer::combineBand(const QRect& band, const QImage& layer, const QImage& mask, const RasterJob& job)
{
    const bool opaqueCanvas = canvas_->format() == QImage::Format_RGB32;
    const quint32 brushColour = state_.brush.colour.rgb() & 0xffffff;
    for (int y = 0; y < band.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(canvas_->scanLine(band.top() + y)) + band.left();
        const auto* in = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        const auto* chooser = mask.isNull() ? nullptr : reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < band.width(); ++x) {
            const int coverage = qAlpha(in[x]);
            if (coverage == 0)
                continue;
            const quint32 colour = (coverage == 255 ? in[x] : qUnpremultiply(in[x])) & 0xffffff;
            const quint32 pattern = job.layer == Layer::Pattern ? colour : brushColour;
            const quint32 source = job.layer == Layer::Source ? colour : 0;
            const quint8 table = chooser && qGray(chooser[x]) < 128 ? job.masked : job.table;
            const QRgb old = out[x];
            const int oldAlpha = opaqueCanvas ? 255 : qAlpha(old);
            if (oldAlpha == 255 && coverage == 255) { // on an opaque pixel the surface plays no part
                out[x] = 0xff000000 | ternary(table, pattern, source, old & 0xffffff);
                if (!marks_.isNull() && ternary(table, pattern, source, 0) == ternary(table, pattern, source, 0xffffff))
                    mark(band.left() + x, band.top() + y, false);
                continue;
            }
            const quint32 onBlack = old & 0xffffff;
            const quint32 onWhite = onBlack + quint32(255 - oldAlpha) * 0x010101u;
            const quint32 r0 = ternary(table, pattern, source, onBlack);
            const quint32 r1 = ternary(table, pattern, source, onWhite);
            int through[3];
            for (int c = 0; c < 3; ++c)
                through[c] = channel(r1, c * 8) - channel(r0, c * 8);
            int lifted = through[0];
            quint32 rgb = r0;
            const bool holds = through[0] == through[1] && through[0] == through[2] && through[0] >= 0;
            if (!holds) {
                lifted = qMax(0, std::min({through[0], through[1], through[2]}));
                rgb = quint32(qRgb(channel(r1, 16) - lifted, channel(r1, 8) - lifted, channel(r1, 0) - lifted)) & 0xffffff;
                mark(band.left() + x, band.top() + y, true);
            } else if (!marks_.isNull() && coverage == 255
                       && ternary(table, pattern, source, 0) == ternary(table, pattern, source, 0xffffff)) {
                mark(band.left() + x, band.top() + y, false); // what lay under no longer counts
            }
            QRgb result = (quint32(255 - lifted) << 24) | rgb;
            if (coverage < 255) {
                auto mix = [&](int shift) {
                    return (channel(result, shift) * coverage + channel(old, shift) * (255 - coverage) + 127) / 255;
                };
                result = qRgba(mix(16), mix(8), mix(0), mix(24));
            }
            out[x] = opaqueCanvas ? (result | 0xff000000) : result;
        }
    }
}

void MetafilePlayer::combineClip(const QRegion& region, RegionMode mode)
{
    // Regions combine band by band, in time with their rectangles.
    budget_.spendWork(((state_.clip ? state_.clip->rectCount() : 0) + region.rectCount()) * limits::kStepsPerRegionRect);
    switch (mode) {
    case RegionMode::And:
        state_.clip = state_.clip ? state_.clip->intersected(region) : region;
        break;
    case RegionMode::Or:
        if (state_.clip)
            state_.clip = state_.clip->united(region);
        break;
    case RegionMode::Xor:
        if (state_.clip)
            state_.clip = state_.clip->xored(region);
        break;
    case RegionMode::Diff:
        // Without a clip, everything but the region: what the device shows minus it.
        state_.clip = (state_.clip ? *state_.clip : QRegion(visible_.toAlignedRect())).subtracted(region);
        break;
    default: // RegionMode::Copy
        state_.clip = region;
        break;
    }
}

void MetafilePlayer::offsetClip(const QTransform& logicalToDevice, const QPointF& logical)
{
    if (state_.clip)
        state_.clip->translate((logicalToDevice.map(logical) - logicalToDevice.map(QPointF(0, 0))).toPoint());
}

namespace {

// A device rectangle as the pixels whose centres it holds, its right and
// bottom edges outside it, within the reach of a region's rectangles.
QRect pixelsOf(const QRectF& r)
{
    auto pixel = [](double v) {
        constexpr double kReach = kRegionReach;
        return std::isfinite(v) ? int(std::round(qBound(-kReach, v, kReach))) : 0;
    };
    const QRectF n = r.normalized();
    return QRect(QPoint(pixel(n.left()), pixel(n.top())), QPoint(pixel(n.right()) - 1, pixel(n.bottom()) - 1));
}


} // namespace

QRegion MetafilePlayer::deviceRegion(const QRegion& logical, const QTransform& toDevice) const
{
    if (toDevice.type() <= QTransform::TxScale) {
        // Rectangles stay rectangles; a mapping that turns them over turns
        // their order too, which regionOf puts right.
        QVector<QRect> rects;
        rects.reserve(logical.rectCount());
        for (const QRect& r : logical)
            rects.append(pixelsOf(toDevice.mapRect(QRectF(r.topLeft(), QSizeF(r.width(), r.height())))));
        return regionOf(std::move(rects));
    }
    QPainterPath path;
    path.addRegion(logical);
    return pathRegion(toDevice.map(path));
}

// Turning a path into pixels takes a step for each row each of its edges
// crosses; only the rows the device shows are turned.
QRegion MetafilePlayer::pathRegion(const QPainterPath& device) const
{
    spendPath(device);
    const QPolygonF polygon = clippedTo(device.toFillPolygon(), visible_);
    qint64 rows = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i)
        rows += qint64(std::ceil(qAbs(polygon[(i + 1) % polygon.size()].y() - polygon[i].y()))) + 1;
    budget_.spendWork(rows * limits::kStepsPerRegionRect);
    return QRegion(polygon.toPolygon(), device.fillRule());
}

void MetafilePlayer::clipToRect(const QRectF& logical, gdi::RegionMode mode)
{
    const QTransform t = state_.world * pageToDevice();
    if (t.type() <= QTransform::TxScale) {
        combineClip(QRegion(pixelsOf(t.mapRect(logical))), mode);
        return;
    }
    QPainterPath p;
    p.addPolygon(t.map(QPolygonF(logical.normalized())));
    combineClip(pathRegion(p), mode);
}

void MetafilePlayer::fillRegion(const QRegion& logical, const QBrush& brush)
{
    const QRegion device = deviceRegion(logical, state_.world * pageToDevice());
    if (device.isEmpty())
        return;
    // The region is laid as the clip of a fill of its bounds, which is what
    // the painter fills fastest with many rectangles; the next drawing lays
    // the state's clip again.
    paintFigure(QRectF(logical.boundingRect()), false, false, [&](QPainter& painter) {
        const QTransform shift = logicalToTarget().inverted() * painter.transform(); // where the painter's device lies
        budget_.spendWork(device.rectCount() * limits::kStepsPerClipRect);
        painter.setTransform(refToTarget_ * shift);
        painter.setClipRegion(device, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        painter.fillRect(device.boundingRect(), brush);
    });
    painterClipKnown_ = false;
}

} // namespace platform
