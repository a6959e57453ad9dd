/*
 * Gives the controls of one window their screen-reader names from two fixed tables, keyed by the
 * object names of the window and the control. The first pass ties a label to its control, so the
 * name comes from text already in the window; the second writes a translated name for controls
 * that have no such label. The registry runs this as it takes a window in, so by then the window
 * must have its object name and its children, and the translations must be loaded.
 */
#include "shell/AccessibleNames.h"


#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace shell {

namespace {

// The context of these names in the translations.
struct AccessibleNames {
    // The class name given here is the translation context that tr() looks under. It has to equal
    // the first argument of each QT_TRANSLATE_NOOP below; with another spelling the lookup misses
    // and the English text is shown.
    Q_DECLARE_TR_FUNCTIONS(AccessibleNames)
};

// The label of the design that says what the control beside it is for.
struct Buddy {
    const char* window;
    const char* label;
    const char* control;
};
// The window is part of the key because object names repeat: Label1 is paired with MaskEdit1 in
// Form3 but with ProgressBar1 in Form9. No control here also stands in kNames for the same window;
// a name set there would override the label's text.
constexpr Buddy kBuddies[] = {
    {"Form1", "Label8", "Edit2"},        {"Form1", "Label9", "Edit4"},       {"Form1", "Label7", "Edit1"},
    {"Form3", "Label1", "MaskEdit1"},    {"Form3", "Label2", "MaskEdit2"},   {"Form3", "Label3", "MaskEdit3"},
    {"Form9", "Label1", "ProgressBar1"}, {"Form20", "Label2", "Edit1"},      {"Form23", "Label1", "Edit1"},
    {"Form29", "Label1", "Edit1"},       {"Form30", "Label6", "FileListBox1"}, {"Form30", "Label2", "Edit1"},
    {"Form30", "Label3", "Edit2"},       {"Form31", "Label3", "FileListBox1"}, {"Form32", "Label11", "Edit1"},
    {"Form32", "Label12", "Edit3"},      {"Form33", "Label1", "Edit1"},
};

// A name of our own, where no label of the design says it.
struct Name {
    const char* window;
    const char* control;
    // The English source text, only marked for translation here and looked up when the window is
    // named.
    const char* name;
};
// The order of rows matters only if a window and control are listed twice, when the later name
// would replace the earlier. Two controls may share a name, as Edit1 and u of Form6 do.
constexpr Name kNames[] = {
    // The main window's picture carries the words it shows.
    {"Form1", "Image1", QT_TRANSLATE_NOOP("AccessibleNames", "The most important tools explained in qorvanto")},
    {"Form1", "ud1", QT_TRANSLATE_NOOP("AccessibleNames", "Tool number")},
    {"Form2", "Edit1", QT_TRANSLATE_NOOP("AccessibleNames", "Password, first box")},
    {"Form2", "Edit2", QT_TRANSLATE_NOOP("AccessibleNames", "Password, second box")},
    {"Form2", "Edit3", QT_TRANSLATE_NOOP("AccessibleNames", "Password, third box")},
    {"Form2", "Edit4", QT_TRANSLATE_NOOP("AccessibleNames", "Password, fourth box")},
    {"Form4", "Image1", QT_TRANSLATE_NOOP("AccessibleNames", "Picture")},
    {"Form6", "Memo0", QT_TRANSLATE_NOOP("AccessibleNames", "Memo 0")},
    {"Form6", "Memo1", QT_TRANSLATE_NOOP("AccessibleNames", "Memo 1")},
    {"Form6", "Memo2", QT_TRANSLATE_NOOP("AccessibleNames", "Memo 2")},
    {"Form6", "Edit1", QT_TRANSLATE_NOOP("AccessibleNames", "Position")},
    {"Form6", "u", QT_TRANSLATE_NOOP("AccessibleNames", "Position")},
    {"Form7", "ProgressBar1", QT_TRANSLATE_NOOP("AccessibleNames", "Progress")},
    {"Form8", "t1", QT_TRANSLATE_NOOP("AccessibleNames", "Red")},
    {"Form8", "TR2", QT_TRANSLATE_NOOP("AccessibleNames", "Green")},
    {"Form8", "TR3", QT_TRANSLATE_NOOP("AccessibleNames", "Blue")},
    {"Form8", "Edit1", QT_TRANSLATE_NOOP("AccessibleNames", "Red value")},
    {"Form8", "Edit2", QT_TRANSLATE_NOOP("AccessibleNames", "Green value")},
    {"Form8", "Edit3", QT_TRANSLATE_NOOP("AccessibleNames", "Blue value")},
    {"Form9", "R1", QT_TRANSLATE_NOOP("AccessibleNames", "Rich text")},
    {"Form9", "Edit1", QT_TRANSLATE_NOOP("AccessibleNames", "Path")},
    {"Form10", "Image1", QT_TRANSLATE_NOOP("AccessibleNames", "Picture")},
    {"Form10", "ToolBar1", QT_TRANSLATE_NOOP("AccessibleNames", "Tool bar")},
    {"Form10", "qt_toolbar_ext_button", QT_TRANSLATE_NOOP("AccessibleNames", "More tools")},
    {"Form10", "MainMenu1", QT_TRANSLATE_NOOP("AccessibleNames", "Main menu")},
    {"Form11", "Edit1", QT_TRANSLATE_NOOP("AccessibleNames", "Text")},
    // Two buttons of one caption: each says what it does.
    {"Form12", "Button1", QT_TRANSLATE_NOOP("AccessibleNames", "Change the window's colour: choose a colour")},
    {"Form12", "Button3", QT_TRANSLATE_NOOP("AccessibleNames", "Change the window's colour: the next colour")},
    {"Form14", "Memo1", QT_TRANSLATE_NOOP("AccessibleNames", "Memo with a popup menu")},
    {"Form17", "Memo1", QT_TRANSLATE_NOOP("AccessibleNames", "First memo")},
    {"Form17", "Edit1", QT_TRANSLATE_NOOP("AccessibleNames", "Line to add")},
    {"Form17", "Memo2", QT_TRANSLATE_NOOP("AccessibleNames", "Second memo")},
    {"Form17", "Edit2", QT_TRANSLATE_NOOP("AccessibleNames", "Password")},
    {"Form18", "Image2", QT_TRANSLATE_NOOP("AccessibleNames", "Announcement")},
    {"Form21", "Image1", QT_TRANSLATE_NOOP("AccessibleNames", "Picture of the font dialog")},
    {"Form22", "TrackBar1", QT_TRANSLATE_NOOP("AccessibleNames", "Slider")},
    {"Form22", "ProgressBar1", QT_TRANSLATE_NOOP("AccessibleNames", "Progress")},
    {"Form23", "X", QT_TRANSLATE_NOOP("AccessibleNames", "Note")},
    {"Form24", "Memo1", QT_TRANSLATE_NOOP("AccessibleNames", "Loaded data")},
    {"Form24", "ProgressBar1", QT_TRANSLATE_NOOP("AccessibleNames", "Loading")},
    {"Form28", "Edit1", QT_TRANSLATE_NOOP("AccessibleNames", "File to rename")},
    {"Form28", "Edit2", QT_TRANSLATE_NOOP("AccessibleNames", "New name")},
    {"Form28", "Edit5", QT_TRANSLATE_NOOP("AccessibleNames", "File to copy")},
    {"Form28", "Edit6", QT_TRANSLATE_NOOP("AccessibleNames", "Name of the copy")},
    {"Form28", "Edit3", QT_TRANSLATE_NOOP("AccessibleNames", "File to delete")},
    {"Form28", "Edit4", QT_TRANSLATE_NOOP("AccessibleNames", "File to create")},
    {"Form28", "Memo1", QT_TRANSLATE_NOOP("AccessibleNames", "Text of the file")},
    {"Form30", "d1", QT_TRANSLATE_NOOP("AccessibleNames", "Folders")},
    {"Form31", "d1", QT_TRANSLATE_NOOP("AccessibleNames", "Folders")},
    {"Form31", "Edit1", QT_TRANSLATE_NOOP("AccessibleNames", "File")},
    {"Form31", "Edit2", QT_TRANSLATE_NOOP("AccessibleNames", "Password")},
    {"Form33", "Memo1", QT_TRANSLATE_NOOP("AccessibleNames", "Text of the file")},
    {"Form33", "TextProgress", QT_TRANSLATE_NOOP("AccessibleNames", "Loading the text")},
    {"Form35", "ListBox1", QT_TRANSLATE_NOOP("AccessibleNames", "List")},
    {"Form36", "ComboBox1", QT_TRANSLATE_NOOP("AccessibleNames", "Edition")},
    {"Form36", "Edit1", QT_TRANSLATE_NOOP("AccessibleNames", "Text")},
    {"Form36", "UpDown1", QT_TRANSLATE_NOOP("AccessibleNames", "Edition number")},
};

// The words the main window's picture shows besides its title.
const char kMainPictureWords[] =
    QT_TRANSLATE_NOOP("AccessibleNames", "Page, tool, tool number, the most important properties, the tool explained, example");

// The tables' names are plain ASCII, which Latin-1 reads byte for byte. A UTF-8 letter outside
// ASCII would become several characters and match no object name.
QString latin(const char* s)
{
    return QLatin1String(s);
}
} // namespace

