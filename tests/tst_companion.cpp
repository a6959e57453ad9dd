// The four windows beside the designs: the search for a tool, the event log,
// the code of a window and the help page, with their keys and their menu.
#include "Files.h"
#include "Modal.h"
#include "OtherWindows.h"
#include "TestApp.h"
#include "tst_levels_helpers.h"

#include "companion/CodeEditor.h"
#include "companion/Highlighters.h"
#include "platform/widgets/UpDown.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using testsupport::window;

// Object names, as besideTheDesigns looks them up. closeOurs, initTestCase and the rows of the F1
// test go through this list. A name added here also needs its key in f1OpensHelpInEveryWindow,
// where a name not told apart gets F12.
const char* const kOurWindows[] = {"FindTool", "EventLog", "CodeViewer", "Help", "PropertyPanel"};

// Shows one window of the program alone and active, as a move to it leaves it.
QWidget* openAlone(const QString& name)
{
    QWidget* w = window(name);
    testsupport::showOnly(w);
    // Keys and shortcuts depend on the active window, so the test waits for it. A window that does
    // not become active in time comes back as null.
    if (!QTest::qWaitForWindowActive(w))
        return nullptr;
    return w;
}

void closeOurs()
{
    // A window that has not been opened yet is null here and is passed over.
    for (const char* name : kOurWindows)
        if (QWidget* w = testsupport::besideTheDesigns(name))
            w->close();
    QCoreApplication::processEvents();
}

// A key as the learner presses it in a window: to the control that has the
// focus there, or the window itself.
void press(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

// The keyboard's menu key: the platform (X11, Wayland) sends the focused
// control a context menu event of the keyboard's, then the key itself.
void pressMenuKey(QWidget* window)
{
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    // A menu event from the keyboard has no pointer position, so the centre of the control stands
    // in, once in its own and once in global coordinates.
    const QPoint at = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    QTest::keyClick(target, Qt::Key_Menu);
}

// The menu of our commands, when it is open.
QMenu* openMenu()
{
    // Gives null when no popup is open and also when the open one is another menu, such as an
    // edit's own or PopupMenu1.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu && menu->objectName() == QLatin1String("CompanionMenu") ? menu : nullptr;
}

// What the main window shows: the tool number, page and name, and every
// control that can be seen.
QStringList browserState(QWidget* main)
{
    QStringList state;
    for (const char* edit : {"Edit1", "Edit2", "Edit4"})
        state << main->findChild<QLineEdit*>(QLatin1String(edit))->text();
    for (QWidget* w : main->findChildren<QWidget*>())
        if (w->isVisibleTo(main) && !w->objectName().isEmpty())
            state << w->objectName() + (w->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
    // Sorted, so that the order in which findChildren returns the controls makes no difference.
    state.sort();
    return state;
}

// A click on a button of a window, its messages answered.
void clickAnswering(QWidget* window, const char* button)
{
    testsupport::withModals(
        [&] { QTest::mouseClick(window->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton); });
}

platform::UpDown* upDown(QWidget* main)
{
    return main->findChild<platform::UpDown*>(QStringLiteral("ud1"));
}

// Clicks the real arrow buttons one step at a time, and at most one of the two loops runs: from 25
// to 7 it is 18 clicks down. Each click runs the step handler, so an open log gains a line for
// each. The tool must lie within the range of the up-down, or the position would not reach it.
void stepWithArrows(QWidget* main, int tool)
{
    platform::UpDown* ud1 = upDown(main);
    while (ud1->position() < tool)
        QTest::mouseClick(ud1->upButton(), Qt::LeftButton);
    while (ud1->position() > tool)
        QTest::mouseClick(ud1->downButton(), Qt::LeftButton);
}

QTreeWidget* results()
{
    // The search window is made when it is first opened, so it must have been opened before this
    // is called. The same holds for logLines and the log.
    return testsupport::besideTheDesigns("FindTool")->findChild<QTreeWidget*>(QStringLiteral("results"));
}

// The numbers in the first column, in the order listed, so that a comparison checks the ranking as
// well as the matches.
QList<int> foundTools()
{
    QList<int> tools;
    for (int i = 0; i < results()->topLevelItemCount(); ++i)
        tools << results()->topLevelItem(i)->text(0).toInt();
    return tools;
}

QTreeWidget* logLines()
{
    return testsupport::besideTheDesigns("EventLog")->findChild<QTreeWidget*>(QStringLiteral("lines"));
}

// The handler column of the log, as the learner reads it.
QStringList loggedHandlers()
{
    QStringList out;
    for (int i = 0; i < logLines()->topLevelItemCount(); ++i)
        out << logLines()->topLevelItem(i)->text(1);
    return out;
}

QString sourceFile(const QString& path)
{
    // Reads the source from the tree beside the tests, found from the data folder given at build
    // time.
    return QString::fromUtf8(testsupport::readFile(QStringLiteral(TEST_DATA_DIR "/../../src/") + path));
}

} // namespace

// The slots share main, which is Form1, looked up once in initTestCase. init runs before each slot
// and each data row, closes the windows beside the designs and goes back to tool 0, so the numbers
// of steps and log lines expected below count from there.
class CompanionTest : public QObject {
    Q_OBJECT

    QWidget* main = nullptr;

    // Opens the log with F9 from the given window and empties it, so that a caller can compare the
    // whole list with what it did itself. Focus moves to the log, so callers go back to their
    // window with openAlone.
    QWidget* openLogFrom(const QString& form)
    {
        QWidget* w = openAlone(form);
        press(w, Qt::Key_F9);
        QWidget* log = testsupport::besideTheDesigns("EventLog");
        if (log)
            logLines()->clear();
        return log;
    }

private slots:
    void initTestCase()
    {
        main = window(QStringLiteral("Form1"));
        // Nothing of the four is made before it is first opened.
        for (const char* name : kOurWindows)
            QVERIFY2(!testsupport::besideTheDesigns(name), name);
    }
    void init()
    {
        // Closed first, or an open log would take down the steps back to tool 0.
        closeOurs();
        stepWithArrows(main, 0);
    }

    void searchFindsTools_data();
    void searchFindsTools();
    void enterStepsTheBrowserAsTheArrowsDo_data();
    void enterStepsTheBrowserAsTheArrowsDo();
    void escapeChangesNothing();

    void logNamesTheHandlers();
    void logHearsNothingWhileClosed();
    void logShowsAHandlerInsideAnother();
    void logKeepsTheLastThousandLines();
    void logClearsCopiesAndSaves();

    void codeViewerShowsTheWindowsOwnSources_data();
    void codeViewerShowsTheWindowsOwnSources();
    void doubleClickOnALogLineOpensTheHandler();
    void codeViewerFinds();
    void logAndCodeReadRightToLeft();
    void highlightersMarkWhatTheyRead_data();
    void highlightersMarkWhatTheyRead();

    void f1OpensHelpInEveryWindow_data();
    void f1OpensHelpInEveryWindow();
    void menuKeyListsTheCommandsWithTheirKeys_data();
    void menuKeyListsTheCommandsWithTheirKeys();
    void menuKeyOnThePopupExercisesMemoOpensItsPopup();
    void rightClickOnTheMainBackgroundOpensTheMenu_data();
    void rightClickOnTheMainBackgroundOpensTheMenu();

    void cleanupTestCase() { closeOurs(); }
};

void CompanionTest::searchFindsTools_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<QList<int>>("tools");     // in the order listed
    QTest::addColumn<QStringList>("firstRow"); // as shown, where the case checks it
    // Shared by the first two rows: the spelling with the hamza and the one without must find the
    // same tools.
    const QList<int> tool = {0, 1, 6, 10, 11, 13, 14, 15, 28};
    QTest::newRow("as written") << QString::fromUtf8("أداة") << tool << QStringList{};
    QTest::newRow("bare alef for hamza above") << QString::fromUtf8("اداة") << tool << QStringList{};
    QTest::newRow("yeh for yeh with hamza, heh for teh marbuta")
        << QString::fromUtf8("قايمه منسدله") << QList<int>{2, 17, 29} << QStringList{};
    QTest::newRow("waw for waw with hamza") << QString::fromUtf8("مولف") << QList<int>{6, 11} << QStringList{};
    QTest::newRow("madda and alef maksura") << QString::fromUtf8("اخري") << QList<int>{27} << QStringList{};
    QTest::newRow("alef wasla for hamza below")
        << QString::fromUtf8("ٱتجاه") << QList<int>{3, 4, 5} << QStringList{};
    QTest::newRow("no diacritics for the pane's damma")
        << QString::fromUtf8("تستخدم") << QList<int>{0, 1, 10, 11, 12, 18} << QStringList{};
    QTest::newRow("diacritics typed, none in the pane")
        << QString::fromUtf8("مَعاً") << QList<int>{18} << QStringList{};
    QTest::newRow("no tatweel for the pane's") << QString::fromUtf8("وهكذا") << QList<int>{18} << QStringList{};
    QTest::newRow("tatweel typed") << QString::fromUtf8("الصـورة") << QList<int>{1} << QStringList{};
    QTest::newRow("English name, any case")
        << QStringLiteral("mask edit") << QList<int>{0}
        << QStringList{"0", "ADDITIONAL", "MASK EDIT", QString::fromUtf8("قناع الإدخال"), "MASK EDIT"};
    // Tool 29 comes after 32 because it has the word only in its panes, while the tools before it
    // have it in their names.
    QTest::newRow("names first, then panes")
        << QStringLiteral("list") << QList<int>{7, 16, 30, 31, 32, 29} << QStringList{};
    // The last column shows where the match was found: here the line of the property pane, in the
    // pane's own spelling.
    QTest::newRow("property name")
        << QStringLiteral("AUTO size") << QList<int>{1}
        << QStringList{"1", "ADDITIONAL", "IMAGE", QString::fromUtf8("تستخدم هذه الأداة لعرض صورة ما"),
                       "Auto size :"};
    // The panes are searched as they are written, so this spelling has to stay while the pane has
    // it.
    QTest::newRow("property name as the pane spells it") << QStringLiteral("strech") << QList<int>{1} << QStringList{};
    // Each word is looked for by itself. A tool is listed when it has both, even if they do not
    // stand together.
    QTest::newRow("two words, on different lines")
        << QStringLiteral("max length") << QList<int>{0, 6, 11} << QStringList{};
    QTest::newRow("no match") << QStringLiteral("xyzzy") << QList<int>{} << QStringList{};
}

