// The property panel: every property the property pane of an exercise's tool
// lists, set through the panel's editor on the real control, with the
// statements and the log line of the change and the design's value given
// back; refusals; the pick mode; the design's values as the windows were
// built; keyboard use; the panel following the learner.
#include "Modal.h"
#include "OtherWindows.h"
#include "Panel.h"
#include "TestApp.h"
#include "tst_levels_helpers.h"

#include "browser/Catalogue.h"
#include "companion/PropertyPanel.h"
#include "companion/PropertyPanelTable.h"
#include "platform/core/Colour.h"
#include "platform/core/Settings.h"
#include "platform/files/DriveList.h"
#include "platform/files/FilterList.h"
#include "platform/files/FolderList.h"
#include "platform/pictures/ImageControl.h"
#include "platform/widgets/ColourBox.h"
#include "platform/widgets/FontDialog.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/TextCase.h"
#include "platform/widgets/UpDown.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QPixmap>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

using companion::PropertyPanel;
namespace panel = companion::panel;

namespace {

using testsupport::window;

// Shows one window by itself and waits until it is active, since the tests send keys to whatever
// holds the focus there. A window that does not become active in time only gives a warning; the
// test goes on and is judged by its own checks.
QWidget* openAlone(const QString& name)
{
    QWidget* w = window(name);
    testsupport::showOnly(w);
    if (!QTest::qWaitForWindowActive(w))
        qWarning("%s is not active", qPrintable(name));
    return w;
}

// The key goes to the widget that has the focus in the window, and to the window itself when none
// has. A key the focused control does not use travels up to its parents, so the window's own keys
// work from any of them that lets the key pass.
void press(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

// The panel, opened with its key from the window as the learner opens it.
PropertyPanel* openPanel(QWidget* w)
{
    // Gives null when no panel came up or when what came up is of another class, so the caller has
    // to check the result before using it.
    press(w, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    return qobject_cast<PropertyPanel*>(testsupport::besideTheDesigns("PropertyPanel"));
}

// Finds a component by its name in the panel's own list and not with findChild, so the test works
// on the same object the panel does. The window is itself an entry: "Form5" on Form5 gives the
// window. A name that is not listed gives null.
QObject* componentOf(QWidget* window, const QString& name)
{
    for (const panel::Entry& entry : panel::componentsOf(window, true))
        if (entry.name == name)
            return entry.object;
    return nullptr;
}

using testsupport::differences;
using testsupport::qtState;

// A value given to an editor as the learner gives it: typed and Enter, a
// check box's space, an entry of a list chosen.
void enter(QWidget* editor, const QString& input)
{
    // The branches below go by the class of the editor, the first that fits being used, so a
    // ColourBox is handled as one before the plain QComboBox branch is tried. The focus comes
    // first because a commit may also hang on the editor losing it.
    editor->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        // The old text is removed before anything is typed, so an empty input really empties the
        // field: the step "EditMask=" has nothing after its sign, no key is typed, and Enter
        // commits the empty mask.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        levelstest::typeText(edit, input);
        QTest::keyClick(edit, Qt::Key_Return);
    } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
        // The first key typed replaces the selected number, so no Backspace is needed here. The
        // inputs for spin boxes in both tables are numbers and never empty.
        spin->selectAll();
        QTest::keyClicks(spin, input);
        QTest::keyClick(spin, Qt::Key_Return);
    } else if (auto* box = qobject_cast<QCheckBox*>(editor)) {
        // Space flips the box, so it is pressed just when the box differs from the input: "False"
        // on a checked box presses it, "False" on an unchecked one leaves it alone. Any input
        // other than "True" counts as unchecked.
        if (box->isChecked() != (input == QLatin1String("True")))
            QTest::keyClick(box, Qt::Key_Space);
    } else if (auto* colours = qobject_cast<platform::ColourBox*>(editor)) {
        // The colour is given as a name such as clRed and set from code; the change signal is then
        // sent by hand to stand for the learner's choice in the list.
        colours->setSelected(platform::Colour::fromName(input));
        emit colours->change();
    } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // An entry that is not in the list gives -1 and fails the test. QVERIFY2 returns from this
        // helper and not from the test that called it, so the caller's next lines still run after
        // the failure is recorded.
        const int index = list->findText(input);
        QVERIFY2(index >= 0, qPrintable(input));
        // QComboBox sends activated for a choice made by the user and not for setCurrentIndex, so
        // the signal is sent by hand after the index is in place.
        list->setCurrentIndex(index);
        emit list->activated(index);
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(editor)) {
        // Clearing works as for a line edit. After it, the lines are typed one by one, with
        // Shift+Enter between them.
        lines->selectAll();
        QTest::keyClick(lines, Qt::Key_Backspace);
        // For "a\nb" this gives two parts: a is typed, then Shift+Enter, then b, then the plain
        // Enter below. An empty input gives one empty part and so leaves the editor empty.
        const QStringList each = input.split(QLatin1Char('\n'));
        for (int i = 0; i < each.size(); ++i) {
            if (i > 0)
                QTest::keyClick(lines, Qt::Key_Return, Qt::ShiftModifier);
            levelstest::typeText(lines, each[i]);
        }
        // A plain Enter hands the value over and adds no line; the expected value of the memo's
        // Lines is "a\nb", with nothing after the b.
        QTest::keyClick(lines, Qt::Key_Return);
    } else {
        // An editor of any other class fails the test instead of being passed over, so a new kind
        // of editor needs a branch of its own here. The Font property's button is worked by its
        // own test and not through this helper.
        QFAIL(qPrintable(QStringLiteral("no way to enter a value into ") + editor->metaObject()->className()));
    }
}

// The handler column of the event log.
QStringList logged()
{
    // The lines come in the order they stand in the log, top to bottom, which lets the tests tell
    // the change from the handlers it ran. The log window must already exist; panelOn opens it.
    QStringList lines;
    auto* tree = testsupport::besideTheDesigns("EventLog")->findChild<QTreeWidget*>(QStringLiteral("lines"));
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        lines << tree->topLevelItem(i)->text(1);
    return lines;
}

// Called just before the step under test, so that logged() afterwards holds what this step wrote
// and not the preparations. It needs an existing log window, as logged() does.
void clearLog()
{
    testsupport::besideTheDesigns("EventLog")->findChild<QTreeWidget*>(QStringLiteral("lines"))->clear();
}

// A short cast for the table's lambdas. It gives null for an object of another class and the
// lambdas use the result at once, so a row has to name a control of the class its lambda asks for.
template <class T>
T* as(QObject* o)
{
    return qobject_cast<T*>(o);
}

// Reads a line edit of the window by its object name; the edit must exist. The table uses it for
// the answers of exercises that write their result into an edit.
QString text(QWidget* window, const char* edit)
{
    return window->findChild<QLineEdit*>(QLatin1String(edit))->text();
}

// One change of the table: a property of an exercise tool's control, the
// value given to its editor, what the control holds then, and the change as
// the panel writes it.
struct Change {
    // The object name of the exercise's window. It finds the window, is the first part of the test
    // row's name, and is matched against the catalogue's windows when the table is checked for
    // completeness.
    const char* form;
    // The component's name as the panel lists it. For the window's own properties it is the name
    // of the window again, as in the Form5 rows.
    const char* control;
    // The property's name in the panel, which finds its editor, its note and its reset.
    const char* property;
    // Written the way the editor takes it: digits for a number, True or False for a check box, an
    // entry's text for a list, lines parted by \n for a text of several lines.
    QString input;
    std::function<QVariant(QObject*)> holds; // the control's own state the change shows in
    // What holds() must give after the change. Enumerations are cast to int on both sides, and
    // states made of several parts are put into one string, so that a single comparison covers
    // them.
    QVariant expected;
    // Compared whole with the panel's Pascal text, down to the spaces and the last semicolon.
    QString pascal;
    QString cpp; // a pattern where it starts with ^: the numbers of places that follow the face
    // The first line the log must hold after the change. Lines of handlers that ran because of it
    // may follow, and are checked by their indent.
    QString log;
    // Steps entered through the panel before the change, each of which must be accepted. The text
    // up to the first = is the property, all after it the value.
    QStringList before = {}; // "Property=value" given first
    // What the exercise answers with, where the change runs its handler.
    std::function<QString()> answer = {};
    // Compared with what answer() gives, and just in rows that set answer; an empty std::function
    // counts as false and skips the check.
    QString answered = {};
};

// A small blue bitmap for the Picture row, written on the first call. The directory is static
// because the rows keep the path and load the file long after this function has returned; it is
// removed when the program ends.
QString picturePath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        // Four pixels wide: the Picture row expects this 4 after the file name, so the two have to
        // change together.
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(QColor(0, 0, 255));
        const QString p = dir.filePath(QStringLiteral("blue.bmp"));
        image.save(p, "BMP");
        return p;
    }();
    return path;
}

