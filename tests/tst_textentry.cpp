#include "Modal.h"
#include "TestApp.h"

#include "platform/widgets/MaskEdit.h"
#include "platform/core/Messages.h"
#include "platform/core/Settings.h"
#include "platform/core/Window.h"
#include "shell/Registry.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

using platform::MaskEdit;
using testsupport::Modal;
using testsupport::withModals;

namespace {
const QString kChainCode = QString::fromUtf8(settings::kEditChainCode);
const QString kMemoCode = QString::fromUtf8(settings::kMemoCode);

using testsupport::window;

template <class T>
T* control(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c)
        qFatal("no control %s in %s", name, qPrintable(w->objectName()));
    return c;
}

// Opens a window as its exercise button does and waits until it takes input.
bool open(QWidget* w)
{
    platform::showWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// Lets queued work run (a masked edit reports a refusal once the focus change is over).
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Which edits of the chain take input, as "1100" for Edit1 and Edit2.
QString enabledEdits(QWidget* form2)
{
    QString s;
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4"})
        s.append(control<QLineEdit>(form2, name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0'));
    return s;
}

void replaceText(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}
} // namespace

class TextEntryTest : public QObject {
    Q_OBJECT
private slots:
    void codeLabelsShowTheCodes();
    void editsShowTheirPasswordCharacters_data();
    void editsShowTheirPasswordCharacters();
    void editChainWalksItsStates();

    void memosStartArabicLinesAtTheLeft_data();
    void memosStartArabicLinesAtTheLeft();
    void memoLinesAreAddedDeletedAndEmptied();
    void memoCodeUnlocksTheSecondMemo();

    void maskedEditsShowTheirTemplates_data();
    void maskedEditsShowTheirTemplates();
    void incompleteEntryIsRefused_data();
    void incompleteEntryIsRefused();
    void completeOrUntouchedEntryIsAccepted();
    void escapeAbandonsTheChanges();
    void okReturnsAndTheFieldsKeepTheirContents();

    void cleanup();
};

void TextEntryTest::cleanup()
{
    // Leave no refused entry behind: Escape abandons its changes.
    for (MaskEdit* edit : window("Form3")->findChildren<MaskEdit*>())
        if (edit->isChanged())
            QTest::keyClick(edit, Qt::Key_Escape);
    // Back to the main window, as the back buttons go.
    QWidget* form1 = window("Form1");
    platform::showWindow(form1);
    // The next window opened must become active afresh (a desktop without a
    // window manager may not activate the main window: no matter then).
    (void)QTest::qWaitForWindowActive(form1);
    for (QWidget* w : shell::windows())
        if (w != form1)
            w->hide();
}

void TextEntryTest::codeLabelsShowTheCodes()
{
    QWidget* form2 = window("Form2");
    for (const char* name : {"Label7", "Label5", "Label6", "Label8"})
        QCOMPARE(control<QLabel>(form2, name)->text(), kChainCode);
    QCOMPARE(control<QLabel>(form2, "Label11")->text(), "if edit1.text='" + kChainCode + "' then begin edit2.");

    QWidget* form17 = window("Form17");
    QCOMPARE(control<QLabel>(form17, "Label8")->text(), kMemoCode);
    QCOMPARE(control<QLabel>(form17, "Label2")->text(), "IF EDIT2.Text='" + kMemoCode + "' THEN");
}

void TextEntryTest::editsShowTheirPasswordCharacters_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QChar>("character");
    QTest::newRow("Edit1") << "Form2" << "Edit1" << QChar(u'*');
    QTest::newRow("Edit2") << "Form2" << "Edit2" << QChar(u'*');
    QTest::newRow("Edit3") << "Form2" << "Edit3" << QChar(u'$');
    QTest::newRow("Edit4") << "Form2" << "Edit4" << QChar(u'&');
    QTest::newRow("memo code") << "Form17" << "Edit2" << QChar(u'*');
}

void TextEntryTest::editsShowTheirPasswordCharacters()
{
    QFETCH(QString, form);
    QFETCH(QString, edit);
    auto* e = control<QLineEdit>(window(qPrintable(form)), qPrintable(edit));
    QCOMPARE(e->echoMode(), QLineEdit::Password);
    QTEST(QChar(e->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, e)), "character");
}

