#include "shell/Translations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace shell {

namespace {
const char kLanguage[] = "ar";

// Texts of Qt's own that its Arabic translation of this version lacks: the
// program's translation carries them (the help options of --help, the kind
// of a folder in the file dialogs).
[[maybe_unused]] const char* const kQtTexts[] = {
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help on commandline options."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Displays help including Qt specific options."),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "Drive"),
    QT_TRANSLATE_NOOP("QAbstractFileIconProvider", "File"),
};
[[maybe_unused]] constexpr struct {
    const char* source;
    const char* comment;
} kQtFolder = QT_TRANSLATE_NOOP3("QAbstractFileIconProvider", "Folder", "All other platforms");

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