// Built once, on the first call, so the index that a test row carries means the same entry in the
// _data function and in the test itself.
const QList<Change>& changes()
{
    using namespace platform;
    // The entries' lambdas take copies of the small helpers declared in here ([=]). Capturing them
    // by reference would leave the entries pointing at locals that end with this initialiser.
    static const QList<Change> list = [] {
        const auto maskEdit = [](QObject* o) { return as<MaskEdit>(o); };
        const auto edit = [](QObject* o) { return as<QLineEdit>(o); };
        // PasswordChar shows in two places, the echo mode and the style sheet, so both go into one
        // string. QLineEdit::Password is 2, and the character stands in the style sheet as its
        // code.
        const auto echo = [](QObject* o) {
            return QVariant(QStringLiteral("%1 %2").arg(int(as<QLineEdit>(o)->echoMode())).arg(as<QLineEdit>(o)->styleSheet()));
        };
        const QString pic = picturePath();
        QList<Change> l;
        // MASK EDIT
        l << Change{"Form3", "MaskEdit1", "Text", "12:30:45PM", [=](QObject* o) { return QVariant(maskEdit(o)->maskedText()); },
                    "12:30:45PM", "MaskEdit1.Text:='12:30:45PM';",
                    "ui->MaskEdit1->setMaskedText(QStringLiteral(\"12:30:45PM\"));", "TForm3.MaskEdit1.Text := '12:30:45PM'"};
        // The mask has three parts between semicolons: the mask itself, a 0 or 1 for keeping the
        // literals, and the blank character. The refusals below break each of the parts in turn.
        l << Change{"Form3", "MaskEdit1", "EditMask", "00/00;1;_", [=](QObject* o) { return QVariant(maskEdit(o)->editMask()); },
                    "00/00;1;_", "MaskEdit1.EditMask:='00/00;1;_';",
                    "ui->MaskEdit1->setEditMask(QStringLiteral(\"00/00;1;_\"));", "TForm3.MaskEdit1.EditMask := '00/00;1;_'"};
        // The mask is emptied first, because a masked edit refuses a MaxLength: the same value 4
        // without this step is the first entry of the refusals.
        l << Change{"Form3", "MaskEdit1", "MaxLength", "4", [=](QObject* o) { return QVariant(edit(o)->maxLength()); }, 4,
                    "MaskEdit1.MaxLength:=4;", "ui->MaskEdit1->setMaxLength(4);", "TForm3.MaskEdit1.MaxLength := 4",
                    {"EditMask="}};
        // The code of * is 42, so the state expected is echo mode 2 followed by a style sheet with
        // 42.
        l << Change{"Form3", "MaskEdit1", "PasswordChar", "*", echo, "2 lineedit-password-character: 42;",
                    "MaskEdit1.PasswordChar:='*';",
                    "ui->MaskEdit1->setEchoMode(QLineEdit::Password); "
                    "ui->MaskEdit1->setStyleSheet(QStringLiteral(\"lineedit-password-character: 42;\"));",
                    "TForm3.MaskEdit1.PasswordChar := '*'"};
        l << Change{"Form3", "MaskEdit1", "CharCase", "ecUpperCase", [=](QObject* o) { return QVariant(int(charCase(edit(o)))); },
                    int(CharCase::Upper), "MaskEdit1.CharCase:=ecUpperCase;",
                    "platform::setCharCase(ui->MaskEdit1, platform::CharCase::Upper);",
                    "TForm3.MaskEdit1.CharCase := ecUpperCase"};
        l << Change{"Form3", "MaskEdit1", "ReadOnly", "True", [=](QObject* o) { return QVariant(edit(o)->isReadOnly()); }, true,
                    "MaskEdit1.ReadOnly:=True;", "ui->MaskEdit1->setReadOnly(true);", "TForm3.MaskEdit1.ReadOnly := True"};
        // A line edit keeps its vertical alignment in the same flags, so the centre across is
        // expected together with AlignVCenter.
        l << Change{"Form3", "MaskEdit1", "Alignment", "taCenter", [=](QObject* o) { return QVariant(int(edit(o)->alignment())); },
                    int(Qt::AlignHCenter | Qt::AlignVCenter), "MaskEdit1.Alignment:=taCenter;",
                    "ui->MaskEdit1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);",
                    "TForm3.MaskEdit1.Alignment := taCenter"};
        l << Change{"Form3", "MaskEdit1", "Enabled", "False", [](QObject* o) { return QVariant(as<QWidget>(o)->isEnabled()); },
                    false, "MaskEdit1.Enabled:=False;", "ui->MaskEdit1->setEnabled(false);", "TForm3.MaskEdit1.Enabled := False"};
        // IMAGE
        const auto image = [](QObject* o) { return as<ImageControl>(o); };
        l << Change{"Form4", "Image1", "AutoSize", "True", [=](QObject* o) { return QVariant(image(o)->autoSize()); }, true,
                    "Image1.AutoSize:=True;", "ui->Image1->setAutoSize(true);", "TForm4.Image1.AutoSize := True"};
        l << Change{"Form4", "Image1", "Stretch", "True", [=](QObject* o) { return QVariant(image(o)->stretch()); }, true,
                    "Image1.Stretch:=True;", "ui->Image1->setStretch(true);", "TForm4.Image1.Stretch := True"};
        // False is the value that changes something here: the control is centred as designed,
        // which theImageDrawsAsItsPropertiesSay relies on too.
        l << Change{"Form4", "Image1", "Center", "False", [=](QObject* o) { return QVariant(image(o)->center()); }, false,
                    "Image1.Center:=False;", "ui->Image1->setCenter(false);", "TForm4.Image1.Center := False"};
        // The file's name and the width of the picture are read together. The name alone would
        // also match if the path were stored and the file never loaded; the width of 4 shows that
        // it was.
        l << Change{"Form4", "Image1", "Picture", pic,
                    [=](QObject* o) { return QVariant(image(o)->picture().fileName() + QLatin1Char(' ')
                                                      + QString::number(image(o)->picture().size().width())); },
                    pic + QStringLiteral(" 4"), QStringLiteral("Image1.Picture.LoadFromFile('%1');").arg(pic),
                    QStringLiteral("ui->Image1->loadFromFile(QStringLiteral(\"%1\"));").arg(pic),
                    QStringLiteral("TForm4.Image1.Picture.LoadFromFile('%1')").arg(pic)};
        // color box
        l << Change{"Form5", "ColorBox1", "Selected", "clRed",
                    [](QObject* o) { return QVariant(as<ColourBox>(o)->selected().name()); }, "clRed",
                    "ColorBox1.Selected:=clRed;", "ui->ColorBox1->setSelected(platform::colours::clRed);",
                    "TForm5.ColorBox1.Selected := clRed"};
        // UP DOWN
        const auto upDown = [](QObject* o) { return as<UpDown>(o); };
        // Turning the control also swaps its sides. The first number is horizontal() as 1; 21x20
        // comes out of a control that stood 20 wide and 21 high.
        l << Change{"Form6", "u", "Orientation", "udHorizontal",
                    [=](QObject* o) {
                        return QVariant(QStringLiteral("%1 %2x%3").arg(upDown(o)->horizontal()).arg(upDown(o)->width()).arg(upDown(o)->height()));
                    },
                    "1 21x20", "u.Orientation:=udHorizontal;",
                    "ui->u->setHorizontal(true); ui->u->resize(ui->u->height(), ui->u->width());",
                    "TForm6.u.Orientation := udHorizontal"};
        // The empty braces fill the place of the steps given first, so that the answer can follow.
        // The new position must also arrive in the edit beside the control, as it would from a
        // click.
        l << Change{"Form6", "u", "Position", "2", [=](QObject* o) { return QVariant(upDown(o)->position()); }, 2,
                    "u.Position:=2;", "ui->u->setPosition(2);", "TForm6.u.Position := 2", {},
                    [] { return text(window("Form6"), "Edit1"); }, "2"};
        l << Change{"Form6", "u", "Increment", "2", [=](QObject* o) { return QVariant(upDown(o)->increment()); }, 2,
                    "u.Increment:=2;", "ui->u->setIncrement(2);", "TForm6.u.Increment := 2"};
        // The editor takes the word nil for no control. What is compared is whether an associate
        // is set, so false is the state after the change.
        l << Change{"Form6", "u", "Associate", "nil", [=](QObject* o) { return QVariant(upDown(o)->associate() != nullptr); },
                    false, "u.Associate:=nil;", "ui->u->setAssociate(nullptr);", "TForm6.u.Associate := nil"};
        // PROGRESS BAR
        const auto bar = [](QObject* o) { return as<QProgressBar>(o); };
        l << Change{"Form7", "ProgressBar1", "Max", "50", [=](QObject* o) { return QVariant(bar(o)->maximum()); }, 50,
                    "ProgressBar1.Max:=50;", "ui->ProgressBar1->setMaximum(50);", "TForm7.ProgressBar1.Max := 50"};
        l << Change{"Form7", "ProgressBar1", "Min", "10", [=](QObject* o) { return QVariant(bar(o)->minimum()); }, 10,
                    "ProgressBar1.Min:=10;", "ui->ProgressBar1->setMinimum(10);", "TForm7.ProgressBar1.Min := 10"};
        l << Change{"Form7", "ProgressBar1", "Position", "30", [=](QObject* o) { return QVariant(bar(o)->value()); }, 30,
                    "ProgressBar1.Position:=30;", "ui->ProgressBar1->setValue(30);", "TForm7.ProgressBar1.Position := 30"};
        // Unlike the up-down and the track bar, the progress bar just changes its orientation; the
        // statement holds no resize, so no size is compared.
        l << Change{"Form7", "ProgressBar1", "Orientation", "pbVertical",
                    [=](QObject* o) { return QVariant(int(bar(o)->orientation())); }, int(Qt::Vertical),
                    "ProgressBar1.Orientation:=pbVertical;", "ui->ProgressBar1->setOrientation(Qt::Vertical);",
                    "TForm7.ProgressBar1.Orientation := pbVertical"};
        // TRACK BAR: its position goes on into the edit beside it, as the exercise writes it.
        const auto slider = [](QObject* o) { return as<QSlider>(o); };
        l << Change{"Form8", "t1", "Max", "100", [=](QObject* o) { return QVariant(slider(o)->maximum()); }, 100,
                    "t1.Max:=100;", "ui->t1->setMaximum(100);", "TForm8.t1.Max := 100"};
        l << Change{"Form8", "t1", "Min", "5", [=](QObject* o) { return QVariant(slider(o)->minimum()); }, 5,
                    "t1.Min:=5;", "ui->t1->setMinimum(5);", "TForm8.t1.Min := 5"};
        l << Change{"Form8", "t1", "Position", "7", [=](QObject* o) { return QVariant(slider(o)->value()); }, 7,
                    "t1.Position:=7;", "ui->t1->setValue(7);", "TForm8.t1.Position := 7", {},
                    [] { return text(window("Form8"), "Edit1"); }, "7"};
        // Qt::Vertical is 2, and the sides are swapped as for the up-down: a bar 489 wide and 45
        // high becomes 45x489.
        l << Change{"Form8", "t1", "Orientation", "trVertical",
                    [=](QObject* o) {
                        return QVariant(QStringLiteral("%1 %2x%3").arg(int(slider(o)->orientation())).arg(slider(o)->width()).arg(slider(o)->height()));
                    },
                    "2 45x489", "t1.Orientation:=trVertical;",
                    "ui->t1->setOrientation(Qt::Vertical); ui->t1->resize(ui->t1->height(), ui->t1->width());",
                    "TForm8.t1.Orientation := trVertical"};
        // RICH EDIT
        const auto rich = [](QObject* o) { return as<QTextEdit>(o); };
        // The horizontal policy comes first, then the vertical. Qt counts as needed as 0, always
        // off as 1 and always on as 2, so both bars on gives "2 2".
        l << Change{"Form9", "R1", "ScrollBars", "ssBoth",
                    [=](QObject* o) {
                        return QVariant(QStringLiteral("%1 %2").arg(rich(o)->horizontalScrollBarPolicy()).arg(rich(o)->verticalScrollBarPolicy()));
                    },
                    "2 2", "R1.ScrollBars:=ssBoth;",
                    "ui->R1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn); "
                    "ui->R1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);",
                    "TForm9.R1.ScrollBars := ssBoth"};
        // QTextEdit has no maximum length of its own, so the limit is set and read through the
        // platform's helper functions, and the C++ statement names the helper.
        l << Change{"Form9", "R1", "MaxLength", "5", [=](QObject* o) { return QVariant(maxLength(rich(o))); }, 5,
                    "R1.MaxLength:=5;", "platform::setMaxLength(ui->R1, 5);", "TForm9.R1.MaxLength := 5"};
        l << Change{"Form9", "R1", "CharCase", "ecLowerCase", [=](QObject* o) { return QVariant(int(charCase(rich(o)))); },
                    int(CharCase::Lower), "R1.CharCase:=ecLowerCase;",
                    "platform::setCharCase(ui->R1, platform::CharCase::Lower);", "TForm9.R1.CharCase := ecLowerCase"};
        l << Change{"Form9", "R1", "ReadOnly", "False", [=](QObject* o) { return QVariant(rich(o)->isReadOnly()); }, false,
                    "R1.ReadOnly:=False;", "ui->R1->setReadOnly(false);", "TForm9.R1.ReadOnly := False"};
        // Read from the document's default text option, which applies to the whole text.
        // QTextEdit's own setAlignment would reach just the paragraph with the cursor. No vertical
        // flag is part of this value.
        l << Change{"Form9", "R1", "Alignment", "taRightJustify",
                    [=](QObject* o) { return QVariant(int(rich(o)->document()->defaultTextOption().alignment())); },
                    int(Qt::AlignRight), "R1.Alignment:=taRightJustify;",
                    "ui->R1->document()->setDefaultTextOption(QTextOption(Qt::AlignRight));",
                    "TForm9.R1.Alignment := taRightJustify"};
        l << Change{"Form9", "R1", "Enabled", "False", [](QObject* o) { return QVariant(as<QWidget>(o)->isEnabled()); }, false,
                    "R1.Enabled:=False;", "ui->R1->setEnabled(false);", "TForm9.R1.Enabled := False"};
        // MAIN MENU and POPUP MENU: each item named as the design names it.
        l << Change{"Form10", "MainMenu1", "Items", "FILE\n    OPEN\n    SAVE\n    SAVE AS\n    EXIT\nABOUT US",
                    [](QObject* o) { return QVariant(as<QWidget>(o)->actions().last()->text()); }, "ABOUT US",
                    "ABOUT1.Caption:='ABOUT US';", "ABOUT1->setText(QStringLiteral(\"ABOUT US\"));",
                    "TForm10.ABOUT1.Caption := 'ABOUT US'"};
        // Four lines are given and the statement names one item: an item whose text stays as it
        // was is not written again.
        l << Change{"Form14", "PopupMenu1", "Items",
                    QString::fromUtf8("نسخ النص\nلصق\nتحديد الكل\nتحديث"),
                    [](QObject* o) { return QVariant(as<QWidget>(o)->actions().first()->text()); },
                    QString::fromUtf8("نسخ النص"), QString::fromUtf8("N7.Caption:='نسخ النص';"),
                    QString::fromUtf8("ui->N7->setText(QStringLiteral(\"نسخ النص\"));"),
                    QString::fromUtf8("TForm14.N7.Caption := 'نسخ النص'")};
        // EDIT: the text runs the exercise's handler.
        l << Change{"Form2", "Edit1", "Text", "12", [=](QObject* o) { return QVariant(edit(o)->text()); }, "12",
                    "Edit1.Text:='12';", "ui->Edit1->setText(QStringLiteral(\"12\"));", "TForm2.Edit1.Text := '12'"};
        l << Change{"Form2", "Edit1", "MaxLength", "3", [=](QObject* o) { return QVariant(edit(o)->maxLength()); }, 3,
                    "Edit1.MaxLength:=3;", "ui->Edit1->setMaxLength(3);", "TForm2.Edit1.MaxLength := 3"};
        // The same two-part state as for the mask edit; the code of # is 35.
        l << Change{"Form2", "Edit1", "PasswordChar", "#", echo, "2 lineedit-password-character: 35;",
                    "Edit1.PasswordChar:='#';",
                    "ui->Edit1->setEchoMode(QLineEdit::Password); "
                    "ui->Edit1->setStyleSheet(QStringLiteral(\"lineedit-password-character: 35;\"));",
                    "TForm2.Edit1.PasswordChar := '#'"};
        l << Change{"Form2", "Edit1", "CharCase", "ecLowerCase", [=](QObject* o) { return QVariant(int(charCase(edit(o)))); },
                    int(CharCase::Lower), "Edit1.CharCase:=ecLowerCase;",
                    "platform::setCharCase(ui->Edit1, platform::CharCase::Lower);", "TForm2.Edit1.CharCase := ecLowerCase"};
        l << Change{"Form2", "Edit1", "ReadOnly", "True", [=](QObject* o) { return QVariant(edit(o)->isReadOnly()); }, true,
                    "Edit1.ReadOnly:=True;", "ui->Edit1->setReadOnly(true);", "TForm2.Edit1.ReadOnly := True"};
        l << Change{"Form2", "Edit1", "Alignment", "taRightJustify", [=](QObject* o) { return QVariant(int(edit(o)->alignment())); },
                    int(Qt::AlignRight | Qt::AlignVCenter), "Edit1.Alignment:=taRightJustify;",
                    "ui->Edit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);", "TForm2.Edit1.Alignment := taRightJustify"};
        l << Change{"Form2", "Edit1", "Enabled", "False", [](QObject* o) { return QVariant(as<QWidget>(o)->isEnabled()); }, false,
                    "Edit1.Enabled:=False;", "ui->Edit1->setEnabled(false);", "TForm2.Edit1.Enabled := False"};
        // MEMO
        const auto memo = [](QObject* o) { return as<QPlainTextEdit>(o); };
        // One line break has three spellings: \n in the editor and the control, #13#10 between two
        // quoted pieces in Pascal, and an escaped \n inside the C++ string.
        l << Change{"Form17", "Memo1", "Lines", "a\nb", [=](QObject* o) { return QVariant(memo(o)->toPlainText()); }, "a\nb",
                    "Memo1.Lines.Text:='a'#13#10'b';", "ui->Memo1->setPlainText(QStringLiteral(\"a\\nb\"));",
                    "TForm17.Memo1.Lines.Text := 'a'#13#10'b'"};
        l << Change{"Form17", "Memo1", "ReadOnly", "True", [=](QObject* o) { return QVariant(memo(o)->isReadOnly()); }, true,
                    "Memo1.ReadOnly:=True;", "ui->Memo1->setReadOnly(true);", "TForm17.Memo1.ReadOnly := True"};
        // Always off is 1 and always on is 2, so a vertical bar alone gives "1 2", the horizontal
        // policy first.
        l << Change{"Form17", "Memo1", "ScrollBars", "ssVertical",
                    [=](QObject* o) {
                        return QVariant(QStringLiteral("%1 %2").arg(memo(o)->horizontalScrollBarPolicy()).arg(memo(o)->verticalScrollBarPolicy()));
                    },
                    "1 2", "Memo1.ScrollBars:=ssVertical;",
                    "ui->Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); "
                    "ui->Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);",
                    "TForm17.Memo1.ScrollBars := ssVertical"};
        // CHECK BOX: checked runs the exercise's handler, which paints the sample red.
        const auto check = [](QObject* o) { return as<QCheckBox>(o); };
        l << Change{"Form11", "CheckBox1", "Caption", QString::fromUtf8("أحمر"), [=](QObject* o) { return QVariant(check(o)->text()); },
                    QString::fromUtf8("أحمر"), QString::fromUtf8("CheckBox1.Caption:='أحمر';"),
                    QString::fromUtf8("ui->CheckBox1->setText(QStringLiteral(\"أحمر\"));"),
                    QString::fromUtf8("TForm11.CheckBox1.Caption := 'أحمر'")};
        // The answer is read from another control, the edit Edit1, whose font colour must have
        // become clRed. This shows that the handler ran and not just that the box got its tick.
        l << Change{"Form11", "CheckBox1", "Checked", "True", [=](QObject* o) { return QVariant(check(o)->isChecked()); }, true,
                    "CheckBox1.Checked:=True;", "ui->CheckBox1->setChecked(true);", "TForm11.CheckBox1.Checked := True", {},
                    [] { return fontColour(window("Form11")->findChild<QWidget*>(QStringLiteral("Edit1"))).name(); },
                    "clRed"};
        // The third state is one that a plain isChecked() cannot tell from the other two, so
        // checkState() is read here.
        l << Change{"Form11", "CheckBox1", "State", "cbGrayed", [=](QObject* o) { return QVariant(int(check(o)->checkState())); },
                    int(Qt::PartiallyChecked), "CheckBox1.State:=cbGrayed;",
                    "ui->CheckBox1->setCheckState(Qt::PartiallyChecked);", "TForm11.CheckBox1.State := cbGrayed"};
        // RADIO BUTTON: checked runs the exercise's handler, which sets the sample's size.
        l << Change{"Form15", "RadioButton1", "Caption", "10",
                    [](QObject* o) { return QVariant(as<QRadioButton>(o)->text()); }, "10", "RadioButton1.Caption:='10';",
                    "ui->RadioButton1->setText(QStringLiteral(\"10\"));", "TForm15.RadioButton1.Caption := '10'"};
        // The answer is the point size of Label2 after the button's handler has run, as text: 8.
        l << Change{"Form15", "RadioButton1", "Checked", "True",
                    [](QObject* o) { return QVariant(as<QRadioButton>(o)->isChecked()); }, true,
                    "RadioButton1.Checked:=True;", "ui->RadioButton1->setChecked(true);",
                    "TForm15.RadioButton1.Checked := True", {},
                    [] { return QString::number(window("Form15")->findChild<QLabel*>(QStringLiteral("Label2"))->font().pointSize()); },
                    "8"};
        // LISTBOX
        const auto listBox = [](QObject* o) { return as<QListWidget>(o); };
        l << Change{"Form35", "ListBox1", "Items", QString::fromUtf8("أحمر\nأزرق"),
                    [=](QObject* o) {
                        // The texts are joined with a bar, so one comparison covers their number,
                        // their order and their wording.
                        QStringList items;
                        for (int i = 0; i < listBox(o)->count(); ++i)
                            items << listBox(o)->item(i)->text();
                        return QVariant(items.join(QLatin1Char('|')));
                    },
                    QString::fromUtf8("أحمر|أزرق"), QString::fromUtf8("ListBox1.Items.Text:='أحمر'#13#10'أزرق';"),
                    QString::fromUtf8("ui->ListBox1->clear(); ui->ListBox1->addItems({QStringLiteral(\"أحمر\"), QStringLiteral(\"أزرق\")});"),
                    QString::fromUtf8("TForm35.ListBox1.Items.Text := 'أحمر'#13#10'أزرق'")};
        l << Change{"Form35", "ListBox1", "MultiSelect", "True", [=](QObject* o) { return QVariant(int(listBox(o)->selectionMode())); },
                    int(QAbstractItemView::ExtendedSelection), "ListBox1.MultiSelect:=True;",
                    "ui->ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);",
                    "TForm35.ListBox1.MultiSelect := True"};
        l << Change{"Form35", "ListBox1", "Sorted", "True", [=](QObject* o) { return QVariant(listBox(o)->isSortingEnabled()); },
                    true, "ListBox1.Sorted:=True;", "ui->ListBox1->setSortingEnabled(true);", "TForm35.ListBox1.Sorted := True"};
        // COMBO BOX: the index runs the exercise's handler, which writes the item's text.
        const auto combo = [](QObject* o) { return as<QComboBox>(o); };
        l << Change{"Form36", "ComboBox1", "Text", QString::fromUtf8("نص"), [=](QObject* o) { return QVariant(combo(o)->currentText()); },
                    QString::fromUtf8("نص"), QString::fromUtf8("ComboBox1.Text:='نص';"),
                    QString::fromUtf8("ui->ComboBox1->setEditText(QStringLiteral(\"نص\"));"),
                    QString::fromUtf8("TForm36.ComboBox1.Text := 'نص'")};
        // The index counts from 0, so 1 is the second entry. Its handler writes a sentence into
        // Edit1, which is the answer compared; the next index, 2, is among the refusals.
        l << Change{"Form36", "ComboBox1", "ItemIndex", "1", [=](QObject* o) { return QVariant(combo(o)->currentIndex()); }, 1,
                    "ComboBox1.ItemIndex:=1;", "ui->ComboBox1->setCurrentIndex(1);", "TForm36.ComboBox1.ItemIndex := 1", {},
                    [] { return text(window("Form36"), "Edit1"); }, QString::fromUtf8("اخترت الإصدار الثاني")};
        // A combo box has no switch for sorting as the list box has, so its insert policy is what
        // is read; the statement also sorts the entries already there.
        l << Change{"Form36", "ComboBox1", "Sorted", "True", [=](QObject* o) { return QVariant(int(combo(o)->insertPolicy())); },
                    int(QComboBox::InsertAlphabetically), "ComboBox1.Sorted:=True;",
                    "ui->ComboBox1->setInsertPolicy(QComboBox::InsertAlphabetically); ui->ComboBox1->model()->sort(0);",
                    "TForm36.ComboBox1.Sorted := True"};
        // Radio group: a new item is one more radio button the window hears;
        // an index is a click on its item, which colours the window.
        const auto items = [](QObject* o) {
            // The texts of the buttons directly inside the group, in the order of its children.
            // Buttons deeper down would not be items.
            QStringList texts;
            for (QRadioButton* b : as<QGroupBox>(o)->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
                texts << b->text();
            return texts;
        };
        // Four lines where the design has three items: the C++ statement creates just the new one,
        // named with its index counted from 0, hence Item3.
        l << Change{"Form37", "RadioGroup1", "Items", QString::fromUtf8("أخضر\nأزرق\nأحمر\nأصفر"),
                    [=](QObject* o) { return QVariant(items(o).join(QLatin1Char('|'))); }, QString::fromUtf8("أخضر|أزرق|أحمر|أصفر"),
                    QString::fromUtf8("RadioGroup1.Items.Text:='أخضر'#13#10'أزرق'#13#10'أحمر'#13#10'أصفر';"),
                    QString::fromUtf8("auto* RadioGroup1Item3 = new QRadioButton(QStringLiteral(\"أصفر\"), ui->RadioGroup1);"),
                    QString::fromUtf8("TForm37.RadioGroup1.Items.Text := 'أخضر'#13#10'أزرق'#13#10'أحمر'#13#10'أصفر'")};
        l << Change{"Form37", "RadioGroup1", "ItemIndex", "1",
                    [](QObject* o) {
                        // Stays -1 when no item is checked, and otherwise becomes the position of
                        // the checked one among the group's own buttons.
                        int checked = -1;
                        const auto buttons = as<QGroupBox>(o)->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
                        for (int i = 0; i < buttons.size(); ++i)
                            if (buttons[i]->isChecked())
                                checked = i;
                        return QVariant(checked);
                    },
                    1, "RadioGroup1.ItemIndex:=1;", "ui->RadioGroup1Item1->click();", "TForm37.RadioGroup1.ItemIndex := 1", {},
                    [] { return widgetColour(window("Form37")).name(); }, "clBlue"};
        // Three items in three columns: each column is 107 wide and the first begins at 8, so the
        // items stand at 8, 8 + 107 = 115 and 115 + 107 = 222.
        l << Change{"Form37", "RadioGroup1", "Columns", "3",
                    [](QObject* o) {
                        // The left edges alone are compared. The tops and heights follow the font
                        // of the machine, which is also why the C++ text is given as a pattern
                        // with \d+ in their places.
                        QStringList lefts;
                        for (QRadioButton* b : as<QGroupBox>(o)->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
                            lefts << QString::number(b->x());
                        return QVariant(lefts.join(QLatin1Char(' ')));
                    },
                    "8 115 222", "RadioGroup1.Columns:=3;",
                    "^ui->RadioGroup1Item0->setGeometry\\(8, \\d+, 107, \\d+\\); "
                    "ui->RadioGroup1Item1->setGeometry\\(115, \\d+, 107, \\d+\\); "
                    "ui->RadioGroup1Item2->setGeometry\\(222, \\d+, 107, \\d+\\);$",
                    "TForm37.RadioGroup1.Columns := 3"};
        // color dialog and Font dialog: made by the panel, as their buttons make them.
        l << Change{"Form12", "ColorDialog1", "Color", "clRed",
                    [](QObject* o) { return QVariant(as<QColorDialog>(o)->currentColor().name()); }, "#ff0000",
                    "ColorDialog1.Color:=clRed;", "ColorDialog1->setCurrentColor(QColor(255, 0, 0));",
                    "TForm12.ColorDialog1.Color := clRed"};
        // The dialog belongs to no place on the window, so it is found through the panel's list of
        // components like any control, and its statements address it without ui->.
        l << Change{"Form21", "C1", "MaxFontSize", "20", [](QObject* o) { return QVariant(as<FontDialog>(o)->maxFontSize()); }, 20,
                    "C1.MaxFontSize:=20;", "C1->setMaxFontSize(20);", "TForm21.C1.MaxFontSize := 20"};
        l << Change{"Form21", "C1", "MinFontSize", "10", [](QObject* o) { return QVariant(as<FontDialog>(o)->minFontSize()); }, 10,
                    "C1.MinFontSize:=10;", "C1->setMinFontSize(10);", "TForm21.C1.MinFontSize := 10"};
        // The file lists of the attributes window, tools 29 to 32.
        l << Change{"Form31", "DriveComboBox1", "DirList", "nil",
                    [](QObject* o) { return QVariant(as<DriveList>(o)->folderList() != nullptr); }, false,
                    "DriveComboBox1.DirList:=nil;", "ui->DriveComboBox1->setFolderList(nullptr);",
                    "TForm31.DriveComboBox1.DirList := nil"};
        l << Change{"Form31", "d1", "FileList", "nil", [](QObject* o) { return QVariant(as<FolderList>(o)->fileList() != nullptr); },
                    false, "d1.FileList:=nil;", "ui->d1->setFileList(nullptr);", "TForm31.d1.FileList := nil"};
        // The filter and the mask taken from it are read together: of "Text|*.txt" the part after
        // the bar must be the mask in force.
        l << Change{"Form31", "FilterComboBox1", "Filter", "Text|*.txt",
                    [](QObject* o) { return QVariant(as<FilterList>(o)->filter() + QLatin1Char(' ') + as<FilterList>(o)->mask()); },
                    "Text|*.txt *.txt", "FilterComboBox1.Filter:='Text|*.txt';",
                    "ui->FilterComboBox1->setFilter(QStringLiteral(\"Text|*.txt\"));",
                    "TForm31.FilterComboBox1.Filter := 'Text|*.txt'"};
        l << Change{"Form31", "FilterComboBox1", "FileList", "nil",
                    [](QObject* o) { return QVariant(as<FilterList>(o)->fileList() != nullptr); }, false,
                    "FilterComboBox1.FileList:=nil;", "ui->FilterComboBox1->setFileList(nullptr);",
                    "TForm31.FilterComboBox1.FileList := nil"};
        // The properties every control has, and the window's own.
        const auto w = [](QObject* o) { return as<QWidget>(o); };
        // Moving keeps the other coordinate: the statement passes the present y along, and the Top
        // row does the same with x.
        l << Change{"Form3", "Label4", "Left", "40", [=](QObject* o) { return QVariant(w(o)->x()); }, 40, "Label4.Left:=40;",
                    "ui->Label4->move(40, ui->Label4->y());", "TForm3.Label4.Left := 40"};
        l << Change{"Form3", "Label4", "Top", "50", [=](QObject* o) { return QVariant(w(o)->y()); }, 50, "Label4.Top:=50;",
                    "ui->Label4->move(ui->Label4->x(), 50);", "TForm3.Label4.Top := 50"};
        l << Change{"Form3", "Button1", "Width", "120", [=](QObject* o) { return QVariant(w(o)->width()); }, 120,
                    "Button1.Width:=120;", "ui->Button1->resize(120, ui->Button1->height());", "TForm3.Button1.Width := 120"};
        l << Change{"Form3", "Button1", "Height", "30", [=](QObject* o) { return QVariant(w(o)->height()); }, 30,
                    "Button1.Height:=30;", "ui->Button1->resize(ui->Button1->width(), 30);", "TForm3.Button1.Height := 30"};
        // isHidden() tells whether the control itself was hidden, whatever its window does;
        // isVisible() would also be false on a window that is not shown. The state expected for
        // Visible False is therefore true.
        l << Change{"Form3", "Button1", "Visible", "False", [=](QObject* o) { return QVariant(w(o)->isHidden()); }, true,
                    "Button1.Visible:=False;", "ui->Button1->setVisible(false);", "TForm3.Button1.Visible := False"};
        l << Change{"Form3", "Label4", "Color", "clYellow", [=](QObject* o) { return QVariant(widgetColour(w(o)).name()); },
                    "clYellow", "Label4.Color:=clYellow;", "platform::setWidgetColour(ui->Label4, platform::colours::clYellow);",
                    "TForm3.Label4.Color := clYellow"};
        l << Change{"Form3", "MaskEdit2", "Hint", "dd/mm/yy", [=](QObject* o) { return QVariant(w(o)->toolTip()); }, "dd/mm/yy",
                    "MaskEdit2.Hint:='dd/mm/yy';", "ui->MaskEdit2->setToolTip(QStringLiteral(\"dd/mm/yy\"));",
                    "TForm3.MaskEdit2.Hint := 'dd/mm/yy'"};
        // Without a tab stop the control is passed over by Tab and can still be clicked into, so
        // the policy expected is ClickFocus and not NoFocus.
        l << Change{"Form3", "MaskEdit3", "TabStop", "False", [=](QObject* o) { return QVariant(int(w(o)->focusPolicy())); },
                    int(Qt::ClickFocus), "MaskEdit3.TabStop:=False;", "ui->MaskEdit3->setFocusPolicy(Qt::ClickFocus);",
                    "TForm3.MaskEdit3.TabStop := False"};
        l << Change{"Form3", "MaskEdit2", "BiDiMode", "bdRightToLeft", [=](QObject* o) { return QVariant(int(w(o)->layoutDirection())); },
                    int(Qt::RightToLeft), "MaskEdit2.BiDiMode:=bdRightToLeft;",
                    "ui->MaskEdit2->setLayoutDirection(Qt::RightToLeft);", "TForm3.MaskEdit2.BiDiMode := bdRightToLeft"};
        // For the window itself the panel's component has the window's own name. The statements
        // write Form5, and the log writes TForm5 with the property right after it, with no
        // component between.
        l << Change{"Form5", "Form5", "Color", "clRed", [=](QObject* o) { return QVariant(widgetColour(w(o)).name()); }, "clRed",
                    "Form5.Color:=clRed;", "platform::setWidgetColour(Form5, platform::colours::clRed);",
                    "TForm5.Color := clRed"};
        l << Change{"Form5", "Form5", "Left", "300", [=](QObject* o) { return QVariant(w(o)->x()); }, 300, "Form5.Left:=300;",
                    "Form5->move(300, Form5->y());", "TForm5.Left := 300"};
        // A widget's height() leaves out the frame and title bar, which makes it the client
        // height. The window's size is fixed, so the statement uses setFixedSize where a control
        // would get resize.
        l << Change{"Form5", "Form5", "ClientHeight", "400", [=](QObject* o) { return QVariant(w(o)->height()); }, 400,
                    "Form5.ClientHeight:=400;", "Form5->setFixedSize(Form5->width(), 400);", "TForm5.ClientHeight := 400"};
        l << Change{"Form5", "Form5", "Caption", "box", [=](QObject* o) { return QVariant(w(o)->windowTitle()); }, "box",
                    "Form5.Caption:='box';", "Form5->setWindowTitle(QStringLiteral(\"box\"));", "TForm5.Caption := 'box'"};
        return l;
    }();
    return list;
}

// A value the property cannot take, and the changes made before it.
struct Refusal {
    // The first four fields are read as in Change. There is no expected value: after a refusal the
    // state must equal the one taken just before it.
    const char* form;
    const char* control;
    const char* property;
    QString input;
    // Values entered first to make the refusal possible, such as MaxFontSize=20 so that a
    // MinFontSize of 30 lies above it.
    QStringList before = {};
};

const QList<Refusal>& refusals()
{
    // One bad value for each reason to refuse, so a limit added to the panel gets its line here.
    // MaxLength 4 stands in both tables: refused while the mask is there, accepted once EditMask
    // is empty.
    static const QList<Refusal> list{
        {"Form3", "MaskEdit1", "MaxLength", "4"},        // a masked edit's length is its mask's
        {"Form3", "MaskEdit1", "MaxLength", "-1", {"EditMask="}},
        {"Form3", "MaskEdit1", "EditMask", "00\\"},    // an escape that escapes nothing
        {"Form3", "MaskEdit1", "EditMask", "xyz"},       // no place to type into
        {"Form3", "MaskEdit1", "EditMask", "00;x;_"},    // neither 0 nor 1 keeps the literals
        {"Form3", "MaskEdit1", "EditMask", "00;1;__"},   // two blank characters
        {"Form3", "MaskEdit1", "Text", "ab:cd:efgh"},    // letters where the mask takes digits
        {"Form3", "MaskEdit1", "PasswordChar", " "},
        {"Form2", "Edit1", "Text", "12345"},             // longer than its MaxLength of 4
        {"Form3", "Button1", "Width", "100000"},         // past the screen
        {"Form8", "t1", "Max", "20000"},                 // more ticks than a track bar draws
        {"Form8", "t1", "Min", "300"},                   // above Max
        {"Form7", "ProgressBar1", "Position", "101"},
        {"Form6", "u", "Position", "3"},
        {"Form36", "ComboBox1", "ItemIndex", "2"},
        {"Form37", "RadioGroup1", "Columns", "4"},
        {"Form10", "MainMenu1", "Items", "FILE\nABOUT"},
        {"Form21", "C1", "MinFontSize", "30", {"MaxFontSize=20"}},
        {"Form31", "FilterComboBox1", "Filter", "Text"},
        {"Form4", "Image1", "Picture", "/nonexistent/picture.bmp"},
    };
    return list;
}

// One Arabic letter is enough, so a note may also hold digits or Latin property names. An empty
// text gives false, so a refusal without any note fails as well.
bool hasArabic(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

} // namespace

class PropertyPanelTest : public QObject {
    Q_OBJECT

    PropertyPanel* panel_ = nullptr;

    // The panel on a window shown alone, with the event log open and empty.
    PropertyPanel* panelOn(const QString& form)
    {
        // The keys are pressed in the exercise's window, so it has to be the active one before the
        // panel and the log are opened from it.
        QWidget* w = openAlone(form);
        PropertyPanel* p = openPanel(w);
        if (p)
            panel_ = p;
        // F9 must come before clearLog(), which works on the log window without asking whether it
        // is there.
        press(w, Qt::Key_F9);
        clearLog();
        // Opening the panel and the log moves the activation away from the exercise, so it is
        // brought back to the front; the tests then start with the learner in the exercise.
        openAlone(form);
        return p;
    }

private slots:
    void initTestCase()
    {
        // Nothing of it exists before it is first opened.
        QVERIFY(!testsupport::besideTheDesigns("PropertyPanel"));
    }
    // Runs after each test and each data row, failed ones included, so a row that stops halfway
    // does not hand its changes to the next. Just the window the panel looks at is reset; a test
    // that goes through several leaves the others as they are.
    void cleanup()
    {
        // The pointer is null until the first panelOn(), and a panel may look at no window; in
        // both cases there is nothing to give back.
        if (panel_ && panel_->inspected()) {
            panel_->resetWindow();
            panel_->close();
        }
        if (QWidget* log = testsupport::besideTheDesigns("EventLog"))
            log->close();
    }

    // Has to stay first. QtTest runs the slots in the order they are declared, and this one works
    // two exercises before the panel has ever been opened; after any other test the panel would
    // already exist.
    void designValuesAreThoseTheWindowsWereBuiltWith();
    void everyPropertyThePanesListIsInTheTable();
    void theTableUsesThePanesOwnWords();
    void paneListedPropertiesOfEveryExerciseTool_data();
    void paneListedPropertiesOfEveryExerciseTool();
    void refusedValuesLeaveTheControlAsItWas_data();
    void refusedValuesLeaveTheControlAsItWas();
    void aFontFromTheFontDialog();
    void pickModeChoosesTheControlWithoutWorkingIt();
    void valuesAreReadLive();
    void keyboardAlone();
    void theExerciseGoesOnWithTheChange();
    void resetOfTheWindowAfterManyChanges();
    void thePanelFollowsTheLearner();
    void theImageDrawsAsItsPropertiesSay();

private:
    // Chooses a component as the learner does, in the panel's list.
    void choose(PropertyPanel* p, const QString& name)
    {
        // The steps are those of enter() for a list: the index is set, then activated is sent by
        // hand, since setCurrentIndex does not send it.
        auto* list = p->findChild<QComboBox*>(QStringLiteral("components"));
        // The dash after the name is part of the search, so that Label1 does not find an entry
        // such as Label10 that begins with the same letters.
        const int entry = list->findText(name + QStringLiteral(" \u2014"), Qt::MatchStartsWith);
        QVERIFY2(entry >= 0, qPrintable(name));
        list->setCurrentIndex(entry);
        emit list->activated(entry);
    }
};

// Each property the pane of a tool with an exercise window lists, on that
// tool's control in the window, has its change in the table below.
void PropertyPanelTest::everyPropertyThePanesListIsInTheTable()
{
    // Goes from the catalogue to the table and not the other way, so a tool or property added to
    // the catalogue without a row in changes() makes this test fail.
    for (const browser::ToolRow& row : browser::kCatalogue) {
        if (row.action != browser::Action::Show)
            continue;
        QWidget* w = row.target();
        // Points into the list below, which is why that list is kept in a variable of its own: a
        // temporary would be gone when the properties are read further down.
        const panel::Entry* tool = nullptr;
        const QList<panel::Entry> entries = panel::componentsOf(w, true);
        for (const panel::Entry& e : entries)
            if (e.component->tool == row.tool) {
                tool = &e;
                break;
            }
        // A tool without a property pane has nothing to list. It may be missing from the window's
        // components, and if it is there it must claim no property of its own.
        if (!row.propertyPane) {
            QVERIFY2(!tool || tool->component->own.isEmpty(), row.name);
            continue;
        }
        QVERIFY2(tool, row.name);
        for (const panel::Property& p : tool->component->own) {
            // Stays true once a row has matched. Window, control and property must all agree,
            // since a name such as MaxLength occurs for several controls.
            bool found = false;
            for (const Change& c : changes())
                found = found
                    || (w->objectName() == QLatin1String(c.form) && tool->name == QLatin1String(c.control)
                        && QLatin1String(p.name) == QLatin1String(c.property));
            QVERIFY2(found, qPrintable(QStringLiteral("%1.%2.%3").arg(w->objectName(), tool->name, QLatin1String(p.name))));
        }
    }
}

// The words of each property are the words of its tool's property pane, as
// the main window holds the pane.
void PropertyPanelTest::theTableUsesThePanesOwnWords()
{
    // The panes are plain text editors on the main window, so what is compared is the text the
    // learner reads there.
    QWidget* main = window(QStringLiteral("Form1"));
    for (const panel::Component& c : panel::components()) {
        // A negative number marks a component that belongs to no tool of the catalogue, a label
        // for instance; it has no pane to be compared with.
        if (c.tool < 0)
            continue;
        const browser::ToolRow& row = browser::toolRow(c.tool);
        if (!row.propertyPane) {
            QVERIFY2(c.own.isEmpty(), row.name);
            continue;
        }
        // The catalogue row gives the object name of its pane, which must exist on Form1. The text
        // is cut into lines because the words are matched against one line at a time.
        const QStringList lines = main->findChild<QPlainTextEdit*>(QLatin1String(row.propertyPane))
                                      ->toPlainText()
                                      .split(QLatin1Char('\n'));
        QCOMPARE(QLatin1String(c.kind), QLatin1String(row.name));
        for (const panel::Property& p : c.own) {
            QVERIFY2(p.paneWords, p.name);
            const QString words = QString::fromUtf8(p.paneWords);
            // A line of the pane, or the start of one that goes on to explain it.
            const bool inPane = std::any_of(lines.cbegin(), lines.cend(), [&](const QString& line) {
                // Words without a colon must be a whole line. Words ending in one may be followed
                // by more: "text:" fits the line "text: what is written", while "text" would not.
                return line == words || (line.startsWith(words) && words.endsWith(QLatin1Char(':')));
            });
            QVERIFY2(inPane, qPrintable(words));
        }
    }
}

void PropertyPanelTest::paneListedPropertiesOfEveryExerciseTool_data()
{
    // The row carries just the index, and the test reads the rest from changes(). This keeps the
    // functions held in Change out of QtTest's data columns.
    QTest::addColumn<int>("index");
    for (int i = 0; i < changes().size(); ++i) {
        const Change& c = changes()[i];
        QTest::newRow(qPrintable(QStringLiteral("%1.%2.%3").arg(QLatin1String(c.form), QLatin1String(c.control),
                                                                 QLatin1String(c.property))))
            << i;
    }
}

void PropertyPanelTest::paneListedPropertiesOfEveryExerciseTool()
{
    // One row is one round: open the panel, choose the control, note its state, make the change,
    // check all it shows in, and take it back in two steps.
    QFETCH(int, index);
    const Change& c = changes()[index];
    PropertyPanel* p = panelOn(QLatin1String(c.form));
    QVERIFY(p && p->isVisible());
    QWidget* w = window(QLatin1String(c.form));
    QCOMPARE(p->inspected(), w);
    QObject* control = componentOf(w, QLatin1String(c.control));
    QVERIFY(control);
    // An exercise's tool is the one chosen first; the others of the
    // attributes window's four are chosen in the list.
    QVERIFY(p->chosen());
    // The control chosen on opening must belong to a tool whose window is this one. It is checked
    // before choose(), which would cover up a wrong first choice.
    const int chosenTool = panel::componentOf(p->chosen())->tool;
    QVERIFY2(chosenTool >= 0 && browser::toolRow(chosenTool).target() == w, qPrintable(p->chosen()->objectName()));
    if (p->chosen() != control)
        choose(p, QLatin1String(c.control));
    QCOMPARE(p->chosen(), control);
    // Both are taken before the first value is entered, the preparing steps included, since they
    // are what the component's reset is measured against at the end.
    const QVariantMap design = qtState(control);
    const QVariant designHolds = c.holds(control);

    // section() cuts at the first = and takes all that follows as the value. A step that was
    // refused would leave the wrong ground for the change, so its note must be empty.
    for (const QString& step : c.before) {
        enter(p->editorOf(step.section(QLatin1Char('='), 0, 0)), step.section(QLatin1Char('='), 1));
        QVERIFY2(p->noteOf(step.section(QLatin1Char('='), 0, 0)).isEmpty(), qPrintable(step));
    }
    // Taken after the steps, because they can move the state too: MaxLength is compared with the
    // length the edit has once its mask is gone.
    const QVariant beforeChange = c.holds(control);
    // Drops the lines of the steps, so that the first line of the log is the change itself.
    clearLog();
    QWidget* editor = p->editorOf(QLatin1String(c.property));
    QVERIFY(editor);
    // Enter commits the value, so the control, the statements, the log and the note can be read
    // directly after this call.
    enter(editor, c.input);
    QVERIFY2(p->noteOf(QLatin1String(c.property)).isEmpty(), qPrintable(p->noteOf(QLatin1String(c.property))));

    // The control holds the new value, the panel shows both statements, and
    // the log lists the change first, above the handlers it ran.
    QCOMPARE(c.holds(control), c.expected);
    QCOMPARE(p->pascalStatements(), c.pascal);
    // Statements that contain places measured from the font are matched as a pattern marked by ^;
    // the others are compared letter by letter.
    if (c.cpp.startsWith(QLatin1Char('^')))
        QVERIFY2(QRegularExpression(c.cpp).match(p->cppStatements()).hasMatch(), qPrintable(p->cppStatements()));
    else
        QCOMPARE(p->cppStatements(), c.cpp);
    QVERIFY(!logged().isEmpty());
    QCOMPARE(logged().first(), c.log);
    // A handler's line is indented by four spaces, which sets it apart from the change that caused
    // it. An unindented line here would be a second change, which one entry must not make.
    for (const QString& handler : logged().mid(1))
        QVERIFY2(handler.startsWith(QLatin1String("    ")), qPrintable(handler));
    // The exercise goes on with the change.
    if (c.answer)
        QCOMPARE(c.answer(), c.answered);

    // Reset of that property gives its value back, reset of the component
    // gives back every state of it the design had.
    p->resetProperty(QLatin1String(c.property));
    // The steps given first still stand at this point, so the state to return to is the one before
    // the change and not yet the design's.
    QCOMPARE(c.holds(control), beforeChange);
    // Now the steps go back too. The whole Qt state is compared as well as the one value, which
    // catches side effects such as the swapped sides of a turned track bar.
    p->resetComponent();
    QCOMPARE(c.holds(control), designHolds);
    const QStringList changed = differences(qtState(control), design);
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QStringLiteral(", "))));
}