void TextEntryTest::editChainWalksItsStates()
{
    QWidget* form2 = window("Form2");
    auto* echo = control<QLabel>(form2, "Label4");
    auto* edit1 = control<QLineEdit>(form2, "Edit1");
    auto* edit2 = control<QLineEdit>(form2, "Edit2");
    auto* edit3 = control<QLineEdit>(form2, "Edit3");
    auto* edit4 = control<QLineEdit>(form2, "Edit4");
    auto* back = control<QPushButton>(form2, "Button1");
    QVERIFY(open(form2));

    // First edit open.
    QCOMPARE(enabledEdits(form2), "1000");
    QVERIFY(!back->isEnabled());
    QCOMPARE(echo->text(), "");

    // A wrong entry of four characters shows nothing and leaves no room for the code.
    edit1->setFocus();
    QTest::keyClicks(edit1, "1111");
    QTest::keyClicks(edit1, kChainCode);
    QCOMPARE(edit1->text(), "1111");
    QCOMPARE(echo->text(), "");
    QCOMPARE(enabledEdits(form2), "1000");

    // Second edit open: the code echoed, the caret in Edit2.
    replaceText(edit1, kChainCode);
    QCOMPARE(enabledEdits(form2), "1100");
    QCOMPARE(echo->text(), kChainCode);
    QCOMPARE(form2->focusWidget(), edit2);

    // Edit2 echoes every keystroke, right or wrong, and its deletion.
    QTest::keyClicks(edit2, "12");
    QCOMPARE(echo->text(), "12");
    QTest::keyClick(edit2, Qt::Key_Backspace);
    QTest::keyClick(edit2, Qt::Key_Backspace);
    QCOMPARE(echo->text(), "");
    QCOMPARE(enabledEdits(form2), "1100");

    // Third edit open, by pasting the code.
    QGuiApplication::clipboard()->setText(kChainCode);
    QTest::keyClick(edit2, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(enabledEdits(form2), "1110");
    QCOMPARE(form2->focusWidget(), edit3);

    // Back in an earlier edit: bringing it to the code again moves the focus on
    // once more and echoes the code; nothing else changes.
    QTest::keyClicks(edit3, "9");
    edit1->setFocus();
    QTest::keyClick(edit1, Qt::Key_Backspace);
    QCOMPARE(echo->text(), "9");
    QTest::keyClick(edit1, kChainCode.back().toLatin1());
    QCOMPARE(echo->text(), kChainCode);
    QCOMPARE(form2->focusWidget(), edit2);
    QCOMPARE(enabledEdits(form2), "1110");

    // Fourth edit open.
    replaceText(edit3, kChainCode);
    QCOMPARE(enabledEdits(form2), "1111");
    QCOMPARE(form2->focusWidget(), edit4);
    QVERIFY(!back->isEnabled());

    // Chain complete: every edit disabled, the back button enabled but not focused.
    QTest::keyClicks(edit4, kChainCode);
    QCOMPARE(echo->text(), kChainCode);
    QCOMPARE(enabledEdits(form2), "0000");
    QVERIFY(back->isEnabled());
    QVERIFY(!back->hasFocus());

    // The state lasts over a revisit.
    QTest::mouseClick(back, Qt::LeftButton);
    QVERIFY(!form2->isVisible());
    QVERIFY(window("Form1")->isVisible());
    QVERIFY(open(form2));
    QCOMPARE(enabledEdits(form2), "0000");
    QVERIFY(back->isEnabled());
    QCOMPARE(echo->text(), kChainCode);
}

// The designs' memos hold left-to-right paragraphs from the left edge: a line
// that starts with an Arabic word is not turned round and pushed to the right
// as Qt would lay it out by its first letter.
void TextEntryTest::memosStartArabicLinesAtTheLeft_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("memo");
    QTest::newRow("main window's pane") << "Form1" << "Memo1";
    QTest::newRow("memo exercise") << "Form14" << "Memo1";
    QTest::newRow("memo code, first memo") << "Form17" << "Memo1";
    QTest::newRow("memo code, second memo") << "Form17" << "Memo2";
    QTest::newRow("note example") << "Form23" << "X";
    QTest::newRow("loading screen") << "Form24" << "Memo1";
    QTest::newRow("up-down's first memo") << "Form6" << "Memo0";
    QTest::newRow("up-down's second memo") << "Form6" << "Memo1";
    QTest::newRow("up-down's third memo") << "Form6" << "Memo2";
    QTest::newRow("file operations' new name") << "Form28" << "Memo1";
    QTest::newRow("text viewer") << "Form33" << "Memo1";
}

