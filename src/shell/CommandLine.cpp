#include "shell/CommandLine.h"

#include "shell/Translations.h"

#include "export/Export.h"
#include "platform/core/Error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>

namespace shell {

namespace {
// The context of the command line's texts in the translations.
struct CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// --export N FOLDER: the project of a window, written before any window
// exists. The folder is taken as the system's bytes, as it was given.
int exportProject(const QCommandLineParser& parser, char** argv, const QString& which)
{
    QTextStream err(stderr);
    const QString program = QCoreApplication::applicationName();
    const QStringList folders = parser.positionalArguments();
    if (folders.size() != 1) {
        err << program << ": " << CommandLine::tr("--export needs one folder to write the project into") << '\n';
        return 2;
    }
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype at = arguments.lastIndexOf(folders.first());
    const QByteArray folder = at > 0 ? QByteArray(argv[at]) : folders.first().toLocal8Bit();
    try {
        const QString window = exporter::exportProject(which, folder);
        QTextStream(stdout) << CommandLine::tr("The project of %1 is in %2: build it with cmake -S %2 -B %2/build && "
                                               "cmake --build %2/build")
                                   .arg(window, folders.first())
                            << '\n';
        return 0;
    } catch (const platform::Error& error) {
        err << program << ": " << error.text() << '\n';
        return 2;
    }
}

} // namespace

std::optional<int> answerCommandLine(int argc, char** argv)
{
    // An ordinary start has no arguments and pays for nothing here.
    if (argc <= 1)
        return std::nullopt;
    QCoreApplication app(argc, argv);
    loadTranslations(&app);
    QCoreApplication::setApplicationVersion(QStringLiteral(TUTOR_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(CommandLine::tr("The most important tools explained: a tutorial that explains 33 "
                                                     "tools of graphical user interfaces, one by one, with exercises "
                                                     "and a level test."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption exportOption(
        QStringLiteral("export"),
        CommandLine::tr("Writes into FOLDER, which must be new or empty, a project of its own that builds and runs a "
                        "window: the exercise window of tool number N, or the window FormK."),
        CommandLine::tr("N|FormK"));
    parser.addOption(exportOption);
    parser.addPositionalArgument(CommandLine::tr("FOLDER"), CommandLine::tr("The folder --export writes into."),
                                 CommandLine::tr("[FOLDER]"));
    const bool parsed = parser.parse(QCoreApplication::arguments());
    QTextStream out(stdout);
    // Qt's own options are listed by Qt's own answer, which ends the process.
    if (parser.isSet(QStringLiteral("help-all")))
        parser.process(QStringList{QCoreApplication::arguments().constFirst(), QStringLiteral("--help-all")});
    if (parser.isSet(help)) {
        out << parser.helpText();
        return 0;
    }
    if (parser.isSet(version)) {
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion() << '\n';
        return 0;
    }
    const QStringList arguments = QCoreApplication::arguments();
    const bool exporting = std::any_of(arguments.cbegin() + 1, arguments.cend(), [](const QString& a) {
        return a == QLatin1String("--export") || a.startsWith(QLatin1String("--export="));
    });
    if (exporting && !parsed) {
        QTextStream(stderr) << QCoreApplication::applicationName() << ": " << parser.errorText() << '\n';
        return 2;
    }
    if (parser.isSet(exportOption))
        return exportProject(parser, argv, parser.value(exportOption));
    return std::nullopt;
}

} // namespace shell