void CompanionTest::searchFindsTools()
{
    QFETCH(QString, words);
    QFETCH(QList<int>, tools);
    QFETCH(QStringList, firstRow);
    press(openAlone(QStringLiteral("Form1")), Qt::Key_F, Qt::ControlModifier);
    QWidget* find = testsupport::besideTheDesigns("FindTool");
    QVERIFY(find && find->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(find));
    auto* edit = find->findChild<QLineEdit*>(QStringLiteral("words"));
    // The focus has to be in the edit without a click, so that the learner can type at once.
    QVERIFY(edit->hasFocus());
    // From the second row on, the edit opens with the words of the row before selected, and the
    // typing replaces them.
    levelstest::typeText(edit, words);
    QCOMPARE(foundTools(), tools);
    const QString status = find->findChild<QLabel*>(QStringLiteral("status"))->text();
    // Checked both ways: the message has to appear when nothing is found and must be absent
    // otherwise.
    QCOMPARE(status.contains(QString::fromUtf8("لا توجد أداة")), tools.isEmpty());
    if (!firstRow.isEmpty()) {
        QStringList shown;
        for (int c = 0; c < results()->columnCount(); ++c)
            shown << results()->topLevelItem(0)->text(c);
        QCOMPARE(shown, firstRow);
    }
    // The search opens again with its words selected, so that typing replaces them.
    QTest::keyClick(edit, Qt::Key_Escape);
    press(main, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(edit->selectedText(), words);
}

void CompanionTest::enterStepsTheBrowserAsTheArrowsDo_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<int>("tool");
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("Enter, up to the combo box") << QStringLiteral("combo") << 17 << false;
    QTest::newRow("double click, a disabled row") << QStringLiteral("label") << 10 << true;
    // For tool 0 the test starts at 25, so this is the one row that steps down.
    QTest::newRow("Enter, down from 25 to the mask edit") << QString::fromUtf8("قناع") << 0 << false;
    QTest::newRow("Enter, a row without a property pane") << QStringLiteral("file list box") << 31 << false;
}