void PropertyPanelTest::refusedValuesLeaveTheControlAsItWas_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < refusals().size(); ++i) {
        const Refusal& r = refusals()[i];
        QTest::newRow(qPrintable(QStringLiteral("%1.%2.%3 %4").arg(QLatin1String(r.form), QLatin1String(r.control),
                                                                    QLatin1String(r.property), r.input)))
            << i;
    }
}

void PropertyPanelTest::refusedValuesLeaveTheControlAsItWas()
{
    // The order is that of the accepted changes up to the entry of the value; from there on,
    // nothing but the note may have changed.
    QFETCH(int, index);
    const Refusal& r = refusals()[index];
    PropertyPanel* p = panelOn(QLatin1String(r.form));
    QVERIFY(p);
    QWidget* w = window(QLatin1String(r.form));
    QObject* control = componentOf(w, QLatin1String(r.control));
    if (p->chosen() != control)
        choose(p, QLatin1String(r.control));
    QCOMPARE(p->chosen(), control);
    for (const QString& step : r.before)
        enter(p->editorOf(step.section(QLatin1Char('='), 0, 0)), step.section(QLatin1Char('='), 1));
    // State and statements are both taken after the preparing steps, since the statements of an
    // accepted step stay in the panel and must still be there after the refusal.
    const QVariantMap before = qtState(control);
    const QString pascal = p->pascalStatements();
    clearLog();
    enter(p->editorOf(QLatin1String(r.property)), r.input);

    // A note in Arabic beside the editor, and nothing else.
    const QString note = p->noteOf(QLatin1String(r.property));
    QVERIFY2(hasArabic(note), qPrintable(note));
    const QStringList changed = differences(qtState(control), before);
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QStringLiteral(", "))));
    QCOMPARE(p->pascalStatements(), pascal);
    // A refused value never reached the control, so neither the change nor any handler may have
    // been logged.
    QCOMPARE(logged(), QStringList());
    // The editor shows the value the control has.
    const panel::Property* property = panel::propertyNamed(*panel::componentOf(control), QLatin1String(r.property));
    QWidget* editor = p->editorOf(QLatin1String(r.property));
    // Read from the control itself, so the editor is measured against what is really in force and
    // not against what the panel remembers. Line edits and text editors are compared by text, spin
    // boxes by number, other editors not at all.
    const panel::Value now = property->read(control);
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        QCOMPARE(edit->text(), now.text);
    else if (auto* spin = qobject_cast<QSpinBox*>(editor))
        QCOMPARE(spin->value(), now.number);
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(editor))
        QCOMPARE(lines->toPlainText(), now.text);
}

