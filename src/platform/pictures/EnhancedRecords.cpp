// The reader of enhanced metafiles: each record's bytes turned into its type.
#include "platform/pictures/EnhancedRecords.h"

#include "platform/core/Error.h"
#include "platform/pictures/FileFormat.h"
#include <QCoreApplication>
#include <QHash>

namespace platform::emf {

using metafile::RecordBytes;
using R = Record;
using le::i16;
using le::i32;
using le::u16;
using le::u32;

namespace {

// Checks that a file is a well-framed enhanced metafile, then walks its records and decodes each
// into one alternative of a variant, reading fields at offsets counted from the record's start,
// where its type and size stand. readFrame comes first: it checks the framing and works out the
// picture's size and frame, and readHeader does no length check of its own. Reader::next then
// steps through the file, charges the budget and hands the record to read, which offers it to one
// family method after another until one takes it. Points, figures, bitmaps and text go through
// shared helpers, and what no family takes comes out as Other.
constexpr const char* kMetafile = QT_TRANSLATE_NOOP("Picture", "metafile");

} // namespace

// The header and the framing of the records: every record's size keeps it
// within the file, up to the end record.
metafile::Frame readFrame(QByteArrayView d)
{
    metafile::Frame f;
    QSize& size = f.size;
    QRectF& frame = f.frame;
    // The last fixed field read below starts at offset 84 and ends at 88, so this one length check
    // covers every header read in the function. It has to come first in the condition, before the
    // type and the signature are read.
    if (d.size() < 88 || emf::Record(u32(d, 0)) != emf::Record::Header || u32(d, 40) != emf::kSignature)
        throw Error(QCoreApplication::translate("Picture", "The file is not an enhanced metafile"));
    const quint32 headerSize = u32(d, 4);
    if (headerSize < 88 || headerSize > quint32(d.size()))
        damaged(kMetafile, QT_TRANSLATE_NOOP("Picture", "the header is cut short"));
    // The header's own count of the file's bytes may be smaller than the data, which allows
    // trailing bytes, but not larger.
    if (u32(d, 48) > quint32(d.size()))
        damaged(kMetafile, QT_TRANSLATE_NOOP("Picture", "the file is cut short"));
    // Every record's size keeps it within the file, up to the end record.
    qint64 at = 0;
    // Running out of data is not enough to accept the file: only an end record sets this, so a
    // file cut exactly between two records is still refused.
    bool ended = false;
    while (at + 8 <= d.size()) {
        const quint32 type = u32(d, at);
        const quint32 recordSize = u32(d, at + 4);
        // The minimum of 8 covers the type and size fields themselves and also makes the loop
        // advance; a size of 0 would keep it on the same record for ever. The position is 64-bit,
        // so adding a 32-bit size cannot wrap round past the check.
        if (recordSize < 8 || recordSize % 4 != 0 || at + recordSize > d.size())
            damaged(kMetafile, QT_TRANSLATE_NOOP("Picture", "a record runs past the end of the file"));
        at += recordSize;
        // The walk stops here, so bytes after the end record are neither checked nor a reason to
        // refuse the file.
        if (emf::Record(type) == emf::Record::Eof) {
            ended = true;
            break;
        }
    }
    if (!ended)
        damaged(kMetafile, QT_TRANSLATE_NOOP("Picture", "the file is cut short"));

    const qint32 devW = i32(d, 72), devH = i32(d, 76), mmW = i32(d, 80), mmH = i32(d, 84);
    // All four are divisors in one branch or the other below, so zero must be refused before
    // either is taken.
    if (devW <= 0 || devH <= 0 || mmW <= 0 || mmH <= 0)
        damaged(kMetafile, QT_TRANSLATE_NOOP("Picture", "the reference device has no size"));
    const QRectF frameMm(QPointF(i32(d, 24), i32(d, 28)), QPointF(i32(d, 32), i32(d, 36))); // 0.01 mm
    if (frameMm.width() > 0 && frameMm.height() > 0) {
        // The frame is in hundredths of a millimetre and 2540 of them make an inch, so at 96
        // pixels an inch a frame 5080 wide gives a picture 192 pixels wide.
        size = QSize(qRound(frameMm.width() * 96 / 2540), qRound(frameMm.height() * 96 / 2540));
        // The same frame in pixels of the reference device. With a device 1920 pixels and 508 mm
        // wide, a left edge of 2540 becomes 2540 * 1920 / 50800 = 96. The factor 100.0 also makes
        // the division one of doubles.
        frame = QRectF(frameMm.left() * devW / (mmW * 100.0), frameMm.top() * devH / (mmH * 100.0),
                       frameMm.width() * devW / (mmW * 100.0), frameMm.height() * devH / (mmH * 100.0));
    } else {
        // No frame: the bounds of what it draws, in device pixels.
        const QRectF bounds(QPointF(i32(d, 8), i32(d, 12)), QPointF(i32(d, 16) + 1.0, i32(d, 20) + 1.0));
        // The bounds include their last pixel, hence the 1.0 added to right and bottom: 0 to 1919
        // is 1920 pixels. On a device 1920 pixels and 508 mm wide that is 20 inches, so w is 1920
        // at 96 pixels an inch.
        const double w = bounds.width() * 96.0 * mmW / (devW * 25.4), h = bounds.height() * 96.0 * mmH / (devH * 25.4);
        // Written as a negated range so that anything not plainly between 1 and a million is
        // refused, including the negative sizes of inverted bounds. The upper limit also keeps the
        // rounding below within an int.
        if (!(w >= 1 && h >= 1 && w <= 1e6 && h <= 1e6))
            damaged(kMetafile, QT_TRANSLATE_NOOP("Picture", "the picture has no sensible size"));
        size = QSize(qRound(w), qRound(h));
        frame = bounds;
    }
    return f;
}

QString recordName(quint32 type)
{
    // Built once, on the first call, and kept. Numbers with no entry, such as 69, 107 and 117,
    // fall through to the numbered form below.
    static const QHash<quint32, const char*> names{
        {1, "EMR_HEADER"},
        {2, "EMR_POLYBEZIER"},
        {3, "EMR_POLYGON"},
        {4, "EMR_POLYLINE"},
        {5, "EMR_POLYBEZIERTO"},
        {6, "EMR_POLYLINETO"},
        {7, "EMR_POLYPOLYLINE"},
        {8, "EMR_POLYPOLYGON"},
        {9, "EMR_SETWINDOWEXTEX"},
        {10, "EMR_SETWINDOWORGEX"},
        {11, "EMR_SETVIEWPORTEXTEX"},
        {12, "EMR_SETVIEWPORTORGEX"},
        {13, "EMR_SETBRUSHORGEX"},
        {14, "EMR_EOF"},
        {15, "EMR_SETPIXELV"},
        {16, "EMR_SETMAPPERFLAGS"},
        {17, "EMR_SETMAPMODE"},
        {18, "EMR_SETBKMODE"},
        {19, "EMR_SETPOLYFILLMODE"},
        {20, "EMR_SETROP2"},
        {21, "EMR_SETSTRETCHBLTMODE"},
        {22, "EMR_SETTEXTALIGN"},
        {23, "EMR_SETCOLORADJUSTMENT"},
        {24, "EMR_SETTEXTCOLOR"},
        {25, "EMR_SETBKCOLOR"},
        {26, "EMR_OFFSETCLIPRGN"},
        {27, "EMR_MOVETOEX"},
        {28, "EMR_SETMETARGN"},
        {29, "EMR_EXCLUDECLIPRECT"},
        {30, "EMR_INTERSECTCLIPRECT"},
        {31, "EMR_SCALEVIEWPORTEXTEX"},
        {32, "EMR_SCALEWINDOWEXTEX"},
        {33, "EMR_SAVEDC"},
        {34, "EMR_RESTOREDC"},
        {35, "EMR_SETWORLDTRANSFORM"},
        {36, "EMR_MODIFYWORLDTRANSFORM"},
        {37, "EMR_SELECTOBJECT"},
        {38, "EMR_CREATEPEN"},
        {39, "EMR_CREATEBRUSHINDIRECT"},
        {40, "EMR_DELETEOBJECT"},
        {41, "EMR_ANGLEARC"},
        {42, "EMR_ELLIPSE"},
        {43, "EMR_RECTANGLE"},
        {44, "EMR_ROUNDRECT"},
        {45, "EMR_ARC"},
        {46, "EMR_CHORD"},
        {47, "EMR_PIE"},
        {48, "EMR_SELECTPALETTE"},
        {49, "EMR_CREATEPALETTE"},
        {50, "EMR_SETPALETTEENTRIES"},
        {51, "EMR_RESIZEPALETTE"},
        {52, "EMR_REALIZEPALETTE"},
        {53, "EMR_EXTFLOODFILL"},
        {54, "EMR_LINETO"},
        {55, "EMR_ARCTO"},
        {56, "EMR_POLYDRAW"},
        {57, "EMR_SETARCDIRECTION"},
        {58, "EMR_SETMITERLIMIT"},
        {59, "EMR_BEGINPATH"},
        {60, "EMR_ENDPATH"},
        {61, "EMR_CLOSEFIGURE"},
        {62, "EMR_FILLPATH"},
        {63, "EMR_STROKEANDFILLPATH"},
        {64, "EMR_STROKEPATH"},
        {65, "EMR_FLATTENPATH"},
        {66, "EMR_WIDENPATH"},
        {67, "EMR_SELECTCLIPPATH"},
        {68, "EMR_ABORTPATH"},
        {70, "EMR_COMMENT"},
        {71, "EMR_FILLRGN"},
        {72, "EMR_FRAMERGN"},
        {73, "EMR_INVERTRGN"},
        {74, "EMR_PAINTRGN"},
        {75, "EMR_EXTSELECTCLIPRGN"},
        {76, "EMR_BITBLT"},
        {77, "EMR_STRETCHBLT"},
        {78, "EMR_MASKBLT"},
        {79, "EMR_PLGBLT"},
        {80, "EMR_SETDIBITSTODEVICE"},
        {81, "EMR_STRETCHDIBITS"},
        {82, "EMR_EXTCREATEFONTINDIRECTW"},
        {83, "EMR_EXTTEXTOUTA"},
        {84, "EMR_EXTTEXTOUTW"},
        {85, "EMR_POLYBEZIER16"},
        {86, "EMR_POLYGON16"},
        {87, "EMR_POLYLINE16"},
        {88, "EMR_POLYBEZIERTO16"},
        {89, "EMR_POLYLINETO16"},
        {90, "EMR_POLYPOLYLINE16"},
        {91, "EMR_POLYPOLYGON16"},
        {92, "EMR_POLYDRAW16"},
        {93, "EMR_CREATEMONOBRUSH"},
        {94, "EMR_CREATEDIBPATTERNBRUSHPT"},
        {95, "EMR_EXTCREATEPEN"},
        {96, "EMR_POLYTEXTOUTA"},
        {97, "EMR_POLYTEXTOUTW"},
        {98, "EMR_SETICMMODE"},
        {99, "EMR_CREATECOLORSPACE"},
        {100, "EMR_SETCOLORSPACE"},
        {101, "EMR_DELETECOLORSPACE"},
        {102, "EMR_GLSRECORD"},
        {103, "EMR_GLSBOUNDEDRECORD"},
        {104, "EMR_PIXELFORMAT"},
        {105, "EMR_DRAWESCAPE"},
        {106, "EMR_EXTESCAPE"},
        {108, "EMR_SMALLTEXTOUT"},
        {109, "EMR_FORCEUFIMAPPING"},
        {110, "EMR_NAMEDESCAPE"},
        {111, "EMR_COLORCORRECTPALETTE"},
        {112, "EMR_SETICMPROFILEA"},
        {113, "EMR_SETICMPROFILEW"},
        {114, "EMR_ALPHABLEND"},
        {115, "EMR_SETLAYOUT"},
        {116, "EMR_TRANSPARENTBLT"},
        {118, "EMR_GRADIENTFILL"},
        {119, "EMR_SETLINKEDUFIS"},
        {120, "EMR_SETTEXTJUSTIFICATION"},
        {121, "EMR_COLORMATCHTOTARGETW"},
        {122, "EMR_CREATECOLORSPACEW"},
    };
    // A missing key gives a null pointer, the default value of the hash's value type, and that is
    // what selects the fallback: type 69 yields "record 69".
    const char* name = names.value(type);
    return name ? QString::fromLatin1(name) : QStringLiteral("record %1").arg(type);
}

// Reads fixed offsets up to 88 with no length check, so the file must have passed readFrame first.
Header readHeader(QByteArrayView file)
{
    Header h;
    // The sum is made in int, so the largest 16-bit count, 65535, gives 65536 rather than wrapping
    // to 0.
    h.handles = le::u16(file, 56) + 1;
    const qint32 devW = le::i32(file, 72), devH = le::i32(file, 76);
    const qint32 mmW = le::i32(file, 80), mmH = le::i32(file, 84);
    // When any of the four is not positive the size keeps QSizeF's default of -1 by -1. Test it
    // with isEmpty rather than against zero.
    if (devW > 0 && devH > 0 && mmW > 0 && mmH > 0)
        h.devicePixelsPerMm = QSizeF(double(devW) / mmW, double(devH) / mmH);
    return h;
}

bool Reader::next(rec::Any& record)
{
    // Fewer than 8 bytes left cannot hold a type and a size, so the data ends here as it would at
    // an end record.
    if (at_ + 8 > file_.size())
        return false;
    const quint32 type = le::u32(file_, at_);
    const quint32 size = le::u32(file_, at_ + 4);
    // Start and type are noted before anything below can throw, so recordStart and recordType name
    // the record that failed. They also name the end record once that is reached.
    start_ = at_;
    type_ = type;
    const RecordBytes r(file_, at_, at_ + size);
    if (size < 8 || at_ + size > file_.size())
        r.malformed(QT_TRANSLATE_NOOP("Picture", "a record runs past the end"));
    // The position stays on the end record, so further calls return false again. The caller's
    // record keeps its last value.
    if (Record(type) == Record::Eof)
        return false;
    // The position moves on before the budget is charged and the fields are read, so if either
    // throws, the reader already stands at the following record.
    at_ += size;
    budget_.spendWork(limits::kStepsPerRecord);
    read(Record(type), r, record);
    return true;
}

// Widens both point forms to QPointF: a wide point is two 32-bit numbers in 8 bytes, a narrow one
// two 16-bit numbers in 4.
rec::Points Reader::points(const RecordBytes& r, qint64 offset, quint32 count, bool wide)
{
    const int step = wide ? 8 : 4;
    // A first bound on the count, against the whole record and in 64 bits, made before the count
    // is charged or allocated. It leaves the offset out; the request for the exact range of bytes
    // below takes it in.
    if (qint64(count) * step > r.size())
        r.malformed(QT_TRANSLATE_NOOP("Picture", "a record holds fewer points than it says"));
    // The charge comes before the vector is allocated, so a count the budget refuses never claims
    // its memory. The caller gives it back through endRecord.
    points_.take(count);
    const QByteArrayView all = r.bytes(offset, qint64(count) * step);
    rec::Points out(count);
    for (quint32 i = 0; i < count; ++i)
        out[i] = wide ? QPointF(le::i32(all, i * 8), le::i32(all, i * 8 + 4))
                      : QPointF(le::i16(all, i * 4), le::i16(all, i * 4 + 2));
    return out;
}

// The figures of a poly-polygon or poly-polyline record: their count, the
// count of all points, each figure's count, then the points.
QVector<rec::Points> Reader::figures(const RecordBytes& r, bool wide)
{
    const quint32 n = r.u32(24);
    const quint32 total = r.u32(28);
    // Bounds the number of figures before it is used to place the points and to run the loop. The
    // product is 64-bit because n may be any 32-bit number.
    if (qint64(n) * 4 > r.size())
        r.malformed(QT_TRANSLATE_NOOP("Picture", "a record holds fewer figures than it says"));
    // The points follow the table of counts. With 2 figures the table fills offsets 32 to 39 and
    // the points start at 40.
    const rec::Points all = points(r, 32 + qint64(n) * 4, total, wide);
    QVector<rec::Points> out;
    qint64 used = 0;
    for (quint32 i = 0; i < n; ++i) {
        const quint32 c = r.u32(32 + qint64(i) * 4);
        // Each count is tested against the points still left. For counts 3 and 4 of 7 points the
        // slices are 0 to 2 and 3 to 6; a second count of 5 would make 8 and is refused. Points
        // left over after the last figure are dropped, and a count of 0 gives an empty figure, so
        // the list has one entry for each count.
        if (used + qint64(c) > all.size())
            r.malformed(QT_TRANSLATE_NOOP("Picture", "a figure has more points than the record"));
        out.append(all.mid(used, c));
        used += c;
    }
    return out;
}

// A bitmap given by the offsets and sizes of its header and its pixels; a
// record with no header carries none.
metafile::Dib Reader::dib(const RecordBytes& r, qint64 offBmi, qint64 cbBmi, qint64 offBits, qint64 cbBits,
                          gdi::DibColours usage)
{
    // Returns before the offsets are used, so what they hold does not matter in a record without a
    // bitmap. Callers tell the two cases apart by `present`.
    if (cbBmi == 0)
        return {};
    metafile::Dib dib;
    dib.present = true;
    const QByteArrayView info = r.bytes(offBmi, cbBmi);
    dib.bits = r.bytes(offBits, cbBits);
    dib.header = metafile::dibHeader(info, usage);
    return dib;
}

rec::ExtTextOut Reader::extTextOut(const RecordBytes& r, bool wide)
{
    rec::ExtTextOut t;
    t.wide = wide;
    t.reference = r.point32(36);
    // Counts characters, not bytes: the wide record's string takes twice as many bytes. The string
    // and the advances are both found by offsets from the record's start.
    const quint32 n = r.u32(44);
    const quint32 offString = r.u32(48);
    t.options = r.u32(52);
    t.rect = r.rect32(56);
    const quint32 offDx = r.u32(72);
    if (wide) {
        const QByteArrayView raw = r.bytes(offString, qint64(n) * 2);
        t.text = QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.data()), n);
    } else {
        t.bytes = r.bytes(offString, n);
    }
    if (offDx != 0 && n > 0) {
        // With this option each character has a pair of advances, across and down; the step of 8
        // passes over the second, so only the horizontal ones are kept.
        const int step = (t.options & gdi::kEtoPdy) ? 8 : 4;
        // Advances that do not fit are left out as a whole, without an error, so dx is either
        // empty or holds n values. For 3 characters at offset 100 the record must reach 112, or
        // 124 when they come in pairs.
        if (offDx + qint64(n) * step <= r.size())
            for (quint32 i = 0; i < n; ++i)
                t.dx.append(r.i32(offDx + qint64(i) * step));
    }
    return t;
}