void TextEntryTest::memosStartArabicLinesAtTheLeft()
{
    QFETCH(QString, form);
    QFETCH(QString, memo);
    auto* edit = control<QPlainTextEdit>(window(form), memo.toLatin1().constData());
    const QString kept = edit->toPlainText();
    edit->setPlainText(QStringLiteral("مرحبا qorvanto"));
    const QTextBlock line = edit->document()->firstBlock();
    edit->document()->documentLayout()->blockBoundingRect(line); // lays the line out
    QVERIFY(line.layout()->lineCount() > 0);
    QCOMPARE(line.layout()->textOption().textDirection(), Qt::LeftToRight);
    QVERIFY2(line.layout()->lineAt(0).naturalTextRect().left() <= edit->document()->documentMargin(),
             qPrintable(QString::number(line.layout()->lineAt(0).naturalTextRect().left())));
    edit->setPlainText(kept);
}

void TextEntryTest::memoLinesAreAddedDeletedAndEmptied()
{
    QWidget* form17 = window("Form17");
    auto* memo = control<QPlainTextEdit>(form17, "Memo1");
    auto* edit = control<QLineEdit>(form17, "Edit1");
    auto* add = control<QPushButton>(form17, "Button1");
    auto* deleteSelection = control<QPushButton>(form17, "Button5");
    auto* empty = control<QPushButton>(form17, "Button2");
    QVERIFY(open(form17));

    QTest::keyClicks(edit, "alpha");
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton); // an empty text adds an empty line
    QTest::keyClicks(edit, "beta");
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(memo->toPlainText(), "alpha\n\nbeta\n");
    QCOMPARE(edit->text(), "");
    QCOMPARE(form17->focusWidget(), edit);

    // Nothing selected: only Edit1 is emptied.
    QTest::keyClicks(edit, "gamma");
    QTest::mouseClick(deleteSelection, Qt::LeftButton);
    QCOMPARE(memo->toPlainText(), "alpha\n\nbeta\n");
    QCOMPARE(edit->text(), "");

    // A selection is deleted.
    QTextCursor c = memo->textCursor();
    c.setPosition(1);
    c.setPosition(4, QTextCursor::KeepAnchor);
    memo->setTextCursor(c);
    QTest::mouseClick(deleteSelection, Qt::LeftButton);
    QCOMPARE(memo->toPlainText(), "aa\n\nbeta\n");

    // A last line typed without a line break is finished before the next one.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, "typed");
    QTest::keyClicks(edit, "added");
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(memo->toPlainText(), "aa\n\nbeta\ntyped\nadded\n");

    QTest::keyClicks(edit, "delta");
    QTest::mouseClick(empty, Qt::LeftButton);
    QCOMPARE(memo->toPlainText(), "");
    QCOMPARE(edit->text(), "");
}

