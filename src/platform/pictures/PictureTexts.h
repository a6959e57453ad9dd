#pragma once
#include <QCoreApplication>

namespace platform {

// The context of the pictures' texts (errors, the dialogs' filters and
// preview) in the translations.
struct PictureTexts {
    Q_DECLARE_TR_FUNCTIONS(Picture)
};

} // namespace platform