// Figures, with 32-bit points and with 16-bit ones.
bool Reader::figure(Record type, const RecordBytes& r, rec::Any& out)
{
    using namespace rec;
    // Arc, chord, pie and arc-to share one layout: the box at 8 to 23, then the start point and
    // the end point.
    auto arc = [&] { return ArcFields{r.rect32(8), r.point32(24), r.point32(32)}; };
    // R:: names the record's number and the bare name the struct from rec. In the simple poly
    // records offsets 8 to 23 are passed over, the count is at 24 and the points start at 28.
    switch (type) {
    case R::PolyBezier: out = PolyBezier{points(r, 28, r.u32(24), true)}; return true;
    case R::Polygon: out = Polygon{points(r, 28, r.u32(24), true)}; return true;
    case R::Polyline: out = Polyline{points(r, 28, r.u32(24), true)}; return true;
    case R::PolyBezierTo: out = PolyBezierTo{points(r, 28, r.u32(24), true)}; return true;
    case R::PolylineTo: out = PolylineTo{points(r, 28, r.u32(24), true)}; return true;
    case R::PolyPolyline: out = PolyPolyline{figures(r, true)}; return true;
    case R::PolyPolygon: out = PolyPolygon{figures(r, true)}; return true;
    case R::PolyBezier16: out = PolyBezier{points(r, 28, r.u32(24), false)}; return true;
    case R::Polygon16: out = Polygon{points(r, 28, r.u32(24), false)}; return true;
    case R::Polyline16: out = Polyline{points(r, 28, r.u32(24), false)}; return true;
    case R::PolyBezierTo16: out = PolyBezierTo{points(r, 28, r.u32(24), false)}; return true;
    case R::PolylineTo16: out = PolylineTo{points(r, 28, r.u32(24), false)}; return true;
    case R::PolyPolyline16: out = PolyPolyline{figures(r, false)}; return true;
    case R::PolyPolygon16: out = PolyPolygon{figures(r, false)}; return true;
    case R::PolyDraw:
    case R::PolyDraw16: {
        const bool wide = type == R::PolyDraw;
        const quint32 n = r.u32(24);
        PolyDraw d;
        d.points = points(r, 28, n, wide);
        // One byte for each point, straight after the points: 5 narrow points end at 28 + 20 = 48,
        // where the kinds begin. This is a view, not a copy, so the file's data must outlive the
        // record.
        d.kinds = r.bytes(28 + qint64(n) * (wide ? 8 : 4), n);
        out = std::move(d);
        return true;
    }
    case R::SetPixelV: out = SetPixelV{r.point32(8), r.u32(16)}; return true;
    case R::LineTo: out = LineTo{r.point32(8)}; return true;
    case R::AngleArc: out = AngleArc{r.point32(8), double(r.u32(16)), r.f32(20), r.f32(24)}; return true;
    case R::Ellipse: out = Ellipse{r.rect32(8)}; return true;
    case R::Rectangle: out = Rectangle{r.rect32(8)}; return true;
    case R::RoundRect: out = RoundRect{r.rect32(8), QSizeF(r.i32(24), r.i32(28))}; return true;
    case R::Arc: out = Arc{arc()}; return true;
    case R::Chord: out = Chord{arc()}; return true;
    case R::Pie: out = Pie{arc()}; return true;
    case R::ArcTo: out = ArcTo{arc()}; return true;
    default: return false;
    }
}

