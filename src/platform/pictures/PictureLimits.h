#pragma once
#include "platform/core/Error.h"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <memory>

// How much a picture file may take. Every reader checks the size a file
// declares against these before it allocates anything for the picture, and
// spends the memory and work it needs beside the pixels from one budget for
// the whole file.
namespace platform::limits {

// A picture's pixels counted at 32 bits each, as the program ends up holding
// every picture whatever its format: the preview scales it, and the bitmap,
// icon and metafile writers convert it. At most 1 GiB, for one picture and
// for all the pictures of a file together (an icon's, a metafile's bitmaps
// and the picture they are drawn on).
inline constexpr qint64 kMaxPictureBytes = qint64(1) << 30;
// The longest side, so that sizes multiplied together never overflow.
inline constexpr qint64 kMaxSide = qint64(1) << 20;
// Compressed files are far smaller than what they decode to: a file larger
// than the picture limit cannot hold a picture we would open.
inline constexpr qint64 kMaxFileBytes = kMaxPictureBytes;

// The memory a file's drawing holds beside its pixels (saved states, object
// tables, paths, clipping regions, the points of the record being drawn): a
// few times the file, never more than
// the ceiling. A metafile's records are a few bytes each and what the
// player keeps for them tens of bytes, so honest files stay well inside.
inline constexpr qint64 kWorkingBytesPerFileByte = 4;
inline constexpr qint64 kWorkingBytesAtLeast = qint64(16) << 20;
inline constexpr qint64 kMaxWorkingBytes = qint64(256) << 20;

// The work a file may ask for, in steps of about a nanosecond on the
// machine the program was measured on: about a second in all. Each reader
// counts what its time goes into.
inline constexpr qint64 kMaxWorkSteps = 1'000'000'000;
// A metafile record read and dispatched; a drawing call with its pen, brush,
// clip and mapping set; a point of a figure; a pixel painted (filled or
// drawn from a bitmap) and one along an antialiased line; a pixel of a
// bitmap decoded; an element of a path that is built or drawn; a rectangle
// of a region built, combined or turned into pixels, and one laid as the
// painter's clip; a glyph's row of pixels (tall glyphs are drawn from their
// outlines). Measured with Qt 6.4 on this project's machine.
inline constexpr qint64 kStepsPerRecord = 20;
inline constexpr qint64 kStepsPerDrawing = 500;
inline constexpr qint64 kStepsPerPoint = 10;
inline constexpr qint64 kStepsPerPaintedPixel = 1;
inline constexpr qint64 kStepsPerStrokedPixel = 6;
// A pixel drawn on a layer of its own and combined with the one under it
// by a raster operation that reads it.
inline constexpr qint64 kStepsPerCombinedPixel = 10;
inline constexpr qint64 kStepsPerDecodedPixel = 1;
inline constexpr qint64 kStepsPerPathElement = 50;
inline constexpr qint64 kStepsPerRegionRect = 10;
inline constexpr qint64 kStepsPerClipRect = 25;
inline constexpr qint64 kStepsPerGlyphRow = 10;
// The antialiased rasterizer looks each cell an edge makes in a row of
// pixels up among the row's others: this a cell looked at.
inline constexpr qint64 kStepsPerRowCell = 3;
// A JPEG scan costs this for each block it covers, and this much again for
// itself; each marker besides the scans is a record.
inline constexpr qint64 kStepsPerScanBlock = 30;
inline constexpr qint64 kStepsPerScan = 20'000;

// The preview of the open dialog decodes smaller pictures only.
inline constexpr qint64 kMaxPreviewFileBytes = qint64(64) << 20;
inline constexpr qint64 kMaxPreviewPictureBytes = qint64(256) << 20;

// What the learner reads when a file asks for more than a limit allows: the
// reason, which follows the file's name. Each text is held here once.
namespace text {
QString pictureTooLarge();
QString picturesTooLarge();
QString tooManyIconPictures();
QString tooMuchMemory();
QString tooMuchWork();
QString tooManyScans();
QString noPreview();
} // namespace text

// A file refused because it asks for more than a limit allows. Its text is
// the reason, to follow the file's name.
class Refusal : public Error {
public:
    using Error::Error;
};

// A read given up because the one who asked for it no longer wants it (the
// preview of a file the selection has left).
class Cancelled : public Error {
public:
    Cancelled() : Error(QStringLiteral("cancelled")) {}
};

// Throws platform::Error when a width × height picture has no pixels, and a
// Refusal when its pixels together with the `workingBytes` its decoder needs
// beside them would take more than kMaxPictureBytes.
void checkPictureSize(qint64 width, qint64 height, qint64 workingBytes = 0);

// What one file may still take: pixels, working memory and work. A reader
// takes from it before it allocates or works, and a Refusal says which
// limit the file went past.
class Budget {
public:
    // The budget of a file of `fileBytes` bytes whose pictures together may
    // take `pictureBytes`.
    explicit Budget(qint64 fileBytes, qint64 pictureBytes = kMaxPictureBytes);

    // A picture of width × height and the working bytes its decoder holds
    // beside it: refused alone as checkPictureSize does, and when all the
    // pictures taken so far come to more than the budget's picture bytes.
    void takePicture(qint64 width, qint64 height, qint64 workingBytes = 0);
    // Memory held beside the pixels, and given back when it is freed.
    void holdMemory(qint64 bytes);
    void releaseMemory(qint64 bytes);
    // Changes what one holder keeps from `held` bytes to `bytes`.
    void rehold(qint64& held, qint64 bytes);
    void spendWork(qint64 steps);

    // A read stops with Cancelled at its next step once this flag is set.
    void setCancelFlag(std::shared_ptr<const std::atomic<bool>> cancelled) { cancelled_ = std::move(cancelled); }
    void checkCancelled() const;

    qint64 pictureBytesLeft() const { return pictureBytes_ - pictureBytesTaken_; }
    qint64 workingHeld() const { return workingHeld_; }
    qint64 workStepsLeft() const { return kMaxWorkSteps - workSpent_; }

private:
    qint64 pictureBytes_;
    qint64 pictureBytesTaken_ = 0;
    qint64 workingBytes_;
    qint64 workingHeld_ = 0;
    qint64 workSpent_ = 0;
    std::shared_ptr<const std::atomic<bool>> cancelled_;
};

} // namespace platform::limits
