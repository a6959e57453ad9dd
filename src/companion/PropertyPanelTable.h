#pragma once
#include "platform/core/Colour.h"
#include "platform/widgets/FontDialog.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <any>
#include <functional>
#include <utility>

class QObject;
class QWidget;

// The property panel's one table: for each kind of component of the designs,
// the properties its tool's property pane lists, under the pane's own words,
// then the ones every control has; for each property its right name, how it
// is read from and set on the Qt control, the kind of its value and its
// range, and how a change is written in the printed lines' style and in this
// program's C++. The panel, the statements it shows and its tests read this
// table and nothing else.
namespace companion::panel {

// The kind of a property's value, which decides the editor that changes it.
enum class ValueKind {
    Text,      // one line
    Lines,     // several lines (a memo's, a list's items)
    Whole,     // a whole number within the property's range
    YesNo,     // True or False
    Choice,    // one of the property's choices (char case, alignment, orientation, ...)
    Character, // one character or none (#0)
    Colour,    // a colour of the colour box
    Font,      // a whole font of the font dialog
    Control,   // another component of the window, or none (nil)
    Picture,   // a picture file (empty: no picture)
};

// A value as an editor holds it; which member counts depends on the kind.
struct Value {
    QString text;         // Text, Lines, Character, Picture (a file name)
    int number = 0;       // Whole; Choice: the index of the choice
    bool yes = false;     // YesNo
    platform::Colour colour;
    platform::Font font;
    QPointer<QObject> control; // Control (none: nullptr)
    // A memo's text too long to be copied into an editor: not read, and not
    // to be written back from one.
    bool tooLong = false;
};

// One allowed value of a Choice property: as the printed lines write it
// ("ecUpperCase") and as this program's C++ writes it.
struct Choice {
    const char* pascal;
    const char* cpp;
};

struct Property {
    // The property's words as its tool's pane writes them ("max length:",
    // "Strech:"), or null for the ones every control has.
    const char* paneWords = nullptr;
    // Its right name, as the printed lines write it: "MaxLength".
    const char* name = nullptr;
    ValueKind kind = ValueKind::Text;
    // The Qt setter a C++ statement calls, where the statement is the plain
    // access->setter(value).
    const char* setter = nullptr;
    QList<Choice> choices;
    // The whole numbers it takes, for the control as it is now.
    std::function<std::pair<int, int>(const QObject*)> range;
    std::function<Value(const QObject*)> read;
    // Sets the value; empty when done, or the reason (in the program's
    // language) why the property cannot take it, the control left as it was.
    std::function<QString(QObject*, const Value&)> write;
    // A Control property: the components of the window it may name.
    std::function<QList<QObject*>(const QObject*)> candidates;
    // Statements other than the plain ones, written before the change is
    // made (the control as it is), with the name or the access to use.
    std::function<QString(const QObject* control, const QString& name, const Value&)> pascal;
    std::function<QString(const QObject* control, const QString& access, const Value&)> cpp;
    // The state a reset gives back, where it holds more than the value (a
    // focus policy, whether a colour is the control's own).
    std::function<std::any(const QObject*)> save;
    std::function<void(QObject*, const std::any&)> restore;
    // Reset order within a control: the properties that others depend on
    // (a mask, a range, a list's items) go back first.
    int resetOrder = 1;
    // A long text is not read again while it has not changed.
    bool readsDocument = false;
};

struct Component {
    // The kind as the lesson names it: the tool's name in the catalogue
    // ("MASK EDIT", "TRACK BAR"), or our own word for a kind no tool is.
    const char* kind;
    int tool; // -1 for a kind no tool is
    std::function<bool(const QObject*)> matches;
    QList<Property> own;
    // The ones every control has, minus those it lists itself.
    const QList<Property>* common = nullptr;
};

const QList<Component>& components();
const Component* componentOf(const QObject* object);
// Its own properties, then the common ones it does not list itself.
QList<const Property*> propertiesOf(const Component& component);
const Property* propertyNamed(const Component& component, const QString& name);

// A component of a designed window, by its design name.
struct Entry {
    QPointer<QObject> object;
    QString name;
    const Component* component = nullptr;
};
// The window itself first, then its controls and components in the order of
// the design. The components a window makes on their first use are made now
// when `make` is set, and left out otherwise.
QList<Entry> componentsOf(QWidget* window, bool make);

// The value as an editor and a statement show it.
QString shown(const Property& property, const Value& value);
// The statement that sets the value, in the printed lines' style
// ("Edit1.MaxLength:=4;") and in this program's C++
// ("ui->Edit1->setMaxLength(4);"), written before the change is made; the
// event log's line of a statement ("TForm3.MaskEdit1.MaxLength := 4").
QString pascalStatement(const Property& property, const QObject* control, const QString& name, const Value& value);
QString cppStatement(const Property& property, const QObject* control, const QString& access, const Value& value);
QString logLine(const QString& windowClass, const QString& windowName, const QString& pascalStatement);
// What a picture property's control shows: the picture's size, or nothing.
QString pictureSize(const QObject* control);
// How the window's code reaches a component: "ui->Edit1" for a control of
// its design, "Form3" for the window, the bare name for one its code makes.
QString accessOf(const QWidget* window, const QString& name);

// Text literals in the two languages: 'it''s'#13#10'next' and
// QStringLiteral("it's\nnext").
QString pascalString(const QString& text);
QString cppString(const QString& text);

} // namespace companion::panel
