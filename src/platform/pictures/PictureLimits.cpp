/*
 * Enforces how much one picture file may take in pixels, working memory and work steps, and holds
 * the wording of the refusals. A Budget is made from the file's size, and readers charge it as
 * they go; going past a limit throws a Refusal whose text names that limit. Taking a picture and
 * spending work also check the cancel flag, so a long read stops at its next charge.
 */
#include "platform/pictures/PictureLimits.h"

#include "platform/pictures/PictureTexts.h"

namespace platform::limits {

void checkPictureSize(qint64 width, qint64 height, qint64 workingBytes)
{
    if (width <= 0 || height <= 0)
        throw Error(PictureTexts::tr("The picture has no pixels (%1 × %2)").arg(width).arg(height));
    // The sides are tested first and || stops there, so the product stays at or below 2^20 * 2^20
    // * 4 = 2^42 and cannot overflow.
    if (width > kMaxSide || height > kMaxSide || width * height * 4 + workingBytes > kMaxPictureBytes)
        throw Refusal(text::pictureTooLarge().arg(width).arg(height));
}

// The working limit grows with the file: 1 MiB gives 16 + 4 = 20 MiB, and from 60 MiB on it stays
// at 256 MiB.
Budget::Budget(qint64 fileBytes, qint64 pictureBytes)
    : pictureBytes_(qMin(pictureBytes, kMaxPictureBytes)),
      workingBytes_(qMin(kMaxWorkingBytes, kWorkingBytesAtLeast + kWorkingBytesPerFileByte * qMax<qint64>(0, fileBytes)))
{
}

void Budget::takePicture(qint64 width, qint64 height, qint64 workingBytes)
{
    checkPictureSize(width, height, workingBytes);
    const qint64 bytes = width * height * 4 + workingBytes;
    if (pictureBytesTaken_ + bytes > pictureBytes_) {
        // With nothing taken before, this picture alone is too large, so the text gives its size.
        if (pictureBytesTaken_ == 0)
            throw Refusal(text::pictureTooLarge().arg(width).arg(height));
        throw Refusal(text::picturesTooLarge());
    }
    pictureBytesTaken_ += bytes;
    checkCancelled();
}

void Budget::holdMemory(qint64 bytes)
{
    workingHeld_ += bytes;
    if (workingHeld_ > workingBytes_)
        throw Refusal(text::tooMuchMemory().arg(workingBytes_ >> 20));
}

void Budget::releaseMemory(qint64 bytes)
{
    workingHeld_ = qMax<qint64>(0, workingHeld_ - bytes);
}

void Budget::rehold(qint64& held, qint64 bytes)
{
    // Only the difference is charged, and `held` changes last, so a Refusal leaves it at its old
    // value.
    if (bytes > held)
        holdMemory(bytes - held);
    else
        releaseMemory(held - bytes);
    held = bytes;
}

void Budget::spendWork(qint64 steps)
{
    workSpent_ += steps;
    if (workSpent_ > kMaxWorkSteps)
        throw Refusal(text::tooMuchWork().arg(kMaxWorkSteps / 1'000'000));
    checkCancelled();
}

void Budget::checkCancelled() const
{
    if (cancelled_ && cancelled_->load(std::memory_order_relaxed))
        throw Cancelled();
}

namespace text {

// "1 GiB" in the texts below is kMaxPictureBytes.
QString pictureTooLarge()
{
    return PictureTexts::tr("the picture needs more than 1 GiB (%1 × %2 pixels)");
}

QString picturesTooLarge()
{
    return PictureTexts::tr("the pictures of the file together need more than 1 GiB");
}

QString tooManyIconPictures()
{
    return PictureTexts::tr("the icon holds too many pictures: its %1 pictures together need more than 1 GiB");
}

QString tooMuchMemory()
{
    return PictureTexts::tr("drawing the picture needs more than %1 MB of memory");
}

QString tooMuchWork()
{
    return PictureTexts::tr("drawing the picture takes more work than is allowed (%1 million steps)");
}

QString tooManyScans()
{
    return PictureTexts::tr("the JPEG picture is written in more scans than are read for a picture of its size (%1 scans)");
}

QString noPreview()
{
    return PictureTexts::tr("No preview");
}

} // namespace text

} // namespace platform::limits
