#include "shell/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace shell {

namespace {
const char* const kDescription = "شرح أهم الأدوات: برنامج تعليمي يشرح ٣٣ أداة من أدوات واجهات المستخدم، "
                                 "أداةً أداة، مع تمارين واختبار مستوى.";
} // namespace

std::optional<int> answerCommandLine(int argc, char** argv)
{
    // An ordinary start has no arguments and pays for nothing here.
    if (argc <= 1)
        return std::nullopt;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(TUTOR_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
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
