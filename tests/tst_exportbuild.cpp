// Every designed window written as a project of its own by the program's
// command line, all of them built in one CMake run with warnings as errors,
// and each started offscreen: it shows what the program's own window shows,
// and the steps a learner takes in it end as they end in the program.
#include "Files.h"
#include "TestApp.h"

#include "SelfTest.h"
#include "platform/core/Settings.h"
#include "platform/core/Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// As with any check on the exit code below, -1 means that the program crashed or was killed, which
// no test accepts.
struct Run {
    QString output;
    int exitCode = -1;
};

// A program's output: both its channels, or its standard output alone.
Run run(const QString& program, const QStringList& arguments, const QString& folder = {}, int timeoutMs = 60000,
        bool outputOnly = false)
{
    QProcess process;
    // Builds are read with both channels merged, since compilers write their warnings to the error
    // channel. When output is to be compared line by line, the error channel goes to the test's
    // own instead, so that a stray message cannot get in among the lines.
    process.setProcessChannelMode(outputOnly ? QProcess::ForwardedErrorChannel : QProcess::MergedChannels);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // A program that overruns its time is killed, and the second wait collects it. The kill counts
    // as a crash, so the result is -1 with the output so far. If the program had already finished,
    // the second wait returns at once.
    if (!process.waitForFinished(timeoutMs))
        process.kill();
    process.waitForFinished();
    return {QString::fromUtf8(process.readAll()),
            process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1};
}

// Lines that speak of warnings: the compiler's, AutoMoc's, CMake's.
QStringList warnings(const QString& output)
{
    // The word is matched anywhere in a line and in any case, so a file or target with "warning"
    // in its name would count too.
    QStringList found;
    for (const QString& line : output.split(QLatin1Char('\n')))
        if (line.contains(QLatin1String("warning"), Qt::CaseInsensitive))
            found << line;
    return found;
}

// What a failed build says: from its first failing step or error on, some lines.
QString failure(const QString& output)
{
    const QStringList lines = output.split(QLatin1Char('\n'));
    qsizetype first = 0;
    // The size is tested first, which keeps the index in range when no line matches.
    while (first < lines.size() && !lines[first].startsWith(QLatin1String("FAILED:"))
           && !lines[first].contains(QLatin1String("error:")) && !lines[first].contains(QLatin1String("CMake Error")))
        ++first;
    // At most 30 lines are returned. With 100 lines and the first error at index 40, they are 40
    // to 69; with no error found they are the last 30, from 70. An output shorter than 30 lines is
    // returned from its start.
    return lines.mid(first < lines.size() ? first : qMax<qsizetype>(0, lines.size() - 30), 30).join(QLatin1Char('\n'));
}

// A control's line begins with its name and a tab. The tab is part of the match, so leaving out
// "Button4" would not drop the lines of "Button40". An empty name leaves the list as it is.
QStringList withoutControl(QStringList lines, const QString& control)
{
    if (!control.isEmpty())
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [&](const QString& line) { return line.startsWith(control + QLatin1Char('\t')); }),
                    lines.end());
    return lines;
}

} // namespace

// The tests share what initTestCase makes: one exported project for each window and one build of
// them all. If initTestCase fails, Qt Test does not run the others. The temporary folder goes with
// the object, projects and programs included.
class ExportBuildTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Holds a subfolder for each window, named in lower case, and the CMakeLists.txt that joins
    // them.
    QString projects_;
    // Kept apart from the sources; the program of Form8 ends up here as form8/form8.
    QString build_;

private slots:
    void initTestCase();
    void exportedWindowRunsAsTheProgramsOwn_data();
    void exportedWindowRunsAsTheProgramsOwn();
    void readmeCommandsBuildAProjectAlone();
};

void ExportBuildTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    projects_ = dir_.filePath(QStringLiteral("projects"));
    build_ = dir_.filePath(QStringLiteral("build"));
    QVERIFY(QDir().mkpath(projects_));
    QString superproject = QStringLiteral("cmake_minimum_required(VERSION 3.25)\nproject(exports LANGUAGES CXX)\n");
    // The list comes from the program, so a new window is exported and built without a change
    // here. It is run and compared only once it has a row in the table below.
    for (QWidget* window : shell::windows()) {
        const QString name = window->objectName();
        const Run exported = run(QStringLiteral(TUTOR_PROGRAM),
                                 {QStringLiteral("--export"), name, projects_ + QLatin1Char('/') + name.toLower()});
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.output));
        superproject += QStringLiteral("add_subdirectory(%1)\n").arg(name.toLower());
    }
    testsupport::writeFile(projects_ + QStringLiteral("/CMakeLists.txt"), superproject.toUtf8());

    QElapsedTimer clock;
    clock.start();
    // The limits are far above the usual minute because the work is large: five minutes to
    // configure and twenty-five to build every project.
    const Run configured = run(QStringLiteral(TUTOR_CMAKE),
                               {QStringLiteral("-S"), projects_, QStringLiteral("-B"), build_, QStringLiteral("-G"),
                                QStringLiteral(TUTOR_GENERATOR), QStringLiteral("-DCMAKE_CXX_FLAGS=-Werror")},
                               {}, 300000);
    QVERIFY2(configured.exitCode == 0, qPrintable(failure(configured.output)));
    const Run built = run(QStringLiteral(TUTOR_CMAKE), {QStringLiteral("--build"), build_}, {}, 1500000);
    QVERIFY2(built.exitCode == 0, qPrintable(failure(built.output)));
    // -Werror stops only on the compiler's warnings. Those of CMake and AutoMoc leave the exit
    // code at 0, so both outputs are searched as well.
    QCOMPARE(warnings(configured.output + built.output), QStringList());
    qInfo("%d projects configured and built in %.0f s", int(shell::windows().size()), clock.elapsed() / 1000.0);

    // Opened by the steps of Form33; its second line is Arabic, so the reading of text beyond
    // ASCII is compared too.
    testsupport::writeFile(dir_.filePath(QStringLiteral("notes.txt")),
                           QString::fromUtf8("first line\nالسطر الثاني\n").toUtf8());
}

void ExportBuildTest::exportedWindowRunsAsTheProgramsOwn_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("made"); // a file a step makes, under the test's folder
    QTest::addColumn<QString>("ignored"); // a control whose text the clock changes

    // Names each row after its window and lets the two rare columns be left out.
    auto row = [](const char* window, QStringList steps, const QString& made = {}, const QString& ignored = {}) {
        QTest::newRow(window) << QString::fromLatin1(window) << steps << made << ignored;
    };
    const QString editCode = QString::fromUtf8(settings::kEditChainCode);
    // Button40 is left out of the comparison because the two programs run at different moments and
    // its text follows the clock.
    row("Form1", {QStringLiteral("key:Edit1=Up"), QStringLiteral("key:Edit1=Up")}, {}, QStringLiteral("Button40"));
    row("Form2", {QStringLiteral("text:Edit1=") + editCode, QStringLiteral("text:Edit2=") + editCode});
    row("Form3", {QStringLiteral("text:MaskEdit1=1234"), QStringLiteral("text:MaskEdit3=98")});
    row("Form4", {QStringLiteral("click:Button2")});
    row("Form5", {QStringLiteral("key:ColorBox1=Down")});
    row("Form6", {QStringLiteral("key:Edit1=Up")});
    row("Form7", {QStringLiteral("click:Button1")});
    row("Form8", {QStringLiteral("key:t1=PgUp"), QStringLiteral("key:TR3=End"), QStringLiteral("click:Button2")});
    // With no steps, only what the window shows when it opens is compared.
    row("Form9", {});
    row("Form10", {QStringLiteral("click:ABOUT1"), QStringLiteral("click:SPD")});
    row("Form11", {QStringLiteral("click:CheckBox1"), QStringLiteral("click:CheckBox5")});
    row("Form12", {QStringLiteral("click:Button3"), QStringLiteral("click:Button3")});
    row("Form13", {});
    row("Form14", {});
    row("Form15", {QStringLiteral("click:RadioButton3")});
    row("Form16", {});
    row("Form17",
        {QStringLiteral("text:Edit1=hello"), QStringLiteral("click:Button1"),
         QStringLiteral("text:Edit2=") + QString::fromUtf8(settings::kMemoCode), QStringLiteral("click:Button3")});
    row("Form18", {});
    row("Form19", {QStringLiteral("click:RadioButton2")});
    row("Form20", {QString::fromUtf8("text:Edit1=سامي")});
    row("Form21", {QStringLiteral("click:Button1"), QStringLiteral("click:Button1")});
    row("Form22", {QStringLiteral("key:TrackBar1=PgUp")});
    row("Form23",
        {QStringLiteral("text:Edit1=") + QString::fromUtf8(settings::kNoteCode), QStringLiteral("click:Button1")});
    row("Form24", {QStringLiteral("click:Button1")});
    row("Form25", {});
    row("Form26", {});
    // The program's own window and the exported one write this same path in turn, and the two
    // files are compared.
    row("Form28", {QStringLiteral("text:Edit4=@DIR@/made.txt"), QStringLiteral("click:Button3")},
        QStringLiteral("made.txt"));
    row("Form29", {QString::fromUtf8("text:Edit1=سامي")});
    row("Form30", {QStringLiteral("text:Edit1=@DIR@/no-such-file"), QStringLiteral("click:Button2")});
    row("Form31", {QStringLiteral("text:Edit2=") + QString::fromUtf8(settings::kAttributeCode)});
    row("Form32", {QString::fromUtf8("text:Edit1=مشرف"), QStringLiteral("click:Button1")});
    row("Form33", {QStringLiteral("text:Edit1=@DIR@/notes.txt"), QStringLiteral("click:Button4")});
    row("Form34", {});
    row("Form35", {QStringLiteral("key:ListBox1=Down")});
    row("Form36", {QStringLiteral("key:ComboBox1=Down")});
    row("Form37", {QStringLiteral("click:RadioGroup1Item1")});
}

