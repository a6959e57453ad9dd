// The choice exercises: check boxes, radio buttons, the list box, the combo
// box, the radio group and the popup menu, and how each window is left.
#include "Modal.h"
#include "TestApp.h"

#include "platform/core/Colour.h"
#include "shell/Registry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

using platform::Colour;
using namespace platform::colours;

namespace {

using testsupport::window;

// Finds a widget by type and name; one of that name but of another type counts as not found. The
// run then stops with both names in the message instead of going on with a null pointer.
template <class T>
T* control(const QString& window, const QString& name)
{
    // The parameter hides the window() function of the same name, hence the full
    // testsupport::window.
    T* c = testsupport::window(window)->findChild<T*>(name);
    if (!c)
        qFatal("no %s in %s", qPrintable(name), qPrintable(window));
    return c;
}

using testsupport::showOnly;

// Leaves a window by its exit button and comes back to it.
void revisit(const QString& window, const QString& exit)
{
    // The window must be hidden by the time the click returns, as the next check does not wait.
    QTest::mouseClick(control<QPushButton>(window, exit), Qt::LeftButton);
    QVERIFY(!testsupport::window(window)->isVisible());
    showOnly(window);
}

// A click on the box or circle of a check box or radio button.
void clickIndicator(QAbstractButton* button)
{
    // Six pixels in from the left edge and half way down, where the mark sits when it stands on
    // the left.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Makes a real click, and just when the state differs, so that the program reacts as it does to
// the learner. QCheckBox::setChecked() would not send clicked().
void setChecked(QCheckBox* box, bool on)
{
    if (box->isChecked() != on)
        clickIndicator(box);
}

// Records the order in which windows are shown and hidden.
class ShowHideLog : public QObject {
public:
    // Entries such as "show Form1", in the order in which the events arrive.
    QStringList events;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            events << "show " + o->objectName();
        if (e->type() == QEvent::Hide)
            events << "hide " + o->objectName();
        // False lets the event go on to the window; true would swallow it.
        return false;
    }
};

// Renders the widget with its children into an image, so it gives the colour that is really
// painted and not the one that is stored. The point is in the widget's own coordinates, which
// match those of the image at a device pixel ratio of 1.
QColor pixel(QWidget* w, QPoint at)
{
    return w->grab().toImage().pixelColor(at);
}

} // namespace

class ChoiceTest : public QObject {
    Q_OBJECT
private slots:
    void checkBoxesSetColourAndSizeIndependently_data()
    {
        QTest::addColumn<bool>("red");
        QTest::addColumn<bool>("big");
        QTest::addColumn<Colour>("colour");
        QTest::addColumn<int>("points");
        // In this order: the later rows undo what the earlier ones did.
        QTest::newRow("red") << true << false << clRed << 8;
        // Starting from two unchecked boxes, each row needs a single click: the first checks
        // CheckBox1, this one checks CheckBox5, the next unchecks CheckBox1 and the last unchecks
        // CheckBox5. So each box is switched once while the other is on and once while it is off.
        QTest::newRow("red and 24") << true << true << clRed << 24;
        QTest::newRow("24, red unchecked") << false << true << clBlack << 24;
        QTest::newRow("neither") << false << false << clBlack << 8;
    }
    void checkBoxesSetColourAndSizeIndependently()
    {
        QFETCH(bool, red);
        QFETCH(bool, big);
        QFETCH(Colour, colour);
        QFETCH(int, points);
        showOnly("Form11");
        auto* edit = control<QLineEdit>("Form11", "Edit1");
        setChecked(control<QCheckBox>("Form11", "CheckBox1"), red);
        setChecked(control<QCheckBox>("Form11", "CheckBox5"), big);
        QCOMPARE(platform::fontColour(edit), colour);
        // The palette is checked as well, because that is where Qt takes the text colour from when
        // it paints the edit.
        QCOMPARE(edit->palette().color(QPalette::Text), colour.resolve());
        QCOMPARE(edit->font().pointSize(), points);
        // The edit has to grow with its font, or the 24 pt text would be cut off.
        QVERIFY(edit->height() >= QFontMetrics(edit->font()).height());
        QCOMPARE(edit->text(), QStringLiteral("يزرن وبس"));
    }

