/*
 * Drives three beginner windows with simulated keys, clicks and clipboard pastes and checks what
 * the learner would see: a note locked by a code (Form23), a slider tied to a progress bar
 * (Form22) and a loader that fills a memo and ends in a message box (Form24). Widgets are looked
 * up by window and object name, and table-driven tests take their cases from the function of the
 * same name ending in _data. Window state outlives a single test, so the tests that unlock the
 * note first put the locked state back with lockNote(), and the loader tests depend on the order
 * in which they are declared.
 */
#include "Modal.h"
#include "Queued.h"
#include "TestApp.h"
#include "tst_levels_helpers.h"

#include "platform/core/Settings.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>

using namespace levelstest;

namespace {
// Must hold ten ASCII digits: the rows below cut it to nine and stretch it to eleven, and
// digitValue() gives -1 for a character that is no digit.
const QString kCode = QString::fromUtf8(settings::kNoteCode);

// An empty memo gives one empty string, not an empty list, and a text that ends in a line break
// gives an empty last entry: two lines, each closed by a break, come back as three entries.
QStringList memoLines(const QPlainTextEdit* memo)
{
    return memo->toPlainText().split(QLatin1Char('\n'));
}

// The note as it is before the learner unlocks it.
void lockNote()
{
    // Emptying the edit is not enough, since the button stays enabled once the code has been
    // typed. The edit is cleared first, so that a handler of its text change has run before the
    // two widgets are disabled.
    control<QLineEdit>("Form23", "Edit1")->clear();
    control<QPushButton>("Form23", "Button1")->setEnabled(false);
    control<QPlainTextEdit>("Form23", "X")->setEnabled(false);
}

// Goes through the keyboard rather than selectAll() and copy(), because those work on a disabled
// widget too, while a disabled widget ignores key events.
void copyAll(QWidget* widget)
{
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier);
}
} // namespace

class BeginnerTest : public QObject {
    Q_OBJECT
private slots:
    void noteCodeShownBesideThePrompt();
    void onlyTheExactNoteCodeUnlocks_data();
    void onlyTheExactNoteCodeUnlocks();
    void typingTheCodeUnlocksAtTheTenthDigitForGood();
    void unlockedNoteIsSelectableAndCopyableButNotEditable();
    void sliderDrivesTheBar_data();
    void sliderDrivesTheBar();
    // Has to stay ahead of inputDuringTheLoadIsDropped(): Qt Test runs the slots in the order of
    // their declaration, and this one expects an empty memo at its start.
    void everyLoadAddsTheStoryAgainAndEndsWithTheMessage();
    void inputDuringTheLoadIsDropped();
};

void BeginnerTest::noteCodeShownBesideThePrompt()
{
    testsupport::showOnly("Form23");
    auto* code = control<QLabel>("Form23", "Label2");
    QCOMPARE(code->text(), kCode);
    // A label narrower than its size hint would cut off part of the code.
    QVERIFY(code->width() >= code->sizeHint().width());
    // The code ends where the prompt begins, not under it.
    QVERIFY(code->geometry().right() < control<QLabel>("Form23", "Label1")->x());
}

void BeginnerTest::onlyTheExactNoteCodeUnlocks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("unlocks");
    QTest::newRow("exact") << kCode << true;
    QTest::newRow("blank before") << (QLatin1Char(' ') + kCode) << false;
    QTest::newRow("blank after") << (kCode + QLatin1Char(' ')) << false;
    QTest::newRow("nine digits") << kCode.left(9) << false;
    // Pasted in one go, the text takes the edit straight from empty to eleven characters without
    // passing through the exact code. Typed digit by digit, the tenth would unlock.
    QTest::newRow("eleven digits") << (kCode + QLatin1Char('0')) << false;
    // The same ten values in other characters: a 5 becomes U+0665. They must fail, so the
    // comparison has to be on characters and not on digit values.
    QString arabicDigits;
    for (QChar c : kCode)
        arabicDigits += QChar(0x0660 + c.digitValue());
    QTest::newRow("Arabic-Indic digits") << arabicDigits << false;
}

