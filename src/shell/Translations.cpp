#include "shell/Translations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace shell {

namespace {
const char kLanguage[] = "ar";

void install(QCoreApplication* app, const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(app);
    if (translator->load(name, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
} // namespace

void loadTranslations(QCoreApplication* app, const QString& qtFolder)
{
    const QString language = QLatin1String(kLanguage);
    install(app, QStringLiteral("qtbase_") + language,
            qtFolder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : qtFolder);
    // Installed last, so it is asked first.
    install(app, QStringLiteral("tutor_") + language, QStringLiteral(":/i18n"));
    // Qt would lay out the whole program right to left now. The designed
    // windows, drawn left to right at fixed places, stay as drawn; the
    // dialogs and boxes take the language's direction one by one.
    if (qobject_cast<QGuiApplication*>(app))
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

} // namespace shell