    // Black even where the scheme's window text is another colour.
    void uncheckedRedIsBlackNotTheWindowText()
    {
        showOnly("Form11");
        const QPalette old = QApplication::palette();
        QPalette scheme = old;
        // A scheme with blue text, so that black can no longer be mistaken for the default colour.
        scheme.setColor(QPalette::Text, QColor(0, 90, 200));
        scheme.setColor(QPalette::WindowText, QColor(0, 90, 200));
        QApplication::setPalette(scheme);
        auto* edit = control<QLineEdit>("Form11", "Edit1");
        // Checked and then unchecked, because setChecked() clicks only on a difference: on a box
        // that is already clear, the second call alone would do nothing.
        setChecked(control<QCheckBox>("Form11", "CheckBox1"), true);
        setChecked(control<QCheckBox>("Form11", "CheckBox1"), false);
        // The colour is read first, the palette put back next and the comparison made last.
        // QCOMPARE leaves the function when it fails, and the blue scheme would then stay on for
        // the tests that follow.
        const QColor seen = edit->palette().color(QPalette::Text);
        QApplication::setPalette(old);
        QCOMPARE(seen, QColor(0, 0, 0));
    }

    void sampleTextIsReadOnly()
    {
        showOnly("Form11");
        auto* edit = control<QLineEdit>("Form11", "Edit1");
        QTest::keyClicks(edit, QStringLiteral("abc"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("يزرن وبس"));
    }

    // Before any choice the word is at 24 pt; after, at the chosen size, with
    // its face kept and the label fitted to the text.
    void radioButtonsSizeTheWord_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("points");
        // Has to be the first row: once a radio button is chosen, another click cannot take the
        // choice back. The empty name stands for no click.
        QTest::newRow("none yet") << "" << 24;
        QTest::newRow("8") << "RadioButton1" << 8;
        QTest::newRow("72") << "RadioButton4" << 72;
        // The button is already checked here, so the click does not change its state, and the size
        // must stay at 72.
        QTest::newRow("72 again") << "RadioButton4" << 72;
        QTest::newRow("36") << "RadioButton3" << 36;
        QTest::newRow("24") << "RadioButton2" << 24;
    }
    void radioButtonsSizeTheWord()
    {
        QFETCH(QString, button);
        QFETCH(int, points);
        showOnly("Form15");
        auto* word = control<QLabel>("Form15", "Label2");
        const QString family = word->font().family();
        if (!button.isEmpty())
            clickIndicator(control<QRadioButton>("Form15", button));
        QCOMPARE(word->font().pointSize(), points);
        // The family was read before the click. A handler that put a fresh font in place, instead
        // of changing the size of the present one, could lose it.
        QCOMPARE(word->font().family(), family);
        // The size hint follows the current text and font, so a label left at its old size fails
        // here; at 72 pt it would cut the word off.
        QCOMPARE(word->size(), word->sizeHint());
        QCOMPARE(platform::fontColour(word), clWindowText);
    }

