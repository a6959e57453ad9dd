// The reader of the older metafile kind: each record's bytes turned into its type.
#include "platform/pictures/WindowsRecords.h"

#include "platform/core/Error.h"
#include "platform/pictures/FileFormat.h"
#include <QCoreApplication>
#include <QHash>

namespace platform::wmf {

using metafile::RecordBytes;
using R = Record;
using le::i16;
using le::i32;
using le::u16;
using le::u32;

namespace {

// QT_TRANSLATE_NOOP only marks the text for the translation files and leaves the literal as it is,
// so the constant needs no translator at start-up. Its context has to stay "Picture", the one the
// translate() calls below look under.
constexpr const char* kMetafile = QT_TRANSLATE_NOOP("Picture", "metafile");

// The enhanced metafile whose pieces the comments at `pieces` carry (each
// the offset and length of a comment's data), when they carry all of it:
// the pieces in order, each as long as it says and where the bytes still to
// come say it lies, every comment saying the same count and total, and
// together that total. Anything else (a piece missing, out of order, cut
// short or too long) carries none, and the file's own records are played.
QByteArray embeddedEnhanced(QByteArrayView d, const QVector<QPair<qint64, qint64>>& pieces)
{
    // With a total of 10000 in two pieces, the first may hold 8192 bytes with 1808 still to come
    // (0 + 8192 + 1808), and the second 1808 with 0 to come (8192 + 1808 + 0). Both sums give the
    // total, so a swapped or missing piece shows at once.
    QByteArray whole;
    quint32 count = 0, total = 0, seen = 0;
    for (const auto& [at, length] : pieces) {
        // The two 32-bit marks before this field, at 0 and 4 of the comment's data, were checked
        // by readFrame before it listed the piece, so they are not read again here.
        if (u32(d, at + 8) != wmf::kEmbeddedVersion)
            return {};
        const quint32 n = u32(d, at + 18), piece = u32(d, at + 22), after = u32(d, at + 26), size = u32(d, at + 30);
        if (seen == 0) {
            // The whole lies within the file that carries it: never more to hold than the file.
            if (n == 0 || size == 0 || size > quint32(d.size()))
                return {};
            // The first piece sets the count and total that the later ones must repeat. `seen` is
            // still 0 only for that piece, as it grows with each one accepted.
            count = n;
            total = size;
        } else if (n != count || size != total) {
            return {};
        }
        // The subtraction is unsigned and would wrap for a short comment; readFrame lists only
        // comments of at least kEmbeddedHeaderBytes, which keeps it at zero or more. The sum is
        // made in 64 bits, so large 32-bit fields cannot wrap round to the total.
        if (piece > quint64(length) - wmf::kEmbeddedHeaderBytes || quint64(whole.size()) + piece + after != total)
            return {};
        whole.append(d.constData() + at + wmf::kEmbeddedHeaderBytes, piece);
        if (++seen > count)
            return {};
        // Nothing left to come has to coincide with the last numbered piece: if `after` reaches 0
        // at piece 2 of 3, the result is empty.
        if (after == 0)
            return seen == count ? whole : QByteArray();
    }
    // Reached when there were no pieces at all, or when the last one found still announced bytes
    // to come.
    return {};
}

// The record's parameters: 16-bit words after its size and function.
double param(const RecordBytes& r, int index)
{
    // The first 6 bytes are the 32-bit size and the 16-bit function, so parameter 0 lies at byte 6
    // and parameter 3 at byte 12. The words are read as signed, since coordinates may be negative.
    return double(r.i16(6 + index * 2));
}

// A point, y first; a rectangle, bottom, right, top, left.
QPointF point(const RecordBytes& r, int y)
{
    return QPointF(param(r, y + 1), param(r, y));
}

// `first` is the index of the bottom edge, the lowest of the four words: with 0, bottom, right,
// top and left lie at bytes 6, 8, 10 and 12. The corners are not put in order, so a box whose
// edges are swapped keeps a negative width or height.
QRectF box(const RecordBytes& r, int first)
{
    return QRectF(QPointF(param(r, first + 3), param(r, first + 2)), QPointF(param(r, first + 1), param(r, first)));
}

} // namespace

// The headers and the framing of the records, and the enhanced metafile
// the comments carry whole, when they do.
metafile::Frame readFrame(QByteArrayView d, QByteArray& enhanced)
{
    metafile::Frame f;
    QSize& size = f.size;
    QRectF& frame = f.frame;
    qint64 at = 0;
    bool placeable = false;
    QRectF box;
    int inch = 0;
    // The size test comes first, so the key and the fields after it are read only when the whole
    // placeable header is there. Its box, unlike those in the records, is stored in reading order:
    // left, top, right, bottom.
    if (d.size() >= wmf::kPlaceableHeaderBytes && u32(d, 0) == wmf::kPlaceableKey) {
        placeable = true;
        box = QRectF(QPointF(i16(d, 6), i16(d, 8)), QPointF(i16(d, 10), i16(d, 12)));
        inch = u16(d, 14);
        at = wmf::kPlaceableHeaderBytes;
    }
    // `at` is now 0 or the length of the placeable header; the 18 bytes of the metafile's own
    // header must follow it.
    if (d.size() < at + 18)
        throw Error(QCoreApplication::translate("Picture", "The file is not a Windows metafile"));
    const quint16 type = u16(d, at), headerWords = u16(d, at + 2), version = u16(d, at + 4);
    // The Reader's constructor steps over the header by the length written in it, so refusing any
    // other length here keeps both passes starting at the same record.
    if ((type != wmf::kInMemory && type != wmf::kOnDisk) || headerWords != wmf::kHeaderWords
        || (version != wmf::kVersion1 && version != wmf::kVersion3))
        throw Error(QCoreApplication::translate("Picture", "The file is not a Windows metafile"));
    at += 18;
    bool ended = false;
    QPointF windowOrg;
    QSizeF windowExt;
    QVector<QPair<qint64, qint64>> pieces; // the comments that carry an enhanced metafile
    // Six bytes are the least a record can take: its size and its function. This pass walks the
    // records by their sizes and reads the parameters of just the few that bear on the picture's
    // size or carry an enhanced metafile.
    while (at + 6 <= d.size()) {
        const quint32 words = u32(d, at);
        const auto function = wmf::Record(u16(d, at + 4));
        // A size below 3 words would not even cover the size and function, and a size of 0 would
        // keep the loop on the same record for ever. The end is worked out in 64 bits, as twice a
        // 32-bit word count can exceed 32 bits.
        if (words < 3 || at + qint64(words) * 2 > d.size())
            damaged(kMetafile, QT_TRANSLATE_NOOP("Picture", "a record runs past the end of the file"));
        // Five words are 10 bytes: size, function, the escape's number at 6 and its data length at
        // 8. Both fields can therefore be read before the data, which starts at byte 10.
        if (function == wmf::Record::Escape && words >= 5 && u16(d, at + 6) == wmf::kEscapeComment) {
            const qint64 length = u16(d, at + 8);
            // The data must also end within its own record, not merely within the file, or a piece
            // could take in bytes of the records after it.
            if (length >= wmf::kEmbeddedHeaderBytes && 10 + length <= qint64(words) * 2
                && u32(d, at + 10) == wmf::kEmbeddedComment && u32(d, at + 14) == wmf::kEmbeddedEnhanced)
                pieces.append({at + 10, length});
        }
        // Five words leave room for both parameters after the three of size and function. They are
        // stored y first, hence x from byte 8 and y from byte 6.
        if (function == wmf::Record::SetWindowOrg && words >= 5)
            windowOrg = QPointF(i16(d, at + 8), i16(d, at + 6));
        if (function == wmf::Record::SetWindowExt && words >= 5 && windowExt.isEmpty())
            windowExt = QSizeF(i16(d, at + 8), i16(d, at + 6));
        at += qint64(words) * 2;
        // The walk stops at the end record, so bytes that follow it are neither checked nor
        // counted as damage.
        if (function == wmf::Record::Eof) {
            ended = true;
            break;
        }
    }
    if (!ended)
        damaged(kMetafile, QT_TRANSLATE_NOOP("Picture", "the file is cut short"));
    // The pieces are joined only once the framing has held to the end record. Size and frame are
    // still taken from the outer file below, whether or not `enhanced` comes out filled.
    enhanced = embeddedEnhanced(d, pieces);
    if (placeable) {
        if (box.width() == 0 || box.height() == 0 || inch == 0)
            damaged(kMetafile, QT_TRANSLATE_NOOP("Picture", "the picture has no size"));
        // `inch` is the number of the box's units to an inch, and the size is given at 96 dots to
        // the inch: a box 2880 wide with 1440 units to the inch becomes 192. The absolute value
        // serves boxes with swapped edges, while `frame` keeps their direction.
        size = QSize(qRound(qAbs(box.width()) * 96.0 / inch), qRound(qAbs(box.height()) * 96.0 / inch));
        frame = box;
    } else {
        // Without the placeable header the picture's window says its size.
        if (windowExt.isEmpty())
            damaged(kMetafile, QT_TRANSLATE_NOOP("Picture", "the picture has no size"));
        // With no units to the inch to go by, one window unit counts as one dot.
        size = QSize(qRound(qAbs(windowExt.width())), qRound(qAbs(windowExt.height())));
        frame = QRectF(windowOrg, windowExt);
    }
    return f;
}

QString recordName(quint16 function)
{
    // Built at the first call and only read afterwards. A new entry needs its function number as
    // the key; value() gives a null pointer for a number that is not listed, which selects the
    // fallback below.
    static const QHash<quint16, const char*> names{
        {0x0000, "META_EOF"},
        {0x001E, "META_SAVEDC"},
        {0x0035, "META_REALIZEPALETTE"},
        {0x0037, "META_SETPALENTRIES"},
        {0x00F7, "META_CREATEPALETTE"},
        {0x0102, "META_SETBKMODE"},
        {0x0103, "META_SETMAPMODE"},
        {0x0104, "META_SETROP2"},
        {0x0105, "META_SETRELABS"},
        {0x0106, "META_SETPOLYFILLMODE"},
        {0x0107, "META_SETSTRETCHBLTMODE"},
        {0x0108, "META_SETTEXTCHAREXTRA"},
        {0x0127, "META_RESTOREDC"},
        {0x012A, "META_INVERTREGION"},
        {0x012B, "META_PAINTREGION"},
        {0x012C, "META_SELECTCLIPREGION"},
        {0x012D, "META_SELECTOBJECT"},
        {0x012E, "META_SETTEXTALIGN"},
        {0x0139, "META_RESIZEPALETTE"},
        {0x0142, "META_DIBCREATEPATTERNBRUSH"},
        {0x0149, "META_SETLAYOUT"},
        {0x01F0, "META_DELETEOBJECT"},
        {0x01F9, "META_CREATEPATTERNBRUSH"},
        {0x0201, "META_SETBKCOLOR"},
        {0x0209, "META_SETTEXTCOLOR"},
        {0x020A, "META_SETTEXTJUSTIFICATION"},
        {0x020B, "META_SETWINDOWORG"},
        {0x020C, "META_SETWINDOWEXT"},
        {0x020D, "META_SETVIEWPORTORG"},
        {0x020E, "META_SETVIEWPORTEXT"},
        {0x020F, "META_OFFSETWINDOWORG"},
        {0x0211, "META_OFFSETVIEWPORTORG"},
        {0x0213, "META_LINETO"},
        {0x0214, "META_MOVETO"},
        {0x0220, "META_OFFSETCLIPRGN"},
        {0x0228, "META_FILLREGION"},
        {0x0231, "META_SETMAPPERFLAGS"},
        {0x0234, "META_SELECTPALETTE"},
        {0x02FA, "META_CREATEPENINDIRECT"},
        {0x02FB, "META_CREATEFONTINDIRECT"},
        {0x02FC, "META_CREATEBRUSHINDIRECT"},
        {0x0324, "META_POLYGON"},
        {0x0325, "META_POLYLINE"},
        {0x0410, "META_SCALEWINDOWEXT"},
        {0x0412, "META_SCALEVIEWPORTEXT"},
        {0x0415, "META_EXCLUDECLIPRECT"},
        {0x0416, "META_INTERSECTCLIPRECT"},
        {0x0418, "META_ELLIPSE"},
        {0x0419, "META_FLOODFILL"},
        {0x041B, "META_RECTANGLE"},
        {0x041F, "META_SETPIXEL"},
        {0x0429, "META_FRAMEREGION"},
        {0x0436, "META_ANIMATEPALETTE"},
        {0x0521, "META_TEXTOUT"},
        {0x0538, "META_POLYPOLYGON"},
        {0x0548, "META_EXTFLOODFILL"},
        {0x061C, "META_ROUNDRECT"},
        {0x061D, "META_PATBLT"},
        {0x0626, "META_ESCAPE"},
        {0x06FF, "META_CREATEREGION"},
        {0x0817, "META_ARC"},
        {0x081A, "META_PIE"},
        {0x0830, "META_CHORD"},
        {0x0922, "META_BITBLT"},
        {0x0940, "META_DIBBITBLT"},
        {0x0A32, "META_EXTTEXTOUT"},
        {0x0B23, "META_STRETCHBLT"},
        {0x0B41, "META_DIBSTRETCHBLT"},
        {0x0D33, "META_SETDIBTODEV"},
        {0x0F43, "META_STRETCHDIB"},
    };
    const char* name = names.value(function);
    // The number is padded to four hexadecimal digits, so 0x52 reads "record 0x0052".
    return name ? QString::fromLatin1(name) : QStringLiteral("record 0x%1").arg(function, 4, 16, QLatin1Char('0'));
}

// Relies on readFrame having accepted the same bytes: the header's length is read here without a
// check of its own. It is counted in 16-bit words, hence the doubling, and starts after the
// placeable header if there is one.
Reader::Reader(QByteArrayView file, limits::Budget& budget) : file_(file), budget_(budget), points_(budget)
{
    const bool placeable = file.size() >= 4 && le::u32(file, 0) == kPlaceableKey;
    const qint64 header = placeable ? kPlaceableHeaderBytes : 0;
    at_ = header + qint64(le::u16(file, header + 2)) * 2;
}

// Hands over one record per call and gives false at the end, leaving `record` as it was. The end
// record does not move `at_`, so further calls give false again.
bool Reader::next(rec::Any& record)
{
    if (at_ + 6 > file_.size())
        return false;
    const quint32 words = le::u32(file_, at_);
    const quint16 function = le::u16(file_, at_ + 4);
    // Set before any check, so that recordStart() and recordType() already speak of this record if
    // reading it fails.
    start_ = at_;
    function_ = function;
    const qint64 end = at_ + qint64(words) * 2;
    const RecordBytes r(file_, at_, end);
    if (words < 3 || end > file_.size())
        r.malformed(QT_TRANSLATE_NOOP("Picture", "a record runs past the end"));
    if (Record(function) == Record::Eof)
        return false;
    // Moved on before the fields are read: wherever a family stops reading within the record, the
    // next call starts at the following one.
    at_ = end;
    budget_.spendWork(limits::kStepsPerRecord);
    read(Record(function), r, record);
    return true;
}

// Unlike the parameters, points in a list are stored x first, 4 bytes each. The count is compared
// with the record's length before anything is allocated for it.
rec::Points Reader::points(const RecordBytes& r, qint64 offset, int count)
{
    if (offset + qint64(count) * 4 > r.size())
        r.malformed(QT_TRANSLATE_NOOP("Picture", "a record holds fewer points than it says"));
    // Points are charged before the list is made and stay charged until endRecord(). A record of
    // several polygons adds up its lists, so endRecord() belongs after each record the caller is
    // done with.
    points_.take(count);
    const QByteArrayView all = r.bytes(offset, qint64(count) * 4);
    rec::Points out(count);
    for (int i = 0; i < count; ++i)
        out[i] = QPointF(le::i16(all, i * 4), le::i16(all, i * 4 + 2));
    return out;
}

// Figures.
bool Reader::figure(Record function, const RecordBytes& r, rec::Any& out)
{
    using namespace rec;
    // Stored last first: the end point in words 0 and 1, the start point in 2 and 3, the box in 4
    // to 7. The three arc kinds differ only in their type.
    auto arc = [&] { return ArcFields{box(r, 4), point(r, 2), point(r, 0)}; };
    switch (function) {
    case R::LineTo: out = LineTo{point(r, 0)}; return true;
    case R::Arc: out = Arc{arc()}; return true;
    case R::Pie: out = Pie{arc()}; return true;
    case R::Chord: out = Chord{arc()}; return true;
    case R::Ellipse: out = Ellipse{box(r, 0)}; return true;
    case R::Rectangle: out = Rectangle{box(r, 0)}; return true;
    // The corner's height and width come before the box, which therefore begins at word 2.
    case R::RoundRect: out = RoundRect{box(r, 2), QSizeF(param(r, 1), param(r, 0))}; return true;
    // The 32-bit colour fills words 0 and 1, so the point begins at word 2.
    case R::SetPixel: out = SetPixel{point(r, 2), r.u32(6)}; return true;
    case R::Polygon: out = Polygon{points(r, 8, int(r.u16(6)))}; return true;
    case R::Polyline: out = Polyline{points(r, 8, int(r.u16(6)))}; return true;
    case R::PolyPolygon: {
        const int n = r.u16(6);
        PolyPolygon p;
        // All the counts come first, then the points of all polygons in one run. With two polygons
        // of 3 and 4 points, the counts lie at 8 and 10, the first points at 12 and the second at
        // 12 + 3 * 4 = 24.
        qint64 o = 8 + qint64(n) * 2;
        for (int i = 0; i < n; ++i) {
            const int c = r.u16(8 + i * 2);
            p.polygons.append(points(r, o, c));
            o += qint64(c) * 4;
        }
        out = std::move(p);
        return true;
    }
    default: return false;
    }
}

// The device context's state.
bool Reader::state(Record function, const RecordBytes& r, rec::Any& out)
{
    using namespace rec;
    switch (function) {
    case R::SetMapMode: out = SetMapMode{}; return true;
    case R::SetWindowOrg: out = SetWindowOrg{point(r, 0)}; return true;
    case R::SetWindowExt: out = SetWindowExt{QSizeF(param(r, 1), param(r, 0))}; return true;
    case R::OffsetWindowOrg: out = OffsetWindowOrg{point(r, 0)}; return true;
    case R::ScaleWindowExt: {
        // A zero denominator leaves the extent as it was, the rest unread.
        ScaleWindowExt s{0, 0, 0, 0};
        s.yDenom = param(r, 0);
        if (s.yDenom != 0)
            s.xDenom = param(r, 2);
        // If just the horizontal denominator is zero, the vertical one keeps its value and both
        // numerators stay 0. Both denominators have to be tested before either ratio is applied.
        if (s.yDenom != 0 && s.xDenom != 0) {
            s.xNum = param(r, 3);
            s.yNum = param(r, 1);
        }
        out = std::move(s);
        return true;
    }
    case R::SetBkColor: out = SetBkColor{r.u32(6)}; return true;
    // The modes are cast as they stand in the file, with no test that the enumeration names them;
    // whoever handles the record has to expect other values.
    case R::SetBkMode: out = SetBkMode{gdi::BackgroundMode(r.u16(6))}; return true;
    case R::SetRop2: out = SetRop2{gdi::Rop2(r.u16(6))}; return true;
    case R::SetPolyFillMode: out = SetPolyFillMode{gdi::PolyFillMode(r.u16(6))}; return true;
    case R::SetTextColor: out = SetTextColor{r.u32(6)}; return true;
    case R::SetTextAlign: out = SetTextAlign{r.u16(6)}; return true;
    case R::MoveTo: out = MoveTo{point(r, 0)}; return true;
    case R::SaveDc: out = SaveDc{}; return true;
    // Read as signed: the word 0xFFFF gives -1.
    case R::RestoreDc: out = RestoreDc{int(param(r, 0))}; return true;
    default: return false;
    }
}

// Objects.
bool Reader::object(Record function, const RecordBytes& r, rec::Any& out)
{
    using namespace rec;
    switch (function) {
    case R::SelectObject: out = SelectObject{r.u16(6)}; return true;
    case R::SelectPalette: out = SelectPalette{r.u16(6)}; return true;
    case R::DeleteObject: out = DeleteObject{r.u16(6)}; return true;
    // The width is stored as a point; its y, the word at byte 10, is passed over, so the colour
    // starts at 12.
    case R::CreatePenIndirect: out = CreatePenIndirect{r.u16(6), r.i16(8), r.u32(12)}; return true;
    case R::CreateBrushIndirect: out = CreateBrushIndirect{gdi::BrushStyle(r.u16(6)), r.u32(8), r.u16(12)}; return true;
    case R::DibCreatePatternBrush: {
        const auto usage = gdi::DibColours(r.u16(8));
        out = DibCreatePatternBrush{usage, metafile::packedDib(r, 10, usage)};
        return true;
    }
    // Nothing is read, but the record is still handed over: a created object takes a slot, and
    // leaving one out would shift the indices that later records select by.
    case R::CreatePatternBrush: out = CreatePatternBrush{}; return true;
    case R::CreateFontIndirect: {
        CreateFontIndirect f;
        // The word at byte 12, between the third field and the fourth, is passed over.
        f.font = {r.i16(6), r.i16(8), r.i16(10), r.i16(14)};
        metafile::readFontFlags(f.font, r.bytes(16, 4));
        // The name takes up to 32 bytes from byte 24, or what the record still has; a record that
        // ends before it gives an empty name. It stops at the first zero byte, or runs to the end
        // of the field without one. The result is a view, so the bytes under it must outlive the
        // record's use.
        const QByteArrayView face = r.size() > 24 ? r.bytes(24, qMin<qint64>(32, r.size() - 24)) : QByteArrayView();
        const qsizetype nul = face.indexOf('\0');
        f.face = nul >= 0 ? face.first(nul) : face;
        out = std::move(f);
        return true;
    }
    case R::CreatePalette: {
        const int n = r.u16(8);
        // All the entries are asked for in one piece before the list is sized. Each takes 4 bytes,
        // of which the fourth is dropped.
        const QByteArrayView e = r.bytes(10, qint64(n) * 4);
        CreatePalette p;
        p.entries.resize(n);
        for (int i = 0; i < n; ++i)
            p.entries[i] = {quint8(e[i * 4]), quint8(e[i * 4 + 1]), quint8(e[i * 4 + 2])};
        out = std::move(p);
        return true;
    }
    case R::CreateRegion: {
        CreateRegion region;
        const int scans = r.u16(16);
        qint64 o = 28;
        for (int s = 0; s < scans; ++s) {
            // `count` is the number of edges, not of pairs: 4 gives two rectangles that share this
            // scan's top and bottom. An odd edge at the end has no partner and is left out.
            const int count = r.u16(o);
            const int top = r.i16(o + 2), bottom = r.i16(o + 4);
            for (int i = 0; i + 1 < count; i += 2)
                region.rects.append(metafile::regionRect(r.i16(o + 6 + i * 2), top, r.i16(o + 8 + i * 2), bottom));
            // A scan is three words, its edges and one closing word: with 4 edges it takes 6 + 8 +
            // 2 = 16 bytes.
            o += 6 + qint64(count) * 2 + 2;
        }
        out = std::move(region);
        return true;
    }
    default: return false;
    }
}

// Clipping and regions.
bool Reader::clip(Record function, const RecordBytes& r, rec::Any& out)
{
    using namespace rec;
    switch (function) {
    case R::ExcludeClipRect: out = ExcludeClipRect{box(r, 0)}; return true;
    case R::IntersectClipRect: out = IntersectClipRect{box(r, 0)}; return true;
    case R::OffsetClipRgn: out = OffsetClipRgn{point(r, 0)}; return true;
    case R::SelectClipRegion: out = SelectClipRegion{r.u16(6)}; return true;
    case R::FillRegion: out = FillRegion{r.u16(6), r.u16(8)}; return true;
    default: return false;
    }
}

// Bitmaps.
bool Reader::bitmap(Record function, const RecordBytes& r, rec::Any& out)
{
    using namespace rec;
    // The operation is 32 bits wide and fills words 0 and 1; where it leads a record, the other
    // parameters count from word 2.
    auto rop = [&] { return gdi::RasterOp(r.u32(6)); };
    // The bit-block records without a bitmap are as long as these.
    constexpr qint64 kDibBitBltWithoutBitmap = 24, kDibStretchBltWithoutBitmap = 28;

    switch (function) {
    case R::PatBlt: out = PatBlt{QRectF(param(r, 5), param(r, 4), param(r, 3), param(r, 2)), rop()}; return true;
    case R::DibBitBlt: {
        DibBitBlt b{QRectF(param(r, 7), param(r, 6), param(r, 5), param(r, 4)), rop(), {}, {}, r.size() != kDibBitBltWithoutBitmap};
        if (b.withBitmap) {
            b.bitmap = metafile::packedDib(r, 22, gdi::DibColours::Rgb);
            b.sourceOrigin = QPointF(param(r, 3), param(r, 2));
        }
        out = std::move(b);
        return true;
    }
    case R::DibStretchBlt: {
        DibStretchBlt b{{}, rop(), {}, {}, r.size() != kDibStretchBltWithoutBitmap};
        // Without a bitmap an extra word stands before the destination, which then lies in words 7
        // to 10 instead of 6 to 9.
        if (!b.withBitmap) {
            b.dest = QRectF(param(r, 10), param(r, 9), param(r, 8), param(r, 7));
            out = std::move(b);
            return true;
        }
        b.bitmap = metafile::packedDib(r, 26, gdi::DibColours::Rgb);
        b.source = QRectF(param(r, 5), param(r, 4), param(r, 3), param(r, 2));
        b.dest = QRectF(param(r, 9), param(r, 8), param(r, 7), param(r, 6));
        out = std::move(b);
        return true;
    }
    case R::StretchDib: {
        StretchDib s;
        s.rop = rop();
        // The colour usage sits in word 2, right after the operation, so the source starts at word
        // 3 and the bitmap at byte 28, one word later than in DibStretchBlt.
        const auto usage = gdi::DibColours(r.u16(10));
        s.bitmap = metafile::packedDib(r, 28, usage);
        s.source = QRectF(param(r, 6), param(r, 5), param(r, 4), param(r, 3));
        s.dest = QRectF(param(r, 10), param(r, 9), param(r, 8), param(r, 7));
        out = std::move(s);
        return true;
    }
    case R::SetDibToDev: {
        SetDibToDev s;
        // The usage leads this record, which has no raster operation. Words 1 and 2 are passed
        // over, and the bitmap follows the last parameter, word 8, at byte 24.
        s.bitmap = metafile::packedDib(r, 24, gdi::DibColours(r.u16(6)));
        s.size = QSizeF(param(r, 6), param(r, 5));
        s.sourceOrigin = QPointF(param(r, 4), param(r, 3));
        s.dest = QPointF(param(r, 8), param(r, 7));
        out = std::move(s);
        return true;
    }
    default: return false;
    }
}

// Text.
bool Reader::text(Record function, const RecordBytes& r, rec::Any& out)
{
    using namespace rec;
    switch (function) {
    case R::TextOut: {
        const int n = int(param(r, 0));
        // The text is filled up to an even length, and the reference point follows it: 5
        // characters take 6 bytes, so y lies at 14 and x at 16. `bytes` keeps the 5 without the
        // filler.
        const qint64 padded = (n + 1) & ~1;
        TextOut t;
        t.bytes = r.bytes(8, n);
        t.reference = QPointF(r.i16(8 + padded + 2), r.i16(8 + padded));
        out = std::move(t);
        return true;
    }
    case R::ExtTextOut: {
        ExtTextOut t;
        t.reference = point(r, 0);
        const int n = int(param(r, 2));
        t.options = r.u16(12);
        qint64 o = 14;
        // The rectangle is in the record only when one of these options is set, and moves the text
        // from byte 14 to 22. Its edges are in reading order, unlike the boxes of other records.
        if (t.options & (gdi::kEtoOpaque | gdi::kEtoClipped)) {
            t.rect = QRectF(QPointF(r.i16(14), r.i16(16)), QPointF(r.i16(18), r.i16(20)));
            o = 22;
        }
        t.bytes = r.bytes(o, n);
        o += (n + 1) & ~1;
        // The advances are taken all or not at all. Three characters without a rectangle end at
        // 17, the advances start at 18, and the record must reach byte 24; if it is shorter, `dx`
        // stays empty.
        if (o + qint64(n) * 2 <= r.size())
            for (int i = 0; i < n; ++i)
                t.dx.append(r.i16(o + i * 2));
        out = std::move(t);
        return true;
    }
    default: return false;
    }
}

// Tries the families in turn until one knows the function. A family that does not know it returns
// false with `record` untouched, and no function is listed in two of them, so their order does not
// change the result.
void Reader::read(Record function, const RecordBytes& r, rec::Any& record)
{
    for (auto family : {&Reader::figure, &Reader::state, &Reader::object, &Reader::clip, &Reader::bitmap, &Reader::text})
        if ((this->*family)(function, r, record))
            return;
    // A function that no family lists is not an error: it is passed on by its number alone, with
    // its parameters unread.
    record = rec::Other{function};
}

} // namespace platform::wmf