// The device context's state.
bool Reader::state(Record type, const RecordBytes& r, rec::Any& out)
{
    using namespace rec;
    // The fields are filled by position, so the order must stay that of ScaleFields: numerator
    // then denominator for x, then the same for y. A zero denominator is passed on as it stands.
    auto scale = [&] { return ScaleFields{r.i32(8), r.i32(12), r.i32(16), r.i32(20)}; };
    // The six floats are in the order QTransform's affine constructor takes them: m11, m12, m21,
    // m22, then the translation.
    auto transform = [&] { return QTransform(r.f32(8), r.f32(12), r.f32(16), r.f32(20), r.f32(24), r.f32(28)); };
    // Modes are passed on as the number the record holds, so code that switches on them must
    // expect numbers without an enumerator.
    switch (type) {
    case R::SetWindowExtEx: out = SetWindowExtEx{QSizeF(r.i32(8), r.i32(12))}; return true;
    case R::SetWindowOrgEx: out = SetWindowOrgEx{r.point32(8)}; return true;
    case R::SetViewportExtEx: out = SetViewportExtEx{QSizeF(r.i32(8), r.i32(12))}; return true;
    case R::SetViewportOrgEx: out = SetViewportOrgEx{r.point32(8)}; return true;
    case R::ScaleViewportExtEx: out = ScaleViewportExtEx{scale()}; return true;
    case R::ScaleWindowExtEx: out = ScaleWindowExtEx{scale()}; return true;
    case R::SetMapMode: out = SetMapMode{gdi::MapMode(r.u32(8))}; return true;
    case R::SetBkMode: out = SetBkMode{gdi::BackgroundMode(r.u32(8))}; return true;
    case R::SetPolyFillMode: out = SetPolyFillMode{gdi::PolyFillMode(r.u32(8))}; return true;
    case R::SetRop2: out = SetRop2{gdi::Rop2(r.u32(8))}; return true;
    case R::SetTextAlign: out = SetTextAlign{r.u32(8)}; return true;
    case R::SetTextColor: out = SetTextColor{r.u32(8)}; return true;
    case R::SetBkColor: out = SetBkColor{r.u32(8)}; return true;
    case R::SetArcDirection: out = SetArcDirection{gdi::ArcDirection(r.u32(8))}; return true;
    case R::SetMiterLimit: {
        // A float as the platform writes it; a writer that stores the limit
        // as an integer gives a float below one, read as that integer.
        const quint32 bits = r.u32(8);
        const double asFloat = r.f32(8);
        // An integer 10 read as a float is a tiny fraction far below 1, so its bits are taken and
        // give 10.0; a true float 10 passes the test and is used as it is.
        out = SetMiterLimit{asFloat >= 1 ? asFloat : double(bits)};
        return true;
    }
    case R::MoveToEx: out = MoveToEx{r.point32(8)}; return true;
    case R::SaveDc: out = SaveDc{}; return true;
    case R::RestoreDc: out = RestoreDc{r.i32(8)}; return true;
    case R::SetWorldTransform: out = SetWorldTransform{transform()}; return true;
    case R::ModifyWorldTransform: out = ModifyWorldTransform{transform(), WorldTransformMode(r.u32(32))}; return true;
    default: return false;
    }
}