void CompanionTest::enterStepsTheBrowserAsTheArrowsDo()
{
    QFETCH(QString, words);
    QFETCH(int, tool);
    QFETCH(bool, doubleClick);
    openAlone(QStringLiteral("Form1"));
    // The wanted state is recorded first, by going to the tool with the arrows. The browser is
    // then moved away, so that the search has to bring it back. The start is 0 except for tool 0
    // itself, which would otherwise begin at its goal and pass without a step.
    stepWithArrows(main, tool);
    const QStringList byArrows = browserState(main);
    stepWithArrows(main, tool == 0 ? 25 : 0);
    const QStringList before = browserState(main);

    // The log shows the step handler running, as it does for the arrows.
    press(main, Qt::Key_F9);
    // Drops the steps made above, so that only the step made by the search is counted at the end.
    logLines()->clear();
    openAlone(QStringLiteral("Form1"));
    press(main, Qt::Key_F, Qt::ControlModifier);
    QWidget* find = testsupport::besideTheDesigns("FindTool");
    auto* edit = find->findChild<QLineEdit*>(QStringLiteral("words"));
    edit->clear();
    levelstest::typeText(edit, words);
    // An empty list gives -1, which is no tool, so a search without a result fails here and does
    // not read past the end.
    QCOMPARE(foundTools().value(0, -1), tool);
    if (doubleClick) {
        // In a tree the viewport takes the mouse events, so the clicks go there, at the centre of
        // the first row.
        QWidget* rows = results()->viewport();
        const QPoint at = results()->visualItemRect(results()->topLevelItem(0)).center();
        QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(rows, Qt::LeftButton, Qt::NoModifier, at);
    } else {
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QVERIFY(!find->isVisible());
    QCOMPARE(upDown(main)->position(), tool);
    QCOMPARE(browserState(main), byArrows);
    // Without this the comparison above would prove nothing if both places looked alike.
    QVERIFY(browserState(main) != before);
    // One line for the whole jump: going to tool 17 runs the handler once, where the arrows would
    // run it 17 times.
    QCOMPARE(loggedHandlers(), QStringList{"TForm1.ud1Click"});
}

void CompanionTest::escapeChangesNothing()
{
    openAlone(QStringLiteral("Form1"));
    stepWithArrows(main, 5);
    const QStringList before = browserState(main);
    press(main, Qt::Key_F, Qt::ControlModifier);
    QWidget* find = testsupport::besideTheDesigns("FindTool");
    auto* edit = find->findChild<QLineEdit*>(QStringLiteral("words"));
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("caption"));
    // Down in the edit moves the choice in the list while the focus stays in the edit. Escape is
    // then pressed with another row than the first chosen, and even that choice must not reach the
    // browser.
    QTest::keyClick(edit, Qt::Key_Down);
    QVERIFY(results()->currentItem() != results()->topLevelItem(0));
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!find->isVisible());
    QCOMPARE(upDown(main)->position(), 5);
    QCOMPARE(browserState(main), before);
    // Its close box does as much.
    press(main, Qt::Key_F, Qt::ControlModifier);
    find->close();
    QCOMPARE(browserState(main), before);
}

void CompanionTest::logNamesTheHandlers()
{
    // A typed edit.
    QWidget* log = openLogFrom(QStringLiteral("Form2"));
    QVERIFY(log && log->isVisible());
    QWidget* form2 = openAlone(QStringLiteral("Form2"));
    // One key, one change of the text, one line in the log.
    QTest::keyClicks(form2->findChild<QLineEdit*>(QStringLiteral("Edit1")), QStringLiteral("7"));
    QCOMPARE(loggedHandlers(), QStringList{"TForm2.Edit1Change"});
    const QTreeWidgetItem* line = logLines()->topLevelItem(0);
    // U+2068 and U+2069 isolate the title, so that its direction does not reorder the text around
    // it.
    QCOMPARE(line->text(2), QString::fromUtf8("Form2 — \u2068Edit+button\u2069"));
    QVERIFY2(QTime::fromString(line->text(0), QStringLiteral("hh:mm:ss.zzz")).isValid(), qPrintable(line->text(0)));
    // This is a change too and adds a line, which the next clear removes.
    form2->findChild<QLineEdit*>(QStringLiteral("Edit1"))->clear();

    // An up-down step.
    logLines()->clear();
    openAlone(QStringLiteral("Form1"));
    QTest::mouseClick(upDown(main)->upButton(), Qt::LeftButton);
    QCOMPARE(loggedHandlers(), QStringList{"TForm1.ud1Click"});

    // A click, its message answered: the progress exercise's button.
    logLines()->clear();
    QWidget* form7 = openAlone(QStringLiteral("Form7"));
    clickAnswering(form7, "Button1");
    QCOMPARE(loggedHandlers(), QStringList{"TForm7.Button1Click"});

    // One function of ours runs the 33 exercise buttons; the log names each
    // as the design does.
    logLines()->clear();
    openAlone(QStringLiteral("Form1"));
    stepWithArrows(main, 7);
    // The steps to tool 7, whose button is Button8, are logged as well and would stand before the
    // click.
    logLines()->clear();
    clickAnswering(main, "Button8");
    QCOMPARE(loggedHandlers(), QStringList{"TForm1.Button8Click"});
}

void CompanionTest::logHearsNothingWhileClosed()
{
    QWidget* log = openLogFrom(QStringLiteral("Form1"));
    // openLogFrom has emptied the list, so a line found after the reopening can only come from
    // what is done while the log is closed.
    log->close();
    QWidget* form2 = openAlone(QStringLiteral("Form2"));
    auto* edit = form2->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    QTest::keyClicks(edit, QStringLiteral("12"));
    edit->clear();
    openAlone(QStringLiteral("Form1"));
    QTest::mouseClick(upDown(main)->upButton(), Qt::LeftButton);
    press(main, Qt::Key_F9);
    // The typing, the clearing and the step all ran their handlers, yet none of them is added
    // afterwards.
    QCOMPARE(loggedHandlers(), QStringList{});
    // Open again, it hears at once.
    QTest::mouseClick(upDown(main)->downButton(), Qt::LeftButton);
    QCOMPARE(loggedHandlers(), QStringList{"TForm1.ud1Click"});
}