void ExportBuildTest::exportedWindowRunsAsTheProgramsOwn()
{
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QFETCH(QString, made);
    QFETCH(QString, ignored);
    // The placeholder is filled in before either run, so both get the same path and a path shown
    // in a text cannot make them differ.
    steps.replaceInStrings(QStringLiteral("@DIR@"), dir_.path());

    // Opened as the exported program opens it, with no key pressed since the
    // last click: the focus ring shows on a window opened by a key.
    QWidget clicked;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&clicked, &press);
    QWidget* own = testsupport::window(window);
    platform::showWindow(own);
    QVERIFY(QTest::qWaitForWindowExposed(own));
    // The expected lines come from the window in this process, not from a stored copy, so a change
    // to a window needs no change here.
    const QStringList expected = selftest::run(own, steps);
    own->hide();
    QByteArray madeByTheProgram;
    if (!made.isEmpty()) {
        // The file is read and then removed. Left in place, it would satisfy the comparison at the
        // end even if the exported program wrote nothing.
        madeByTheProgram = testsupport::readFile(dir_.filePath(made));
        QVERIFY(!madeByTheProgram.isEmpty());
        QVERIFY(QFile::remove(dir_.filePath(made)));
    }

    const QString target = window.toLower();
    // The exported program gets the same steps and the same current folder as the run above. Only
    // its standard output is read, as it is compared line by line.
    const Run exported = run(build_ + QLatin1Char('/') + target + QLatin1Char('/') + target,
                             QStringList{QStringLiteral("--selftest")} + steps, QDir::currentPath(), 60000, true);
    QVERIFY2(exported.exitCode == 0, qPrintable(exported.output));
    const QStringList lines = exported.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(withoutControl(lines, ignored), withoutControl(expected, ignored));
    // The window shows texts, and the steps did something a learner sees.
    QVERIFY(expected.first().contains(QLatin1String("windowTitle=")));
    // The lines before "after" show the window as it opened, and those behind it show the window
    // after the steps. Equal halves mean that the steps did nothing, and the comparison above
    // would then prove little. A "box" line is accepted instead, for steps whose only effect is a
    // message.
    if (!steps.isEmpty())
        QVERIFY(expected.mid(0, expected.indexOf(QStringLiteral("after")))
                    != expected.mid(expected.indexOf(QStringLiteral("after")) + 1)
                || expected.filter(QStringLiteral("box\t")).size() > 0);
    if (!made.isEmpty())
        QCOMPARE(testsupport::readFile(dir_.filePath(made)), madeByTheProgram);
}

// The README's commands, run as they are written, in the project's folder.
void ExportBuildTest::readmeCommandsBuildAProjectAlone()
{
    // Uses the project that initTestCase exported, now built without the others; the build folder
    // lands inside it.
    const QString folder = projects_ + QStringLiteral("/form2");
    // Unlike the common build, this names no generator and no -Werror, just as a reader of the
    // README would run it. A compiler warning therefore does not stop this build and is found only
    // by searching its output.
    const Run configured = run(
        QStringLiteral(TUTOR_CMAKE),
        {QStringLiteral("-S"), QStringLiteral("."), QStringLiteral("-B"), QStringLiteral("build")}, folder, 300000);
    QVERIFY2(configured.exitCode == 0, qPrintable(configured.output));
    const Run built
        = run(QStringLiteral(TUTOR_CMAKE), {QStringLiteral("--build"), QStringLiteral("build")}, folder, 600000);
    QVERIFY2(built.exitCode == 0, qPrintable(built.output));
    QCOMPARE(warnings(configured.output + built.output), QStringList());
    const Run started = run(folder + QStringLiteral("/build/form2"), {QStringLiteral("--selftest")}, folder);
    QCOMPARE(started.exitCode, 0);
    // Both channels are merged in this run, so the title is looked for anywhere in the output and
    // the lines are not compared.
    QVERIFY2(started.output.contains(QLatin1String("windowTitle=Edit+button")), qPrintable(started.output));
}

TUTOR_TEST_MAIN(ExportBuildTest)
#include "tst_exportbuild.moc"
