// The keyboard a learner expects in every window: Tab through the controls in
// the designed order, Enter on a focused button, Escape out of a dialog, and
// the arrow keys on the up-down edits.
#include "Modal.h"
#include "TestApp.h"

#include "platform/widgets/UpDown.h"
#include "shell/Registry.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

using testsupport::window;

// Shows the window alone and makes it the active one, as navigation leaves it.
QWidget* open(const QString& name)
{
    // Hiding the other windows first keeps a window left open by an earlier row from holding the
    // activation or the focus.
    for (QWidget* w : shell::windows())
        w->hide();
    QWidget* w = window(name);
    w->show();
    w->activateWindow();
    // Keys sent before the window system has made the window active could miss the control that is
    // to get the focus. On a timeout the null result fails the caller's QVERIFY before any key is
    // sent.
    if (!QTest::qWaitForWindowActive(w))
        return nullptr;
    return w;
}

// A lost focus becomes the entry (none), so it shows up readably in a compared list instead of
// ending in a null dereference.
QString focusName()
{
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("(none)");
}

void press(int key)
{
    // As with a real keyboard, the key goes to the focused control, or to the active window when
    // nothing has the focus. Tests call open() first so that there is an active window.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QTest::keyClick(target, Qt::Key(key));
}

} // namespace

// Qt Test runs the slots in the order declared here, and a slot with a _data partner once per row.
// The windows live on between rows, so a row finds the state an earlier one left in them.
class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    // Runs first, so that each window opens for the first time here.
    void tabFollowsTheDesignedOrder_data();
    void tabFollowsTheDesignedOrder();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void enterOpensTheColourDialogOfTheColourWindow();
    void escapeClosesTheDialog_data();
    void escapeClosesTheDialog();
    void arrowKeysStepTheUpDownEdits_data();
    void arrowKeysStepTheUpDownEdits();
};

void KeyboardTest::tabFollowsTheDesignedOrder_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("enable"); // controls the window enables later, by its own rules
    QTest::addColumn<QStringList>("chain");  // from the control that has the focus when the window opens
    QTest::newRow("Form2") << "Form2" << QStringList{"Edit2", "Edit3", "Edit4", "Button1"}
                           << QStringList{"Edit1", "Edit2", "Edit3", "Edit4", "Button1"};
    QTest::newRow("Form4") << "Form4" << QStringList{} << QStringList{"Button1", "Button2", "Button3", "Button4"};
    QTest::newRow("Form3") << "Form3" << QStringList{}
                           << QStringList{"MaskEdit1", "MaskEdit2", "Button1", "MaskEdit3"};
    QTest::newRow("Form5") << "Form5" << QStringList{} << QStringList{"ColorBox1", "Button1"};
    QTest::newRow("Form8") << "Form8" << QStringList{}
                           << QStringList{"Button1", "t1", "TR3", "TR2", "Edit1", "Button2", "Edit2", "Edit3"};
    QTest::newRow("Form12") << "Form12" << QStringList{} << QStringList{"Button1", "Button2", "Button3"};
    QTest::newRow("Form17") << "Form17" << QStringList{"Memo2"}
                            << QStringList{"Memo1", "Button1", "Button2", "Button3", "Edit1", "Button4", "Edit2",
                                           "Button5", "Memo2"};
    // No level chosen: the levels are no tab stops and OK is disabled.
    QTest::newRow("Form19") << "Form19" << QStringList{} << QStringList{"Button2"};
    // A memo passes Tab on instead of taking it as text.
    QTest::newRow("Form33") << "Form33" << QStringList{}
                            << QStringList{"Button1", "Edit1", "Button4", "Memo1", "Button2"};
}