void TextEntryTest::memoCodeUnlocksTheSecondMemo()
{
    QWidget* form17 = window("Form17");
    auto* memo = control<QPlainTextEdit>(form17, "Memo2");
    auto* edit = control<QLineEdit>(form17, "Edit2");
    auto* ok = control<QPushButton>(form17, "Button3");
    QVERIFY(open(form17));
    QVERIFY(!memo->isEnabled());

    // Empty or wrong: the message, nothing else.
    QList<Modal> seen = withModals([&] { QTest::mouseClick(ok, Qt::LeftButton); });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].objectName, "ShowMessage");
    QCOMPARE(seen[0].text, "كلمة السر خاطئة");
    QCOMPARE(memo->toPlainText(), "");

    // A pasted text that only begins with the code does not match.
    QGuiApplication::clipboard()->setText(kMemoCode + "0");
    seen = withModals([&] { QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); });
    QVERIFY(seen.isEmpty());
    QVERIFY(edit->isEnabled());
    seen = withModals([&] { QTest::mouseClick(ok, Qt::LeftButton); });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(memo->toPlainText(), "");

    // The code exactly: the message, and Edit2 disabled once it is closed.
    bool enabledWhileShown = false;
    seen = withModals([&] { QTest::keyClick(edit, Qt::Key_Backspace); },
                      [&](QWidget* box) {
                          enabledWhileShown = edit->isEnabled();
                          testsupport::reject(box);
                      });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].objectName, "ShowMessage");
    QCOMPARE(seen[0].text, "بإمكانك مشاهدة المعلومات إضغط موافق");
    QVERIFY(enabledWhileShown);
    QVERIFY(!edit->isEnabled());
    QCOMPARE(edit->text(), kMemoCode);

    seen = withModals([&] {
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(ok, Qt::LeftButton);
    });
    QVERIFY(seen.isEmpty());
    QCOMPARE(memo->toPlainText(), "welcome\nwelcome\nwelcome\n");
    QVERIFY(!memo->isEnabled());
}

void TextEntryTest::maskedEditsShowTheirTemplates_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLength");
    QTest::newRow("time") << "MaskEdit1" << "__:__:____" << "  :  :    " << 10;
    QTest::newRow("date") << "MaskEdit2" << "__/__/__" << "  /  /  " << 8;
    QTest::newRow("code") << "MaskEdit3" << "_____-____" << "     -    " << 10;
}

void TextEntryTest::maskedEditsShowTheirTemplates()
{
    QFETCH(QString, field);
    auto* edit = control<MaskEdit>(window("Form3"), qPrintable(field));
    QTEST(edit->text(), "shown");
    QTEST(edit->maskedText(), "text");
    QTEST(edit->maxLength(), "maxLength");
}

void TextEntryTest::incompleteEntryIsRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("wrongPosition");
    QTest::addColumn<bool>("byClick"); // leaving by a click on the OK button, or by Tab

    QTest::newRow("time without its letters, Tab") << "MaskEdit1" << "123045" << 8 << false;
    QTest::newRow("time, click on OK") << "MaskEdit1" << "12" << 3 << true;
    QTest::newRow("date without its year, Tab") << "MaskEdit2" << "0101" << 6 << false;
    QTest::newRow("code short of five digits, click on OK") << "MaskEdit3" << "123" << 3 << true;
    QTest::newRow("typed and deleted again, Tab") << "MaskEdit3" << "1\b" << 0 << false;
}

