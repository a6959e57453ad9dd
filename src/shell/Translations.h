#pragma once
#include <QString>

class QCoreApplication;

namespace shell {

// Gives the application the program's language, Arabic, whatever the
// desktop's: Qt's own translation of its dialogs and standard buttons, from
// the folder given (Qt's translations folder when empty), and the program's
// own texts, which are built into it. Where Qt's translation is missing, Qt's
// dialogs stay in English and nothing else changes. The program's texts say
// which way its language reads; the application keeps left to right, as the
// designed windows are drawn, and each dialog takes the language's way.
void loadTranslations(QCoreApplication* app, const QString& qtFolder = {});

} // namespace shell
