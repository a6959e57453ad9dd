/*
 * Drives the windows Form6, Form7 and Form9 with simulated mouse and key input and checks what
 * they then show. The tests look windows and controls up by name and work on the same ones from
 * test to test, so each inherits the state the previous one left and brings its window to a known
 * state where it needs one. Form7's fill runs inside a helper that collects the message boxes it
 * raises, and input posted halfway through shows whether a busy window reacts to it.
 */
#include "Modal.h"
#include "Queued.h"
#include "TestApp.h"

#include "platform/widgets/UpDown.h"
#include "platform/core/Window.h"
#include "shell/Registry.h"

#include <QLineEdit>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

using testsupport::window;

// Never returns null: a wrong name or type T ends the whole run through qFatal, which is why
// callers use the result unchecked.
template <class T>
T* control(const QString& windowName, const QString& name)
{
    T* c = window(windowName)->findChild<T*>(name);
    if (!c)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(windowName));
    return c;
}

// The memo of the up-down exercise that is visible now, or "" when none or more than one is.
QString visibleMemo()
{
    // isHidden() reads the widget's own flag, so the answer is right even while Form6 itself is
    // not on screen; isVisible() would be false for all three memos then.
    QStringList shown;
    for (const char* name : {"Memo0", "Memo1", "Memo2"})
        if (!control<QPlainTextEdit>("Form6", name)->isHidden())
            shown << QString::fromLatin1(name);
    return shown.size() == 1 ? shown.first() : QString();
}

// Queues a press of the space bar on a button, the keyboard's click.
void queueSpace(QWidget* w)
{
    // Posted, not sent, so the keys wait until the event loop next runs. A button clicks on the
    // release of the space bar, so both halves are needed. The event queue takes ownership of the
    // two events.
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

class PositionTest : public QObject {
    Q_OBJECT
private slots:
    // Has to stay the first slot: Qt Test runs the slots in declaration order, and this one checks
    // the initial state without resetting anything.
    void upDownStartsAtMemo0AndZero();
    void upDownShowsTheMemoOfItsNumber_data();
    void upDownShowsTheMemoOfItsNumber();
    void typingANumberChangesNoMemo();
    void typedMemoTextSurvivesHiding();

    void fillAnnouncesOnceWithTheBarFull_data();
    void fillAnnouncesOnceWithTheBarFull();
    void inputDuringTheFillIsDropped_data();
    void inputDuringTheFillIsDropped();

    void loadingPictureCannotBeEdited();

    void exitButtonsReturnToTheMainWindow_data();
    void exitButtonsReturnToTheMainWindow();
};

void PositionTest::upDownStartsAtMemo0AndZero()
{
    QCOMPARE(control<QLineEdit>("Form6", "Edit1")->text(), QStringLiteral("0"));
    QCOMPARE(visibleMemo(), QStringLiteral("Memo0"));
}

void PositionTest::upDownShowsTheMemoOfItsNumber_data()
{
    QTest::addColumn<QString>("steps"); // u/d: arrow clicks, U/D: arrow keys in the edit
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("memo");
    QTest::newRow("one up") << "u" << "1" << "Memo1";
    QTest::newRow("two up") << "uu" << "2" << "Memo2";
    QTest::newRow("up at the top stays") << "uuu" << "2" << "Memo2";
    QTest::newRow("down at the bottom stays") << "d" << "0" << "Memo0";
    QTest::newRow("up to the top and back down") << "uuudd" << "0" << "Memo0";
    QTest::newRow("down from the top") << "uud" << "1" << "Memo1";
    QTest::newRow("arrow keys in the edit") << "UUD" << "1" << "Memo1";
}

void PositionTest::upDownShowsTheMemoOfItsNumber()
{
    QFETCH(QString, steps);
    QFETCH(QString, number);
    QFETCH(QString, memo);
    auto* u = control<platform::UpDown>("Form6", "u");
    auto* edit = control<QLineEdit>("Form6", "Edit1");
    platform::showWindow(window("Form6"));
    // An earlier row can leave the number anywhere from 0 to 2, so three clicks down always reach
    // 0; surplus clicks stay there.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(u->downButton(), Qt::LeftButton);
    QCOMPARE(visibleMemo(), QStringLiteral("Memo0"));

    // For example "uuudd" goes 0, 1, 2, 2, 1, 0: the third click up is absorbed at the top, so two
    // clicks down are enough to reach Memo0. A range that wrapped or counted past 2 would end
    // elsewhere.
    for (QChar s : steps) {
        if (s == QLatin1Char('u'))
            QTest::mouseClick(u->upButton(), Qt::LeftButton);
        else if (s == QLatin1Char('d'))
            QTest::mouseClick(u->downButton(), Qt::LeftButton);
        else
            QTest::keyClick(edit, s == QLatin1Char('U') ? Qt::Key_Up : Qt::Key_Down);
    }
    QCOMPARE(edit->text(), number);
    QCOMPARE(visibleMemo(), memo);
    platform::hideWindow(window("Form6"));
}

void PositionTest::typingANumberChangesNoMemo()
{
    auto* edit = control<QLineEdit>("Form6", "Edit1");
    platform::showWindow(window("Form6"));
    const QString before = visibleMemo();
    edit->selectAll();
    // The digit typed is one whose memo is not showing, so a memo that followed the text would be
    // noticed. The selection made before it means the digit replaces the old number.
    QTest::keyClicks(edit, before == QLatin1String("Memo2") ? "0" : "2");
    QCOMPARE(visibleMemo(), before);
    platform::hideWindow(window("Form6"));
}

void PositionTest::typedMemoTextSurvivesHiding()
{
    auto* u = control<platform::UpDown>("Form6", "u");
    auto* memo1 = control<QPlainTextEdit>("Form6", "Memo1");
    QWidget* form6 = window("Form6");
    platform::showWindow(form6);
    // The typing test leaves a number in the edit that does not match the visible memo, so the
    // position is set outright; one click up then has to give Memo1.
    u->setPosition(0);
    QTest::mouseClick(u->upButton(), Qt::LeftButton);
    QCOMPARE(visibleMemo(), QStringLiteral("Memo1"));
    // The cursor goes to the end so that the typed text is appended, giving the "Memo1 typed"
    // compared below.
    memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo1, " typed");

    QTest::mouseClick(u->upButton(), Qt::LeftButton); // Memo1 hidden behind Memo2
    QTest::mouseClick(control<QPushButton>("Form6", "Button1"), Qt::LeftButton);
    QVERIFY(!form6->isVisible());
    // The text has to survive two kinds of hiding: the memo behind Memo2, and the whole window by
    // its exit button. The position is kept as well, so Memo2 is still in front.
    platform::showWindow(form6);
    QCOMPARE(visibleMemo(), QStringLiteral("Memo2"));
    QTest::mouseClick(u->downButton(), Qt::LeftButton);
    QCOMPARE(visibleMemo(), QStringLiteral("Memo1"));
    QCOMPARE(memo1->toPlainText(), QStringLiteral("Memo1 typed"));
    platform::hideWindow(form6);
}