// Objects.
bool Reader::object(Record type, const RecordBytes& r, rec::Any& out)
{
    using namespace rec;
    auto palette = [&](qint64 offset, quint32 count) {
        // The bytes are requested before the vector is made, so the record's length bounds the
        // allocation. Each entry takes 4 bytes, of which the fourth is not kept.
        const QByteArrayView e = r.bytes(offset, qint64(count) * 4);
        QVector<PaletteEntry> entries(count);
        for (quint32 i = 0; i < count; ++i)
            entries[i] = {quint8(e[i * 4]), quint8(e[i * 4 + 1]), quint8(e[i * 4 + 2])};
        return entries;
    };

    switch (type) {
    case R::SelectObject: out = SelectObject{r.u32(8)}; return true;
    case R::DeleteObject: out = DeleteObject{r.u32(8)}; return true;
    // The width is stored as a point; only its x, at 16, is used, which is why the colour is read
    // from 24 and not 20.
    case R::CreatePen: out = CreatePen{r.u32(8), r.u32(12), r.i32(16), r.u32(24)}; return true;
    case R::ExtCreatePen: out = ExtCreatePen{r.u32(8), r.u32(28), r.u32(32), gdi::BrushStyle(r.u32(36)), r.u32(40)}; return true;
    case R::CreateBrushIndirect: out = CreateBrushIndirect{r.u32(8), gdi::BrushStyle(r.u32(12)), r.u32(16), r.u32(20)}; return true;
    case R::CreateMonoBrush: {
        // Its bitmap is of one bit a pixel, with a table of any two colours
        // or (DIB_PAL_INDICES) none.
        const auto usage = gdi::DibColours(r.u32(12));
        const quint32 cbBmi = r.u32(20);
        // The same steps as dib(), which cannot be used here because the header goes through
        // monochromeHeader. That call takes no usage, so the usage travels with the brush instead.
        metafile::Dib pattern;
        if (cbBmi != 0) {
            pattern.present = true;
            const QByteArrayView info = r.bytes(r.u32(16), cbBmi);
            pattern.bits = r.bytes(r.u32(24), r.u32(28));
            pattern.header = metafile::monochromeHeader(info);
        }
        out = CreateMonoBrush{r.u32(8), usage, pattern};
        return true;
    }
    case R::CreateDibPatternBrushPt: {
        const auto usage = gdi::DibColours(r.u32(12));
        const metafile::Dib pattern = dib(r, r.u32(16), r.u32(20), r.u32(24), r.u32(28), usage);
        out = CreateDibPatternBrushPt{r.u32(8), usage, pattern};
        return true;
    }
    case R::ExtCreateFontIndirectW: {
        ExtCreateFontIndirectW f;
        f.index = r.u32(8);
        // The font's fields start at 12. The value at 24, the orientation, is skipped, and the
        // four flag bytes at 32 are read separately.
        f.font = {r.i32(12), r.i32(16), r.i32(20), r.i32(28)};
        metafile::readFontFlags(f.font, r.bytes(32, 4));
        const QByteArrayView face = r.bytes(40, 64);
        const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(face.data()), 32);
        // The face name is a fixed field of 32 UTF-16 units. It ends at the first null, and what
        // follows that is ignored; a name that fills the field has no null and is kept whole.
        const qsizetype nul = name.indexOf(QChar(0));
        f.face = nul >= 0 ? name.left(nul) : name;
        out = std::move(f);
        return true;
    }
    case R::SelectPalette: out = SelectPalette{r.u32(8)}; return true;
    // The 16-bit count at 14 follows a 16-bit version at 12, which is not read.
    case R::CreatePalette: out = CreatePalette{r.u32(8), palette(16, r.u16(14))}; return true;
    case R::SetPaletteEntries: {
        SetPaletteEntries s;
        s.index = r.u32(8);
        // The range ends at offset 20. A shorter record is handed over with both flags false
        // instead of throwing, so that the code which knows the object can decide.
        s.holdsRange = r.size() >= 20;
        if (!s.holdsRange) {
            out = std::move(s);
            return true;
        }
        s.start = r.u32(12);
        s.count = r.u32(16);
        s.holdsEntries = 20 + qint64(s.count) * 4 <= r.size();
        // Start 1000 with 24 entries reaches exactly 1024 and is read; with 25 the entries stay
        // empty although holdsEntries is true. The sum is 64-bit so that a large start cannot wrap
        // below the limit.
        if (s.holdsEntries && qint64(s.start) + s.count <= 1024)
            s.entries = palette(20, s.count);
        out = std::move(s);
        return true;
    }
    default: return false;
    }
}