void nameControls(QWidget* window)
{
    // A window with no object name matches no row, so it passes through unchanged.
    const QString form = window->objectName();
    for (const Buddy& b : kBuddies) {
        // Names are compared whole, so the rows of Form1 do not touch Form10. The loop goes on
        // after a match, since one window can have several rows: Form30 has three.
        if (form != latin(b.window))
            continue;
        auto* label = window->findChild<QLabel*>(latin(b.label));
        QWidget* control = window->findChild<QWidget*>(latin(b.control));
        // The label is used without a check, so each row must name a QLabel that exists in the
        // window. With Form1, Label8 becomes the buddy of Edit2, and a screen reader then reads
        // the label's text as the name of the edit. A mnemonic in the label's text would also move
        // the focus there.
        label->setBuddy(control);
        // A list takes no name from its buddy by itself.
        if (qobject_cast<QAbstractItemView*>(control))
            control->setAccessibleName(label->text().trimmed());
    }
    for (const Name& n : kNames) {
        if (form != latin(n.window))
            continue;
        // Qt's own parts (a tool bar's extension button) are named only
        // where this Qt has them; the accessibility test finds one missing.
        QWidget* control = window->findChild<QWidget*>(latin(n.control));
        // A row without its control is passed over silently and the rows after it still apply, so
        // a misspelt control name shows only as a missing name.
        if (!control)
            continue;
        // The translation is fixed at this moment; a translator installed later does not change
        // names already set.
        control->setAccessibleName(AccessibleNames::tr(n.name));
        // An editable list's own edit is the list to a screen reader.
        if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
            combo->lineEdit()->setAccessibleName(control->accessibleName());
    }
    // The picture already has its short name from kNames; the longer list of words goes into the
    // description, which is kept apart from the name. Image1 must be a QLabel in this window, as
    // the result is used unchecked.
    if (form == QLatin1String("Form1"))
        window->findChild<QLabel*>(QStringLiteral("Image1"))
            ->setAccessibleDescription(AccessibleNames::tr(kMainPictureWords));
}

} // namespace shell