void PositionTest::fillAnnouncesOnceWithTheBarFull_data()
{
    QTest::addColumn<int>("clicks");
    QTest::newRow("first fill") << 1;
    QTest::newRow("two more fills") << 2;
}

void PositionTest::fillAnnouncesOnceWithTheBarFull()
{
    QFETCH(int, clicks);
    auto* bar = control<QProgressBar>("Form7", "ProgressBar1");
    auto* ok = control<QPushButton>("Form7", "Button1");
    platform::showWindow(window("Form7"));

    // Starts from the current value because a bar already at 0 emits no valueChanged when it is
    // set to 0 again.
    int lowest = bar->value(); // the emptiest the bar was since the last message
    QList<int> emptiestBefore;
    QList<int> shownAt;
    const auto watch = connect(bar, &QProgressBar::valueChanged, this, [&](int v) { lowest = qMin(lowest, v); });
    const QList<testsupport::Modal> seen = testsupport::withModals(
        [&] {
            for (int i = 0; i < clicks; ++i)
                QTest::mouseClick(ok, Qt::LeftButton);
        },
        [&](QWidget* m) {
            shownAt << bar->value();
            emptiestBefore << lowest;
            // Starting again from the full bar makes each fill prove its own return to 0. With two
            // clicks, lowest goes 100000, 0, 100000, 0; without this line the second entry would
            // be 0 even if the bar had never been emptied again.
            lowest = bar->value();
            testsupport::reject(m);
        });
    // The lambda holds references to this function's locals, while the bar and the test object
    // outlive them, so the connection must end here.
    disconnect(watch);

    QCOMPARE(seen.size(), clicks);
    for (const testsupport::Modal& m : seen) {
        QCOMPARE(m.objectName, QStringLiteral("ShowMessage"));
        QCOMPARE(m.text, QStringLiteral("تم تحميل البرنامج بنجاح"));
    }
    // One entry per click: two clicks expect {100000, 100000}, so the bar is already full when
    // each message appears.
    QCOMPARE(shownAt, QList<int>(clicks, 100000));
    QCOMPARE(emptiestBefore, QList<int>(clicks, 0)); // every fill starts from empty
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100000);
    QCOMPARE(bar->value(), 100000);
    platform::hideWindow(window("Form7"));
}