void CompanionTest::logShowsAHandlerInsideAnother()
{
    // The main window's clock ticks while the progress exercise's message is
    // open, inside the exercise's handler. Ticks are left out until asked for.
    openLogFrom(QStringLiteral("Form7"));
    auto* timer = main->findChild<QTimer*>(QStringLiteral("Timer1"));
    // Its own second's tick stands still meanwhile: the test makes the ticks.
    const bool ticking = timer->isActive();
    timer->stop();
    // Runs on each way out of the function, a failing check included, so that the clock does not
    // stand still for the later slots.
    const auto restart = qScopeGuard([timer, ticking] {
        if (ticking)
            timer->start();
    });
    // Emits the signal by name, so a tick happens exactly when the test wants one. With the box
    // for ticks unchecked it must leave no line.
    QMetaObject::invokeMethod(timer, "timeout");
    QCOMPARE(loggedHandlers(), QStringList{});
    testsupport::besideTheDesigns("EventLog")->findChild<QCheckBox*>(QStringLiteral("ticks"))->setChecked(true);
    QWidget* form7 = openAlone(QStringLiteral("Form7"));
    testsupport::withModals(
        [&] { QTest::mouseClick(form7->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton); },
        [&](QWidget* box) {
            // The answer is called while the message is open, which means inside Button1's
            // handler. The tick made here therefore runs within that handler and is logged one
            // level deeper.
            QMetaObject::invokeMethod(timer, "timeout");
            static_cast<QDialog*>(box)->accept();
        });
    // Unchecked again before the comparison, so that a failure does not leave the ticks on for
    // later slots.
    testsupport::besideTheDesigns("EventLog")->findChild<QCheckBox*>(QStringLiteral("ticks"))->setChecked(false);
    // The outer handler comes first although it ends last: lines stand in the order in which the
    // handlers began.
    QCOMPARE(loggedHandlers(), (QStringList{"TForm7.Button1Click", "    TForm1.Timer1Timer"}));
}

void CompanionTest::logKeepsTheLastThousandLines()
{
    openLogFrom(QStringLiteral("Form1"));
    openAlone(QStringLiteral("Form1"));
    // This click makes the oldest line. With the 1000 steps below there are 1001 events, so it is
    // the one line that has to be dropped.
    QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("Button40")), Qt::LeftButton);
    platform::UpDown* ud1 = upDown(main);
    // Up and down by turns, so the position goes between 0 and 1 and each step is a real change
    // that runs the handler.
    for (int i = 0; i < 1000; ++i)
        ud1->step(i % 2 ? platform::UpDown::Button::Down : platform::UpDown::Button::Up);
    const QStringList lines = loggedHandlers();
    QCOMPARE(lines.size(), 1000);
    QVERIFY(!lines.contains(QStringLiteral("TForm1.Button40Click")));
    // A set with one member: the kept lines are steps and nothing else.
    QCOMPARE(QSet<QString>(lines.begin(), lines.end()), QSet<QString>{"TForm1.ud1Click"});
}

void CompanionTest::logClearsCopiesAndSaves()
{
    QWidget* log = openLogFrom(QStringLiteral("Form1"));
    openAlone(QStringLiteral("Form1"));
    QTest::mouseClick(upDown(main)->upButton(), Qt::LeftButton);
    QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("Button40")), Qt::LeftButton);
    QCOMPARE(loggedHandlers(), (QStringList{"TForm1.ud1Click", "TForm1.Button40Click"}));

    // Copy: every line, or the lines selected.
    log->findChild<QPushButton*>(QStringLiteral("copy"))->click();
    const QStringList copied = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(copied.size(), 2);
    // The first column, the time, is cut off because it differs from run to run.
    QCOMPARE(copied[1].section(QLatin1Char('\t'), 1), QString::fromUtf8("TForm1.Button40Click\tForm1 — إعداد يزرن طزمراني"));
    logLines()->topLevelItem(1)->setSelected(true);
    log->findChild<QPushButton*>(QStringLiteral("copy"))->click();
    // With a selection only the selected line is copied, still ended by a line break.
    QCOMPARE(QApplication::clipboard()->text(), copied[1] + QLatin1Char('\n'));

    // Save: the lines as text, UTF-8.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("events.txt"));
    const QList<testsupport::Modal> seen = testsupport::withModals(
        [&] { log->findChild<QPushButton*>(QStringLiteral("save"))->click(); },
        [&](QWidget* dialog) { testsupport::chooseFile(qobject_cast<QFileDialog*>(dialog), path); });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].className, QStringLiteral("QFileDialog"));
    // The second line is still selected, yet the file holds both: a selection narrows a copy but
    // not a save.
    QCOMPARE(QString::fromUtf8(testsupport::readFile(path)), copied.join(QLatin1Char('\n')) + QLatin1Char('\n'));

    // A save that cannot be made says so and leaves nothing behind.
    const QString missing = dir.filePath(QStringLiteral("no-such-folder/events.txt"));
    // The answer is called twice: first for the file dialog, which gets a path in a folder that
    // does not exist, then for the error message that follows. That is why two modals are expected
    // below.
    const QList<testsupport::Modal> refused = testsupport::withModals(
        [&] { log->findChild<QPushButton*>(QStringLiteral("save"))->click(); },
        [&](QWidget* dialog) {
            if (auto* fileDialog = qobject_cast<QFileDialog*>(dialog)) {
                fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(missing);
                // QFileDialog makes accept protected, so it is called through QDialog.
                static_cast<QDialog*>(fileDialog)->accept();
            } else {
                static_cast<QDialog*>(dialog)->accept();
            }
        });
    QCOMPARE(refused.size(), 2);
    QCOMPARE(refused[1].objectName, QStringLiteral("ErrorBox"));
    QVERIFY2(refused[1].text.contains(missing), qPrintable(refused[1].text));

    // Into a folder whose name is not UTF-8, beside its look-alike: the log
    // lands in the folder its shown name names, and nowhere else.
    const QByteArray root = QFile::encodeName(dir.path());
    testsupport::makeLookAlikeFolders(root);
    // Declared before the save, so the folders are removed even when one of the checks below fails
    // and returns.
    const auto removed = qScopeGuard([&] { testsupport::removeTree(dir.path()); });
    testsupport::withModals([&] { log->findChild<QPushButton*>(QStringLiteral("save"))->click(); },
                            [&](QWidget* dialog) {
                                // The doubled backslash puts the four characters \xFF into the
                                // edit. This is the shown form of a folder name whose byte is not
                                // valid UTF-8, and the save has to turn it back into that byte.
                                if (auto* fileDialog = qobject_cast<QFileDialog*>(dialog))
                                    fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                                        ->setText(dir.path() + QStringLiteral("/d\\xFF/events.txt"));
                                static_cast<QDialog*>(dialog)->accept();
                            });
    // Read by its native name in bytes: a QString could not say for certain which of the two
    // folders is meant.
    QCOMPARE(QString::fromUtf8(testsupport::readNativeFile(root + '/' + testsupport::kByteFolder + "/events.txt")),
             copied.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    QCOMPARE(testsupport::nativeNames(root + '/' + testsupport::kLookAlikeFolder), QList<QByteArray>{});

    log->findChild<QPushButton*>(QStringLiteral("clear"))->click();
    QCOMPARE(loggedHandlers(), QStringList{});
}