// A font is chosen in the program's font dialog: the whole font goes to the
// control, and the statements give every part of it.
void PropertyPanelTest::aFontFromTheFontDialog()
{
    PropertyPanel* p = panelOn(QStringLiteral("Form15"));
    QWidget* w = window(QStringLiteral("Form15"));
    auto* label = w->findChild<QLabel*>(QStringLiteral("Label3"));
    choose(p, QStringLiteral("Label3"));
    // State and width are noted before the dialog opens; the larger font changes both.
    const QVariantMap design = qtState(label);
    const int width = label->width();
    // The dialog is modal and holds up the first function until it closes. The second one is
    // called with the open dialog and has to finish it, or the test would not go on.
    const auto modals = testsupport::withModals(
        [&] { QTest::keyClick(p->editorOf(QStringLiteral("Font")), Qt::Key_Space); },
        [](QWidget* modal) {
            auto* dialog = qobject_cast<platform::FontDialog*>(modal);
            QVERIFY(dialog);
            // Starts from the font shown and changes three parts of it. The face is left alone,
            // and the texts below take it from the control, because it depends on the fonts of the
            // machine.
            platform::Font chosen = dialog->currentFont();
            chosen.size = 20;
            chosen.bold = true;
            chosen.colour = platform::colours::clRed;
            dialog->setCurrentFont(chosen);
            dialog->accept();
        });
    QCOMPARE(modals.size(), 1);
    const platform::Font now = platform::fontOf(label);
    QCOMPARE(now.size, 20);
    QVERIFY(now.bold);
    QCOMPARE(now.colour, platform::colours::clRed);
    // The label sizes itself to its text in the larger font.
    QVERIFY(label->width() > width);
    // Four statements for one choice: the parts not touched, such as the face, are written out as
    // well, so the text gives the full font by itself.
    QCOMPARE(p->pascalStatements(),
             QStringLiteral("Label3.Font.Name:='%1'; Label3.Font.Size:=20; Label3.Font.Style:=[fsBold]; "
                            "Label3.Font.Color:=clRed;")
                 .arg(now.face));
    QCOMPARE(p->cppStatements(), QStringLiteral("platform::applyFont(ui->Label3, {QStringLiteral(\"%1\"), 20, true, "
                                                "false, false, false, platform::colours::clRed});")
                                     .arg(now.face));
    // All four parts stand in one line of the log, being one change. value(0) gives an empty
    // string when the log is empty, so the comparison fails with a message instead of stopping the
    // program.
    QCOMPARE(logged().value(0), QStringLiteral("TForm15.Label3.Font.Name := '%1'; TForm15.Label3.Font.Size := 20; "
                                               "TForm15.Label3.Font.Style := [fsBold]; TForm15.Label3.Font.Color := clRed")
                                    .arg(now.face));
    p->resetComponent();
    const QStringList changed = differences(qtState(label), design);
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QStringLiteral(", "))));
    // The width is not set by the test; it returns because the label fits itself to its text again
    // once the old font is back.
    QCOMPARE(label->width(), width);
}

