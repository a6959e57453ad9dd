#pragma once
#include <QString>

namespace platform {

// The program file's name without folder, cut at the first dot, the first
// letter kept as it is and the rest turned to lower case ("TUTOR.EXE" -> "Tutor").
QString titleFromProgramPath(const QString& programPath);
// The application title, from the running program's file.
QString applicationTitle();

// Text of the error box: a full stop is appended when the last character
// sorts after the full stop, as letters and digits do.
QString errorBoxText(const QString& message);

// The plain modal message: the text, one OK button, the application title as caption.
void showMessage(const QString& text);
// The default error handler's box: stop icon, one OK button, the application title.
void showError(const QString& message);

} // namespace platform
