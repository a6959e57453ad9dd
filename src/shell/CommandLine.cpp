#include "shell/CommandLine.h"

#include "browser/Catalogue.h"
#include "browser/Unit1.h"
#include "platform/widgets/UpDown.h"
#include "shell/ToolNames.h"
#include "shell/Translations.h"

#include "export/Export.h"
#include "platform/core/Error.h"
#include "platform/core/Names.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

namespace shell {

namespace {
// The context of the command line's texts in the translations.
struct CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// How long --autoquit leaves the first window on the screen.
constexpr int kAutoquitMilliseconds = 500;

// The options Qt's application object takes for itself (its platform, style,
// window and session options, and the X11 ones): accepted here unseen in the
// help, and left in the arguments for Qt to read.
void acceptQtOptions(QCommandLineParser& parser)
{
    const char* const withValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                     "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "qmljsdebugger",
                                     "display", "geometry", "title", "icon"};
    const char* const flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    for (const char* name : withValue) {
        QCommandLineOption option(QLatin1String(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : flags) {
        QCommandLineOption option{QLatin1String(name)};
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// A text the learner gave, as it is shown back on the terminal: control
// characters, which a terminal would obey, are shown as replacement marks,
// and a text longer than any name is cut.
QString shownBack(const QString& text)
{
    constexpr int kLongest = 80;
    QString shown = text.size() > kLongest ? text.left(kLongest) + QChar(0x2026) : text;
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    return shown;
}

// One tool as the list shows it: number, page, name and the first line of
// its description, between tabs.
QString listLine(const companion::ToolTexts& tool)
{
    return QString::number(tool.tool) + QLatin1Char('\t') + tool.page + QLatin1Char('\t') + tool.name +
           QLatin1Char('\t') + companion::firstLine(tool.description);
}

int usageError(QTextStream& err, const QString& message)
{
    err << QCoreApplication::applicationName() << ": " << message << '\n';
    return kUsageError;
}

// --export N FOLDER: the project of a window, written before any window
// exists. The folder is read back into the bytes it was given as.
int exportProject(const QString& which, const QStringList& folders, QTextStream& out, QTextStream& err)
{
    if (folders.size() != 1)
        return usageError(err, CommandLine::tr("--export needs one folder to write the project into"));
    try {
        const QString window = exporter::exportProject(which, platform::nativeName(folders.first()));
        out << CommandLine::tr("The project of %1 is in %2: build it with cmake -S %2 -B %2/build && "
                               "cmake --build %2/build")
                   .arg(window, folders.first())
            << '\n';
        return 0;
    } catch (const platform::Error& error) {
        return usageError(err, error.text());
    }
}

// The tool --run names, or nullopt when it names none, said on err.
std::optional<int> toolToRun(const QString& given, QTextStream& err)
{
    const QList<companion::ToolTexts> tools = designedToolTexts();
    const ToolChoice choice = chooseTool(given, tools);
    const QString shown = shownBack(given);
    switch (choice.kind) {
    case ToolChoice::Found:
        return choice.tool;
    case ToolChoice::OutOfRange:
        usageError(err, CommandLine::tr("There is no tool %1: the tools are numbered 0 to %2.")
                            .arg(shown)
                            .arg(browser::kToolCount - 1));
        break;
    case ToolChoice::Ambiguous:
        usageError(err, CommandLine::tr("\"%1\" names more than one tool; give its number or more of its name:")
                            .arg(shown));
        break;
    case ToolChoice::Unknown:
        usageError(err, choice.tools.isEmpty() ? CommandLine::tr("No tool is named \"%1\".").arg(shown)
                                               : CommandLine::tr("No tool is named \"%1\"; the nearest:").arg(shown));
        break;
    }
    for (const int tool : choice.tools)
        err << "  " << listLine(tools.at(tool)) << '\n';
    return std::nullopt;
}

} // namespace

StartRequest readCommandLine(int argc, char** argv)
{
    // An ordinary start has no arguments and pays for nothing here.
    if (argc <= 1)
        return {};
    QCoreApplication app(argc, argv);
    loadTranslations(&app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Each argument as the program shows a file name, so that a folder whose
    // name is not UTF-8 is read back into the very bytes it was given as.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << platform::shownName(QByteArray(argv[i]));
    return readArguments(arguments, out, err);
}

StartRequest readArguments(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TUTOR_VERSION));
    QCommandLineParser parser;
    // Qt's own options are written with one dash ("-platform"), as Qt reads them.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(CommandLine::tr("The most important tools explained: a tutorial that explains 33 "
                                                     "tools of graphical user interfaces, one by one, with exercises "
                                                     "and a level test."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption list(QStringLiteral("list"),
                                  CommandLine::tr("Prints the 33 tools, one a line: number, page, name and the first "
                                                  "line of the description, between tabs."));
    const QCommandLineOption run(QStringLiteral("run"),
                                 CommandLine::tr("Starts at the tool given by its number or its name (as the search "
                                                 "finds it) and opens its exercise."),
                                 CommandLine::tr("tool"));
    const QCommandLineOption autoquit(QStringLiteral("autoquit"),
                                      CommandLine::tr("Ends the program a moment after its first window is shown."));
    const QCommandLineOption exportOption(
        QStringLiteral("export"),
        CommandLine::tr("Writes into FOLDER, which must be new or empty, a project of its own that builds and runs a "
                        "window: the exercise window of tool number N, or the window FormK."),
        CommandLine::tr("N|FormK"));
    parser.addOptions({list, run, autoquit, exportOption});
    parser.addPositionalArgument(CommandLine::tr("FOLDER"), CommandLine::tr("The folder --export writes into."),
                                 CommandLine::tr("[FOLDER]"));
    acceptQtOptions(parser);

    StartRequest request;
    const auto answer = [&](int status) {
        out.flush();
        request.exitStatus = status;
        return request;
    };
    if (!parser.parse(arguments))
        return answer(usageError(err, parser.errorText()));
    // Qt's own options are listed by Qt's own answer, which ends the process.
    if (parser.isSet(QStringLiteral("help-all")))
        parser.process(QStringList{arguments.constFirst(), QStringLiteral("--help-all")});
    if (parser.isSet(help)) {
        out << parser.helpText();
        return answer(0);
    }
    if (parser.isSet(version)) {
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion() << '\n';
        return answer(0);
    }
    if (parser.isSet(exportOption))
        return answer(exportProject(parser.value(exportOption), parser.positionalArguments(), out, err));
    if (!parser.positionalArguments().isEmpty())
        return answer(usageError(
            err, CommandLine::tr("Unexpected argument \"%1\".").arg(shownBack(parser.positionalArguments().constFirst()))));
    if (parser.isSet(list)) {
        for (const companion::ToolTexts& tool : designedToolTexts())
            out << listLine(tool) << '\n';
        return answer(0);
    }
    if (parser.isSet(run)) {
        request.tool = toolToRun(parser.value(run), err);
        if (!request.tool)
            return answer(kUsageError);
    }
    request.autoquit = parser.isSet(autoquit);
    return request;
}

void carryOut(const StartRequest& request, QTextStream& err)
{
    if (request.tool) {
        const browser::ToolRow& row = browser::toolRow(*request.tool);
        // As the up-down's arrows would take the browser there, then as a
        // press of the tool's exercise button.
        Form1->findChild<platform::UpDown*>(QStringLiteral("ud1"))->stepTo(row.tool);
        const QString tool = QString::number(row.tool) + QStringLiteral(" (") + QString::fromUtf8(row.name) +
                             QLatin1Char(')');
        switch (row.action) {
        case browser::Action::Show:
            Form1->findChild<QPushButton*>(QLatin1String(row.button))->click();
            break;
        case browser::Action::Message:
            err << QCoreApplication::applicationName() << ": "
                << CommandLine::tr("Tool %1 has no exercise window: its button shows a message.").arg(tool) << '\n';
            break;
        case browser::Action::Disabled:
            err << QCoreApplication::applicationName() << ": "
                << CommandLine::tr("Tool %1 has no exercise: its button is disabled.").arg(tool) << '\n';
            break;
        }
        err.flush();
    }
    if (request.autoquit)
        QTimer::singleShot(kAutoquitMilliseconds, QCoreApplication::instance(), &QCoreApplication::quit);
}

void carryOut(const StartRequest& request)
{
    QTextStream err(stderr);
    carryOut(request, err);
}

} // namespace shell