    // The designs' check boxes and radio buttons take a click anywhere in
    // their box, also on the blank part beyond the caption, which Qt's own
    // leave to the window.
    void aClickOnTheBlankPartOfTheBoxCounts_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("name");
        QTest::newRow("check box") << "Form11" << "CheckBox1";
        QTest::newRow("radio button") << "Form15" << "RadioButton3";
    }
    void aClickOnTheBlankPartOfTheBoxCounts()
    {
        QFETCH(QString, form);
        QFETCH(QString, name);
        showOnly(form);
        auto* button = control<QAbstractButton>(form, name);
        QStyleOptionButton option;
        option.initFrom(button);
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        const QRect taken = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect, &option, button);
        // The middle of the blank part, beside the caption on the side away from the mark.
        const bool markOnTheLeft = taken.left() - button->rect().left() < button->rect().right() - taken.right();
        // Half way between the taken part and the far edge. In a box 100 wide whose taken part
        // ends at 60 that is (60 + 100) / 2 = 80; with the mark on the right and a taken part that
        // starts at 40 it is 20.
        const QPoint blank(markOnTheLeft ? (taken.right() + button->width()) / 2 : taken.left() / 2,
                           button->height() / 2);
        // The point must lie in the widget but outside the taken part, or the click would show
        // nothing new.
        QVERIFY2(button->rect().contains(blank) && !taken.contains(blank), "the box has no blank part");
        const bool before = button->isChecked();
        QTest::mouseClick(button, Qt::LeftButton, {}, blank);
        // A click flips a check box but can only turn a radio button on.
        QCOMPARE(button->isChecked(), radio ? true : !before);
        // The second click restores the check box for later tests. A radio button cannot be undone
        // like that, so Form15 is left with RadioButton3 chosen.
        if (!radio)
            QTest::mouseClick(button, Qt::LeftButton, {}, blank);
    }

    void listBoxGreetingTurnsRedAndStaysRed()
    {
        showOnly("Form35");
        auto* list = control<QListWidget>("Form35", "ListBox1");
        auto* greeting = control<QLabel>("Form35", "Label1");
        QCOMPARE(list->selectedItems().size(), 0);
        QCOMPARE(platform::fontColour(greeting), clWindowText);
        // Focus alone must not count as a choice, although a Qt item view may make its first item
        // the current one when it gets the focus.
        list->setFocus();
        QCOMPARE(platform::fontColour(greeting), clWindowText);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(platform::fontColour(greeting), clRed);
        // Ctrl+click takes the selection away again, and the greeting must not lose its colour
        // with it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(list->selectedItems().size(), 0);
        revisit("Form35", "Button1");
        QCOMPARE(platform::fontColour(greeting), clRed);
        QCOMPARE(greeting->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }

    void comboBoxChoiceWritesItsTextTypingDoesNot()
    {
        showOnly("Form36");
        auto* box = control<QComboBox>("Form36", "ComboBox1");
        auto* edit = control<QLineEdit>("Form36", "Edit1");
        QCOMPARE(box->currentText(), QStringLiteral("الإصدار"));
        QCOMPARE(edit->text(), QString());

        // Nothing has been chosen before, so Down leads from index -1 to item 0 and not to item 1.
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentIndex(), 0);
        // The code label prints the text that the choice writes.
        const QString item0 = edit->text();
        // The expected text comes from the window's own code label. The test need not repeat it,
        // and it fails if the label and the program disagree.
        QCOMPARE(control<QLabel>("Form36", "Label5")->text(), QStringLiteral("0:edit1.Text:='%1';").arg(item0));

        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), QStringLiteral("xyz"));
        QCOMPARE(box->currentText(), QStringLiteral("xyz"));
        // Typing changes the text of the combo box but leaves its index at 0, which is why the
        // next Down reaches item 1.
        QCOMPARE(edit->text(), item0);

        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(control<QLabel>("Form36", "Label6")->text(), QStringLiteral("1:edit1.Text:='%1';").arg(edit->text()));
        QVERIFY(edit->text() != item0);

        // A choice writes over what the learner typed into the edit, even
        // when the combo box already shows the chosen item.
        edit->setText(QStringLiteral("typed"));
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(edit->text(), item0);
        edit->setText(QStringLiteral("typed"));
        // Item 0 is the current one already, so picking it changes no index. The edit must be
        // written all the same, so the program cannot rely on currentIndexChanged(), which stays
        // silent here.
        box->showPopup();
        QAbstractItemView* view = box->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(box->model()->index(0, 0)).center());
        QCOMPARE(edit->text(), item0);
        // The typed xyz has not joined the list.
        QCOMPARE(box->count(), 2);

        revisit("Form36", "Button1");
        QCOMPARE(edit->text(), item0);
    }

    void radioGroupColoursTheWindowNotItself_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<Colour>("colour");
        QTest::newRow("green") << 0 << clGreen;
        // The numbers are places in the group: 0 is green, 1 is blue and 2 is red. The rows jump
        // from 0 to 2 and then go back to 1.
        QTest::newRow("red") << 2 << clRed;
        QTest::newRow("blue") << 1 << clBlue;
    }
    void radioGroupColoursTheWindowNotItself()
    {
        QFETCH(int, item);
        QFETCH(Colour, colour);
        showOnly("Form37");
        QWidget* w = window("Form37");
        auto* group = control<QGroupBox>("Form37", "RadioGroup1");
        // Children are listed in the order in which they were added to the group, which lets the
        // row's number serve as an index.
        const auto items = group->findChildren<QRadioButton*>();
        clickIndicator(items[item]);
        // The window is left and shown again before the checks, so they also prove that the colour
        // lasts.
        revisit("Form37", "Button1");
        QCOMPARE(platform::widgetColour(w), colour);
        QCOMPARE(platform::widgetColour(group), clMaroon);
        // clMaroon is 128, 0, 0. The point near the corner shows that the group is really painted
        // in it and does not take on the window's new colour.
        QCOMPARE(pixel(group, {3, 3}), QColor(128, 0, 0));
        // The code labels stand on the window's colour.
        auto* label = control<QLabel>("Form37", "Label1");
        // bottomRight() of a QRect is the last pixel inside it, so this point still belongs to the
        // label, whose background must let the window's colour through.
        QCOMPARE(pixel(w, label->geometry().bottomRight()), colour.resolve());
    }

    void popupMenuShowsOnTheMemo()
    {
        showOnly("Form14");
        auto* memo = control<QPlainTextEdit>("Form14", "Memo1");
        auto* menu = control<QMenu>("Form14", "PopupMenu1");
        const QString text = memo->toPlainText();
        const QPoint at(20, 20);
        // Sent by hand, since a right click made with QTest brings no context menu event; outside
        // a test that event comes from the platform. It carries the same point in viewport and in
        // screen coordinates.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, memo->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(memo->viewport(), &event);
        QTRY_VERIFY(menu->isVisible());
        QStringList items;
        for (QAction* a : menu->actions())
            items << a->objectName() + " " + a->text();
        // Object name and caption are compared together, so swapped captions show up as well as a
        // changed order.
        QCOMPARE(items, (QStringList{"N7 نسخ", "N8 لصق", "N1 تحديد الكل", "N5 تحديث"}));
        // The first action is the one for copying, so the memo has to keep its text.
        menu->actions().first()->trigger();
        // An open popup takes the mouse and the keyboard and would catch the input of later tests.
        menu->hide();
        QCOMPARE(memo->toPlainText(), text);
        QVERIFY(window("Form14")->isVisible());
    }

    // Texts whose blanks are easily lost on the way from the design.
    void textsKeepTheirBlanks_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("Form14 memo") << "Form14" << "Memo1"
                                     << "عند النقر على الزر الأيمن يتم إظهار \nقائمة سريعة فيها أوامر جربها";
        // Two blanks follow the "if" here and three in the Form12 row; anything that collapses
        // white space would leave one.
        QTest::newRow("Form35 code") << "Form35" << "Label2"
                                     << "if  listbox1.ItemIndex=0 then label1.Font.Color:=clred ;";
        // The caption has 79 blanks before it, given as a count because they could not be checked
        // by eye.
        QTest::newRow("Form37 group") << "Form37" << "RadioGroup1" << QString(79, ' ') + "حدد اللون";
        QTest::newRow("Form11 note") << "Form11" << "Label1"
                                     << "عند النقرعلى الأحمر يتم تلوين الخط بالأحمر وعند النقر على 24 يصبح حجم الخط 24";
        // Ends in a blank, the kind that trimming would remove.
        QTest::newRow("Form5 request") << "Form5" << "Label1" << "من فضلك غير اللون ";
        QTest::newRow("Form12 code") << "Form12" << "Label1" << "if   colordialog1.Execute then";
    }
    void textsKeepTheirBlanks()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, text);
        // The variables window and control hide the helpers of the same names, so the widget is
        // looked up directly, as a plain QWidget that fits the three kinds below.
        QWidget* c = testsupport::window(window)->findChild<QWidget*>(control);
        QVERIFY(c);
        // Stays empty for a widget of another kind, so a row with a text for such a widget fails
        // until it gets a branch here.
        QString shown;
        if (auto* l = qobject_cast<QLabel*>(c))
            shown = l->text();
        else if (auto* m = qobject_cast<QPlainTextEdit*>(c))
            shown = m->toPlainText();
        else if (auto* g = qobject_cast<QGroupBox*>(c))
            shown = g->title();
        QCOMPARE(shown, text);
    }

    // Some exit buttons hide their window before showing the main window,
    // the others show the main window first.
    void exitButtonsShowAndHideInTheirOrder_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        // With true there is a moment when neither window is visible; with false there is one when
        // both are.
        QTest::addColumn<bool>("hidesFirst");
        QTest::newRow("Form11") << "Form11" << "Button1" << false;
        QTest::newRow("Form14") << "Form14" << "Button1" << true;
        QTest::newRow("Form15") << "Form15" << "Button1" << false;
        QTest::newRow("Form16") << "Form16" << "Button2" << false;
        QTest::newRow("Form35") << "Form35" << "Button1" << false;
        QTest::newRow("Form36") << "Form36" << "Button1" << true;
        QTest::newRow("Form37") << "Form37" << "Button1" << true;
    }
    void exitButtonsShowAndHideInTheirOrder()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(bool, hidesFirst);
        showOnly(window);
        // Qt drops the filter from both windows when this object goes out of scope at the end of
        // the row.
        ShowHideLog log;
        // Installed after showOnly(), whose own showing and hiding would otherwise be logged.
        testsupport::window(window)->installEventFilter(&log);
        testsupport::window("Form1")->installEventFilter(&log);
        QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
        const QStringList hideFirst{"hide " + window, "show Form1"};
        const QStringList showFirst{"show Form1", "hide " + window};
        // The whole list is compared, so an extra show or hide fails too, not just a wrong order.
        QCOMPARE(log.events, hidesFirst ? hideFirst : showFirst);
        // Comes after the comparison, so the events it causes no longer count.
        showOnly("Form1");
    }
};

TUTOR_TEST_MAIN(ChoiceTest)
#include "tst_choice.moc"