void CompanionTest::codeViewerShowsTheWindowsOwnSources_data()
{
    // The rows take windows from four different folders of the sources, so that the folder shown
    // in the title is tested too.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("unit"); // under src/
    QTest::newRow("Form2") << "Form2" << "exercises/Unit2";
    QTest::newRow("Form1") << "Form1" << "browser/Unit1";
    QTest::newRow("Form31") << "Form31" << "levels/Unit31";
    QTest::newRow("Form13") << "Form13" << "shell/Unit13";
}

void CompanionTest::codeViewerShowsTheWindowsOwnSources()
{
    QFETCH(QString, form);
    QFETCH(QString, unit);
    press(openAlone(form), Qt::Key_F12);
    QWidget* viewer = testsupport::besideTheDesigns("CodeViewer");
    QVERIFY(viewer && viewer->isVisible());
    QVERIFY2(viewer->windowTitle().contains(QStringLiteral("src/") + unit), qPrintable(viewer->windowTitle()));
    auto* files = viewer->findChild<QTabWidget*>(QStringLiteral("files"));
    // "exercises/Unit2" gives "Unit2", the name the tabs use.
    const QString name = unit.section(QLatin1Char('/'), 1);
    QCOMPARE(files->tabText(files->currentIndex()), name + QStringLiteral(".cpp"));
    for (const char* suffix : {"h", "cpp", "ui"}) {
        auto* page = viewer->findChild<companion::CodeEditor*>(QLatin1String(suffix));
        QVERIFY(page->isReadOnly());
        // Compared with the file in the source tree, so the viewer has to hold the text as it
        // stands there and not an older copy.
        QCOMPARE(page->toPlainText(), sourceFile(unit + QLatin1Char('.') + QLatin1String(suffix)));
        // The margin holds the number of the last line.
        const int lastLine = page->blockCount();
        // The margin has to be wider than the digits of the highest number: a file of 120 lines
        // needs room for "120" and some space.
        QVERIFY(page->marginWidth() > page->fontMetrics().horizontalAdvance(QString::number(lastLine)));
    }
}