// Presses Tab once per chain entry and so records one name more than the chain holds. For Form12
// that is Button1, Button2, Button3 and Button1 again, which checks the order and the wrap to the
// start in one comparison.
void KeyboardTest::tabFollowsTheDesignedOrder()
{
    QFETCH(QString, form);
    QFETCH(QStringList, enable);
    QFETCH(QStringList, chain);
    QWidget* w = window(form);
    QVERIFY(w);
    // Tab passes over a disabled control, so these are enabled before the window opens and the
    // walk starts.
    for (const QString& name : enable)
        w->findChild<QWidget*>(name)->setEnabled(true);
    QVERIFY(open(form));
    // Read before any key is sent, so the control focused on opening is checked too.
    QStringList seen{focusName()};
    for (int i = 0; i < chain.size(); ++i) {
        press(Qt::Key_Tab);
        seen << focusName();
    }
    // A chain of one entry still tests something: Form19 must give Button2 twice, which means Tab
    // finds no other stop there.
    QCOMPARE(seen, chain + QStringList{chain.first()});
}

void KeyboardTest::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::newRow("exit of the colour box window") << "Form5" << "Button1" << int(Qt::Key_Return);
    QTest::newRow("add of the memo window") << "Form17" << "Button1" << int(Qt::Key_Return);
    // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so the keypad
    // needs a row of its own.
    QTest::newRow("enlarge of the font window, keypad Enter") << "Form21" << "Button1" << int(Qt::Key_Enter);
    QTest::newRow("a numbered example of the beginner page") << "Form20" << "Button4" << int(Qt::Key_Return);
    QTest::newRow("back of the professional page") << "Form34" << "Button2" << int(Qt::Key_Return);
}

void KeyboardTest::enterPressesTheFocusedButton()
{
    QFETCH(QString, form);
    QFETCH(QString, button);
    QFETCH(int, key);
    QVERIFY(open(form));
    auto* b = window(form)->findChild<QPushButton*>(button);
    // The focus is given directly, so the row does not depend on where the button stands in the
    // tab order.
    b->setFocus(Qt::TabFocusReason);
    QSignalSpy clicks(b, &QPushButton::clicked);
    // The key goes through the focused control, so this also relies on the button having accepted
    // the focus above.
    press(key);
    // Exactly one click: zero means the key was ignored, two that it was handled twice.
    QCOMPARE(clicks.size(), 1);
}

// The colour window opens with its default button focused: Enter at once
// opens the colour dialog.
void KeyboardTest::enterOpensTheColourDialogOfTheColourWindow()
{
    QVERIFY(open(QStringLiteral("Form12")));
    // The key press runs inside withModals, which hands the dialog that comes up to the reject
    // callback and returns a record of what it saw.
    const auto seen = testsupport::withModals([] { press(Qt::Key_Return); }, testsupport::reject);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().className, QStringLiteral("QColorDialog"));
}

void KeyboardTest::escapeClosesTheDialog_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("command"); // a push button or a menu command
    QTest::addColumn<QString>("edit");    // an edit given a path no file has, or empty
    QTest::addColumn<QString>("dialog"); // the class of every box or dialog the command opens
    QTest::newRow("open picture dialog") << "Form4" << "Button1" << "" << "QFileDialog";
    QTest::newRow("open picture dialog of the menu") << "Form10" << "opd" << "" << "QFileDialog";
    QTest::newRow("about box of the menu") << "Form10" << "ABOUT1" << "" << "QMessageBox";
    QTest::newRow("colour dialog") << "Form12" << "Button1" << "" << "QColorDialog";
    QTest::newRow("colour dialog of the font window") << "Form21" << "Button5" << "" << "QColorDialog";
    QTest::newRow("font dialog") << "Form21" << "Button4" << "" << "platform::FontDialog";
    QTest::newRow("open dialog") << "Form33" << "Button1" << "" << "QFileDialog";
    QTest::newRow("message boxes") << "Form1" << "Button41" << "" << "QMessageBox";
    QTest::newRow("error box") << "Form33" << "Button4" << "Edit1" << "QMessageBox";
}