void PositionTest::inputDuringTheFillIsDropped_data()
{
    QTest::addColumn<QString>("button"); // empty: the window's close box
    QTest::addColumn<bool>("keyboard");
    QTest::newRow("click on exit") << "Button2" << false;
    QTest::newRow("space on exit") << "Button2" << true;
    QTest::newRow("click on OK") << "Button1" << false;
    QTest::newRow("close box") << "" << false;
}

void PositionTest::inputDuringTheFillIsDropped()
{
    QFETCH(QString, button);
    QFETCH(bool, keyboard);
    QWidget* form7 = window("Form7");
    auto* bar = control<QProgressBar>("Form7", "ProgressBar1");
    auto* ok = control<QPushButton>("Form7", "Button1");
    QWidget* target = button.isEmpty() ? nullptr : control<QPushButton>("Form7", button);
    platform::showWindow(form7);

    bool queued = false;
    // Acts when the bar passes 50000, half of its 100000. The queued flag limits it to one input,
    // since an OK click that did get through would start another fill and pass the same value
    // again.
    const auto clickMidway = connect(bar, &QProgressBar::valueChanged, this, [&](int v) {
        if (v == 50000 && !queued) {
            queued = true;
            if (!target)
                testsupport::queueCloseBox(form7);
            else if (keyboard)
                queueSpace(target);
            else
                testsupport::queueClick(target);
        }
    });
    const QList<testsupport::Modal> seen = testsupport::withModals([&] {
        QTest::mouseClick(ok, Qt::LeftButton);
        // Run while message boxes are still being collected, so that a second fill started by a
        // late OK click would add its message to seen.
        settle();
    });
    disconnect(clickMidway);
    settle();

    // A second message would mean the OK click got through; a hidden window would mean the exit
    // button or the close box did.
    QCOMPARE(seen.size(), 1);
    QVERIFY(form7->isVisible());
    platform::hideWindow(form7);
}

void PositionTest::loadingPictureCannotBeEdited()
{
    auto* list = control<QTextEdit>("Form9", "R1");
    auto* path = control<QLineEdit>("Form9", "Edit1");
    const QString lines = QStringLiteral(
        "EXTRA093.DATA\nEXTRA00.DATA\nEXTRA223.DATA\nEXTRA0.DATA\nEXTRA56.DATA\nEXTRA44.DATA\n"
        "EXTRA334.DATA\nEXTRAWWQ.DATA\nEXTRARRR.DATA\nEXTRABBB.DATA\nEXTRABG.DATA\nEXTRA3.DATA\n"
        "EXTRA2.DATA\nEXTRA1.DATA\n");
    platform::showWindow(window("Form9"));
    QTest::keyClicks(list, "x");
    QTest::keyClick(list, Qt::Key_Backspace);
    QTest::keyClicks(path, "x");
    QTest::keyClick(path, Qt::Key_Backspace);

    // Selecting everything must still work in the list. selectedText() parts lines with the
    // paragraph separator instead of a newline, so both sides are compared with their line breaks
    // removed; the check after it covers the breaks.
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(list->textCursor().selectedText().remove(QChar::ParagraphSeparator),
             QString(lines).remove(QLatin1Char('\n')));
    QCOMPARE(list->toPlainText(), lines);
    QCOMPARE(path->text(), QStringLiteral("c:\\YZR.TZ\\TIRVOSANE"));
    QCOMPARE(control<QProgressBar>("Form9", "ProgressBar1")->value(), 50);
    platform::hideWindow(window("Form9"));
}

void PositionTest::exitButtonsReturnToTheMainWindow_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("button");
    QTest::newRow("up-down") << "Form6" << "Button1";
    QTest::newRow("progress bar") << "Form7" << "Button2";
    QTest::newRow("rich edit") << "Form9" << "Button1";
}

void PositionTest::exitButtonsReturnToTheMainWindow()
{
    QFETCH(QString, form);
    QFETCH(QString, button);
    QWidget* main = window("Form1");
    platform::showWindow(window(form));
    // The main window is hidden first, so finding it visible afterwards shows that the exit button
    // brought it back.
    platform::hideWindow(main);
    QTest::mouseClick(control<QPushButton>(form, button), Qt::LeftButton);
    QVERIFY(main->isVisible());
    QVERIFY(!window(form)->isVisible());
}

TUTOR_TEST_MAIN(PositionTest)
#include "tst_position.moc"
