/*
 * Runs a platform save command on a picture and turns its result into a message, so that callers
 * neither check the result nor word the message themselves.
 */
#include "exercises/PictureSave.h"

#include "platform/core/Messages.h"
#include "platform/pictures/PictureDialogs.h"

#include <QString>

namespace exercises {

namespace {
const QString kSaved = QStringLiteral("تم الحفظ");
const QString kNothingToSave = QStringLiteral("لا توجد صورة للحفظ");
} // namespace

void saveAndTell(const platform::ImageControl& image, platform::SavePictureDialog& dialog)
{
    if (platform::saveByRule(image, dialog) == platform::SaveResult::NoPicture)
        platform::showMessage(kNothingToSave);
    else
        platform::showMessage(kSaved);
}

void saveAsAndTell(const platform::ImageControl& image, platform::SavePictureDialog& dialog)
{
    // Any result but NoPicture ends here without a message, unlike in saveAndTell.
    if (platform::saveAs(image, dialog) == platform::SaveResult::NoPicture)
        platform::showMessage(kNothingToSave);
}

} // namespace exercises