// Paths.
bool Reader::path(Record type, const RecordBytes& r, rec::Any& out)
{
    using namespace rec;
    // Apart from the clip path's mode these records carry no fields that are read; the type alone
    // is the instruction.
    switch (type) {
    case R::BeginPath: out = BeginPath{}; return true;
    case R::EndPath: out = EndPath{}; return true;
    case R::CloseFigure: out = CloseFigure{}; return true;
    case R::FillPath: out = FillPath{}; return true;
    case R::StrokeAndFillPath: out = StrokeAndFillPath{}; return true;
    case R::StrokePath: out = StrokePath{}; return true;
    case R::WidenPath: out = WidenPath{}; return true;
    case R::SelectClipPath: out = SelectClipPath{gdi::RegionMode(r.u32(8))}; return true;
    case R::AbortPath: out = AbortPath{}; return true;
    default: return false;
    }
}

// Clipping and regions.
bool Reader::clip(Record type, const RecordBytes& r, rec::Any& out)
{
    using namespace rec;
    switch (type) {
    case R::ExcludeClipRect: out = ExcludeClipRect{r.rect32(8)}; return true;
    case R::IntersectClipRect: out = IntersectClipRect{r.rect32(8)}; return true;
    case R::OffsetClipRgn: out = OffsetClipRgn{r.point32(8)}; return true;
    case R::ExtSelectClipRgn: {
        const quint32 cb = r.u32(8);
        // hasRegion keeps a record without region data apart from one whose region has no
        // rectangles, since both leave rects empty.
        ExtSelectClipRgn s{gdi::RegionMode(r.u32(12)), cb != 0, {}};
        if (cb != 0)
            s.rects = metafile::regionRects(r, 16, cb);
        out = std::move(s);
        return true;
    }
    case R::FillRgn: out = FillRgn{r.u32(28), metafile::regionRects(r, 32, r.u32(24))}; return true;
    // The frame's width is at 32 and the value at 36 is passed over, so the region data starts at
    // 40, against 32 for a fill and 28 for a paint.
    case R::FrameRgn: out = FrameRgn{r.u32(28), r.i32(32), metafile::regionRects(r, 40, r.u32(24))}; return true;
    case R::PaintRgn: out = PaintRgn{metafile::regionRects(r, 28, r.u32(24))}; return true;
    default: return false;
    }
}

