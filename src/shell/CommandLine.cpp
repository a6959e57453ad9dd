#include "shell/CommandLine.h"

#include "shell/Translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace shell {

namespace {
// The context of the command line's texts in the translations.
struct CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};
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
    parser.parse(QCoreApplication::arguments());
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
    return std::nullopt;
}

} // namespace shell