void TextEntryTest::incompleteEntryIsRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, wrongPosition);
    QFETCH(bool, byClick);
    QWidget* form3 = window("Form3");
    auto* edit = control<MaskEdit>(form3, qPrintable(field));
    auto* ok = control<QPushButton>(form3, "Button1");
    QVERIFY(open(form3));
    edit->setFocus(Qt::TabFocusReason);
    // Entered as Tab enters it, once the window's activation is over.
    QTRY_VERIFY(edit->hasFocus());

    for (QChar c : typed) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClick(edit, c.toLatin1());
    }
    const QString shown = edit->text();
    const QList<Modal> seen = withModals([&] {
        if (byClick)
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            QTest::keyClick(edit, Qt::Key_Tab);
        settle();
    });
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].objectName, "ErrorBox");
    QCOMPARE(seen[0].text, platform::errorBoxText(MaskEdit::invalidEntryText()));
    QCOMPARE(seen[0].title, platform::applicationTitle());
    QVERIFY(form3->isVisible()); // the click did not reach the OK button
    QCOMPARE(form3->focusWidget(), edit);
    QCOMPARE(edit->cursorPosition(), wrongPosition);
    QCOMPARE(edit->text(), shown);
    QVERIFY(edit->isChanged());

    // Still refused on the next try.
    const QList<Modal> again = withModals([&] {
        QTest::keyClick(edit, Qt::Key_Tab);
        settle();
    });
    QCOMPARE(again.size(), 1);
    QCOMPARE(form3->focusWidget(), edit);
}

void TextEntryTest::completeOrUntouchedEntryIsAccepted()
{
    QWidget* form3 = window("Form3");
    auto* time = control<MaskEdit>(form3, "MaskEdit1");
    auto* date = control<MaskEdit>(form3, "MaskEdit2");
    auto* code = control<MaskEdit>(form3, "MaskEdit3");
    auto* ok = control<QPushButton>(form3, "Button1");
    auto leaveByTab = [](QWidget* field) {
        return withModals([&] {
            QTest::keyClick(field, Qt::Key_Tab);
            settle();
        });
    };
    QVERIFY(open(form3));

    // Typed, with a short hour and its separators.
    time->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(time, "9:05:30pm");
    QVERIFY(leaveByTab(time).isEmpty());
    QCOMPARE(time->maskedText(), " 9:05:30PM");
    QCOMPARE(form3->focusWidget(), date);

    // Pasted over the whole field, which Tab has selected.
    QGuiApplication::clipboard()->setText("24/12/26");
    QTest::keyClick(date, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(leaveByTab(date).isEmpty());
    QCOMPARE(date->maskedText(), "24/12/26");
    QCOMPARE(form3->focusWidget(), ok);

    // Untouched.
    code->setFocus(Qt::TabFocusReason);
    QVERIFY(leaveByTab(code).isEmpty());
    QCOMPARE(form3->focusWidget(), time);
    QCOMPARE(code->maskedText(), "     -    ");
}

void TextEntryTest::escapeAbandonsTheChanges()
{
    QWidget* form3 = window("Form3");
    auto* code = control<MaskEdit>(form3, "MaskEdit3");
    QVERIFY(open(form3));
    code->setFocus(Qt::TabFocusReason);
    const QString before = code->text();
    QTest::keyClicks(code, "12");
    QTest::keyClick(code, Qt::Key_Escape);
    QCOMPARE(code->text(), before);
    const QList<Modal> seen = withModals([&] {
        QTest::keyClick(code, Qt::Key_Tab);
        settle();
    });
    QVERIFY(seen.isEmpty());
    QVERIFY(form3->focusWidget() != code);
}

void TextEntryTest::okReturnsAndTheFieldsKeepTheirContents()
{
    QWidget* form3 = window("Form3");
    auto* code = control<MaskEdit>(form3, "MaskEdit3");
    auto* ok = control<QPushButton>(form3, "Button1");
    QVERIFY(open(form3));
    code->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(code, "123456789");
    const QList<Modal> seen = withModals([&] {
        QTest::mouseClick(ok, Qt::LeftButton);
        settle();
    });
    QVERIFY(seen.isEmpty());
    QVERIFY(!form3->isVisible());
    QVERIFY(window("Form1")->isVisible());
    QVERIFY(open(form3));
    QCOMPARE(code->maskedText(), "12345-6789");
}

TUTOR_TEST_MAIN(TextEntryTest)
#include "tst_textentry.moc"
