/*
 * Drives the level selection window Form19 and the pages around it with clicks and keys, then
 * compares the names of the windows left visible. Most tests begin with showAlone, which hides
 * every window and shows one, so the starting screen is known. The windows themselves are shared
 * by all slots and keep the chosen level and the typed names, so the first two slots depend on
 * running before a level is picked with the mouse, and the name tests clear the edits before they
 * fill them. Message boxes are caught by running the input inside withModals.
 */
#include "Modal.h"
#include "TestApp.h"
#include "tst_levels_helpers.h"

#include "platform/core/Messages.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace levelstest;

namespace {
// Qt takes a radio button's click only on its circle and caption.
void clickRadio(const char* name)
{
    // Without a position QTest clicks the middle of the widget, which on a wide radio button can
    // lie beyond the caption. This point is near the left edge, where the circle is.
    QTest::mouseClick(control<QRadioButton>("Form19", name), Qt::LeftButton, {}, QPoint(6, 8));
}

// nameCheck compares the whole string with the text of the box, so it must match the pages'
// message letter for letter.
const QString kMessage = QStringLiteral("له له نسينا أنو يزرن معلمنا");

// Replaces the page's name in one change, as a paste does.
void pasteName(QLineEdit* edit, const QString& text)
{
    // Emptying the edit first makes the pasted text its whole content. The paste then arrives as
    // one change, so the page checks the finished text and sees none of its beginnings.
    edit->clear();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}
} // namespace

// The order of the slots matters: the second one still counts on no level being chosen, and the
// ones after it leave a level checked for the rest of the run.
class LevelsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs first: the selection window as the learner first sees it.
    void selectionStartsWithNoLevelAndFocusOnBack();
    void keyboardAlonePicksALevel();
    void okShowsTheSelectedPageAlone_data();
    void okShowsTheSelectedPageAlone();
    void okAgainAfterGoingBackShowsTheSamePage();
    void navigation_data();
    void navigation();
    void nameCheck_data();
    void nameCheck();
    void typingTheNameShowsTheMessageOncePerCompletion_data();
    void typingTheNameShowsTheMessageOncePerCompletion();
    void nameLengthLimit_data();
    void nameLengthLimit();
    void eachPageKeepsItsOwnNameInItsSentence();
};

void LevelsTest::selectionStartsWithNoLevelAndFocusOnBack()
{
    showAlone(QStringLiteral("Form19"));
    QWidget* form19 = window(QStringLiteral("Form19"));
    // Activation comes from the window system after the show call has returned, so the test polls
    // for it. The focus checks below mean nothing before that.
    QTRY_COMPARE(QApplication::activeWindow(), form19);

    for (const char* name : {"RadioButton1", "RadioButton2", "RadioButton3"})
        QVERIFY(!control<QRadioButton>("Form19", name)->isChecked());
    // OK stays disabled as long as no level is checked, so there is no way to leave with an empty
    // choice.
    auto* ok = control<QPushButton>("Form19", "Button1");
    QVERIFY(!ok->isEnabled());
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>("Form19", "Button2"));

    // Tab wraps past the unselected levels and the disabled OK.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>("Form19", "Button2"));

    // Space presses the focused button, here the one that leads back to Form1. No level has been
    // picked on the way, which the next slot relies on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(visibleWindows(), QStringList{QStringLiteral("Form1")});
}

void LevelsTest::keyboardAlonePicksALevel()
{
    showAlone(QStringLiteral("Form19"));
    QTRY_COMPARE(QApplication::activeWindow(), window(QStringLiteral("Form19")));
    auto* professional = control<QRadioButton>("Form19", "RadioButton3");
    auto* ok = control<QPushButton>("Form19", "Button1");
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>("Form19", "Button2"));

    // Up from "back" passes the disabled OK and lands on the last level.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), professional);
    // Space checks the focused level, and that has to enable OK at once, since OK is the next stop
    // of the keyboard.
    QTest::keyClick(professional, Qt::Key_Space);
    QVERIFY(professional->isChecked());
    QVERIFY(ok->isEnabled());

    // The same Tab key that passed OK by in the slot above must now land on it, because a level is
    // checked.
    QTest::keyClick(professional, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Space);
    QCOMPARE(visibleWindows(), QStringList{QStringLiteral("Form34")});
}

