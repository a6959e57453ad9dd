#include "platform/pictures/PictureLimits.h"

#include "platform/core/Error.h"
#include "platform/pictures/PictureTexts.h"

namespace platform::limits {

void checkPictureSize(qint64 width, qint64 height, qint64 workingBytes)
{
    if (width <= 0 || height <= 0)
        throw Error(PictureTexts::tr("The picture has no pixels (%1 × %2)").arg(width).arg(height));
    if (width > kMaxSide || height > kMaxSide || width * height * 4 + workingBytes > kMaxPictureBytes)
        throw Error(PictureTexts::tr("The picture is too large to open (%1 × %2 pixels)").arg(width).arg(height));
}

} // namespace platform::limits