void CompanionTest::doubleClickOnALogLineOpensTheHandler()
{
    openLogFrom(QStringLiteral("Form1"));
    QWidget* form2 = openAlone(QStringLiteral("Form2"));
    auto* edit = form2->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    QTest::keyClicks(edit, QStringLiteral("5"));
    edit->clear();
    openAlone(QStringLiteral("Form1"));
    QTest::mouseClick(upDown(main)->upButton(), Qt::LeftButton);
    stepWithArrows(main, 7);
    clickAnswering(main, "Button8");
    // Edit1Change twice (typed, cleared), then the steps, then the button.
    const QStringList handlers = loggedHandlers();
    QCOMPARE(handlers.first(), QStringLiteral("TForm2.Edit1Change"));
    QCOMPARE(handlers.last(), QStringLiteral("TForm1.Button8Click"));

    // One line of the log and the place it has to lead to. definition is the full text of a source
    // line, so a change to that signature in the sources has to be made here too.
    struct Jump {
        int line;
        const char* unit;
        const char* definition;
    };
    // The last jump shows that a logged name need not be a function's name: Button8Click leads to
    // ExerciseButtonClick, which serves the exercise buttons together.
    const Jump jumps[] = {{0, "Unit2", "void TForm2::Edit1Change()"},
                          {2, "Unit1", "void TForm1::ud1Click()"},
                          {int(handlers.size()) - 1, "Unit1", "void TForm1::ExerciseButtonClick(int tool)"}};
    for (const Jump& jump : jumps) {
        QTreeWidget* lines = logLines();
        QTreeWidgetItem* item = lines->topLevelItem(jump.line);
        // A line scrolled out of sight has its rectangle outside the viewport, and the clicks
        // would miss it.
        lines->scrollToItem(item);
        const QPoint at = lines->visualItemRect(item).center();
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(lines->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QWidget* viewer = testsupport::besideTheDesigns("CodeViewer");
        QVERIFY(viewer && viewer->isVisible());
        auto* files = viewer->findChild<QTabWidget*>(QStringLiteral("files"));
        auto* page = static_cast<companion::CodeEditor*>(files->currentWidget());
        QCOMPARE(files->tabText(files->currentIndex()), QLatin1String(jump.unit) + QStringLiteral(".cpp"));
        QCOMPARE(page->textCursor().block().text(), QLatin1String(jump.definition));
        // The line is on the page, not scrolled away.
        QVERIFY(page->viewport()->rect().contains(page->cursorRect().center()));
    }
}

void CompanionTest::codeViewerFinds()
{
    press(openAlone(QStringLiteral("Form2")), Qt::Key_F12);
    QWidget* viewer = testsupport::besideTheDesigns("CodeViewer");
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    auto* page = viewer->findChild<companion::CodeEditor*>(QStringLiteral("cpp"));
    page->setFocus();
    // The search goes on from the cursor, so it has to stand at the top for the first hit to be
    // the first line of the list.
    page->moveCursor(QTextCursor::Start);
    // In the code viewer Ctrl+F leads to its own find edit, not to the search for a tool.
    QTest::keyClick(page, Qt::Key_F, Qt::ControlModifier);
    auto* find = viewer->findChild<QLineEdit*>(QStringLiteral("find"));
    QVERIFY(find->hasFocus());
    QTest::keyClicks(find, QStringLiteral("edit1change"));
    const QString source = sourceFile(QStringLiteral("exercises/Unit2.cpp"));
    // Worked out from the source itself, so the test keeps up when lines move. The list has one
    // entry for a line while Return goes from match to match, so the word must not stand twice on
    // one line.
    QList<int> lines; // every line that holds the words, from 1
    const QStringList all = source.split(QLatin1Char('\n'));
    for (int i = 0; i < all.size(); ++i)
        if (all[i].contains(QLatin1String("Edit1Change"), Qt::CaseInsensitive))
            lines << i + 1;
    // With a single match, going on and starting again would look the same.
    QVERIFY(lines.size() >= 2);
    auto* found = viewer->findChild<QLabel*>(QStringLiteral("found"));
    // One round more than there are lines: with three lines, rounds 0 to 2 visit each of them and
    // round 3 expects the first again.
    for (int round = 0; round <= lines.size(); ++round) {
        QTest::keyClick(find, Qt::Key_Return);
        const int expected = lines[round % lines.size()]; // once round, from the top again
        QCOMPARE(page->textCursor().blockNumber() + 1, expected);
        QCOMPARE(page->textCursor().selectedText(), QStringLiteral("Edit1Change"));
        QCOMPARE(found->text(), QString::fromUtf8("السطر %1").arg(expected));
    }
    // The loop ended on the first match, so one step back has to go over the top to the last.
    QTest::keyClick(find, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(page->textCursor().blockNumber() + 1, lines.last());
    find->clear();
    QTest::keyClicks(find, QStringLiteral("xyzzy"));
    QTest::keyClick(find, Qt::Key_Return);
    QCOMPARE(found->text(), QString::fromUtf8("غير موجود"));
}

// A reader from the right meets the log's time, then the handler, then the
// window; and the code viewer's "السابق" (previous) before "التالي" (next),
// on screen as by Tab.
void CompanionTest::logAndCodeReadRightToLeft()
{
    QWidget* form2 = openAlone(QStringLiteral("Form2"));
    press(form2, Qt::Key_F9);
    QVERIFY(QTest::qWaitForWindowExposed(testsupport::besideTheDesigns("EventLog")));
    // The log needs a line to measure. The keys are sent straight to the edit, so it does not
    // matter that the log may be the active window.
    QTest::keyClicks(form2->findChild<QLineEdit*>(QStringLiteral("Edit1")), QStringLiteral("1"));
    QTreeWidget* lines = logLines();
    QVERIFY(lines->topLevelItemCount() > 0);
    QTreeWidgetItem* line = lines->topLevelItem(0);
    // Gives the middle of a column on the screen, or -1 when the line is not shown. Three values
    // of -1 fail the comparison below, so a hidden line cannot pass.
    const auto at = [&](int column) { return lines->visualItemRect(line).isEmpty() ? -1 : lines->visualRect(lines->model()->index(0, column)).center().x(); };
    QVERIFY2(at(0) > at(1) && at(1) > at(2), qPrintable(QStringLiteral("%1 %2 %3").arg(at(0)).arg(at(1)).arg(at(2))));

    press(openAlone(QStringLiteral("Form2")), Qt::Key_F12);
    QWidget* viewer = testsupport::besideTheDesigns("CodeViewer");
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QPushButton* previous = nullptr;
    QPushButton* next = nullptr;
    for (QPushButton* b : viewer->findChildren<QPushButton*>()) {
        if (b->text() == QString::fromUtf8("السابق"))
            previous = b;
        else if (b->text() == QString::fromUtf8("التالي"))
            next = b;
    }
    QVERIFY(previous && next);
    // Both positions are taken in the viewer's coordinates, so they can be compared whatever
    // containers the buttons stand in.
    QVERIFY(previous->mapTo(viewer, QPoint(0, 0)).x() > next->mapTo(viewer, QPoint(0, 0)).x());
    // nextInFocusChain is the order Tab follows, which is set apart from the place on the screen.
    QCOMPARE(previous->nextInFocusChain(), next);
}

void CompanionTest::highlightersMarkWhatTheyRead_data()
{
    QTest::addColumn<bool>("xml");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("at");   // the first place of this text in the code
    QTest::addColumn<QString>("mark"); // what it is marked as, or "plain"
    const QString cpp = QStringLiteral("#include <QLabel>\n"
                                       "void TForm2::Edit1Change() // \"not a string\"\n"
                                       "{\n"
                                       "    const char* s = \"// not a comment\"; /* one\n"
                                       "    two */ int n = 42;\n"
                                       "    QLabel* label = nullptr; char c = '\\'';\n"
                                       "}\n");
    QTest::newRow("preprocessor") << false << cpp << "include" << "preprocessor";
    QTest::newRow("keyword") << false << cpp << "void" << "keyword";
    QTest::newRow("window class") << false << cpp << "TForm2" << "type";
    QTest::newRow("handler name") << false << cpp << "Edit1Change" << "plain";
    QTest::newRow("quotes in a comment") << false << cpp << "not a string" << "comment";
    QTest::newRow("comment marks in a string") << false << cpp << "// not a comment" << "string";
    // Highlighters work line by line, so the state "inside a comment" has to be carried over the
    // line break for this to hold.
    QTest::newRow("comment on its next line") << false << cpp << "two" << "comment";
    QTest::newRow("after the comment's end") << false << cpp << "int" << "keyword";
    QTest::newRow("number") << false << cpp << "42" << "number";
    // The four spaces make this the declaration. Without them the first place found would be the
    // QLabel in the include line.
    QTest::newRow("Qt type") << false << cpp << "    QLabel" << "type";
    QTest::newRow("escaped quote in a character") << false << cpp << "'\\''" << "string";
    // The text spans a line break: the semicolon and the brace are checked, the break is skipped
    // as a space.
    QTest::newRow("after the character") << false << cpp << ";\n}" << "plain";

    const QString ui = QStringLiteral("<?xml version=\"1.0\"?>\n"
                                      "<widget class=\"QLabel\" name=\"Label1\">\n"
                                      " <!-- a <b>comment</b>\n"
                                      " on two lines -->\n"
                                      " <string>R&amp;D \"quoted\"</string>\n"
                                      "</widget>\n");
    QTest::newRow("tag") << true << ui << "<widget" << "tag";
    QTest::newRow("attribute") << true << ui << "class" << "attribute";
    QTest::newRow("value") << true << ui << "\"QLabel\"" << "value";
    QTest::newRow("tag in a comment") << true << ui << "<b>" << "comment";
    QTest::newRow("comment on its next line") << true << ui << "on two" << "comment";
    QTest::newRow("entity") << true << ui << "&amp;" << "entity";
    QTest::newRow("quotes in text") << true << ui << "\"quoted\"" << "plain";
    QTest::newRow("closing tag") << true << ui << "</widget" << "tag";
}

void CompanionTest::highlightersMarkWhatTheyRead()
{
    QFETCH(bool, xml);
    QFETCH(QString, code);
    QFETCH(QString, at);
    QFETCH(QString, mark);
    // The page is not shown; the formats are read from its document.
    companion::CodeEditor page;
    if (xml)
        new companion::XmlHighlighter(page.document());
    else
        new companion::CppHighlighter(page.document());
    // Set after the highlighter is attached, so the text reaches it as a change and is marked
    // without waiting for the event loop. The highlighter belongs to the document and goes with
    // it.
    page.setPlainText(code);
    const int position = code.indexOf(at);
    QVERIFY(position >= 0);
    const QMap<QString, QTextCharFormat> marks = {
        {"plain", QTextCharFormat()},
        {"keyword", companion::formats::keyword()}, {"type", companion::formats::type()},
        {"string", companion::formats::string()},   {"number", companion::formats::number()},
        {"comment", companion::formats::comment()}, {"preprocessor", companion::formats::preprocessor()},
        {"tag", companion::formats::tag()},         {"attribute", companion::formats::attribute()},
        {"value", companion::formats::value()},     {"entity", companion::formats::entity()},
    };
    // A name that is not in the table gives a default format, the same as "plain", so a mark
    // misspelt in the rows would be taken for plain text.
    const QTextCharFormat expected = marks.value(mark);
    // Each character of the text is checked, not just the first, so a mark that ends too early is
    // found. Blanks are left out.
    for (int i = position; i < position + at.size(); ++i) {
        if (code[i].isSpace())
            continue;
        // A position in the string is also one in the document, because a line break counts as one
        // character in both. In the XML sample "<widget" starts at 22, after a first line of 21
        // characters and its break, which is column 0 of the second block.
        const QTextBlock block = page.document()->findBlock(i);
        QTextCharFormat seen;
        for (const QTextLayout::FormatRange& r : block.layout()->formats())
            if (i - block.position() >= r.start && i - block.position() < r.start + r.length)
                seen = r.format;
        // Only colour, weight and slant are compared, so two marks that share all three cannot be
        // told apart here.
        QVERIFY2(seen.foreground() == expected.foreground() && seen.fontWeight() == expected.fontWeight()
                     && seen.fontItalic() == expected.fontItalic(),
                 qPrintable(QStringLiteral("\"%1\", character %2").arg(at).arg(i - position)));
    }
}

void CompanionTest::f1OpensHelpInEveryWindow_data()
{
    QTest::addColumn<QString>("form");
    // The rows come from the running program, so a window added to the designs is tested without a
    // change here.
    for (QWidget* w : shell::windows())
        QTest::newRow(qPrintable(w->objectName())) << w->objectName();
    for (const char* name : kOurWindows)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void CompanionTest::f1OpensHelpInEveryWindow()
{
    QFETCH(QString, form);
    QWidget* w = nullptr;
    // The designs are told apart by their names, which begin with "Form". The others are opened
    // from the main window by their own keys.
    if (form.startsWith(QLatin1String("Form"))) {
        w = openAlone(form);
    } else {
        // Each of ours, opened from the main window.
        openAlone(QStringLiteral("Form1"));
        if (form == "PropertyPanel")
            press(main, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
        else
            press(main, form == "FindTool" ? Qt::Key_F : form == "EventLog" ? Qt::Key_F9 : Qt::Key_F12,
                  form == "FindTool" ? Qt::ControlModifier : Qt::NoModifier);
        // Help is not told apart above and so gets F12 first, which opens the code viewer; F1 then
        // opens the window that is wanted.
        if (form == "Help")
            press(main, Qt::Key_F1);
        w = testsupport::besideTheDesigns(qPrintable(form));
        QVERIFY(w);
        // Opening by a key may leave the focus elsewhere, and F1 has to be pressed in the window
        // under test.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    QVERIFY(w);
    // A disabled window gets no key, so there is nothing to test in it.
    if (!w->isEnabled())
        QSKIP("the window takes no input at all, by its design");
    press(w, Qt::Key_F1);
    QWidget* help = testsupport::besideTheDesigns("Help");
    QVERIFY(help && help->isVisible());
    const QString page = help->findChild<QTextBrowser*>(QStringLiteral("page"))->toPlainText();
    for (const char* words :
         {"متصفح الأدوات", "التمارين", "اختبار المستوى", "Ctrl+F", "F9", "F12", "Ctrl+Shift+I", "لوحة الخصائص", "src/exercises"})
        QVERIFY2(page.contains(QString::fromUtf8(words)), words);
}

void CompanionTest::menuKeyListsTheCommandsWithTheirKeys_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("entries"); // each with its key
    // The place in the list of entries, counted from 0 and without the separators.
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("opens");
    QTest::newRow("main window") << "Form1"
                                 << QStringList{QString::fromUtf8("البحث عن أداة… Ctrl+F"),
                                                QString::fromUtf8("سجل الأحداث F9"),
                                                QString::fromUtf8("شيفرة هذه النافذة (Unit1) F12"),
                                                QString::fromUtf8("لوحة الخصائص Ctrl+Shift+I"),
                                                QString::fromUtf8("مساعدة F1")}
                                 << 0 << "FindTool";
    // An exercise has no entry for the search: that command belongs to the main window.
    QTest::newRow("an exercise") << "Form7"
                                 << QStringList{QString::fromUtf8("سجل الأحداث F9"),
                                                QString::fromUtf8("شيفرة هذه النافذة (Unit7) F12"),
                                                QString::fromUtf8("لوحة الخصائص Ctrl+Shift+I"),
                                                QString::fromUtf8("مساعدة F1")}
                                 << 1 << "CodeViewer";
    QTest::newRow("a level page, focus in its name edit")
        << "Form20"
        << QStringList{QString::fromUtf8("سجل الأحداث F9"), QString::fromUtf8("شيفرة هذه النافذة (Unit20) F12"),
                       QString::fromUtf8("لوحة الخصائص Ctrl+Shift+I"), QString::fromUtf8("مساعدة F1")}
        << 2 << "PropertyPanel";
}

void CompanionTest::menuKeyListsTheCommandsWithTheirKeys()
{
    QFETCH(QString, form);
    QFETCH(QStringList, entries);
    QFETCH(int, chosen);
    QFETCH(QString, opens);
    QWidget* w = openAlone(form);
    if (form == "Form20")
        w->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setFocus();
    pressMenuKey(w);
    QMenu* menu = openMenu();
    QVERIFY(menu);
    QStringList shown;
    QList<QAction*> commands;
    // Separators are left out of both lists, so that chosen counts commands alone.
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) {
            shown << a->text() + QLatin1Char(' ') + a->shortcut().toString();
            QVERIFY(a->isShortcutVisibleInContextMenu());
            commands << a;
        }
    QCOMPARE(shown, entries);
    // Triggered directly rather than clicked, so the menu does not close by itself and is closed
    // in the next step.
    commands[chosen]->trigger();
    menu->close();
    QWidget* opened = testsupport::besideTheDesigns(qPrintable(opens));
    QVERIFY(opened && opened->isVisible());
    if (opens == "CodeViewer")
        QVERIFY(opened->windowTitle().contains(QStringLiteral("Unit7")));
}

void CompanionTest::menuKeyOnThePopupExercisesMemoOpensItsPopup()
{
    QWidget* form14 = openAlone(QStringLiteral("Form14"));
    auto* memo = form14->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    memo->setFocus();
    pressMenuKey(form14);
    // openMenu would give null here, because it accepts only the menu of the commands.
    auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(shown);
    QCOMPARE(shown->objectName(), QStringLiteral("PopupMenu1"));
    shown->close();
    // Elsewhere in the window the key opens the window's menu.
    form14->findChild<QPushButton*>(QStringLiteral("Button1"))->setFocus();
    // The same key in the same window: the control with the focus decides which menu opens.
    pressMenuKey(form14);
    QVERIFY(openMenu());
    openMenu()->close();
}

void CompanionTest::rightClickOnTheMainBackgroundOpensTheMenu_data()
{
    QTest::addColumn<QString>("under"); // what the pointer is over
    QTest::addColumn<bool>("menu");
    QTest::newRow("the picture") << "Image1" << true;
    QTest::newRow("the bevel") << "Bevel1" << true;
    // At tool 25 this memo is hidden. childAt passes over hidden controls, so the click lands on
    // what lies behind it.
    QTest::newRow("where tool 25 has no property pane") << "Memo41" << true;
    QTest::newRow("a button") << "Button37" << false;
    QTest::newRow("the tool number") << "Edit1" << false;
    QTest::newRow("an arrow of the up-down") << "up" << false;
}

void CompanionTest::rightClickOnTheMainBackgroundOpensTheMenu()
{
    QFETCH(QString, under);
    QFETCH(bool, menu);
    openAlone(QStringLiteral("Form1"));
    // The control under a given point depends on the tool shown, so the tool is fixed first.
    stepWithArrows(main, 25);
    QWidget* target = main->findChild<QWidget*>(under);
    QVERIFY(target);
    // A point of the control that no other control covers.
    QPoint at = target->mapTo(main, target->rect().center());
    // The centre of the picture and of the bevel may lie under other controls. The picture gets a
    // fixed point in the main window, the bevel one two pixels in from its corner.
    if (under == "Image1")
        at = QPoint(40, 300);
    else if (under == "Bevel1")
        at = target->mapTo(main, QPoint(2, 2));
    // The topmost visible control at the point, which need not be the one named in the row.
    QWidget* receiver = main->childAt(at);
    QVERIFY(receiver);
    // Where no menu is expected, the event has to reach the very control named. Otherwise the
    // absence of a menu would say nothing about it.
    if (!menu)
        QCOMPARE(receiver, target);
    // The menu event a right click makes, as the window system delivers it to the control under the mouse.
    const QPoint local = receiver->mapFrom(main, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, receiver->mapToGlobal(local));
    QApplication::sendEvent(receiver, &event);
    QMenu* shown = openMenu();
    // Compares presence with expectation, so the check works for both kinds of row.
    QCOMPARE(shown != nullptr, menu);
    if (shown) {
        // The search comes first only in the main window's menu, so this also tells which menu has
        // opened.
        QCOMPARE(shown->actions().first()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
        shown->close();
    }
    // The edit keeps its own menu.
    if (QMenu* own = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        own->close();
}

TUTOR_TEST_MAIN(CompanionTest)
#include "tst_companion.moc"