void LevelsTest::okShowsTheSelectedPageAlone_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("page");
    QTest::newRow("beginner") << "RadioButton1" << "Form20";
    QTest::newRow("intermediate") << "RadioButton2" << "Form29";
    QTest::newRow("professional") << "RadioButton3" << "Form34";
    // A second choice replaces the first.
    QTest::newRow("beginner again") << "RadioButton1" << "Form20";
}

void LevelsTest::okShowsTheSelectedPageAlone()
{
    QFETCH(QString, radio);
    QFETCH(QString, page);
    // Showing the window again does not clear the level the previous row chose, so from the second
    // row on a choice replaces another one.
    showAlone(QStringLiteral("Form19"));

    clickRadio(qPrintable(radio));
    auto* ok = control<QPushButton>("Form19", "Button1");
    QVERIFY(ok->isEnabled());
    // Each checked button adds 1, so a sum of 1 shows that the levels exclude each other. Which
    // one is checked is proved by the page that opens.
    int checked = 0;
    for (const char* name : {"RadioButton1", "RadioButton2", "RadioButton3"})
        checked += control<QRadioButton>("Form19", name)->isChecked();
    QCOMPARE(checked, 1);

    QTest::mouseClick(ok, Qt::LeftButton);
    // visibleWindows looks at every registered window, so a list of one name also proves that the
    // selection window has been hidden.
    QCOMPARE(visibleWindows(), QStringList{page});
}

void LevelsTest::okAgainAfterGoingBackShowsTheSamePage()
{
    showAlone(QStringLiteral("Form19"));
    clickRadio("RadioButton2");
    QTest::mouseClick(control<QPushButton>("Form19", "Button1"), Qt::LeftButton);
    // Button5 of Form29 leads back to the selection window, which must still hold the level and
    // keep OK enabled, so that a second OK needs no new choice.
    QTest::mouseClick(control<QPushButton>("Form29", "Button5"), Qt::LeftButton);
    QCOMPARE(visibleWindows(), QStringList{QStringLiteral("Form19")});

    auto* ok = control<QPushButton>("Form19", "Button1");
    QVERIFY(ok->isEnabled());
    QVERIFY(control<QRadioButton>("Form19", "RadioButton2")->isChecked());
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(visibleWindows(), QStringList{QStringLiteral("Form29")});
}

void LevelsTest::navigation_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("shown");
    // Builds the row's name from its window and button, such as "Form20 Button4". The expected
    // names must be listed in sorted order, because visibleWindows sorts what it returns.
    auto row = [](const char* from, const char* button, QStringList shown) {
        QTest::addRow("%s %s", from, button) << from << button << shown;
    };
    row("Form19", "Button2", {"Form1"});
    row("Form20", "Button4", {"Form23"});
    row("Form20", "Button3", {"Form22"});
    row("Form20", "Button2", {"Form21"});
    row("Form20", "Button5", {"Form24"});
    row("Form20", "Button1", {"Form19"});
    row("Form29", "Button1", {"Form28"});
    row("Form29", "Button2", {"Form30"});
    row("Form29", "Button3", {"Form31"});
    row("Form29", "Button4", {"Form33"});
    row("Form29", "Button5", {"Form19"});
    row("Form34", "Button1", {"Form1"});
    row("Form34", "Button2", {"Form19"});
    row("Form23", "Button2", {"Form20"});
    row("Form22", "Button1", {"Form20"});
    row("Form24", "Button2", {"Form20"});
    // The launcher stays on screen beside the page it shows.
    row("Form26", "Button1", {"Form25", "Form26"});
    // Created disabled: its button takes no click.
    row("Form25", "Button1", {"Form25"});
}