// Runs the command, sends Escape to each modal window it brings up, and notes those that stay
// open. The checks come after the run, because a failing QCOMPARE inside the callback would return
// from the callback alone.
void KeyboardTest::escapeClosesTheDialog()
{
    QFETCH(QString, form);
    QFETCH(QString, command);
    QFETCH(QString, edit);
    QFETCH(QString, dialog);
    QVERIFY(open(form));
    QWidget* w = window(form);
    // The path has to be in the edit before the command runs, since the command is what reads it
    // and fails with the error box.
    if (!edit.isEmpty())
        w->findChild<QLineEdit*>(edit)->setText(QStringLiteral("/no such folder/no such file.txt"));
    QStringList stayedOpen;
    // Menu commands are QAction objects and not widgets, so a name that matches no push button is
    // looked up as an action. A row's command must name one of the two.
    const auto run = [&] {
        if (auto* button = w->findChild<QPushButton*>(command))
            button->click();
        else
            w->findChild<QAction*>(command)->trigger();
    };
    const auto seen = testsupport::withModals(run,
                                              [&](QWidget* modal) {
                                                  // The focus may still lie outside this modal window,
                                                  // and Escape sent there would test the wrong one.
                                                  // The key goes to the focused control only if it is
                                                  // inside the modal, otherwise to the modal itself.
                                                  QWidget* focus = QApplication::focusWidget();
                                                  QTest::keyClick(focus && modal->isAncestorOf(focus) ? focus : modal,
                                                                  Qt::Key_Escape);
                                                  // A window that ignored Escape is recorded by class
                                                  // name and then rejected, so the run can go on and
                                                  // the final comparison tells which one it was.
                                                  if (modal->isVisible()) {
                                                      stayedOpen << QString::fromLatin1(modal->metaObject()->className());
                                                      testsupport::reject(modal);
                                                  }
                                              });
    // Without this check a command that opens nothing would pass, as the loop below would have
    // nothing to compare.
    QVERIFY(!seen.isEmpty());
    for (const auto& modal : seen)
        QCOMPARE(modal.className, dialog);
    QCOMPARE(stayedOpen, QStringList());
}

void KeyboardTest::arrowKeysStepTheUpDownEdits_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("upDown");
    QTest::addColumn<QString>("keys"); // from position 0; u: up arrow, d: down arrow
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("shown"); // the control the step handler shows for that position
    QTest::newRow("tool browser up") << "Form1" << "ud1" << "u" << 1 << "Button2";
    // Eight steps up reach 8 and one step down gives 7, which shows Button8: the button number is
    // the position plus one.
    QTest::newRow("tool browser up and down") << "Form1" << "ud1" << "uuuuuuuud" << 7 << "Button8";
    QTest::newRow("tool browser below 0") << "Form1" << "ud1" << "d" << 0 << "Button1";
    QTest::newRow("memos up") << "Form6" << "u" << "u" << 1 << "Memo1";
    // Three steps up end at 2, so the position stops at the top and does not wrap to 0.
    QTest::newRow("memos past the top") << "Form6" << "u" << "uuu" << 2 << "Memo2";
    QTest::newRow("memos below 0") << "Form6" << "u" << "d" << 0 << "Memo0";
}

void KeyboardTest::arrowKeysStepTheUpDownEdits()
{
    QFETCH(QString, form);
    QFETCH(QString, upDown);
    QFETCH(QString, keys);
    QFETCH(int, position);
    QFETCH(QString, shown);
    QVERIFY(open(form));
    auto* ud = window(form)->findChild<platform::UpDown*>(upDown);
    // The arrow keys are sent to the edit tied to the up-down control, not to the control itself.
    QLineEdit* edit = ud->associate();
    QVERIFY(edit);
    edit->setFocus(Qt::TabFocusReason);
    // Earlier rows leave their position behind: after the row that ends at 7, seven steps down are
    // needed here. The limit of 40 ends the loop if the key does not step at all.
    for (int i = 0; i < 40 && ud->position() > 0; ++i)
        press(Qt::Key_Down);
    for (const QChar k : keys)
        press(k == QLatin1Char('u') ? Qt::Key_Up : Qt::Key_Down);
    // The position, the edit's text and the control on show are checked separately, as each could
    // fall out of step with the others.
    QCOMPARE(ud->position(), position);
    QCOMPARE(edit->text(), QString::number(position));
    QVERIFY(window(form)->findChild<QWidget*>(shown)->isVisible());
}

TUTOR_TEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