// The design's values are those the windows had when they were made, their
// creation's own work included, and not what the learner did before the
// panel was first opened: a text typed, a colour accepted in a dialog.
void PropertyPanelTest::designValuesAreThoseTheWindowsWereBuiltWith()
{
    // From here to the first panelOn() the exercises are worked with no panel in existence, so
    // these values are already in the controls when the panel first sees them.
    QWidget* form2 = openAlone(QStringLiteral("Form2"));
    auto* edit1 = form2->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    QTest::keyClicks(edit1, QStringLiteral("12"));
    QWidget* form12 = openAlone(QStringLiteral("Form12"));
    // The button opens a modal dialog, so the click returns only after the second function has
    // accepted it.
    testsupport::withModals([&] { QTest::mouseClick(form12->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton); },
                            [](QWidget* modal) {
                                auto* dialog = qobject_cast<QColorDialog*>(modal);
                                QVERIFY(dialog);
                                // The learner's keys in the dialog: the colour, then Enter.
                                QWidget* focused = dialog->focusWidget() ? dialog->focusWidget() : dialog;
                                QTest::keyClick(focused, Qt::Key_Shift);
                                dialog->setCurrentColor(QColor(10, 20, 30));
                                QTest::keyClick(focused, Qt::Key_Return);
                            });
    // Makes sure that the colour was really taken. Without this, the later return to the design's
    // colour would prove nothing.
    QCOMPARE(form12->findChild<QColorDialog*>(QStringLiteral("ColorDialog1"))->currentColor(), QColor(10, 20, 30));

    PropertyPanel* p = panelOn(QStringLiteral("Form2"));
    QCOMPARE(p->chosen(), edit1);
    // The edit held "12" when the panel opened. The reset must give the empty text of the design,
    // and it is shown as a change of its own in the statements.
    p->resetComponent();
    QCOMPARE(edit1->text(), QString());
    QCOMPARE(p->pascalStatements(), QStringLiteral("Edit1.Text:='';"));

    p = panelOn(QStringLiteral("Form12"));
    p->resetComponent();
    // The colour the dialog was made with, and not the (10, 20, 30) it had when the panel was
    // opened on the window.
    QCOMPARE(form12->findChild<QColorDialog*>(QStringLiteral("ColorDialog1"))->currentColor(), QColor(128, 128, 255));

    // What the window's creation gave its controls: the edits' "0" of the
    // track bar window, the radio group's own maroon.
    p = panelOn(QStringLiteral("Form8"));
    // Edit1 is not the tool of this window, so it has to be chosen in the list first.
    choose(p, QStringLiteral("Edit1"));
    enter(p->editorOf(QStringLiteral("Text")), QStringLiteral("5"));
    p->resetComponent();
    // The "0" is written while the window is being created, so a snapshot taken any earlier would
    // give an empty text back.
    QCOMPARE(text(window(QStringLiteral("Form8")), "Edit1"), QStringLiteral("0"));
    p = panelOn(QStringLiteral("Form37"));
    auto* group = window(QStringLiteral("Form37"))->findChild<QGroupBox*>(QStringLiteral("RadioGroup1"));
    QCOMPARE(p->chosen(), group);
    enter(p->editorOf(QStringLiteral("Color")), QStringLiteral("clRed"));
    QCOMPARE(platform::widgetColour(group), platform::colours::clRed);
    // This time the single property is reset and not the component, and the result must be the
    // same kind of value: the group's own maroon, not a default colour.
    p->resetProperty(QStringLiteral("Color"));
    QCOMPARE(platform::widgetColour(group), platform::colours::clMaroon);
}