void LevelsTest::navigation()
{
    QFETCH(QString, from);
    QFETCH(QString, button);
    QFETCH(QStringList, shown);
    // Each row sets up its own starting window, so rows can be added or moved without regard to
    // the ones before.
    showAlone(from);
    QTest::mouseClick(control<QPushButton>(from, button), Qt::LeftButton);
    QCOMPARE(visibleWindows(), shown);
}

void LevelsTest::nameCheck_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("message");
    // Both pages have to follow the same rule, so the eight texts are run on each of them, sixteen
    // rows in all.
    for (const char* page : {"Form20", "Form29"}) {
        auto row = [page](const char* what, const QString& text, bool message) {
            QTest::addRow("%s %s", page, what) << page << text << message;
        };
        // Three texts bring up the message: the full name written together, the full name with one
        // blank, and the family name alone. The match is exact, so a blank at either end is enough
        // to prevent it.
        row("full name", QStringLiteral("يزرنطزمراني"), true);
        row("full name with blank", QStringLiteral("يزرن طزمراني"), true);
        row("family name", QStringLiteral("طزمراني"), true);
        row("trailing blank", QStringLiteral("طزمراني "), false);
        row("leading blank", QStringLiteral(" طزمراني"), false);
        row("full name with trailing blank", QStringLiteral("يزرنطزمراني "), false);
        // Only the last letter differs, in its dots. Letter forms are not treated as equal.
        row("other letter form", QStringLiteral("طزمرانى"), false);
        row("first name", QStringLiteral("يزرن"), false);
    }
}

void LevelsTest::nameCheck()
{
    QFETCH(QString, page);
    QFETCH(QString, text);
    QFETCH(bool, message);
    showAlone(page);
    auto* edit = control<QLineEdit>(page, "Edit1");

    // The paste must happen inside the call, since the message box comes up while the edit is
    // still handling its change.
    const QList<testsupport::Modal> seen = testsupport::withModals([&] { pasteName(edit, text); });

    QCOMPARE(seen.size(), message ? 1 : 0);
    if (message) {
        QCOMPARE(seen[0].objectName, QStringLiteral("ShowMessage"));
        QCOMPARE(seen[0].title, platform::applicationTitle());
        QCOMPARE(seen[0].text, kMessage);
        QCOMPARE(seen[0].icon, int(QMessageBox::NoIcon));
    }
    // Checked with and without a message: the box must neither clear nor alter the name, and the
    // label must follow the edit in both cases.
    QCOMPARE(edit->text(), text);
    QCOMPARE(control<QLabel>(page, "Label3")->text(), text);
}

void LevelsTest::typingTheNameShowsTheMessageOncePerCompletion_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("beginner") << "Form20";
    QTest::newRow("intermediate") << "Form29";
}

void LevelsTest::typingTheNameShowsTheMessageOncePerCompletion()
{
    QFETCH(QString, page);
    // With its blank this name has 12 characters, exactly the most that the beginner page accepts,
    // so it can be typed in full on both pages.
    const QString name = QStringLiteral("يزرن طزمراني");
    showAlone(page);
    auto* edit = control<QLineEdit>(page, "Edit1");
    edit->clear();

    // What the edit held each time the message came up.
    QStringList textAtMessage;
    // Reads the edit while the box is still up, which ties each message to the text that caused
    // it, and then closes the box.
    auto note = [&](QWidget* box) {
        textAtMessage.append(edit->text());
        testsupport::reject(box);
    };

    // Typing passes through eleven incomplete beginnings. A single entry holding the full name
    // shows that none of them brought up the message.
    testsupport::withModals([&] { typeText(edit, name); }, note);
    QCOMPARE(textAtMessage, QStringList{name});

    // One character less is no match, so the list must stay as it was.
    testsupport::withModals([&] { QTest::keyClick(edit, Qt::Key_Backspace); }, note);
    QCOMPARE(textAtMessage, QStringList{name});

    // Typing the last character again completes the name a second time, and the message must
    // return: it is tied to each completion, not shown once per page.
    testsupport::withModals([&] { typeText(edit, name.right(1)); }, note);
    // The extra parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    QCOMPARE(textAtMessage, (QStringList{name, name}));
    QCOMPARE(edit->text(), name);
}

