// The command line: the list of tools, a start at a tool, the automatic end,
// and the refusal of what it cannot carry out, before any window exists.
#include "TestApp.h"
#include "tst_levels_helpers.h"

#include "browser/Catalogue.h"
#include "platform/widgets/UpDown.h"
#include "shell/CommandLine.h"
#include "shell/ToolNames.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTextBlock>

namespace {

using levelstest::visibleWindows;
using testsupport::window;

// The lines of one of the main window's panes, as the window holds them.
QStringList paneLines(const char* pane)
{
    // A catalogue row without a pane has a null name and gives no lines. An empty pane gives one
    // empty line, because a text document holds at least one block.
    QStringList lines;
    if (!pane)
        return lines;
    const auto* memo = window(QStringLiteral("Form1"))->findChild<QPlainTextEdit*>(QLatin1String(pane));
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

QString mainWindowText(const char* edit)
{
    return window(QStringLiteral("Form1"))->findChild<QLineEdit*>(QLatin1String(edit))->text();
}

// The command line read in this process, as the program reads its own.
struct Reading {
    shell::StartRequest request;
    QString out;
    QString err;
};

// Reads the arguments without starting a process. The program's name goes in front, as in a real
// argument list, and the messages land in strings.
Reading read(const QStringList& arguments)
{
    Reading r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.request = shell::readArguments(QStringList{QStringLiteral("qorvanto-tutor")} + arguments, out, err);
    out.flush();
    err.flush();
    return r;
}

// The program itself, run to its end.
struct Run {
    // Stays -1 when there is no exit code to report: the program did not start, did not end in
    // time, or crashed.
    int status = -1;
    QString out;
    QString err;
    qint64 milliseconds = 0;
};

Run runProgram(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess program;
    program.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral(TUTOR_PROGRAM), arguments);
    Run run;
    // The wait is two minutes at most. After the kill a second wait lets the process end before
    // its QProcess is destroyed, and the caller gets status -1 with empty output.
    if (!program.waitForFinished(120000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.milliseconds = clock.elapsed();
    // exitCode means something only after a normal exit, so a crash is turned into -1.
    run.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

// No display at all: a program that made a window here would be ended by Qt.
QProcessEnvironment withoutDisplay()
{
    // Starts from the test's own environment and takes away only what could lead to a display.
    // QT_QPA_PLATFORM is among it, since a value set for the test run would be inherited and give
    // the program a platform.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    return env;
}

} // namespace

// Reading and opening are tested in this process through read and carryOut, where the windows can
// be looked at. Output, exit status and the automatic end are tested on the program itself through
// runProgram.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void listHoldsEveryToolOfTheCatalogue();
    void toolTextsAreTheMainWindowsPanes();
    void runOpensTheToolsExercise_data();
    void runOpensTheToolsExercise();
    void runRefusesWhatIsNoTool_data();
    void runRefusesWhatIsNoTool();
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void autoquitEndsTheProgram_data();
    void autoquitEndsTheProgram();
};

// Runs before each slot and each data row. The window opened by one row has to be gone and the
// browser back at tool 0, or the next row would find a wrong set of visible windows.
void CommandLineTest::init()
{
    testsupport::showOnly(QStringLiteral("Form1"));
    window(QStringLiteral("Form1"))->findChild<platform::UpDown*>(QStringLiteral("ud1"))->stepTo(0);
}

void CommandLineTest::listHoldsEveryToolOfTheCatalogue()
{
    const Run run = runProgram({QStringLiteral("--list")}, withoutDisplay());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    QStringList expected;
    // One line for each tool, with tabs between: number, page, name and the first line of its
    // description. The order is that of the catalogue.
    for (const browser::ToolRow& row : browser::kCatalogue)
        expected << QString::number(row.tool) + QLatin1Char('\t') + QString::fromUtf8(row.page) + QLatin1Char('\t') +
                        QString::fromUtf8(row.name) + QLatin1Char('\t') +
                        companion::firstLine(paneLines(row.descriptionPane));
    // join puts line ends only between the lines, so the last one is added by hand.
    QCOMPARE(run.out, expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void CommandLineTest::toolTextsAreTheMainWindowsPanes()
{
    // What the command line reads from the design is what the window shows.
    const QList<companion::ToolTexts> tools = shell::designedToolTexts();
    // The size is checked first because the loop uses the tool number as an index into this list.
    QCOMPARE(tools.size(), browser::kToolCount);
    for (const browser::ToolRow& row : browser::kCatalogue) {
        QCOMPARE(tools[row.tool].description, paneLines(row.descriptionPane));
        // For a tool without a property pane both sides have to be empty lists.
        QCOMPARE(tools[row.tool].properties, paneLines(row.propertyPane));
    }
}

void CommandLineTest::runOpensTheToolsExercise_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<int>("tool");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QString>("said");

    // For tools whose button opens no window: the main window stays, and the name of the tool is
    // expected among the messages.
    const QStringList main{QStringLiteral("Form1")};
    QTest::newRow("number") << "5" << 5 << QStringList{"Form8"} << "";
    QTest::newRow("number in Arabic digits") << "٢٣" << 23 << QStringList{"Form12"} << "";
    QTest::newRow("number with blanks around") << " 3 " << 3 << QStringList{"Form6"} << "";
    QTest::newRow("English name, small letters") << "track bar" << 5 << QStringList{"Form8"} << "";
    QTest::newRow("English name, mixed case and blanks") << "  Track   BAR" << 5 << QStringList{"Form8"} << "";
    // The word also stands in the name of tool 0, MASK EDIT. A whole name wins over a name that
    // only holds the word, so this is not ambiguous.
    QTest::newRow("whole name before names holding it") << "edit" << 11 << QStringList{"Form2"} << "";
    QTest::newRow("a word of one name") << "rich" << 6 << QStringList{"Form9"} << "";
    QTest::newRow("Arabic name") << "شريط التقدم" << 4 << QStringList{"Form7"} << "";
    QTest::newRow("Arabic name without its hamza") << "صندوق الاختيار" << 14 << QStringList{"Form11"} << "";
    QTest::newRow("Arabic name with diacritics") << "صُنْدُوقُ الإِخْتِيَارِ" << 14 << QStringList{"Form11"} << "";
    QTest::newRow("Arabic name, hamza on alef left off") << "اعلى-اسفل" << 3 << QStringList{"Form6"} << "";
    QTest::newRow("Arabic name without the colon of its line") << "المفكرة" << 12 << QStringList{"Form17"} << "";
    QTest::newRow("a tool that shares its window") << "Dir list box" << 30 << QStringList{"Form31"} << "";
    QTest::newRow("first tool") << "MASK EDIT" << 0 << QStringList{"Form3"} << "";
    QTest::newRow("button that shows a message") << "7" << 7 << main << "IMAGE LIST";
    QTest::newRow("disabled button") << "LABEL" << 10 << main << "LABEL";
}

void CommandLineTest::runOpensTheToolsExercise()
{
    QFETCH(QString, given);
    QFETCH(int, tool);
    QFETCH(QStringList, visible);
    QFETCH(QString, said);

    const Reading reading = read({QStringLiteral("--run"), given});
    // An empty optional means that the start goes on. A status of 0 would fail here too, since it
    // also ends the program.
    QVERIFY2(!reading.request.exitStatus, qPrintable(reading.err));
    QCOMPARE(reading.request.tool, std::optional<int>(tool));
    QVERIFY(!reading.request.autoquit);

    QString err;
    QTextStream errStream(&err);
    // Carried out in this process; the events are then processed so that the windows are settled
    // before they are counted.
    shell::carryOut(reading.request, errStream);
    errStream.flush();
    QCoreApplication::processEvents();
    QCOMPARE(visibleWindows(), visible);
    // The browser at the tool, as its up-down and panes show it.
    QCOMPARE(mainWindowText("Edit1"), QString::number(tool));
    QCOMPARE(mainWindowText("Edit4"), QString::fromUtf8(browser::toolRow(tool).name));
    if (said.isEmpty())
        QCOMPARE(err, QString());
    else
        QVERIFY2(err.contains(said) && err.contains(QString::number(tool)), qPrintable(err));
}

void CommandLineTest::runRefusesWhatIsNoTool_data()
{
    QTest::addColumn<QString>("given");
    // The candidates of an ambiguous name; of an unknown one, the nearest,
    // which comes first of the three listed.
    QTest::addColumn<QList<int>>("listed");

    // The word is part of several names and the whole of none, so nothing is opened and the
    // candidates are listed by number.
    QTest::newRow("ambiguous English name") << "box" << QList<int>{2, 14, 16, 17, 29, 30, 31, 32};
    QTest::newRow("ambiguous between two names") << "menu" << QList<int>{8, 9};
    QTest::newRow("ambiguous Arabic word") << "شريط" << QList<int>{4, 5, 7, 8};
    QTest::newRow("unknown: the nearest name") << "trak bar" << QList<int>{5};
    QTest::newRow("unknown word: the nearest word") << "combbo" << QList<int>{17};
    QTest::newRow("unknown Arabic name: the nearest") << "شريط التقدن" << QList<int>{4};
    // The tools run from 0 to 32, so this is the first number past the end.
    QTest::newRow("out of range") << "33" << QList<int>{};
    QTest::newRow("negative") << "-1" << QList<int>{};
    // More digits than a 64-bit integer holds. It has to be refused and not wrapped round into a
    // valid number.
    QTest::newRow("far out of range") << "99999999999999999999999" << QList<int>{};
    QTest::newRow("empty") << "" << QList<int>{};
}

void CommandLineTest::runRefusesWhatIsNoTool()
{
    QFETCH(QString, given);
    QFETCH(QList<int>, listed);

    const Reading reading = read({QStringLiteral("--run"), given, QStringLiteral("--autoquit")});
    QCOMPARE(reading.request.exitStatus, std::optional<int>(shell::kUsageError));
    QVERIFY(!reading.request.tool);
    QCOMPARE(reading.out, QString());
    // The first line says what is wrong, each line after it one tool.
    QStringList lines = reading.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // takeFirst removes the message, so that only the lines of tools are left for the loop.
    QVERIFY2(lines.takeFirst().contains(given.trimmed()), qPrintable(reading.err));
    QList<int> tools;
    // The number is the text before the first tab: a line starting with "5", then a tab, gives 5.
    for (const QString& line : lines)
        tools << line.trimmed().section(QLatin1Char('\t'), 0, 0).toInt();
    // The name of the row picks the check. Rows starting with "unknown" expect three suggestions
    // and compare only the first, the others compare the whole list in order, so a new row has to
    // be named accordingly.
    if (QByteArray(QTest::currentDataTag()).startsWith("unknown")) {
        QCOMPARE(tools.size(), 3);
        QCOMPARE(tools.first(), listed.first());
    } else {
        QCOMPARE(tools, listed);
    }
}

void CommandLineTest::answersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    // Here and in the next column the text is a part that the output must contain; an empty one
    // means that nothing at all may be printed.
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("version") << QStringList{"--version"} << 0 << "qorvanto-tutor " TUTOR_VERSION "\n" << "";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "--autoquit" << "";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << "" << "qorvanto-tutor: الخيار ’bogus‘ مجهول.\n";
    QTest::newRow("unknown option after a good one") << QStringList{"--autoquit", "-x"} << 2 << "" << "’x‘";
    QTest::newRow("stray argument") << QStringList{"--autoquit", "file.txt"} << 2 << "" << "\"file.txt\"";
    QTest::newRow("--run without its tool") << QStringList{"--run"} << 2 << "" << "’--run‘";
    QTest::newRow("unknown tool") << QStringList{"--run", "no such tool"} << 2 << "" << "\"no such tool\"";
    QTest::newRow("tool out of range") << QStringList{"--run", "40"} << 2 << "" << " 40";
    // What a terminal would obey is shown as marks.
    QTest::newRow("control characters shown back") << QStringList{"--run", "\x1b]0;x\x07"} << 2 << "" << "\uFFFD]0;x\uFFFD";
    // Of the 100000 letters, 80 are looked for, followed by the ellipsis and the closing quote.
    QTest::newRow("an endless name shown back cut") << QStringList{"--run", QString(100000, QLatin1Char('z'))} << 2 << ""
                                                    << QString(80, QLatin1Char('z')) + QStringLiteral("…\"");
}

void CommandLineTest::answersWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const Run run = runProgram(arguments, withoutDisplay());
    QCOMPARE(run.status, status);
    QVERIFY2(out.isEmpty() ? run.out.isEmpty() : run.out.contains(out), qPrintable(run.out));
    QVERIFY2(err.isEmpty() ? run.err.isEmpty() : run.err.contains(err), qPrintable(run.err));
    // A raw escape character would be obeyed by a terminal, so it may not come back in any of
    // these cases.
    QVERIFY2(!run.err.contains(QLatin1Char('\x1b')), qPrintable(run.err));
}

void CommandLineTest::autoquitEndsTheProgram_data()
{
    QTest::addColumn<QStringList>("arguments");
    // True when the arguments name the platform themselves, so that the environment must not do
    // it.
    QTest::addColumn<bool>("qtOption");

    QTest::newRow("alone") << QStringList{"--autoquit"} << false;
    QTest::newRow("with a tool") << QStringList{"--run", "track bar", "--autoquit"} << false;
    QTest::newRow("with a tool whose button is disabled") << QStringList{"--autoquit", "--run", "10"} << false;
    // Qt's own options still reach Qt: here its platform, given on the command line alone.
    QTest::newRow("with Qt's platform option") << QStringList{"-platform", "offscreen", "--autoquit"} << true;
}

void CommandLineTest::autoquitEndsTheProgram()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, qtOption);

    QProcessEnvironment env = withoutDisplay();
    // Without this a row that names no platform would have no display to start on. The row with
    // -platform goes without it, so it passes only when the option reaches Qt.
    if (!qtOption)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The start-up benchmark's way past the fade, which would only add two seconds.
    env.insert(QStringLiteral("QORVANTO_TUTOR_BENCH_NO_FADE"), QStringLiteral("1"));
    const Run run = runProgram(arguments, env);
    // A program that does not end by itself is killed by runProgram after its two minutes and
    // arrives here as -1.
    QVERIFY2(run.status == 0, qPrintable(run.err));
    // Qt's xcb platform uses these words when it finds no display.
    QVERIFY2(!run.err.contains(QLatin1String("could not connect")), qPrintable(run.err));
    QCOMPARE(run.out, QString());
}

TUTOR_TEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"