void BeginnerTest::onlyTheExactNoteCodeUnlocks()
{
    QFETCH(QString, text);
    QFETCH(bool, unlocks);
    lockNote();
    auto* edit = control<QLineEdit>("Form23", "Edit1");

    QApplication::clipboard()->setText(text);
    const QList<testsupport::Modal> seen =
        testsupport::withModals([&] { QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); });

    // Shows that the paste arrived whole, blanks and eleventh digit included; a length limit or a
    // filter in the edit could turn a wrong text into the right one.
    QCOMPARE(edit->text(), text);
    QCOMPARE(control<QPushButton>("Form23", "Button1")->isEnabled(), unlocks);
    // A wrong code is refused silently, with no message box.
    QVERIFY(seen.isEmpty());
}

void BeginnerTest::typingTheCodeUnlocksAtTheTenthDigitForGood()
{
    lockNote();
    showAlone(QStringLiteral("Form23"));
    auto* edit = control<QLineEdit>("Form23", "Edit1");
    auto* ok = control<QPushButton>("Form23", "Button1");

    for (int i = 0; i < kCode.size(); ++i) {
        // Checked before each digit goes in, so the last pass sees nine digits and a button still
        // disabled; the tenth is typed after that check.
        QVERIFY2(!ok->isEnabled(), qPrintable(edit->text()));
        typeText(edit, kCode.mid(i, 1));
    }
    QVERIFY(ok->isEnabled());

    // From here the text no longer matches: nine digits, then eleven ending in 99. The button must
    // not follow it back.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QVERIFY(ok->isEnabled());
    typeText(edit, QStringLiteral("99"));
    QVERIFY(ok->isEnabled());
    // Going away and back keeps it unlocked.
    QTest::mouseClick(control<QPushButton>("Form23", "Button2"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>("Form20", "Button4"), Qt::LeftButton);
    QVERIFY(ok->isEnabled());
}

void BeginnerTest::unlockedNoteIsSelectableAndCopyableButNotEditable()
{
    lockNote();
    showAlone(QStringLiteral("Form23"));
    // A widget gets the keyboard focus only in the active window. Without this wait the check that
    // the locked note has no focus could pass for the wrong reason, and the later check on the
    // unlocked note could fail.
    QTRY_COMPARE(QApplication::activeWindow(), window(QStringLiteral("Form23")));
    auto* note = control<QPlainTextEdit>("Form23", "X");
    const QString text = note->toPlainText();
    QCOMPARE(memoLines(note).size(), 13);
    QCOMPARE(memoLines(note).constFirst(), QStringLiteral("قد تكتب شيفرة طويلة وتضع كلمة "));
    // The note ends in a line break, so the 13 entries are 12 lines and this empty one.
    QCOMPARE(memoLines(note).constLast(), QString());

    // Locked: no focus, nothing selected or copied.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    note->setFocus();
    QVERIFY(!note->hasFocus());
    copyAll(note);
    // The word set beforehand would be gone if the copy had reached the note.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));

    typeText(control<QLineEdit>("Form23", "Edit1"), kCode);
    QTest::mouseClick(control<QPushButton>("Form23", "Button1"), Qt::LeftButton);

    // The click goes to the viewport, the child widget that takes the mouse in a Qt scroll area.
    QTest::mouseClick(note->viewport(), Qt::LeftButton);
    QVERIFY(note->hasFocus());
    copyAll(note);
    QCOMPARE(QApplication::clipboard()->text(), text);

    // copyAll() has left the whole note selected, so a letter, a Delete or a cut that got through
    // would act on all of it.
    typeText(note, QStringLiteral("abc"));
    QTest::keyClick(note, Qt::Key_Delete);
    QTest::keyClick(note, Qt::Key_Backspace);
    QTest::keyClick(note, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(note, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(note->toPlainText(), text);

    // Selecting by keyboard works too.
    note->moveCursor(QTextCursor::Start);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(note, Qt::Key_Right, Qt::ShiftModifier);
    // selectedText() writes a line break as U+2029, so this comparison needs the first three
    // characters to lie on one line.
    QCOMPARE(note->textCursor().selectedText(), text.left(3));
}

void BeginnerTest::sliderDrivesTheBar_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("position");
    QTest::newRow("right end fills the bar") << 0 << int(Qt::Key_End) << 100;
    QTest::newRow("back to 0 empties it") << 100 << int(Qt::Key_Home) << 0;
    QTest::newRow("one step") << 40 << int(Qt::Key_Right) << 41;
    QTest::newRow("one step back") << 40 << int(Qt::Key_Left) << 39;
}

void BeginnerTest::sliderDrivesTheBar()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, position);
    showAlone(QStringLiteral("Form22"));
    auto* slider = control<QSlider>("Form22", "TrackBar1");
    auto* bar = control<QProgressBar>("Form22", "ProgressBar1");
    slider->setValue(start);
    // setValue() signals only a change, so when the slider already stands at the start value the
    // bar has to agree from before.
    QCOMPARE(bar->value(), start);

    QTest::keyClick(slider, Qt::Key(key));
    QCOMPARE(slider->value(), position);
    QCOMPARE(bar->value(), position);
    QCOMPARE(bar->maximum(), 100);
}