void LevelsTest::nameLengthLimit_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("kept");
    QTest::newRow("beginner refuses a typed 13th character") << "Form20" << false << 13 << 12;
    QTest::newRow("beginner cuts a paste at 12") << "Form20" << true << 40 << 12;
    QTest::newRow("intermediate types on") << "Form29" << false << 40 << 40;
    // QLineEdit stops at 32767 characters by default, so a paste of 40000 is kept whole only if
    // the page has raised that limit.
    QTest::newRow("intermediate takes a long paste") << "Form29" << true << 40000 << 40000;
}

void LevelsTest::nameLengthLimit()
{
    QFETCH(QString, page);
    QFETCH(bool, paste);
    QFETCH(int, length);
    QFETCH(int, kept);
    // Repeats the four letters once more than the whole-number division gives, then cuts to size.
    // For 13 that is 4 copies, 16 characters, cut to 13.
    const QString text = QStringLiteral("سامي").repeated(length / 4 + 1).left(length);
    showAlone(page);
    auto* edit = control<QLineEdit>(page, "Edit1");

    // The two ways meet the limit differently: a paste arrives as one long text and is cut, while
    // typing has each further character refused.
    if (paste) {
        pasteName(edit, text);
    } else {
        edit->clear();
        typeText(edit, text);
    }
    // Comparing the sizes first gives a short failure message when the limit is wrong, before two
    // very long texts are compared.
    QCOMPARE(edit->text().size(), kept);
    QCOMPARE(edit->text(), text.left(kept));
    QCOMPARE(control<QLabel>(page, "Label3")->text(), text.left(kept));
}

void LevelsTest::eachPageKeepsItsOwnNameInItsSentence()
{
    auto* beginner = control<QLineEdit>("Form20", "Edit1");
    auto* intermediate = control<QLineEdit>("Form29", "Edit1");
    auto* beginnerName = control<QLabel>("Form20", "Label3");
    auto* intermediateName = control<QLabel>("Form29", "Label3");
    // Earlier slots leave their text in both edits, and typing would be added to it.
    beginner->clear();
    intermediate->clear();

    showAlone(QStringLiteral("Form20"));
    typeText(beginner, QStringLiteral("سامي"));
    // Goes from one page to the other as a learner would, through the selection window, so the
    // first name has to survive its page being hidden.
    QTest::mouseClick(control<QPushButton>("Form20", "Button1"), Qt::LeftButton);
    clickRadio("RadioButton2");
    QTest::mouseClick(control<QPushButton>("Form19", "Button1"), Qt::LeftButton);
    typeText(intermediate, QStringLiteral("ليلى"));

    QCOMPARE(beginnerName->text(), QStringLiteral("سامي"));
    QCOMPARE(intermediateName->text(), QStringLiteral("ليلى"));
    // The name label grows with its text, so none of the name is cut off.
    QVERIFY(beginnerName->width() >= beginnerName->sizeHint().width());
    QVERIFY(intermediateName->width() >= intermediateName->sizeHint().width());

    // Select all and Delete empty the edit from the keyboard. Its own label must become empty with
    // it, while the other page's label keeps its name.
    QTest::keyClick(intermediate, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(intermediate, Qt::Key_Delete);
    QCOMPARE(intermediateName->text(), QString());
    QCOMPARE(beginnerName->text(), QStringLiteral("سامي"));
}

TUTOR_TEST_MAIN(LevelsTest)
#include "tst_levels.moc"