void PropertyPanelTest::pickModeChoosesTheControlWithoutWorkingIt()
{
    PropertyPanel* p = panelOn(QStringLiteral("Form3"));
    QWidget* form3 = window(QStringLiteral("Form3"));
    auto* pick = p->findChild<QPushButton*>(QStringLiteral("pick"));
    // The picking is started with the keyboard, through the button; further down startPicking() is
    // called directly.
    pick->setFocus();
    QTest::keyClick(pick, Qt::Key_Space);
    QVERIFY(p->isPicking());

    // The control under the pointer is outlined. The platform hands every
    // move of the pointer to the program's event filters, a control that
    // follows the mouse or not.
    auto* maskEdit2 = form3->findChild<QWidget*>(QStringLiteral("MaskEdit2"));
    // The event is made by hand with no button held, so that it reaches the control as a plain
    // move; the place is given both in the control and on the screen.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), maskEdit2->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(maskEdit2, &move);
    QWidget* outline = form3->findChild<QWidget*>(QStringLiteral("_panel_outline"));
    QVERIFY(outline && outline->isVisible());
    QVERIFY(outline->geometry().contains(maskEdit2->geometry()));

    // The click chooses the back button, and the button does not go back.
    auto* button = form3->findChild<QPushButton*>(QStringLiteral("Button1"));
    QTest::mouseClick(button, Qt::LeftButton);
    // The click was used up by the choice: the panel has the button, the mode has ended by itself,
    // the back button's window is still there, Form1 has not come, and nothing was logged.
    QCOMPARE(p->chosen(), button);
    QVERIFY(!p->isPicking());
    QVERIFY(form3->isVisible());
    QVERIFY(!window(QStringLiteral("Form1"))->isVisible());
    QCOMPARE(logged(), QStringList());
    // The outline is looked up as a child of the window, so it has to be gone from it and not
    // merely hidden.
    QVERIFY(!form3->findChild<QWidget*>(QStringLiteral("_panel_outline")));
    // The next click works the button again.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!form3->isVisible());

    // A disabled control is chosen as well, and a radio group's item chooses the group.
    p = panelOn(QStringLiteral("Form2"));
    // Picking is used up by one click, so it is started again before each further choice.
    p->startPicking();
    auto* edit2 = window(QStringLiteral("Form2"))->findChild<QLineEdit*>(QStringLiteral("Edit2"));
    // The test depends on this edit being closed at the start. A disabled control does not act on
    // clicks, so the choice has to be made before the event gets to it.
    QVERIFY(!edit2->isEnabled());
    QTest::mouseClick(edit2, Qt::LeftButton);
    QCOMPARE(p->chosen(), edit2);
    p = panelOn(QStringLiteral("Form37"));
    QWidget* form37 = window(QStringLiteral("Form37"));
    p->startPicking();
    QTest::mouseClick(form37->findChild<QRadioButton*>(QStringLiteral("RadioGroup1Item2")), Qt::LeftButton);
    // The item is a button of its own, but not a component of the panel's list; the group that
    // holds it is.
    QCOMPARE(p->chosen(), form37->findChild<QGroupBox*>(QStringLiteral("RadioGroup1")));
    // Still the window's first colour, so the item was not pressed. The same click after Esc turns
    // the window red below, which shows that it would have been.
    QCOMPARE(platform::widgetColour(form37), platform::colours::clActiveCaption);
    // Esc gives up picking; the click then reaches the control.
    p->startPicking();
    // The key goes to the panel, not to the exercise's window.
    QTest::keyClick(p, Qt::Key_Escape);
    QVERIFY(!p->isPicking());
    QTest::mouseClick(form37->findChild<QRadioButton*>(QStringLiteral("RadioGroup1Item2")), Qt::LeftButton);
    QCOMPARE(platform::widgetColour(form37), platform::colours::clRed);
}

