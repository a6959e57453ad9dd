#pragma once

namespace platform {
class ImageControl;
class SavePictureDialog;
}

// The save commands of the two picture windows: the image exercise's "حفظ"
// and "حفظ بإسم", the main menu exercise's "SAVE", its tool button and
// "SAVE AS". Both windows save and tell alike.
namespace exercises {

// The picture save rule, then "تم الحفظ"; with no picture, that there is none to save.
void saveAndTell(const platform::ImageControl& image, platform::SavePictureDialog& dialog);
// Save as: tells only that there is no picture to save.
void saveAsAndTell(const platform::ImageControl& image, platform::SavePictureDialog& dialog);

} // namespace exercises