void BeginnerTest::everyLoadAddsTheStoryAgainAndEndsWithTheMessage()
{
    const QStringList story = {
        QStringLiteral("  جاري إختراق جهازك"),
        QStringLiteral(" ...تم تنزيل 9 فيروسات والباقي على الطريق"),
        QStringLiteral("سوف تشاهد الفرق عند إعادة التشغيل"),
        QStringLiteral("هاكر يزرن طزمراني ") + kCode,
    };
    const QString closing = QStringLiteral("ياخي عنجد مافي أحلى من الفيروسات يلي بتوقف الهارد عن العمل ");
    showAlone(QStringLiteral("Form24"));
    auto* memo = control<QPlainTextEdit>("Form24", "Memo1");
    auto* bar = control<QProgressBar>("Form24", "ProgressBar1");
    auto* load = control<QPushButton>("Form24", "Button1");
    QCOMPARE(memoLines(memo), QStringList{QString()});

    // The empty line that the memo starts with stays on top: 1 line becomes 5 after the first
    // press and 9 after the second.
    QStringList expected{QString()};
    for (int press = 1; press <= 2; ++press) {
        QStringList linesAtMessage;
        const QList<testsupport::Modal> seen = testsupport::withModals(
            [&] { QTest::mouseClick(load, Qt::LeftButton); },
            [&](QWidget* box) {
                // Read while the box is still open; once the click has returned it would be too
                // late to tell whether the lines came before the message.
                linesAtMessage = memoLines(memo);
                testsupport::reject(box);
            });
        expected += story;
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].objectName, QStringLiteral("ShowMessage"));
        QCOMPARE(seen[0].text, closing);
        // The message comes last, after the four lines of this press.
        QCOMPARE(linesAtMessage, expected);
        QCOMPARE(memoLines(memo), expected);
        QCOMPARE(bar->maximum(), 100000);
        QCOMPARE(bar->value(), 100000);
    }
}

void BeginnerTest::inputDuringTheLoadIsDropped()
{
    showAlone(QStringLiteral("Form24"));
    auto* load = control<QPushButton>("Form24", "Button1");
    auto* back = control<QPushButton>("Form24", "Button2");
    auto* memo = control<QPlainTextEdit>("Form24", "Memo1");
    // Counted, not assumed, because the test before this one has already filled the memo.
    const int linesBefore = memoLines(memo).size();

    // A click on "back", another on "load" and one on the close box that the
    // learner made while the loop was running: they wait in the queue until it ends.
    testsupport::queueClick(back);
    testsupport::queueClick(load);
    testsupport::queueCloseBox(window("Form24"));

    const QList<testsupport::Modal> seen = testsupport::withModals([&] {
        // click() calls the handler directly, ahead of the queued input. processEvents() then
        // gives whatever outlived the load its chance to act while message boxes are still being
        // recorded.
        load->click();
        QCoreApplication::processEvents();
    });

    // A second load would bring a second box and four more lines, and a click that reached the
    // back button or the close box would change the visible windows.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(visibleWindows(), QStringList{QStringLiteral("Form24")});
    QCOMPARE(memoLines(memo).size(), linesBefore + 4);
}

TUTOR_TEST_MAIN(BeginnerTest)
#include "tst_beginner.moc"