// Typing into an edit, a track bar moved by its keys and a step of an
// up-down show in the panel as they happen.
void PropertyPanelTest::valuesAreReadLive()
{
    PropertyPanel* p = panelOn(QStringLiteral("Form2"));
    auto* edit1 = window(QStringLiteral("Form2"))->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    QTest::keyClicks(edit1, QStringLiteral("98"));
    // The panel may take up the value a moment later, so the comparison is repeated while events
    // are handled, until it fits or the time is up.
    QTRY_COMPARE(qobject_cast<QLineEdit*>(p->editorOf(QStringLiteral("Text")))->text(), QStringLiteral("98"));

    p = panelOn(QStringLiteral("Form8"));
    auto* t1 = window(QStringLiteral("Form8"))->findChild<QSlider*>(QStringLiteral("t1"));
    t1->setFocus();
    // Two presses at one step each move the bar from 0 to 2, the number expected in the Position
    // editor.
    QTest::keyClick(t1, Qt::Key_Right);
    QTest::keyClick(t1, Qt::Key_Right);
    QTRY_COMPARE(qobject_cast<QSpinBox*>(p->editorOf(QStringLiteral("Position")))->value(), 2);

    p = panelOn(QStringLiteral("Form6"));
    auto* u = window(QStringLiteral("Form6"))->findChild<platform::UpDown*>(QStringLiteral("u"));
    // One click on the upper button is one step: from 0 to 1.
    QTest::mouseClick(u->upButton(), Qt::LeftButton);
    QTRY_COMPARE(qobject_cast<QSpinBox*>(p->editorOf(QStringLiteral("Position")))->value(), 1);
}