// Bitmaps.
bool Reader::bitmap(Record type, const RecordBytes& r, rec::Any& out)
{
    using namespace rec;
    switch (type) {
    case R::BitBlt:
    case R::StretchBlt: {
        const QRectF dest(r.i32(24), r.i32(28), r.i32(32), r.i32(36));
        const auto rop = gdi::RasterOp(r.u32(40));
        const quint32 cbBmi = r.u32(88);
        const metafile::Dib bitmap =
            cbBmi == 0 ? metafile::Dib{} : dib(r, r.u32(84), cbBmi, r.u32(92), r.u32(96), gdi::DibColours(r.u32(80)));
        if (type == R::BitBlt) {
            out = BitBlt{dest, rop, bitmap.present ? QPointF(r.i32(44), r.i32(48)) : QPointF(), bitmap};
            return true;
        }
        if (!bitmap.present) {
            out = StretchBlt{dest, rop, QRectF(), bitmap};
            return true;
        }
        // The source's size stands at 100 to 107, past the end of BitBlt's fixed fields, so it is
        // read only for a StretchBlt that carries a bitmap.
        out = StretchBlt{dest, rop, QRectF(QPointF(r.i32(44), r.i32(48)), QSizeF(r.i32(100), r.i32(104))), bitmap};
        return true;
    }
    case R::MaskBlt: {
        MaskBlt m;
        m.dest = QRectF(r.i32(24), r.i32(28), r.i32(32), r.i32(36));
        m.rop = gdi::RasterOp(r.u32(40));
        m.source = dib(r, r.u32(84), r.u32(88), r.u32(92), r.u32(96), gdi::DibColours(r.u32(80)));
        // Without a source the mask and both origins keep their defaults, and the fields from 100
        // on are never touched. A mask can still be absent when there is a source, so its own
        // `present` has to be tested.
        if (!m.source.present) {
            out = std::move(m);
            return true;
        }
        m.maskUsage = gdi::DibColours(r.u32(108));
        m.mask = dib(r, r.u32(112), r.u32(116), r.u32(120), r.u32(124), m.maskUsage);
        m.sourceOrigin = QPointF(r.i32(44), r.i32(48));
        m.maskOrigin = QPointF(r.i32(100), r.i32(104));
        out = std::move(m);
        return true;
    }
    case R::SetDiBitsToDevice: {
        SetDiBitsToDevice s;
        s.scans = r.u32(72);
        s.bitmap = dib(r, r.u32(48), r.u32(52), r.u32(56), r.u32(60), gdi::DibColours(r.u32(64)));
        s.size = QSizeF(r.i32(40), r.i32(44));
        s.sourceOrigin = QPointF(r.i32(32), r.i32(36));
        s.dest = r.point32(24);
        out = std::move(s);
        return true;
    }
    case R::StretchDiBits: {
        StretchDiBits s;
        // The destination is split: its origin is at 24 and its size at 72, after the bitmap's
        // fields. The source rectangle is in one piece at 32 to 47.
        s.dest = QRectF(r.i32(24), r.i32(28), r.i32(72), r.i32(76));
        s.bitmap = dib(r, r.u32(48), r.u32(52), r.u32(56), r.u32(60), gdi::DibColours(r.u32(64)));
        s.rop = gdi::RasterOp(r.u32(68));
        s.source = QRectF(r.i32(32), r.i32(36), r.i32(40), r.i32(44));
        out = std::move(s);
        return true;
    }
    default: return false;
    }
}

// Text.
bool Reader::text(Record type, const RecordBytes& r, rec::Any& out)
{
    using namespace rec;
    // Only these two text records are decoded; the other text types named in recordName, such as
    // 96, 97 and 108, come out as Other.
    switch (type) {
    case R::ExtTextOutA: out = extTextOut(r, false); return true;
    case R::ExtTextOutW: out = extTextOut(r, true); return true;
    default: return false;
    }
}

void Reader::read(Record type, const RecordBytes& r, rec::Any& record)
{
    // Each record type has its case in one family only, so the order affects speed and not the
    // result. A new type needs a struct, a place in rec::Any and a case in one family; without the
    // case it arrives here as Other, with no error.
    for (auto family : {&Reader::figure, &Reader::state, &Reader::object, &Reader::path, &Reader::clip, &Reader::bitmap, &Reader::text})
        if ((this->*family)(type, r, record))
            return;
    record = rec::Other{type};
}

} // namespace platform::emf
