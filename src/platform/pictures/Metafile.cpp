/*
 * Turns metafile bytes into a Metafile that can be played onto a painter or rendered to an image,
 * and wraps an image as a new metafile of either kind. Parsing settles the size and frame and
 * keeps any enhanced drawing found inside a Windows file. Playing and rendering try that drawing
 * first and turn to the file's own records when it proves damaged, with both attempts drawing on
 * one budget. The two writers lay out their records by hand and patch in sizes once the bytes they
 * count exist.
 */
#include "platform/pictures/Metafile.h"

#include "platform/pictures/Bitmap.h"
#include "platform/core/Error.h"
#include "platform/pictures/FileFormat.h"
#include "platform/pictures/MetafileFormat.h"
#include "platform/pictures/MetafilePlayer.h"
#include "platform/pictures/EnhancedRecords.h"
#include "platform/pictures/WindowsRecords.h"
#include "platform/pictures/PictureLimits.h"
#include "platform/pictures/PictureTexts.h"

#include <QPainter>
#include <QtEndian>

namespace platform {

namespace {

// A reference device of exactly 96 dots per inch, for the metafiles we write.
constexpr int kDeviceWidth = 3840, kDeviceHeight = 2880;
// 1016 mm is 40 inches and 762 mm is 30, so 3840 / 40 and 2880 / 30 both give 96 dots per inch.
// Pixels and millimetres must change together, or the written pictures change size.
constexpr int kDeviceMmWidth = 1016, kDeviceMmHeight = 762;

using le::u16;

} // namespace

// Calls itself at most one level deep: only the Windows reader is handed `enhanced` to fill, so
// the nested call, made with Kind::Enhanced, finds it empty.
Metafile Metafile::fromData(const QByteArray& data, Kind kind)
{
    Metafile m;
    m.kind_ = kind;
    m.data_ = data;
    QByteArray enhanced;
    const metafile::Frame frame = kind == Kind::Enhanced ? emf::readFrame(data) : wmf::readFrame(data, enhanced);
    m.size_ = frame.size;
    m.frame_ = frame.frame;
    limits::checkPictureSize(m.size_.width(), m.size_.height());
    if (!enhanced.isEmpty()) {
        try {
            // Held as shared and const, so copies of a Metafile share one parsed drawing.
            m.enhanced_ = std::make_shared<const Metafile>(fromData(enhanced, Kind::Enhanced));
        } catch (const Error&) {
            // Damaged or too large: the file's own records draw the picture.
        }
    }
    return m;
}

// Ignores `enhanced_`; the callers choose whose records to play, which keeps the fallback in one
// step.
bool Metafile::playOwnRecords(QPainter& painter, const QRectF& target, limits::Budget& budget) const
{
    MetafilePlayer player(*this, painter, target, budget);
    player.play();
    return player.transparencyHolds();
}

// The handlers for Refusal and Cancelled stand before the one for Error because the first match
// wins; neither may lead to a second attempt. What a damaged drawing painted before it failed
// stays under the file's own records here, while renderOn() starts again from a filled image.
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

// `size` is the image's size and `at` the place of the picture's top left corner in it. The
// picture is played at its full size_ whatever `size` is, so a smaller image is a window onto it,
// not a scaled copy.
QImage Metafile::renderOn(const QSize& size, const QColor& surface, const QPointF& at, bool* exact,
                          limits::Budget& budget) const
{
    // Charged before the pixels are allocated, so a refused size costs no memory.
    budget.takePicture(size.width(), size.height());
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw Error(PictureTexts::tr("There is not enough memory to draw the metafile"));
    // The painter lives inside the lambda, so it has let go of the image before the image is
    // refilled or returned. `exact` is written only after a complete play; a failed attempt leaves
    // it untouched.
    auto attempt = [&](const Metafile& records) {
        image.fill(surface);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        const bool holds = records.playOwnRecords(painter, QRectF(at, QSizeF(size_)), budget);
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

QImage Metafile::render(const QColor& surface, const QRect& part) const
{
    // In a 300 × 200 picture, a 100 × 100 part at (250, 150) is cut to 50 × 50, and the picture is
    // then played at (-250, -150).
    const QRect shown = part & QRect(QPoint(0, 0), size_);
    if (shown.isEmpty())
        return {};
    limits::Budget budget(data_.size());
    // rgb() drops the colour's alpha, which keeps the surface opaque.
    return renderOn(shown.size(), surface.rgb(), -QPointF(shown.topLeft()), nullptr, budget);
}

QByteArray enhancedMetafileWithBitmap(const QImage& source)
{
    const QImage image = onWhite(source); // the bitmap records hold opaque pixels
    const int w = image.width(), h = image.height();
    const QByteArray packed = bitmap::encodePackedDib(image);
    // A DIB header starts with its own size. Cutting there gives header and pixels only while no
    // colour table lies between them.
    const quint32 infoSize = le::u32(packed, 0);
    const QByteArray info = packed.left(int(infoSize));
    const QByteArray bits = packed.mid(int(infoSize));

    QByteArray out;
    le::put32(out, quint32(emf::Record::Header));
    le::put32(out, 108);
    le::put32(out, 0); le::put32(out, 0); le::put32(out, quint32(w - 1)); le::put32(out, quint32(h - 1)); // bounds
    le::put32(out, 0); le::put32(out, 0);
    // An inch is 2540 units, so 96 pixels give 2540 and 200 give 5292. The bounds above are
    // inclusive, hence w - 1 there.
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
    // 80 bytes is the fixed part of this record, and offsets count from the record's start: with a
    // 40-byte info header the pixels begin at 120.
    le::put32(out, 80); le::put32(out, quint32(info.size()));
    le::put32(out, quint32(80 + info.size())); le::put32(out, quint32(bits.size()));
    le::put32(out, quint32(gdi::DibColours::Rgb));
    le::put32(out, quint32(gdi::RasterOp::SrcCopy));
    le::put32(out, quint32(w)); le::put32(out, quint32(h));
    out.append(info);
    out.append(bits);
    while ((out.size() - start) % 4)
        out.append('\0');
    // Set after the padding, so that the size counts it and stays a multiple of four.
    le::set32(out, start + 4, quint32(out.size() - start));

    le::put32(out, quint32(emf::Record::Eof));
    le::put32(out, 20);
    le::put32(out, 0);
    le::put32(out, 16);
    le::put32(out, 20);
    // Offset 48 is the header's file size field: type and size take 8 bytes, bounds and frame 32,
    // signature and version 8.
    le::set32(out, 48, quint32(out.size()));
    return out;
}

QByteArray windowsMetafileWithBitmap(const QImage& source)
{
    // Sizes are stored as signed 16-bit numbers below; a larger one would turn negative.
    if (source.width() > 32767 || source.height() > 32767)
        throw Error(PictureTexts::tr("The picture is too large for a Windows metafile (%1 × %2 pixels; at most 32767 each way)")
                        .arg(source.width()).arg(source.height()));
    const QImage image = onWhite(source); // the bitmap records hold opaque pixels
    const int w = image.width(), h = image.height();
    QByteArray dib = bitmap::encodePackedDib(image);
    // Record lengths count 16-bit words, so an odd byte would be lost from the count.
    if (dib.size() % 2)
        dib.append('\0');

    QByteArray out;
    // The placeable header: the picture's box in logical units of 1/96 inch.
    le::put32(out, wmf::kPlaceableKey);
    le::put16(out, 0);
    le::put16(out, 0); le::put16(out, 0); le::put16(out, quint16(w)); le::put16(out, quint16(h));
    le::put16(out, 96);
    le::put32(out, 0);
    // The checksum is the XOR of the ten words before it, the 20 bytes written so far.
    quint16 sum = 0;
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

    // The 3 words are the 32-bit length and the function number, so an origin record with two
    // parameters has 5. `tail` must have an even length.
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
    // Parameters run in reverse order, y before x and height before width.
    largest = qMax(largest, record(wmf::Record::SetWindowExt, {qint16(h), qint16(w)}));
    QByteArray stretch;
    le::put32(stretch, quint32(gdi::RasterOp::SrcCopy));
    le::put16(stretch, quint16(gdi::DibColours::Rgb));
    // Source height, width, y and x, then the same four for the destination. They go in the tail
    // because the 32-bit raster operation has to precede them.
    for (qint16 v : {qint16(h), qint16(w), qint16(0), qint16(0), qint16(h), qint16(w), qint16(0), qint16(0)})
        le::put16(stretch, quint16(v));
    stretch.append(dib);
    largest = qMax(largest, record(wmf::Record::StretchDib, {}, stretch));
    largest = qMax(largest, record(wmf::Record::Eof, {}));
    // Counted in words from `header`, which leaves out the 22-byte placeable header.
    le::set32(out, header + 6, quint32((out.size() - header) / 2));
    le::set32(out, header + 12, largest);
    return out;
}

} // namespace platform