// Tab goes through the editors in the order of the properties, each named
// for a screen reader as the pane names it; Esc leaves a value as it is.
void PropertyPanelTest::keyboardAlone()
{
    PropertyPanel* p = panelOn(QStringLiteral("Form3"));
    auto* maskEdit1 = window(QStringLiteral("Form3"))->findChild<platform::MaskEdit*>(QStringLiteral("MaskEdit1"));
    QCOMPARE(p->chosen(), maskEdit1);
    p->activateWindow();
    // Tab moves the focus just within the active window, and focusWidget() below would give a
    // widget of another window otherwise.
    QVERIFY(QTest::qWaitForWindowActive(p));
    QWidget* text = p->editorOf(QStringLiteral("Text"));
    text->setFocus();
    QStringList names;
    // The next widget is fetched after Tab was pressed in the body, so each turn names the editor
    // the last Tab led to. Four names end the loop.
    for (QWidget* w = text; names.size() < 4; w = QApplication::focusWidget()) {
        // The accessible name holds the words of the pane and the description the property's name,
        // as in "Edit mask:=EditMask", where the first colon belongs to the pane's words.
        names << w->accessibleName() + QLatin1Char('=') + w->accessibleDescription();
        QTest::keyClick(w, Qt::Key_Tab);
    }
    QCOMPARE(names, (QStringList{"text:=Text", "Edit mask:=EditMask", "max length:=MaxLength", "password char:=PasswordChar"}));

    const QString before = maskEdit1->maskedText();
    auto* edit = qobject_cast<QLineEdit*>(text);
    edit->setFocus();
    edit->selectAll();
    // The two digits stand in the editor and are not committed, as Enter was not pressed; Esc must
    // then bring back the text the control still has.
    QTest::keyClicks(edit, QStringLiteral("99"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(edit->text(), before);
    QCOMPARE(maskEdit1->maskedText(), before);
    // Leaving the reverted editor changes nothing either.
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(maskEdit1->maskedText(), before);
    // Neither the typing, nor Esc, nor leaving the editor may count as a change.
    QCOMPARE(logged(), QStringList());
}

// The edit chain goes on with a smaller MaxLength: the code no longer fits,
// so the next edit stays closed, until the length is the design's again.
void PropertyPanelTest::theExerciseGoesOnWithTheChange()
{
    PropertyPanel* p = panelOn(QStringLiteral("Form2"));
    QWidget* form2 = window(QStringLiteral("Form2"));
    auto* edit1 = form2->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    auto* edit2 = form2->findChild<QLineEdit*>(QStringLiteral("Edit2"));
    enter(p->editorOf(QStringLiteral("MaxLength")), QStringLiteral("3"));
    const QString code = QString::fromUtf8(settings::kEditChainCode);
    // Each test types into an empty edit, so that the length limit is what cuts the text.
    edit1->clear();
    QTest::keyClicks(edit1, code);
    // The edit takes three characters and drops the rest of what is typed, so the code stays
    // incomplete and Edit2 is not opened.
    QCOMPARE(edit1->text(), code.left(3));
    QVERIFY(!edit2->isEnabled());
    p->resetProperty(QStringLiteral("MaxLength"));
    // The first three characters are still there. With the limit lifted, the last one completes
    // the code, which is four characters long.
    QTest::keyClicks(edit1, code.right(1));
    QCOMPARE(edit1->text(), code);
    QVERIFY(edit2->isEnabled());
    p->resetWindow();
    // Edit2 was opened by the exercise and not by the panel; the reset of the window closes it all
    // the same, since each component gets its design's state back.
    QVERIFY(!edit2->isEnabled());
}

// Changes to several components of a window and to the window itself all go
// back with one reset, and the exercise works as designed afterwards.
void PropertyPanelTest::resetOfTheWindowAfterManyChanges()
{
    PropertyPanel* p = panelOn(QStringLiteral("Form37"));
    QWidget* form37 = window(QStringLiteral("Form37"));
    // Two lists kept side by side: design[i] is the state of all[i]. The window is among the
    // components, so its own colour and direction are covered too.
    QList<QObject*> all;
    QList<QVariantMap> design;
    for (const panel::Entry& e : panel::componentsOf(form37, true)) {
        all << e.object;
        design << qtState(e.object);
    }
    auto* group = form37->findChild<QGroupBox*>(QStringLiteral("RadioGroup1"));
    // The button objects themselves are kept, not their texts, to be compared with those found
    // after the reset.
    const QList<QRadioButton*> designed = group->findChildren<QRadioButton*>();
    // The changes are chosen to get in each other's way: two items are added, then laid out in
    // columns and mirrored, and then the list is cut to one, which takes away designed items as
    // well as added ones.
    enter(p->editorOf(QStringLiteral("Items")), QString::fromUtf8("أخضر\nأزرق\nأحمر\nأصفر\nأبيض"));
    enter(p->editorOf(QStringLiteral("Columns")), QStringLiteral("2"));
    enter(p->editorOf(QStringLiteral("BiDiMode")), QStringLiteral("bdRightToLeft"));
    enter(p->editorOf(QStringLiteral("Items")), QString::fromUtf8("أخضر"));
    choose(p, QStringLiteral("Label1"));
    enter(p->editorOf(QStringLiteral("Caption")), QStringLiteral("IF"));
    // The window is chosen last; its colour is also what the exercise itself changes, so both must
    // come back.
    choose(p, QStringLiteral("Form37"));
    enter(p->editorOf(QStringLiteral("Color")), QStringLiteral("clYellow"));
    enter(p->editorOf(QStringLiteral("BiDiMode")), QStringLiteral("bdRightToLeft"));

    p->resetWindow();
    for (int i = 0; i < all.size(); ++i) {
        QVERIFY(all[i]);
        const QStringList changed = differences(qtState(all[i]), design[i]);
        QVERIFY2(changed.isEmpty(), qPrintable(all[i]->objectName() + QStringLiteral(": ") + changed.join(QStringLiteral(", "))));
    }
    // The designed items are back, with all the window gave them (they take
    // a click anywhere in their box); the ones added are gone.
    const QList<QRadioButton*> items = group->findChildren<QRadioButton*>();
    // Compares pointers: the designed buttons must be the same objects in the same order. New
    // buttons with the same texts would lack what the window attached to them.
    QCOMPARE(items, designed);
    // The third item colours the window red, so its handler is still connected after being taken
    // out and put back.
    QTest::mouseClick(items[2], Qt::LeftButton);
    QCOMPARE(platform::widgetColour(form37), platform::colours::clRed);
}

// Opened on the window it was called from, placed beside it; when the
// learner moves on to another window, it looks at that one.
void PropertyPanelTest::thePanelFollowsTheLearner()
{
    PropertyPanel* p = panelOn(QStringLiteral("Form3"));
    QWidget* form3 = window(QStringLiteral("Form3"));
    QCOMPARE(p->inspected(), form3);
    QTest::mouseClick(form3->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    // The click on the back button closes Form3 and shows Form1. The panel hears of the new window
    // through its activation, which can come a little later, so the comparison waits for it.
    QTRY_COMPARE(p->inspected(), window(QStringLiteral("Form1")));
    QVERIFY(p->isVisible());
}

// Center, Stretch and AutoSize as the image control draws the picture: a
// picture red on its left half and blue on its right.
void PropertyPanelTest::theImageDrawsAsItsPropertiesSay()
{
    QTemporaryDir dir;
    // Columns 0 to 19 stay red and 20 to 39 become blue, so a drawn point tells which half of the
    // picture lies there.
    QImage halves(40, 30, QImage::Format_RGB32);
    halves.fill(Qt::red);
    for (int y = 0; y < 30; ++y)
        for (int x = 20; x < 40; ++x)
            halves.setPixel(x, y, qRgb(0, 0, 255));
    const QString file = dir.filePath(QStringLiteral("halves.bmp"));
    QVERIFY(halves.save(file, "BMP"));
    PropertyPanel* p = panelOn(QStringLiteral("Form4"));
    auto* image = window(QStringLiteral("Form4"))->findChild<platform::ImageControl*>(QStringLiteral("Image1"));
    enter(p->editorOf(QStringLiteral("Picture")), file);
    // Draws the control anew on each call, so a point always shows the properties as they are at
    // that moment.
    const auto at = [image](int x, int y) { return image->grab().toImage().pixel(x, y); };
    // The colour where no picture is drawn, taken from the control so that it fits any palette.
    const QColor ground = image->palette().color(image->backgroundRole());
    // As designed: centred at its own size.
    const QPoint centre = image->rect().center();
    QCOMPARE(QColor(at(centre.x() - 10, centre.y())), QColor(Qt::red));
    QCOMPARE(QColor(at(centre.x() + 10, centre.y())), QColor(Qt::blue));
    QCOMPARE(QColor(at(2, 2)), ground);
    // Not centred: from the top-left corner.
    enter(p->editorOf(QStringLiteral("Center")), QStringLiteral("False"));
    // The picture now covers 0 to 39 across and 0 to 29 down: (2, 2) is in its red half, (38, 28)
    // in its blue one, and the middle of the control, 305 by 345, is bare.
    QCOMPARE(QColor(at(2, 2)), QColor(Qt::red));
    QCOMPARE(QColor(at(38, 28)), QColor(Qt::blue));
    QCOMPARE(QColor(at(centre.x(), centre.y())), ground);
    // Stretched: the whole control, its halves each half of it.
    enter(p->editorOf(QStringLiteral("Stretch")), QStringLiteral("True"));
    // Center is still False here. The points at a quarter and three quarters of the width, 76 and
    // 228 of 305, lie on either side of the middle, where the two halves now meet.
    QCOMPARE(QColor(at(2, 2)), QColor(Qt::red));
    QCOMPARE(QColor(at(image->width() - 3, image->height() - 3)), QColor(Qt::blue));
    QCOMPARE(QColor(at(image->width() / 4, image->height() / 2)), QColor(Qt::red));
    QCOMPARE(QColor(at(image->width() * 3 / 4, image->height() / 2)), QColor(Qt::blue));
    // AutoSize: the control takes the picture's size.
    enter(p->editorOf(QStringLiteral("AutoSize")), QStringLiteral("True"));
    // Stretch is still on; the control shrinks to the 40 by 30 of the picture all the same.
    QCOMPARE(image->size(), QSize(40, 30));
    // One reset has to take back four changes at once: the picture, Center, Stretch and AutoSize,
    // and with the last the size of the control.
    p->resetComponent();
    QVERIFY(image->picture().isEmpty());
    QCOMPARE(image->size(), QSize(305, 345));
}

// The class with Q_OBJECT is defined in this .cpp, so the code moc makes for it is included at the
// end, where the class is already known.
TUTOR_TEST_MAIN(PropertyPanelTest)
#include "tst_propertypanel.moc"
