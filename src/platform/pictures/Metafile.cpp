/*
 * Turns the bytes of an enhanced or Windows metafile into an object that can be drawn, and writes
 * metafiles that hold one bitmap. Reading walks the record framing to the end record and derives a
 * pixel size at 96 dots per inch and a frame; the records themselves are interpreted when the
 * picture is played. A Windows metafile may carry an enhanced one in its comments, which is then
 * played in its place, with the file's own records as the fallback. The render functions go
 * through one helper that draws into a fresh image and charges a budget first. The writers put
 * zeros where lengths belong and fill them in once the sizes are known.
 */
#include "platform/pictures/Metafile.h"

#include "platform/pictures/Bitmap.h"
#include "platform/core/Error.h"
#include "platform/pictures/FileFormat.h"
#include "platform/pictures/MetafileFormat.h"
#include "platform/pictures/MetafilePlayer.h"
#include "platform/pictures/PictureLimits.h"
#include "platform/pictures/PictureTexts.h"

#include <QPainter>
#include <QtEndian>

namespace platform {

namespace {

// A reference device of exactly 96 dots per inch, for the metafiles we write.
constexpr int kDeviceWidth = 3840, kDeviceHeight = 2880;
// 1016 mm is 40 inches and 762 mm is 30, so 3840 / 40 and 2880 / 30 both give 96. Change the four
// numbers together.
constexpr int kDeviceMmWidth = 1016, kDeviceMmHeight = 762;

using le::i16;
using le::i32;
using le::u16;
using le::u32;

constexpr const char* kMetafile = QT_TRANSLATE_NOOP("Picture", "metafile");

// Checks the header and the record chain, then fills `size` in pixels at 96 dots per inch and
// `frame` in pixels of the file's reference device. The two differ whenever that device has
// another resolution.
void readEnhanced(Metafile& m, const QByteArray& d, QSize& size, QRectF& frame)
{
    // The length is tested first: 88 bytes cover every header field read below, so those reads
    // need no checks of their own.
    if (d.size() < 88 || emf::Record(u32(d, 0)) != emf::Record::Header || u32(d, 40) != emf::kSignature)
        throw Error(PictureTexts::tr("The file is not an enhanced metafile"));
    const quint32 headerSize = u32(d, 4);
    if (headerSize < 88 || headerSize > quint32(d.size()))
        damaged(kMetafile, QT_TRANSLATE_NOOP("Picture", "the header is cut short"));
    // The header states the file's length. Bytes beyond that length are accepted, fewer are not.
    if (u32(d, 48) > quint32(d.size()))
        damaged(kMetafile, QT_TRANSLATE_NOOP("Picture", "the file is cut short"));
    // Every record's size keeps it within the file, up to the end record.
    qint64 at = 0;
    bool ended = false;
    // The walk starts at 0, so the header record passes the same checks as the others. Whatever
    // follows the end record is not looked at.
    while (at + 8 <= d.size()) {
        const quint32 type = u32(d, at);
        const quint32 recordSize = u32(d, at + 4);
        // A size below 8 could not even hold the type and size fields, and a size of 0 would keep
        // the loop in place for good. `at` is 64 bits wide, so the sum cannot wrap.
        if (recordSize < 8 || recordSize % 4 != 0 || at + recordSize > d.size())
            damaged(kMetafile, QT_TRANSLATE_NOOP("Picture", "a record runs past the end of the file"));
        at += recordSize;
        if (emf::Record(type) == emf::Record::Eof) {
            ended = true;
            break;
        }
    }
    if (!ended)
        damaged(kMetafile, QT_TRANSLATE_NOOP("Picture", "the file is cut short"));

    const qint32 devW = i32(d, 72), devH = i32(d, 76), mmW = i32(d, 80), mmH = i32(d, 84);
    // These four become divisors and scale factors below, so zero or negative values have to stop
    // here.
    if (devW <= 0 || devH <= 0 || mmW <= 0 || mmH <= 0)
        damaged(kMetafile, QT_TRANSLATE_NOOP("Picture", "the reference device has no size"));
    const QRectF frameMm(QPointF(i32(d, 24), i32(d, 28)), QPointF(i32(d, 32), i32(d, 36))); // 0.01 mm
    if (frameMm.width() > 0 && frameMm.height() > 0) {
        // An inch is 2540 hundredths of a millimetre: a frame 5080 wide gives 5080 * 96 / 2540 =
        // 192 pixels.
        size = QSize(qRound(frameMm.width() * 96 / 2540), qRound(frameMm.height() * 96 / 2540));
        // Hundredths of a millimetre become device pixels: 5080 on a device of 1920 pixels and 508
        // mm gives 5080 * 1920 / 50800 = 192. The 100.0 keeps the product out of integer
        // arithmetic, where a large device size could overflow.
        frame = QRectF(frameMm.left() * devW / (mmW * 100.0), frameMm.top() * devH / (mmH * 100.0),
                       frameMm.width() * devW / (mmW * 100.0), frameMm.height() * devH / (mmH * 100.0));
    } else {
        // No frame: the bounds of what it draws, in device pixels.
        const QRectF bounds(QPointF(i32(d, 8), i32(d, 12)), QPointF(i32(d, 16) + 1.0, i32(d, 20) + 1.0));
        // Device pixels go to inches through the device's millimetres, then to 96 per inch: 200
        // pixels on a device of 3840 pixels and 508 mm (192 per inch) give 100.
        const double w = bounds.width() * 96.0 * mmW / (devW * 25.4), h = bounds.height() * 96.0 * mmH / (devH * 25.4);
        // Reversed bounds come out negative and fail the lower limit; the upper one keeps the
        // rounding below within an int.
        if (!(w >= 1 && h >= 1 && w <= 1e6 && h <= 1e6))
            damaged(kMetafile, QT_TRANSLATE_NOOP("Picture", "the picture has no sensible size"));
        size = QSize(qRound(w), qRound(h));
        frame = bounds;
    }
    Q_UNUSED(m);
}

// The enhanced metafile whose pieces the comments at `pieces` carry (each
// the offset and length of a comment's data), when they carry all of it:
// the pieces in order, each as long as it says and where the bytes still to
// come say it lies, every comment saying the same count and total, and
// together that total. Anything else (a piece missing, out of order, cut
// short or too long) carries none, and the file's own records are played.
QByteArray embeddedEnhanced(const QByteArray& d, const QVector<QPair<qint64, qint64>>& pieces)
{
    QByteArray whole;
    quint32 count = 0, total = 0, seen = 0;
    for (const auto& [at, length] : pieces) {
        // The caller lists only comments of at least 34 bytes, so the header fields up to offset
        // 33 can be read here.
        if (u32(d, at + 8) != wmf::kEmbeddedVersion)
            return {};
        const quint32 n = u32(d, at + 18), piece = u32(d, at + 22), after = u32(d, at + 26), size = u32(d, at + 30);
        // The first piece sets the count and the total that the later ones must repeat.
        if (seen == 0) {
            // The whole lies within the file that carries it: never more to hold than the file.
            if (n == 0 || size == 0 || size > quint32(d.size()))
                return {};
            count = n;
            total = size;
        } else if (n != count || size != total) {
            return {};
        }
        // What is gathered, this piece and what is still to come must add up to the total. With a
        // total of 10000 in pieces of 8000 and 2000: 0 + 8000 + 2000, then 8000 + 2000 + 0. The
        // sums are 64-bit so that large fields cannot wrap into a match.
        if (piece > quint64(length) - wmf::kEmbeddedHeaderBytes || quint64(whole.size()) + piece + after != total)
            return {};
        whole.append(d.constData() + at + wmf::kEmbeddedHeaderBytes, piece);
        if (++seen > count)
            return {};
        if (after == 0)
            return seen == count ? whole : QByteArray();
    }
    // Reached when there are no pieces, or when they run out while the last one still announced
    // more.
    return {};
}

// Checks the headers and the record chain, and on the way picks up the window and the comments
// that carry an enhanced metafile. `size` and `frame` come from the placeable header if there is
// one, otherwise from the window.
void readWindows(const QByteArray& d, QSize& size, QRectF& frame, QByteArray& enhanced)
{
    qint64 at = 0;
    bool placeable = false;
    QRectF box;
    int inch = 0;
    if (d.size() >= wmf::kPlaceableHeaderBytes && u32(d, 0) == wmf::kPlaceableKey) {
        placeable = true;
        box = QRectF(QPointF(i16(d, 6), i16(d, 8)), QPointF(i16(d, 10), i16(d, 12)));
        inch = u16(d, 14);
        at = wmf::kPlaceableHeaderBytes;
    }
    // `at` is 22 after a placeable header and 0 without one; the metafile's own header takes 9
    // words, 18 bytes.
    if (d.size() < at + 18)
        throw Error(PictureTexts::tr("The file is not a Windows metafile"));
    const quint16 type = u16(d, at), headerWords = u16(d, at + 2), version = u16(d, at + 4);
    if ((type != wmf::kInMemory && type != wmf::kOnDisk) || headerWords != wmf::kHeaderWords
        || (version != wmf::kVersion1 && version != wmf::kVersion3))
        throw Error(PictureTexts::tr("The file is not a Windows metafile"));
    at += 18;
    bool ended = false;
    QPointF windowOrg;
    QSizeF windowExt;
    QVector<QPair<qint64, qint64>> pieces; // the comments that carry an enhanced metafile
    while (at + 6 <= d.size()) {
        const quint32 words = u32(d, at);
        const auto function = wmf::Record(u16(d, at + 4));
        // Sizes count 16-bit words and include the size and function fields, so 3 words is the
        // smallest record. A smaller count could stall the walk.
        if (words < 3 || at + qint64(words) * 2 > d.size())
            damaged(kMetafile, QT_TRANSLATE_NOOP("Picture", "a record runs past the end of the file"));
        if (function == wmf::Record::Escape && words >= 5 && u16(d, at + 6) == wmf::kEscapeComment) {
            const qint64 length = u16(d, at + 8);
            // The data starts 10 bytes into the record and must end within it. The record is
            // already known to lie within the file, so the stored offset and length can be used
            // later without another check.
            if (length >= wmf::kEmbeddedHeaderBytes && 10 + length <= qint64(words) * 2
                && u32(d, at + 10) == wmf::kEmbeddedComment && u32(d, at + 14) == wmf::kEmbeddedEnhanced)
                pieces.append({at + 10, length});
        }
        // Parameters start at byte 6 with the vertical value first, so x is read from 8 and y from
        // 6.
        if (function == wmf::Record::SetWindowOrg && words >= 5)
            windowOrg = QPointF(i16(d, at + 8), i16(d, at + 6));
        if (function == wmf::Record::SetWindowExt && words >= 5 && windowExt.isEmpty())
            windowExt = QSizeF(i16(d, at + 8), i16(d, at + 6));
        at += qint64(words) * 2;
        if (function == wmf::Record::Eof) {
            ended = true;
            break;
        }
    }
    if (!ended)
        damaged(kMetafile, QT_TRANSLATE_NOOP("Picture", "the file is cut short"));
    enhanced = embeddedEnhanced(d, pieces);
    if (placeable) {
        if (box.width() == 0 || box.height() == 0 || inch == 0)
            damaged(kMetafile, QT_TRANSLATE_NOOP("Picture", "the picture has no size"));
        // The box is in logical units, `inch` of them to the inch: 2880 units at 1440 per inch
        // give 192 pixels. A box may run backwards, so the size takes absolute values while the
        // frame keeps the direction.
        size = QSize(qRound(qAbs(box.width()) * 96.0 / inch), qRound(qAbs(box.height()) * 96.0 / inch));
        frame = box;
    } else {
        // Without the placeable header the picture's window says its size.
        if (windowExt.isEmpty())
            damaged(kMetafile, QT_TRANSLATE_NOOP("Picture", "the picture has no size"));
        // Nothing states a resolution here, so one window unit counts as one pixel.
        size = QSize(qRound(qAbs(windowExt.width())), qRound(qAbs(windowExt.height())));
        frame = QRectF(windowOrg, windowExt);
    }
}

} // namespace

// Reads the size and frame for the given kind, checks the size against the picture limits, and
// then tries the carried enhanced metafile, if any. A failure there is swallowed and leaves
// `enhanced_` null, so playing uses the file's own records.
Metafile Metafile::fromData(const QByteArray& data, Kind kind)
{
    Metafile m;
    m.kind_ = kind;
    m.data_ = data;
    QByteArray enhanced;
    if (kind == Kind::Enhanced)
        readEnhanced(m, data, m.size_, m.frame_);
    else
        readWindows(data, m.size_, m.frame_, enhanced);
    limits::checkPictureSize(m.size_.width(), m.size_.height());
    if (!enhanced.isEmpty()) {
        try {
            // The nesting ends after one level: the enhanced branch never fills `enhanced`.
            m.enhanced_ = std::make_shared<const Metafile>(fromData(enhanced, Kind::Enhanced));
        } catch (const Error&) {
            // Damaged or too large: the file's own records draw the picture.
        }
    }
    return m;
}

// Plays the records of this object alone, without regard to `enhanced_`. The player is asked about
// transparency after playing, since the answer depends on the records played.
bool Metafile::playOwnRecords(QPainter& painter, const QRectF& target, limits::Budget& budget) const
{
    MetafilePlayer player(*this, painter, target, budget);
    player.play();
    return player.transparencyHolds();
}

// Prefers the carried enhanced metafile and goes on to the file's own records when it proves
// damaged. Both attempts draw on the same budget.
bool Metafile::play(QPainter& painter, const QRectF& target, limits::Budget& budget) const
{
    if (enhanced_) {
        try {
            return enhanced_->playOwnRecords(painter, target, budget);
        } catch (const limits::Refusal&) {
            throw; // what the carried drawing asked for counts for the file
        } catch (const limits::Cancelled&) {
            throw;
        } catch (const Error&) {
            // A record of the carried drawing is damaged: the file's own records draw it.
        }
    }
    return playOwnRecords(painter, target, budget);
}

bool Metafile::play(QPainter& painter, const QRectF& target) const
{
    limits::Budget budget(data_.size());
    return play(painter, target, budget);
}

// Draws the picture at its own size, with its top left corner at `at`, into an image of `size`
// pixels filled with `surface`. An image smaller than the picture thus shows a part of it.
QImage Metafile::renderOn(const QSize& size, const QColor& surface, const QPointF& at, bool* exact,
                          limits::Budget& budget) const
{
    // Charged before the allocation, so a picture beyond the budget is refused before its memory
    // is taken.
    budget.takePicture(size.width(), size.height());
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // QImage reports a failed allocation by being null, not by throwing.
    if (image.isNull())
        throw Error(PictureTexts::tr("There is not enough memory to draw the metafile"));
    // The target uses this object's size even when `records` is the carried metafile, so both fill
    // the same area. The painter ends with each call, before the image is returned or filled
    // again.
    auto attempt = [&](const Metafile& records) {
        // Filling on each attempt wipes what a damaged drawing left behind.
        image.fill(surface);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        const bool holds = records.playOwnRecords(painter, QRectF(at, QSizeF(size_)), budget);
        // Written after playing has finished; an attempt that throws leaves it untouched.
        if (exact)
            *exact = holds;
    };
    if (enhanced_) {
        try {
            attempt(*enhanced_);
            return image;
        } catch (const limits::Refusal&) {
            throw;
        } catch (const limits::Cancelled&) {
            throw;
        } catch (const Error&) {
            // Drawn again from the file's own records, from a clean image.
        }
    }
    attempt(*this);
    return image;
}

QImage Metafile::render(limits::Budget& budget, bool* exact) const
{
    return renderOn(size_, Qt::transparent, QPointF(0, 0), exact, budget);
}

QImage Metafile::render(bool* exact) const
{
    limits::Budget budget(data_.size());
    return render(budget, exact);
}

// Clips `part` to the picture and shifts the picture the opposite way: for a part at (100, 50) it
// is drawn at (-100, -50), so that pixel lands at (0, 0). A part wholly outside gives a null
// image.
QImage Metafile::render(const QColor& surface, const QRect& part) const
{
    const QRect shown = part & QRect(QPoint(0, 0), size_);
    if (shown.isEmpty())
        return {};
    limits::Budget budget(data_.size());
    // `rgb()` drops the colour's transparency, which keeps the surface opaque.
    return renderOn(shown.size(), surface.rgb(), -QPointF(shown.topLeft()), nullptr, budget);
}

QByteArray enhancedMetafileWithBitmap(const QImage& source)
{
    const QImage image = onWhite(source); // the bitmap records hold opaque pixels
    const int w = image.width(), h = image.height();
    const QByteArray packed = bitmap::encodePackedDib(image);
    // A DIB begins with the length of its own header; the packed bytes are cut there because the
    // record stores header and pixels as two blocks with separate offsets.
    const quint32 infoSize = le::u32(packed, 0);
    const QByteArray info = packed.left(int(infoSize));
    const QByteArray bits = packed.mid(int(infoSize));

    QByteArray out;
    le::put32(out, quint32(emf::Record::Header));
    // The header's length: 88 bytes of basic fields, 12 for the pixel format and OpenGL, and 8 for
    // the device size in micrometres.
    le::put32(out, 108);
    // Bounds include their last pixel, hence the minus one; readEnhanced adds it back.
    le::put32(out, 0); le::put32(out, 0); le::put32(out, quint32(w - 1)); le::put32(out, quint32(h - 1)); // bounds
    le::put32(out, 0); le::put32(out, 0);
    // The inverse of readEnhanced's conversion: 192 pixels are written as 5080 and read back as
    // 192.
    le::put32(out, quint32(qRound(w * 2540.0 / 96))); le::put32(out, quint32(qRound(h * 2540.0 / 96))); // frame, 0.01 mm
    le::put32(out, emf::kSignature);
    le::put32(out, 0x10000);
    le::put32(out, 0); // file size, set below
    le::put32(out, 3); // records
    le::put16(out, 1); // handles: the reserved one
    le::put16(out, 0);
    le::put32(out, 0); le::put32(out, 0); // description
    le::put32(out, 0); // palette entries
    le::put32(out, kDeviceWidth); le::put32(out, kDeviceHeight);
    le::put32(out, kDeviceMmWidth); le::put32(out, kDeviceMmHeight);
    le::put32(out, 0); le::put32(out, 0); le::put32(out, 0); // pixel format, OpenGL
    le::put32(out, kDeviceMmWidth * 1000); le::put32(out, kDeviceMmHeight * 1000);

    const qint64 start = out.size();
    le::put32(out, quint32(emf::Record::StretchDiBits));
    le::put32(out, 0); // size, set below
    le::put32(out, 0); le::put32(out, 0); le::put32(out, quint32(w - 1)); le::put32(out, quint32(h - 1));
    le::put32(out, 0); le::put32(out, 0);            // destination
    le::put32(out, 0); le::put32(out, 0);            // source
    le::put32(out, quint32(w)); le::put32(out, quint32(h));
    // The fixed part of this record is 80 bytes and the offsets count from the record's start, so
    // the header follows at 80 and the pixels right after it.
    le::put32(out, 80); le::put32(out, quint32(info.size()));
    le::put32(out, quint32(80 + info.size())); le::put32(out, quint32(bits.size()));
    le::put32(out, quint32(gdi::DibColours::Rgb));
    le::put32(out, quint32(gdi::RasterOp::SrcCopy));
    le::put32(out, quint32(w)); le::put32(out, quint32(h));
    out.append(info);
    out.append(bits);
    // Record sizes must be multiples of 4, which readEnhanced also insists on. The padding counts
    // towards the record's size but not the pixel length written above.
    while ((out.size() - start) % 4)
        out.append('\0');
    le::set32(out, start + 4, quint32(out.size() - start));

    // The end record: no palette entries, and its size of 20 repeated as its last field.
    le::put32(out, quint32(emf::Record::Eof));
    le::put32(out, 20);
    le::put32(out, 0);
    le::put32(out, 16);
    le::put32(out, 20);
    // Offset 48 is the header's file size, known once the last record is written.
    le::set32(out, 48, quint32(out.size()));
    return out;
}

QByteArray windowsMetafileWithBitmap(const QImage& source)
{
    // Width and height are stored as signed 16-bit numbers, so anything above 32767 would turn
    // negative.
    if (source.width() > 32767 || source.height() > 32767)
        throw Error(PictureTexts::tr("The picture is too large for a Windows metafile (%1 × %2 pixels; at most 32767 each way)")
                        .arg(source.width()).arg(source.height()));
    const QImage image = onWhite(source); // the bitmap records hold opaque pixels
    const int w = image.width(), h = image.height();
    QByteArray dib = bitmap::encodePackedDib(image);
    // Records are measured in whole words; an odd byte would be lost in the halving below.
    if (dib.size() % 2)
        dib.append('\0');

    QByteArray out;
    // The placeable header: the picture's box in logical units of 1/96 inch.
    le::put32(out, wmf::kPlaceableKey);
    le::put16(out, 0);
    le::put16(out, 0); le::put16(out, 0); le::put16(out, quint16(w)); le::put16(out, quint16(h));
    le::put16(out, 96);
    le::put32(out, 0);
    quint16 sum = 0;
    // The checksum is the exclusive or of the ten words before it, the 20 bytes written so far.
    for (int i = 0; i < 10; ++i)
        sum ^= u16(out, i * 2);
    le::put16(out, sum);

    const qint64 header = out.size();
    le::put16(out, wmf::kInMemory);
    le::put16(out, wmf::kHeaderWords);
    le::put16(out, wmf::kVersion3);
    le::put32(out, 0);      // size in words, set below
    le::put16(out, 0);      // objects
    le::put32(out, 0);      // largest record, set below
    le::put16(out, 0);

    // Appends one record and returns its length in words, from which the header's largest record
    // is found. `tail` must have an even length.
    auto record = [&](wmf::Record function, const QList<qint16>& params, const QByteArray& tail = {}) {
        const quint32 words = quint32(3 + params.size() + tail.size() / 2);
        le::put32(out, words);
        le::put16(out, quint16(function));
        for (qint16 v : params)
            le::put16(out, quint16(v));
        out.append(tail);
        return words;
    };
    quint32 largest = 0;
    largest = qMax(largest, record(wmf::Record::SetWindowOrg, {0, 0}));
    // Height goes before width, the order readWindows expects.
    largest = qMax(largest, record(wmf::Record::SetWindowExt, {qint16(h), qint16(w)}));
    QByteArray stretch;
    le::put32(stretch, quint32(gdi::RasterOp::SrcCopy));
    le::put16(stretch, quint16(gdi::DibColours::Rgb));
    // Source height, width, y and x, then the same four for the destination. The equal sizes mean
    // the bitmap is not scaled.
    for (qint16 v : {qint16(h), qint16(w), qint16(0), qint16(0), qint16(h), qint16(w), qint16(0), qint16(0)})
        le::put16(stretch, quint16(v));
    stretch.append(dib);
    // With a DIB of 100 bytes the tail is 4 + 2 + 16 + 100 = 122 bytes, and the record 3 + 61 = 64
    // words.
    largest = qMax(largest, record(wmf::Record::StretchDib, {}, stretch));
    largest = qMax(largest, record(wmf::Record::Eof, {}));
    // The size counts from the metafile's own header and leaves out the 22 placeable bytes.
    le::set32(out, header + 6, quint32((out.size() - header) / 2));
    le::set32(out, header + 12, largest);
    return out;
}

} // namespace platform
