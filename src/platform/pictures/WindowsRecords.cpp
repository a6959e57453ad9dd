// The records of the older metafile kind, family by family, each turned into
// the player's drawing and state calls. Their parameters are 16-bit words,
// stored last first: a rectangle is bottom, right, top, left.
#include "platform/pictures/Bitmap.h"
#include "platform/core/Error.h"
#include "platform/pictures/FileFormat.h"
#include "platform/pictures/MetafileFormat.h"
#include "platform/pictures/MetafilePlayer.h"

#include <QPainter>
#include <QRegion>

namespace platform {

using R = wmf::Record;
using gdi::RasterOp;

void MetafilePlayer::playWindows()
{
    // The size is tested before the key is read, so data shorter than four bytes counts as having
    // no placeable header.
    const bool placeable = data_.size() >= 4 && le::u32(data_, 0) == wmf::kPlaceableKey;
    qint64 at = placeable ? wmf::kPlaceableHeaderBytes : 0;
    // The header gives its own length in 16-bit words at byte 2, so a value of 9 puts the first
    // record 18 bytes further on.
    const int headerWords = le::u16(data_, at + 2);
    objects_.clear();
    at += qint64(headerWords) * 2;
    // Six bytes are the smallest record: a 32-bit length in words, then the 16-bit function.
    // Playing ends at the Eof record, or here when fewer bytes than that remain.
    while (at + 6 <= data_.size()) {
        const quint32 words = le::u32(data_, at);
        const quint16 function = le::u16(data_, at + 4);
        recordStart_ = at;
        recordEnd_ = at + qint64(words) * 2;
        // A length below three words could not cover the record's own head, and a length of zero
        // would leave `at` where it is and loop forever.
        if (words < 3 || recordEnd_ > data_.size())
            malformed(QT_TRANSLATE_NOOP("Picture", "a record runs past the end"));
        if (wmf::Record(function) == wmf::Record::Eof)
            return;
        // The charge comes before the record is played, so a file of countless tiny records still
        // runs into the work limit.
        budget_.spendWork(limits::kStepsPerRecord);
        windowsRecord(wmf::Record(function));
        afterRecord();
        // The next record is found from the declared length, not from what the handler read, so
        // unknown records and unread trailing words are stepped over.
        at = recordEnd_;
    }
}

void MetafilePlayer::windowsRecord(wmf::Record function)
{
    // Each family plays its own records and leaves the others alone; escapes,
    // old device bitmaps and the other records of no family here change
    // nothing we draw.
    using Family = bool (MetafilePlayer::*)(wmf::Record);
    // Each handler returns false for a function it has no case for, and the first that returns
    // true ends the search. A record none of them claims is skipped without an error.
    static constexpr Family families[] = {
        &MetafilePlayer::windowsFigure, &MetafilePlayer::windowsState,  &MetafilePlayer::windowsObject,
        &MetafilePlayer::windowsClip,   &MetafilePlayer::windowsBitmap, &MetafilePlayer::windowsText,
    };
    for (Family family : families)
        if ((this->*family)(function))
            return;
}

// ---------------------------------------------------------------- reading records

double MetafilePlayer::param(int index) const
{
    // Parameters begin at byte 6, after the length and the function. Index 0 is the last argument
    // of the drawing call, so for a point y is param(0) and x is param(1).
    return double(i16(6 + index * 2));
}

// `first` is the index of the bottom edge; right, top and left follow it. paramBox(4) therefore
// reads parameters 4 to 7, leaving 0 to 3 to the caller.
QRectF MetafilePlayer::paramBox(int first) const
{
    return QRectF(QPointF(param(first + 3), param(first + 2)), QPointF(param(first + 1), param(first)));
}

// Point lists are stored x before y, unlike the parameters. The count comes from the file, so it
// is checked against the record and charged to the budget before the vector is allocated. Three
// points at offset 8 need a record of at least 8 + 3 * 4 = 20 bytes.
QVector<QPointF> MetafilePlayer::windowsPoints(qint64 offset, int count) const
{
    if (offset + qint64(count) * 4 > recordSize())
        malformed(QT_TRANSLATE_NOOP("Picture", "a record holds fewer points than it says"));
    budget_.spendWork(count * limits::kStepsPerPoint);
    holdPoints(count);
    QVector<QPointF> points(count);
    for (int i = 0; i < count; ++i)
        points[i] = QPointF(i16(offset + i * 4), i16(offset + i * 4 + 2));
    return points;
}

// A created object takes the lowest free slot of the table.
void MetafilePlayer::createWindowsObject(Object object)
{
    const int slot = freeWindowsSlot();
    store(objects_[slot], std::move(object));
}

MetafilePlayer::Object& MetafilePlayer::windowsObjectAt(int index)
{
    // The index comes straight from the file, so it is checked before it reaches the table.
    if (index < 0 || index >= objects_.size())
        malformed(QT_TRANSLATE_NOOP("Picture", "an object index lies outside the object table"));
    return objects_[index];
}

// The packed DIB that fills the record from `offset` to its end.
QImage MetafilePlayer::windowsDib(qint64 offset, gdi::DibColours usage)
{
    const qint64 size = recordSize();
    // A record that ends before its bitmap gives a null image.
    if (offset >= size)
        return {};
    const QByteArrayView all = bytes(offset, size - offset);
    // The header is read first only to learn where the pixels start. At offset 22 in a record of
    // 1000 bytes, an infoSize of 40 puts them at byte 62 with 938 bytes left.
    const bitmap::DibHeader h = bitmap::readDibHeader(all, colourTable(usage));
    return dib(offset, h.infoSize, offset + h.infoSize, size - offset - h.infoSize, usage);
}

// The stretching records use this to turn their source rectangle over. With no bitmap in the
// record it answers false and reads no header.
bool MetafilePlayer::windowsDibIsBottomUp(qint64 offset, gdi::DibColours usage) const
{
    const qint64 size = recordSize();
    return offset < size && !bitmap::readDibHeader(bytes(offset, size - offset), colourTable(usage)).topDown;
}

// ---------------------------------------------------------------- figures

bool MetafilePlayer::windowsFigure(wmf::Record function)
{
    switch (function) {
    case R::LineTo: lineTo(QPointF(param(1), param(0))); break;
    // The end point is stored before the start point: parameters 0 and 1 are the end, 2 and 3 the
    // start, and the box follows from 4. Pie and Chord share this layout.
    case R::Arc: arc(paramBox(4), QPointF(param(3), param(2)), QPointF(param(1), param(0)), ArcKind::Arc); break;
    case R::Pie: arc(paramBox(4), QPointF(param(3), param(2)), QPointF(param(1), param(0)), ArcKind::Pie); break;
    case R::Chord: arc(paramBox(4), QPointF(param(3), param(2)), QPointF(param(1), param(0)), ArcKind::Chord); break;
    case R::Ellipse: ellipse(paramBox(0)); break;
    case R::Rectangle: rectangle(paramBox(0)); break;
    case R::RoundRect: roundRect(paramBox(2), QSizeF(param(1), param(0))); break;
    // The colour is 32 bits wide and fills parameters 0 and 1, which moves y to 2 and x to 3.
    case R::SetPixel: setPixel(QPointF(param(3), param(2)), colourRef(u32(6))); break;
    case R::Polygon: polygon(windowsPoints(8, int(u16(6)))); break;
    case R::Polyline: polyline(windowsPoints(8, int(u16(6)))); break;
    case R::PolyPolygon: {
        const int n = u16(6);
        QVector<QVector<QPointF>> polys;
        // The polygon count is followed by one count per polygon and then all the points together.
        // With two polygons the points start at 8 + 2 * 2 = 12; if the first has three points, the
        // second's start at 12 + 3 * 4 = 24.
        qint64 o = 8 + qint64(n) * 2;
        for (int i = 0; i < n; ++i) {
            const int c = u16(8 + i * 2);
            polys.append(windowsPoints(o, c));
            o += qint64(c) * 4;
        }
        polyPolygon(polys);
        break;
    }
    default: return false;
    }
    return true;
}

// ---------------------------------------------------------------- the device context's state

bool MetafilePlayer::windowsState(wmf::Record function)
{
    switch (function) {
    case R::SetMapMode: break; // the mapping is the playing program's
    case R::SetWindowOrg: state_.windowOrg = QPointF(param(1), param(0)); break;
    case R::SetWindowExt: state_.windowExt = QSizeF(param(1), param(0)); break;
    case R::OffsetWindowOrg: state_.windowOrg += QPointF(param(1), param(0)); break;
    case R::ScaleWindowExt:
        // Each axis is a numerator over a denominator: y in parameters 1 and 0, x in 3 and 2. A
        // width of 1000 scaled by 1 over 2 becomes 500. If either denominator is zero, both
        // extents stay as they were, which avoids a division by zero.
        if (param(0) != 0 && param(2) != 0)
            state_.windowExt = QSizeF(state_.windowExt.width() * param(3) / param(2),
                                      state_.windowExt.height() * param(1) / param(0));
        break;
    case R::SetBkColor: state_.backColour = colourRef(u32(6)); break;
    case R::SetBkMode: state_.backMode = gdi::BackgroundMode(u16(6)); break;
    case R::SetRop2: state_.rop2 = gdi::Rop2(u16(6)); break;
    case R::SetPolyFillMode: state_.fillMode = gdi::PolyFillMode(u16(6)); break;
    case R::SetTextColor: state_.textColour = colourRef(u32(6)); break;
    case R::SetTextAlign: state_.textAlign = u16(6); break;
    case R::MoveTo: state_.position = QPointF(param(1), param(0)); break;
    case R::SaveDc: saveState(); break;
    // The value is signed: by the GDI convention a negative one counts back from the current
    // state, -1 being the last saved.
    case R::RestoreDc: restoreState(int(param(0))); break;
    default: return false;
    }
    return true;
}

// ---------------------------------------------------------------- objects

bool MetafilePlayer::windowsObject(wmf::Record function)
{
    switch (function) {
    // Palettes share the object table with pens, brushes, fonts and regions, so both records
    // select through the same slot lookup.
    case R::SelectObject:
    case R::SelectPalette: select(windowsObjectAt(u16(6))); break;
    case R::DeleteObject: deleteWindowsObject(u16(6)); break;
    case R::CreatePenIndirect: {
        PenObject pen;
        pen.style = u16(6);
        pen.width = i16(8);
        // The width is stored as a point whose y, at byte 10, has no use for a pen; that is why
        // the colour is read from byte 12.
        pen.colour = colourRef(u32(12));
        createWindowsObject(pen);
        break;
    }
    case R::CreateBrushIndirect: {
        BrushObject brush;
        brush.style = gdi::BrushStyle(u16(6));
        brush.colour = colourRef(u32(8));
        brush.hatch = u16(12);
        createWindowsObject(brush);
        break;
    }
    case R::DibCreatePatternBrush: {
        BrushObject brush;
        brush.style = gdi::BrushStyle::DibPatternPt;
        // The word at byte 8 says how the bitmap's colour table is to be read, and the bitmap
        // itself starts at byte 10.
        brush.pattern = windowsDib(10, gdi::DibColours(u16(8)));
        createWindowsObject(brush);
        break;
    }
    case R::CreatePatternBrush: { // a device bitmap; drawn as grey
        BrushObject brush;
        brush.colour = Qt::gray;
        createWindowsObject(brush);
        break;
    }
    case R::CreateFontIndirect: windowsFont(); break;
    case R::CreatePalette: {
        PaletteObject pal;
        const int n = u16(8);
        // Entries take four bytes each: red, green, blue and a flags byte that is not used here.
        // Taking all n entries as one view before the loop means the loop indexes only inside it.
        const QByteArrayView e = bytes(10, qint64(n) * 4);
        for (int i = 0; i < n; ++i)
            pal.entries.append(QColor(quint8(e[i * 4]), quint8(e[i * 4 + 1]), quint8(e[i * 4 + 2])));
        createWindowsObject(pal);
        break;
    }
    case R::CreateRegion: windowsRegion(); break;
    default: return false;
    }
    return true;
}

void MetafilePlayer::windowsFont()
{
    const qint64 size = recordSize();
    LogFont f;
    f.height = i16(6);
    f.width = i16(8);
    f.escapement = i16(10);
    // The word at byte 12, a separate character orientation, is passed over; only the escapement
    // turns the text.
    f.weight = i16(14);
    const QByteArrayView flags = bytes(16, 4);
    f.italic = flags[0];
    f.underline = flags[1];
    f.strikeOut = flags[2];
    f.charSet = gdi::CharSet(quint8(flags[3]));
    // The face name is at most 32 bytes and may be cut short by the record's end: a record of 44
    // bytes leaves 20 for it. It ends at the first NUL, or at the end of those bytes if there is
    // none.
    const QByteArrayView face = size > 24 ? bytes(24, qMin<qint64>(32, size - 24)) : QByteArrayView();
    const qsizetype nul = face.indexOf('\0');
    // The name is decoded in the font's own character set, so charSet has to be set before this.
    f.face = decode8Bit(nul >= 0 ? face.first(nul) : face, f.charSet);
    createWindowsObject(f);
}

// A region as scans: a top and a bottom edge, then pairs of left and right edges.
void MetafilePlayer::windowsRegion()
{
    RegionObject region;
    QVector<QRect> rects;
    const int scans = u16(16);
    qint64 o = 28;
    for (int s = 0; s < scans; ++s) {
        // This counts edge values, not pairs, so a count of 4 means two rectangles sharing one top
        // and bottom.
        const int count = u16(o);
        const int top = i16(o + 2), bottom = i16(o + 4);
        // The test on i + 1 drops a last left edge that has no right edge.
        for (int i = 0; i + 1 < count; i += 2)
            rects.append(regionRect(i16(o + 6 + i * 2), top, i16(o + 8 + i * 2), bottom));
        // A scan is three words, its edges, and the count once more at the end: with four edges, 6
        // + 8 + 2 = 16 bytes.
        o += 6 + qint64(count) * 2 + 2;
    }
    region.region = regionOf(std::move(rects));
    createWindowsObject(region);
}

// ---------------------------------------------------------------- clipping and regions

bool MetafilePlayer::windowsClip(wmf::Record function)
{
    switch (function) {
    case R::ExcludeClipRect: clipToRect(paramBox(0), gdi::RegionMode::Diff); break;
    case R::IntersectClipRect: clipToRect(paramBox(0), gdi::RegionMode::And); break;
    case R::OffsetClipRgn:
        offsetClip(pageToDevice(), QPointF(param(1), param(0)));
        break;
    case R::SelectClipRegion: {
        const Object& o = windowsObjectAt(u16(6));
        // The region is turned into device coordinates with the mapping in force now, so later
        // changes to the window do not move the clip. Selecting an object that is not a region
        // removes the clip.
        if (auto* r = std::get_if<RegionObject>(&o))
            combineClip(deviceRegion(r->region, pageToDevice()), gdi::RegionMode::Copy);
        else
            state_.clip.reset();
        break;
    }
    case R::FillRegion: {
        const Object& r = windowsObjectAt(u16(6));
        const Object& b = windowsObjectAt(u16(8));
        // Nothing is painted unless the first index names a region and the second a brush; the
        // record still counts as handled.
        if (auto* region = std::get_if<RegionObject>(&r))
            if (auto* brush = std::get_if<BrushObject>(&b))
                fillRegion(region->region, qtBrush(*brush));
        break;
    }
    default: return false;
    }
    return true;
}

// ---------------------------------------------------------------- bitmaps

bool MetafilePlayer::windowsBitmap(wmf::Record function)
{
    // The bit-block records without a bitmap are as long as these.
    constexpr qint64 kDibBitBltWithoutBitmap = 24, kDibStretchBltWithoutBitmap = 28;
    switch (function) {
    case R::PatBlt: patBlt(QRectF(param(5), param(4), param(3), param(2)), RasterOp(u32(6))); break;
    case R::DibBitBlt: {
        const auto rop = RasterOp(u32(6));
        if (recordSize() == kDibBitBltWithoutBitmap) {
            patBlt(QRectF(param(7), param(6), param(5), param(4)), rop);
            break;
        }
        const QRectF dest(param(7), param(6), param(5), param(4));
        bitmap(dest, windowsDib(22, gdi::DibColours::Rgb), QRectF(param(3), param(2), dest.width(), dest.height()), rop);
        break;
    }
    case R::DibStretchBlt: {
        const auto rop = RasterOp(u32(6));
        // Without a bitmap the record carries one extra unused word after the source fields, so
        // the destination sits at parameters 7 to 10 instead of 6 to 9.
        if (recordSize() == kDibStretchBltWithoutBitmap) {
            patBlt(QRectF(param(10), param(9), param(8), param(7)), rop);
            break;
        }
        const QImage image = windowsDib(26, gdi::DibColours::Rgb);
        const double sh = param(2), sw = param(3);
        // The source y of a bottom-up bitmap counts from its lowest row, while the image is
        // addressed from the top. In an image 100 high, y = 10 and a height of 20 give a top of
        // 100 - 10 - 20 = 70.
        const double top = windowsDibIsBottomUp(26, gdi::DibColours::Rgb) ? image.height() - param(4) - sh : param(4);
        bitmap(QRectF(param(9), param(8), param(7), param(6)), image, QRectF(param(5), top, sw, sh), rop);
        break;
    }
    case R::StretchDib: {
        const auto rop = RasterOp(u32(6));
        // The colour usage word follows the raster operation here, which moves the source and
        // destination fields one parameter further than in DibStretchBlt with a bitmap.
        const auto usage = gdi::DibColours(u16(10));
        const QImage image = windowsDib(28, usage);
        const double sh = param(3), sw = param(4);
        const double top = windowsDibIsBottomUp(28, usage) ? image.height() - param(5) - sh : param(5);
        bitmap(QRectF(param(10), param(9), param(8), param(7)), image, QRectF(param(6), top, sw, sh), rop);
        break;
    }
    case R::SetDibToDev: {
        // This record has no raster operation, so the colour usage is its first word and the
        // pixels are simply copied.
        const QImage image = windowsDib(24, gdi::DibColours(u16(6)));
        const QSizeF s(param(6), param(5));
        const double top = image.height() - param(3) - s.height();
        bitmap(QRectF(QPointF(param(8), param(7)), s), image, QRectF(QPointF(param(4), qMax(0.0, top)), s),
               RasterOp::SrcCopy);
        break;
    }
    default: return false;
    }
    return true;
}

// ---------------------------------------------------------------- text

bool MetafilePlayer::windowsText(wmf::Record function)
{
    switch (function) {
    case R::TextOut: {
        const int n = int(param(0));
        // The string is padded to an even length, and y and x come after it. Five characters take
        // six bytes, so y is at byte 14 and x at byte 16.
        const qint64 padded = (n + 1) & ~1;
        const QString string = decode8Bit(bytes(8, n), state_.font.charSet);
        text(QPointF(i16(8 + padded + 2), i16(8 + padded)), string, 0, QRectF(), {});
        break;
    }
    case R::ExtTextOut: {
        const QPointF reference(param(1), param(0));
        const int n = int(param(2));
        const quint32 options = u16(12);
        qint64 o = 14;
        QRectF clip;
        // The rectangle is present only when one of these options is set; otherwise the string
        // starts at once at byte 14. Its edges are stored left, top, right, bottom, not in the
        // reversed order of the parameters.
        if (options & (gdi::kEtoOpaque | gdi::kEtoClipped)) {
            clip = QRectF(QPointF(i16(14), i16(16)), QPointF(i16(18), i16(20)));
            o = 22;
        }
        const QString string = decode8Bit(bytes(o, n), state_.font.charSet);
        o += (n + 1) & ~1;
        QVector<double> dx;
        // The advances are optional and are read only if the record has room for one per byte of
        // the string.
        if (o + qint64(n) * 2 <= recordSize())
            for (int i = 0; i < n; ++i)
                dx.append(i16(o + i * 2));
        // In a multi-byte character set several bytes may decode to one character. The advances
        // then no longer match the characters one to one, so they are dropped.
        if (dx.size() != string.size())
            dx.clear();
        text(reference, string, options & (gdi::kEtoOpaque | gdi::kEtoClipped), clip, dx);
        break;
    }
    default: return false;
    }
    return true;
}

} // namespace platform
