/*
 * Builds the table the property panel works from: for each kind of component, a test that
 * recognises it and the properties it has, each with functions that read, write, print and, where
 * a plain write would not do, save and restore it. A component is matched against the kinds in
 * order and the first match wins. A write returns an empty text when it is done and otherwise the
 * reason of the refusal. The statement functions use a property's own printer or else a default
 * form made of its name and setter, and logLine turns the printed statements into a line of the
 * log.
 */
#include "companion/PropertyPanelTable.h"

#include "browser/Catalogue.h"
#include "platform/core/Colour.h"
#include "platform/core/Components.h"
#include "platform/core/Error.h"
#include "platform/core/Window.h"
#include "platform/files/DriveList.h"
#include "platform/files/FileList.h"
#include "platform/files/FilterList.h"
#include "platform/files/FolderList.h"
#include "platform/media/MediaPlayer.h"
#include "platform/pictures/ImageControl.h"
#include "platform/pictures/Picture.h"
#include "platform/widgets/ColourBox.h"
#include "platform/widgets/FontDialog.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/MaskEngine.h"
#include "platform/widgets/Pane.h"
#include "platform/widgets/TextCase.h"
#include "platform/widgets/UpDown.h"
#include "shell/Registry.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSlider>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

#include <climits>

namespace companion::panel {

namespace {

// The texts of the refusals and of the values that have no name in code.
const char kContext[] = "companion::PropertyPanel";
// The constants below hold the source texts, only marked for the translation tools. The lookup
// happens here, at the moment of the refusal, and in the same context the marks name; with another
// context the translation would not be found and the source text would come back.
QString said(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

const char kBetween[] = QT_TRANSLATE_NOOP("companion::PropertyPanel", "The value must be a whole number from %1 to %2.");
const char kTextTooLong[] =
    QT_TRANSLATE_NOOP("companion::PropertyPanel", "The text is longer than MaxLength lets the edit hold (%1 characters).");
const char kMaskedLength[] = QT_TRANSLATE_NOOP(
    "companion::PropertyPanel",
    "A masked edit holds as many characters as its mask has places (%1): clear Edit mask to choose another length.");
const char kMaskTakesNot[] =
    QT_TRANSLATE_NOOP("companion::PropertyPanel", "The mask does not take this text: write it as the mask shows it.");
const char kMaskEndsInEscape[] =
    QT_TRANSLATE_NOOP("companion::PropertyPanel", "The mask ends in \\, which makes nothing after it a letter of its own.");
const char kMaskWithoutPlaces[] =
    QT_TRANSLATE_NOOP("companion::PropertyPanel", "The mask has no place to type into (0 9 L l A a C c #).");
const char kMaskBlank[] = QT_TRANSLATE_NOOP(
    "companion::PropertyPanel", "After the second ; comes one character, the one shown in a place not yet filled.");
const char kMaskSave[] = QT_TRANSLATE_NOOP("companion::PropertyPanel",
                                           "Between the two ; comes 0 (the text without the fixed letters) or 1 (with them).");
const char kMaskUnprintable[] =
    QT_TRANSLATE_NOOP("companion::PropertyPanel", "The mask holds a character that cannot be shown.");
const char kMaskTooLong[] = QT_TRANSLATE_NOOP("companion::PropertyPanel", "A mask has at most %1 places.");
const char kOneCharacter[] =
    QT_TRANSLATE_NOOP("companion::PropertyPanel", "One character that can be seen, or nothing for none (#0).");
const char kNoSuchColour[] =
    QT_TRANSLATE_NOOP("companion::PropertyPanel", "The colour box has no entry of this colour.");
const char kMinAboveMax[] = QT_TRANSLATE_NOOP("companion::PropertyPanel", "Min cannot be greater than Max.");
const char kTooManyTicks[] = QT_TRANSLATE_NOOP(
    "companion::PropertyPanel", "The track bar draws a tick at every %1 steps: at most %2 ticks, so Max - Min is at most %3.");
const char kSameItemCount[] = QT_TRANSLATE_NOOP(
    "companion::PropertyPanel", "The menu keeps its %1 items: change their captions, one a line.");
const char kColumnsPastItems[] =
    QT_TRANSLATE_NOOP("companion::PropertyPanel", "There cannot be more columns than items (%1).");
const char kBadFilter[] = QT_TRANSLATE_NOOP(
    "companion::PropertyPanel", "A filter is pairs of a description and a mask, all parted by |: Text files|*.txt");
const char kLimitsCross[] =
    QT_TRANSLATE_NOOP("companion::PropertyPanel", "MinFontSize cannot be greater than MaxFontSize (0 is no limit).");
const char kCannotLink[] = QT_TRANSLATE_NOOP("companion::PropertyPanel", "It cannot be linked to %1: %2");

// The number of ticks a track bar may draw; its style draws them one by one
// at every paint.
constexpr int kMostTicks = 10000;
// A masked edit's longest mask.
constexpr int kLongestMask = 1000;
// A component of the panel's own on a designed window is no part of its design.
const char kOursPrefix[] = "_";

// Each of these builders sets one member of a Value, the one that belongs to the property's kind,
// and leaves the others at their defaults. A reader must therefore look at the kind first and take
// only the member that goes with it.
Value textValue(const QString& text)
{
    Value v;
    v.text = text;
    return v;
}
Value numberValue(int number)
{
    Value v;
    v.number = number;
    return v;
}
Value yesValue(bool yes)
{
    Value v;
    v.yes = yes;
    return v;
}
Value colourValue(const platform::Colour& colour)
{
    Value v;
    v.colour = colour;
    return v;
}
Value fontValue(const platform::Font& font)
{
    Value v;
    v.font = font;
    return v;
}
Value controlValue(QObject* control)
{
    Value v;
    v.control = control;
    return v;
}

template <class W>
const W* as(const QObject* o)
{
    // The cast gives null for a null object and for one of another class. The property functions
    // mostly use the result unchecked, which holds because a component's properties are run only
    // on an object its matches test has accepted; the places that serve two classes test the
    // result instead.
    return qobject_cast<const W*>(o);
}
template <class W>
W* as(QObject* o)
{
    return qobject_cast<W*>(o);
}
const QWidget* widget(const QObject* o)
{
    // isWidgetType makes the static_cast valid for a QObject pointer; an object that is no widget,
    // or null, gives null.
    return o && o->isWidgetType() ? static_cast<const QWidget*>(o) : nullptr;
}
QWidget* widget(QObject* o)
{
    return o && o->isWidgetType() ? static_cast<QWidget*>(o) : nullptr;
}

using Range = std::function<std::pair<int, int>(const QObject*)>;
Range fixedRange(int low, int high)
{
    // The object is ignored: the limits are the same for each control. Other ranges are worked out
    // from the control when they are asked for, as a position's is from the present Min and Max.
    return [low, high](const QObject*) { return std::make_pair(low, high); };
}

Property property(const char* words, const char* name, ValueKind kind, const char* setter,
                  std::function<Value(const QObject*)> read, std::function<QString(QObject*, const Value&)> write)
{
    // The base of the other builders. A null setter is allowed only together with a cpp printer of
    // the property's own, because the default form of cppStatement writes the setter's name into
    // the statement. A null write is a gap that the caller fills before the property is used.
    Property p;
    p.paneWords = words;
    p.name = name;
    p.kind = kind;
    p.setter = setter;
    p.read = std::move(read);
    p.write = std::move(write);
    return p;
}

// A whole number within its range; a value outside is refused before the
// control is touched.
Property whole(const char* words, const char* name, const char* setter, Range range,
               std::function<int(const QObject*)> get, std::function<QString(QObject*, int)> set)
{
    Property p = property(words, name, ValueKind::Whole, setter, [get](const QObject* o) { return numberValue(get(o)); },
                          nullptr);
    // The range is kept as well as captured by the write below, so that what is shown of the
    // limits and what is checked come from the same function.
    p.range = range;
    p.write = [range, set](QObject* o, const Value& v) {
        // The range is asked for at each write, not once when the table is built, so it follows
        // the control. With limits 1 and 32767 a value of 0 is refused with a text that names
        // both.
        const auto [low, high] = range(o);
        if (v.number < low || v.number > high)
            return said(kBetween).arg(low).arg(high);
        // The range is not the only check: set may still refuse, as a masked edit does with a
        // length its mask does not have, and its text is passed on.
        return set(o, v.number);
    };
    return p;
}

Property yesNo(const char* words, const char* name, const char* setter, std::function<bool(const QObject*)> get,
               std::function<void(QObject*, bool)> set)
{
    return property(words, name, ValueKind::YesNo, setter, [get](const QObject* o) { return yesValue(get(o)); },
                    [set](QObject* o, const Value& v) {
                        set(o, v.yes);
                        // A yes or no cannot be out of range, so this kind has no refusal; the
                        // empty text reports success.
                        return QString();
                    });
}

Property choice(const char* words, const char* name, const char* setter, QList<Choice> choices,
                std::function<int(const QObject*)> get, std::function<void(QObject*, int)> set)
{
    // The number of a choice is its index in the list of choices, not the value of an enum. The
    // get function must answer with that index and set is handed it, so the order of a Choice
    // table and the code that maps to it belong together.
    Property p = property(words, name, ValueKind::Choice, setter, [get](const QObject* o) { return numberValue(get(o)); },
                          nullptr);
    // Counted before the list is moved into the property further down; the write captures the
    // number, not the list. With the three alignments the count is 3, so 0 to 2 are taken and 3 is
    // refused with the limits 0 and 2.
    const int count = int(choices.size());
    p.write = [set, count](QObject* o, const Value& v) {
        if (v.number < 0 || v.number >= count)
            return said(kBetween).arg(0).arg(count - 1);
        set(o, v.number);
        return QString();
    };
    p.choices = std::move(choices);
    return p;
}

Property text(const char* words, const char* name, const char* setter, std::function<QString(const QObject*)> get,
              std::function<QString(QObject*, const QString&)> set)
{
    // Unlike yesNo, the set function of a text returns its own refusal, since only it knows what
    // the control can hold.
    return property(words, name, ValueKind::Text, setter, [get](const QObject* o) { return textValue(get(o)); },
                    [set](QObject* o, const Value& v) { return set(o, v.text); });
}

// Saves and restores a state of any type, read and written by the given
// functions; a state that is as it was is left alone, so that giving it back
// changes nothing by the way (a style sheet's font, a list's current row).
template <class T>
void keepExactly(Property& p, std::function<T(const QObject*)> get, std::function<void(QObject*, const T&)> set)
{
    // A property given no save and restore of its own has its Value kept and sent back through
    // write. That is not enough where the Value says less than the control holds, for instance one
    // yes for several focus policies, or where write changes more than the property, such as the
    // size of a control that is turned.
    p.save = [get](const QObject* o) { return std::any(get(o)); };
    p.restore = [get, set](QObject* o, const std::any& saved) {
        // The cast must name the very type that save stored, since std::any_cast throws for
        // another one. Setting both functions here from one T keeps them in step.
        const T& state = std::any_cast<const T&>(saved);
        if (!(get(o) == state))
            set(o, state);
    };
}

// ---- texts, numbers and colours in the two languages ----

QString pascalChar(char16_t c)
{
    return QStringLiteral("#%1").arg(int(c));
}

} // namespace

// Quoted runs and numbered characters alternate, joined without a sign between them. The flag
// quoted tells whether a run is open, so that a control character closes it first and the next
// ordinary character opens a new one. The letter a, a tab and the text it's come out as
// 'a'#9'it''s'.
QString pascalString(const QString& text)
{
    // The loop opens a quote only when it meets a character, so an empty text would otherwise give
    // nothing at all and leave the statement without a value.
    if (text.isEmpty())
        return QStringLiteral("''");
    QString out;
    bool quoted = false;
    for (const QChar c : text) {
        const bool control = c.unicode() < 0x20 || c.unicode() == 0x7f;
        if (control) {
            if (quoted) {
                out += QLatin1Char('\'');
                quoted = false;
            }
            out += pascalChar(c.unicode());
            continue;
        }
        if (!quoted) {
            out += QLatin1Char('\'');
            quoted = true;
        }
        out += c;
        // A quote inside a quoted run is written twice. logLine counts on this: two quotes in a
        // row switch its flag off and on again, so the text is still passed over whole.
        if (c == QLatin1Char('\''))
            out += QLatin1Char('\'');
    }
    if (quoted)
        out += QLatin1Char('\'');
    // The printed lines end a line with a carriage return and a line feed.
    out.replace(QStringLiteral("#10"), QStringLiteral("#13#10"));
    out.replace(QStringLiteral("#13#13#10"), QStringLiteral("#13#10"));
    return out;
}

QString cppString(const QString& text)
{
    QString out = QStringLiteral("QStringLiteral(\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '"': out += QStringLiteral("\\\""); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default:
            // The escape is followed by a closing and an opening quote, because a hexadecimal
            // escape in C++ takes in all the hexadecimal digits after it. Character 1 before the
            // letter a is written "\x01""a"; without the break it would be read as the single
            // character \x01a.
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                out += QStringLiteral("\\x%1\"\"").arg(int(c.unicode()), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QStringLiteral("\")");
}

namespace {

bool hasColourName(const platform::Colour& colour)
{
    // The prefix of the name is the only thing that tells a named colour from one given by its
    // parts. Both printers ask this function, so a colour is written by name in both languages or
    // in neither.
    return colour.name().startsWith(QLatin1String("cl"));
}

QString pascalColour(const platform::Colour& c)
{
    // A named colour keeps its name. Otherwise red 255, green 128 and blue 0 give $000080FF: blue
    // comes first and red last, each as two digits padded with a zero.
    if (hasColourName(c))
        return c.name();
    // The printed lines write an RGB colour as the number $00BBGGRR.
    return QStringLiteral("$00%1%2%3")
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString cppColour(const platform::Colour& c)
{
    if (hasColourName(c))
        return QStringLiteral("platform::colours::") + c.name();
    // Here the parts go in the order red, green, blue and in decimal, the reverse of the order in
    // the Pascal number.
    return QStringLiteral("platform::Colour::rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

QString pascalStyle(const platform::Font& f)
{
    // The set is built in a fixed order, so equal fonts print the same text. Bold and underlined
    // gives [fsBold, fsUnderline], and a plain font gives the empty set [].
    QStringList styles;
    if (f.bold)
        styles << QStringLiteral("fsBold");
    if (f.italic)
        styles << QStringLiteral("fsItalic");
    if (f.underline)
        styles << QStringLiteral("fsUnderline");
    if (f.strikeout)
        styles << QStringLiteral("fsStrikeOut");
    return QLatin1Char('[') + styles.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString bool_(bool yes, bool pascal)
{
    if (pascal)
        return yes ? QStringLiteral("True") : QStringLiteral("False");
    return yes ? QStringLiteral("true") : QStringLiteral("false");
}

// The registry window a component belongs to.
QWidget* designedWindowOf(const QObject* o)
{
    // The walk begins with the object itself, so a designed window is its own answer. It follows
    // the QObject parents and not the window flags, which lets a dialog or a popup menu find the
    // window that owns it. The const_casts are there because the registry holds plain pointers;
    // nothing is changed through them.
    for (; o; o = o->parent())
        if (o->isWidgetType() && shell::windows().contains(const_cast<QWidget*>(static_cast<const QWidget*>(o))))
            return const_cast<QWidget*>(static_cast<const QWidget*>(o));
    // No designed window above the object. The printers then write the bare object name, and the
    // candidate lists stay empty.
    return nullptr;
}

QString nameOf(const QObject* o)
{
    // The control of a link may be null, when none is chosen, and the text of the refusal still
    // needs something to put in.
    return o ? o->objectName() : QString();
}

QString pascalValue(const Property& p, const Value& v)
{
    switch (p.kind) {
    case ValueKind::Text:
    case ValueKind::Lines:
    case ValueKind::Picture: return pascalString(v.text);
    case ValueKind::Whole: return QString::number(v.number);
    case ValueKind::YesNo: return bool_(v.yes, true);
    case ValueKind::Choice: return QLatin1String(p.choices.value(v.number).pascal);
    // Here an empty text means no character, written as the null character #0; pascalString would
    // give two quotes, which is a text and not a character.
    case ValueKind::Character: return v.text.isEmpty() ? QStringLiteral("#0") : pascalString(v.text);
    case ValueKind::Colour: return pascalColour(v.colour);
    case ValueKind::Font:
        // A font has no single value that a statement could assign. This joined form is for
        // reading only; the font property prints its own statements, one for each part of the
        // font.
        return QStringLiteral("%1, %2, %3, %4")
            .arg(pascalString(v.font.face))
            .arg(v.font.size)
            .arg(pascalStyle(v.font), pascalColour(v.font.colour));
    case ValueKind::Control: return v.control ? v.control->objectName() : QStringLiteral("nil");
    }
    return QString();
}

QString cppValue(const Property& p, const Value& v)
{
    switch (p.kind) {
    case ValueKind::Text:
    case ValueKind::Lines:
    case ValueKind::Picture:
    case ValueKind::Character: return cppString(v.text);
    case ValueKind::Whole: return QString::number(v.number);
    case ValueKind::YesNo: return bool_(v.yes, false);
    case ValueKind::Choice: return QLatin1String(p.choices.value(v.number).cpp);
    case ValueKind::Colour: return cppColour(v.colour);
    // The default statement is not used for a font, as the font property has a cpp printer, so the
    // readable form serves here too.
    case ValueKind::Font: return pascalValue(p, v);
    case ValueKind::Control: {
        if (!v.control)
            return QStringLiteral("nullptr");
        // The window is needed to decide how the control is reached: with ui-> when its name
        // stands in the window's design, by the bare name otherwise.
        const QWidget* window = designedWindowOf(v.control);
        return window ? accessOf(window, v.control->objectName()) : v.control->objectName();
    }
    }
    return QString();
}

// ---- properties every control has ----

QRect screenOf(const QObject* o)
{
    // The screen the widget is on, else the primary one. With no screen at all a fixed size stands
    // in, so that the ranges built from it are never empty.
    const QWidget* w = widget(o);
    const QScreen* screen = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
}

Property geometryProperty(const char* name, int which)
{
    // which: 0 left, 1 top, 2 width, 3 height
    const Range range = [which](const QObject* o) {
        const QRect screen = screenOf(o);
        // An even number is a horizontal measure and an odd one a vertical, and those below 2 are
        // places. A control may be put a whole screen to the left or above, but its size cannot be
        // negative: on a screen of 1920 by 1080, Left runs from -1920 to 1920 and Height from 0 to
        // 1080.
        const int extent = which % 2 == 0 ? screen.width() : screen.height();
        return which < 2 ? std::make_pair(-extent, extent) : std::make_pair(0, extent);
    };
    // The setters named here take two numbers, so the default statement would lack one.
    // commonProperties gives each of the four a printer that adds it.
    Property p = whole(
        nullptr, name, which < 2 ? "move" : "resize", range,
        [which](const QObject* o) {
            const QWidget* w = widget(o);
            const int values[] = {w->x(), w->y(), w->width(), w->height()};
            return values[which];
        },
        [which](QObject* o, int v) {
            // move and resize set a pair, so the half that is not being changed is read from the
            // control just before and given back unchanged.
            QWidget* w = widget(o);
            switch (which) {
            case 0: w->move(v, w->y()); break;
            case 1: w->move(w->x(), v); break;
            case 2: w->resize(v, w->height()); break;
            default: w->resize(w->width(), v); break;
            }
            return QString();
        });
    return p;
}

const Choice kBiDiModes[] = {{"bdLeftToRight", "Qt::LeftToRight"}, {"bdRightToLeft", "Qt::RightToLeft"}};

// A direction may be the control's own or taken from its parent, and both read the same. The flag
// own keeps them apart, so that a reset can let the control follow its parent again instead of
// fixing the direction it happened to have.
struct DirectionState {
    Qt::LayoutDirection direction;
    bool own;
    bool operator==(const DirectionState& o) const { return direction == o.direction && own == o.own; }
};

// As with the direction, own tells a colour given to the control from one it merely shows. The
// filling of the background is a separate switch on the widget and is saved beside the colour.
struct ColourState {
    bool own;
    platform::Colour colour;
    bool fills;
    bool operator==(const ColourState& o) const { return own == o.own && colour == o.colour && fills == o.fills; }
};

struct FontState {
    QFont font;
    bool ownFont;
    bool ownColour;
    platform::Colour colour;
    QVariant script;
    QMargins margins; // a label's room around its text, which a new font refits
    bool operator==(const FontState& o) const
    {
        // Two fonts can compare equal although one had a size set on it and the other took the
        // same size from its parent. The resolve mask records which parts were set, so it is
        // compared as well; otherwise such a difference would count as no change and stay after a
        // reset.
        return font == o.font && font.resolveMask() == o.font.resolveMask() && ownFont == o.ownFont
            && ownColour == o.ownColour && colour == o.colour && script == o.script && margins == o.margins;
    }
};

// The script a control's font asks for (see platform::setFontScript).
const char kScriptProperty[] = "_tutor_fontScript";

Property colourProperty()
{
    Property p = property(
        nullptr, "Color", ValueKind::Colour, nullptr,
        [](const QObject* o) {
            const QWidget* w = widget(o);
            // The value read is the colour the learner sees. A control without a colour of its own
            // answers by its class, or with the colour of what lies behind it.
            if (!platform::hasOwnColour(w)) {
                // A text field or a list shows the desktop's window colour, a
                // button its face; any other control its parent's.
                if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
                    || (qobject_cast<const QAbstractScrollArea*>(w) && !w->isWindow()))
                    return colourValue(platform::colours::clWindow);
                // Check boxes and radio buttons are buttons too in Qt, but they show the
                // background of their parent and not a button face, so they are let through to the
                // search below.
                if (qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QCheckBox*>(w)
                    && !qobject_cast<const QRadioButton*>(w))
                    return colourValue(platform::colours::clBtnFace);
                // Climbs to the nearest control that has a colour, and stops at a window or at a
                // widget without a parent, whose colour is then taken whether it is its own or
                // not. An uncoloured label on an uncoloured panel thus shows the window's colour.
                while (!platform::hasOwnColour(w) && w->parentWidget() && !w->isWindow())
                    w = w->parentWidget();
            }
            return colourValue(platform::widgetColour(w));
        },
        [](QObject* o, const Value& v) {
            platform::setWidgetColour(widget(o), v.colour);
            return QString();
        });
    // The colour is set by a function that takes the control as an argument, which the default
    // form, a call on the control itself, cannot express.
    p.cpp = [](const QObject*, const QString& access, const Value& v) {
        return QStringLiteral("platform::setWidgetColour(%1, %2);").arg(access, cppColour(v.colour));
    };
    keepExactly<ColourState>(
        p,
        [](const QObject* o) {
            const QWidget* w = widget(o);
            return ColourState{platform::hasOwnColour(w), platform::widgetColour(w), w->autoFillBackground()};
        },
        [](QObject* o, const ColourState& s) {
            QWidget* w = widget(o);
            // A control that had no colour of its own gets it cleared. Setting the colour it
            // showed would look right at first, but it would stop following its parent.
            if (s.own)
                platform::setWidgetColour(w, s.colour);
            else
                platform::clearWidgetColour(w);
            // The switch goes back last, so that it ends as it was saved whatever the colour calls
            // above did to it.
            w->setAutoFillBackground(s.fills);
        });
    return p;
}

// A label sizes itself to its text and font, as the designs' labels do.
void refit(QObject* o)
{
    // Shared by the font and the caption properties, which hand in controls of all kinds: anything
    // but a label is left as it is. So is a label that shows a picture, whose size has nothing to
    // do with text.
    if (auto* label = as<QLabel>(o); label && label->pixmap().isNull())
        platform::fitLabel(label);
}

Property fontProperty()
{
    Property p = property(
        nullptr, "Font", ValueKind::Font, nullptr, [](const QObject* o) { return fontValue(platform::fontOf(widget(o))); },
        [](QObject* o, const Value& v) {
            // The font comes before the refit, because the label is measured with the font it has
            // by then.
            platform::applyFont(widget(o), v.font);
            refit(o);
            return QString();
        });
    // One change of the font is four statements, each with the control's name. Arial, 10, bold in
    // a colour named clRed gives for Edit1 the assignments of 'Arial', 10, [fsBold] and clRed to
    // Name, Size, Style and Color; logLine later splits them at the semicolons.
    p.pascal = [](const QObject*, const QString& name, const Value& v) {
        return QStringLiteral("%1.Font.Name:=%2; %1.Font.Size:=%3; %1.Font.Style:=%4; %1.Font.Color:=%5;")
            .arg(name, pascalString(v.font.face))
            .arg(v.font.size)
            .arg(pascalStyle(v.font), pascalColour(v.font.colour));
    };
    p.cpp = [](const QObject*, const QString& access, const Value& v) {
        return QStringLiteral("platform::applyFont(%1, {%2, %3, %4, %5, %6, %7, %8});")
            .arg(access, cppString(v.font.face))
            .arg(v.font.size)
            .arg(bool_(v.font.bold, false), bool_(v.font.italic, false), bool_(v.font.underline, false),
                 bool_(v.font.strikeout, false), cppColour(v.font.colour));
    };
    keepExactly<FontState>(
        p,
        [](const QObject* o) {
            const QWidget* w = widget(o);
            // The font is saved together with the fact whether it was set on the widget
            // (WA_SetFont) or only taken from its parent, and the colour in the same way. Reading
            // the font alone could not tell these cases apart.
            return FontState{w->font(), w->testAttribute(Qt::WA_SetFont), platform::hasOwnFontColour(w),
                             platform::fontColour(w), w->property(kScriptProperty), w->contentsMargins()};
        },
        [](QObject* o, const FontState& s) {
            QWidget* w = widget(o);
            // A control with a style sheet takes its parent's font no more
            // once its own is let go (Qt gives it the program's): it keeps the
            // font the design gave it.
            w->setFont(s.ownFont || !w->styleSheet().isEmpty() ? s.font : QFont());
            // A control that never had this property saved an invalid QVariant, and setting an
            // invalid QVariant removes a dynamic property again.
            w->setProperty(kScriptProperty, s.script);
            if (s.ownColour)
                platform::setFontColour(w, s.colour);
            else
                platform::clearFontColour(w);
            // The room around a label's text was changed by the refit when the font was written.
            // Nothing in this function refits the label, so the saved margins are put back
            // directly.
            w->setContentsMargins(s.margins);
        });
    return p;
}

QList<Property> commonProperties(bool tabStop)
{
    // The order in which the properties are added is the order propertiesOf lists them in. The
    // parameter only decides whether TabStop is among them, since pictures and labels share all
    // the rest.
    QList<Property> list;
    const char* names[] = {"Left", "Top", "Width", "Height"};
    for (int which = 0; which < 4; ++which) {
        Property p = geometryProperty(names[which], which);
        // Replaces the default form, which knows one number only. Left set to 40 on Edit1 prints
        // ui->Edit1->move(40, ui->Edit1->y()); so the statement stays right wherever the control
        // stands vertically.
        p.cpp = [which](const QObject*, const QString& access, const Value& v) {
            // The statement gives both numbers of the place or the size; the
            // other one is the control's, found through the access.
            const QString other = which == 0 ? access + QStringLiteral("->y()")
                : which == 1                 ? access + QStringLiteral("->x()")
                : which == 2                 ? access + QStringLiteral("->height()")
                                             : access + QStringLiteral("->width()");
            const QString n = QString::number(v.number);
            // The first argument is the horizontal one, so the new number goes first for Left and
            // Width and second for Top and Height.
            if (which < 2)
                return QStringLiteral("%1->move(%2, %3);").arg(access, which == 0 ? n : other, which == 0 ? other : n);
            return QStringLiteral("%1->resize(%2, %3);").arg(access, which == 2 ? n : other, which == 2 ? other : n);
        };
        list << p;
    }
    // isEnabled would say no for a control whose parent is disabled. WA_ForceDisabled is set only
    // when the control itself was disabled, which is what this property stands for.
    list << yesNo(
        nullptr, "Enabled", "setEnabled", [](const QObject* o) { return !widget(o)->testAttribute(Qt::WA_ForceDisabled); },
        [](QObject* o, bool v) { widget(o)->setEnabled(v); });
    // isHidden tells whether the control itself was hidden. isVisible would be false for each
    // control of a window that is not on the screen.
    list << yesNo(
        nullptr, "Visible", "setVisible", [](const QObject* o) { return !widget(o)->isHidden(); },
        [](QObject* o, bool v) { widget(o)->setVisible(v); });
    list << colourProperty();
    list << fontProperty();
    list << text(
        nullptr, "Hint", "setToolTip", [](const QObject* o) { return widget(o)->toolTip(); },
        [](QObject* o, const QString& v) {
            widget(o)->setToolTip(v);
            return QString();
        });
    if (tabStop) {
        // The property is a yes or no over several focus policies: any policy that includes Tab
        // reads as yes. Writing chooses between focus by Tab and click and focus by click alone,
        // so a click works in both cases.
        Property p = yesNo(
            nullptr, "TabStop", "setFocusPolicy",
            [](const QObject* o) { return (widget(o)->focusPolicy() & Qt::TabFocus) != 0; },
            [](QObject* o, bool v) { widget(o)->setFocusPolicy(v ? Qt::StrongFocus : Qt::ClickFocus); });
        p.cpp = [](const QObject*, const QString& access, const Value& v) {
            return QStringLiteral("%1->setFocusPolicy(%2);")
                .arg(access, v.yes ? QStringLiteral("Qt::StrongFocus") : QStringLiteral("Qt::ClickFocus"));
        };
        // The exact policy is kept, since a design may use one that a yes or no cannot express:
        // WheelFocus also reads as yes, but would come back from a plain write as StrongFocus.
        keepExactly<int>(
            p, [](const QObject* o) { return int(widget(o)->focusPolicy()); },
            [](QObject* o, const int& policy) { widget(o)->setFocusPolicy(Qt::FocusPolicy(policy)); });
        list << p;
    }
    Property bidi = choice(
        nullptr, "BiDiMode", "setLayoutDirection", {std::begin(kBiDiModes), std::end(kBiDiModes)},
        [](const QObject* o) { return widget(o)->layoutDirection() == Qt::RightToLeft ? 1 : 0; },
        [](QObject* o, int v) { widget(o)->setLayoutDirection(v == 1 ? Qt::RightToLeft : Qt::LeftToRight); });
    keepExactly<DirectionState>(
        bidi,
        [](const QObject* o) {
            const QWidget* w = widget(o);
            return DirectionState{w->layoutDirection(), w->testAttribute(Qt::WA_SetLayoutDirection)};
        },
        [](QObject* o, const DirectionState& s) {
            QWidget* w = widget(o);
            // Only a direction set on the control itself is set again. unsetLayoutDirection makes
            // the control take its parent's, including later changes of it.
            if (s.own)
                w->setLayoutDirection(s.direction);
            else
                w->unsetLayoutDirection();
        });
    list << bidi;
    return list;
}

const QList<Property>& controlCommon()
{
    // Built on the first call and not changed afterwards. Components keep a pointer to this list,
    // and propertiesOf hands out pointers to its elements, which the design record uses as keys,
    // so the list must stay in place for as long as the program runs.
    static const QList<Property> list = commonProperties(true);
    return list;
}

Property commonNamed(const char* name)
{
    // Returns a copy, so a caller can give it other pane words without changing the shared list.
    // The name must be one of controlCommon's, because the end of the loop is declared unreachable
    // and reaching it is undefined behaviour.
    for (const Property& p : controlCommon())
        if (qstrcmp(p.name, name) == 0)
            return p;
    Q_UNREACHABLE();
}

// Labels, images and bevels take no focus: they have no TabStop.
const QList<Property>& graphicCommon()
{
    static const QList<Property> list = commonProperties(false);
    return list;
}

// ---- the window itself ----

const QList<Property>& formProperties()
{
    // The window has no common list; what it shares with the controls is added here. Its place is
    // a place on the screen, so its ranges differ from those of a control, which lies within its
    // parent.
    static const QList<Property> list = [] {
        QList<Property> l;
        l << text(
            nullptr, "Caption", "setWindowTitle", [](const QObject* o) { return widget(o)->windowTitle(); },
            [](QObject* o, const QString& v) {
                widget(o)->setWindowTitle(v);
                return QString();
            });
        l << colourProperty();
        l << fontProperty();
        const Range onScreen = [](const QObject* o) {
            // The screen's own edges are used, since a second screen need not start at 0. QRect's
            // right edge is the last column inside it, so a screen of 1920 columns at 0 allows 0
            // to 1919.
            const QRect s = screenOf(o);
            return std::make_pair(s.left(), s.right());
        };
        const Range downScreen = [](const QObject* o) {
            const QRect s = screenOf(o);
            return std::make_pair(s.top(), s.bottom());
        };
        l << whole(nullptr, "Left", "move", onScreen, [](const QObject* o) { return widget(o)->x(); },
                   [](QObject* o, int v) {
                       widget(o)->move(v, widget(o)->y());
                       return QString();
                   });
        // last is the property appended just above, so this must stay directly after it. The
        // printed statement reads the other coordinate from the window itself, which is why the
        // access appears twice.
        l.last().cpp = [](const QObject*, const QString& access, const Value& v) {
            return QStringLiteral("%1->move(%2, %1->y());").arg(access).arg(v.number);
        };
        l << whole(nullptr, "Top", "move", downScreen, [](const QObject* o) { return widget(o)->y(); },
                   [](QObject* o, int v) {
                       widget(o)->move(widget(o)->x(), v);
                       return QString();
                   });
        l.last().cpp = [](const QObject*, const QString& access, const Value& v) {
            return QStringLiteral("%1->move(%1->x(), %2);").arg(access).arg(v.number);
        };
        // A window of fixed size keeps a fixed size.
        const auto setClient = [](QWidget* w, QSize size) {
            // Equal limits are what setFixedSize leaves behind. A plain resize would be held at
            // those limits and change nothing, so for such a window the limits must move together
            // with the size.
            if (w->minimumSize() == w->maximumSize())
                w->setFixedSize(size);
            else
                w->resize(size);
        };
        for (int which = 0; which < 2; ++which) {
            const Range range = [which](const QObject* o) {
                const QRect s = screenOf(o);
                return std::make_pair(1, which == 0 ? s.width() : s.height());
            };
            l << whole(
                nullptr, which == 0 ? "ClientWidth" : "ClientHeight", "resize", range,
                [which](const QObject* o) { return which == 0 ? widget(o)->width() : widget(o)->height(); },
                [which, setClient](QObject* o, int v) {
                    QWidget* w = widget(o);
                    setClient(w, which == 0 ? QSize(v, w->height()) : QSize(w->width(), v));
                    return QString();
                });
            l.last().cpp = [which](const QObject*, const QString& access, const Value& v) {
                return which == 0 ? QStringLiteral("%1->setFixedSize(%2, %1->height());").arg(access).arg(v.number)
                                  : QStringLiteral("%1->setFixedSize(%1->width(), %2);").arg(access).arg(v.number);
            };
            // Both size properties save the whole size with its limits, so the reset of either
            // gives back width and height together.
            keepExactly<QPair<QSize, QPair<QSize, QSize>>>(
                l.last(),
                [](const QObject* o) {
                    const QWidget* w = widget(o);
                    return qMakePair(w->size(), qMakePair(w->minimumSize(), w->maximumSize()));
                },
                [](QObject* o, const QPair<QSize, QPair<QSize, QSize>>& s) {
                    QWidget* w = widget(o);
                    // The limits come before the size: resize is bounded by the limits in force,
                    // and those of a window enlarged in the meantime would not let it return to
                    // its design size.
                    w->setMinimumSize(s.second.first);
                    w->setMaximumSize(s.second.second);
                    w->resize(s.first);
                });
        }
        l << text(
            nullptr, "Hint", "setToolTip", [](const QObject* o) { return widget(o)->toolTip(); },
            [](QObject* o, const QString& v) {
                widget(o)->setToolTip(v);
                return QString();
            });
        // The window's reading direction, as every control's.
        l << commonNamed("BiDiMode");
        return l;
    }();
    return list;
}

// ---- edits ----

const Choice kCharCases[] = {{"ecNormal", "platform::CharCase::Normal"},
                             {"ecUpperCase", "platform::CharCase::Upper"},
                             {"ecLowerCase", "platform::CharCase::Lower"}};
// The order is that of the numbers alignmentIndex gives and horizontalOf takes: 0 left, 1 right, 2
// centre. A change of one needs the same change in the others.
const Choice kAlignments[] = {{"taLeftJustify", "Qt::AlignLeft"},
                              {"taRightJustify", "Qt::AlignRight"},
                              {"taCenter", "Qt::AlignHCenter"}};
// The index is made of two bits, 1 for the horizontal bar and 2 for the vertical, so the entries
// are none, horizontal, vertical and both, and must keep that order.
const Choice kScrollBars[] = {{"ssNone", "Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff"},
                              {"ssHorizontal", "Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOff"},
                              {"ssVertical", "Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOn"},
                              {"ssBoth", "Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOn"}};

int alignmentIndex(Qt::Alignment a)
{
    // Flags for the vertical place may be set as well, so single bits are tested and the value is
    // not compared as a whole. An alignment without a horizontal flag counts as left.
    if (a & Qt::AlignHCenter)
        return 2;
    if (a & (Qt::AlignRight | Qt::AlignTrailing))
        return 1;
    return 0;
}

Qt::Alignment horizontalOf(int index)
{
    const Qt::Alignment kinds[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    // The index is held within the table, so a number outside gives the nearest entry and does not
    // read past the array.
    return kinds[qBound(0, index, 2)];
}

// A line edit given another style sheet (the password character's) keeps the
// font it shows: Qt would give it the program's font in place of the one it
// took from its window.
void setSheetKeepingFont(QLineEdit* edit, const QString& sheet)
{
    // The font is read before the sheet is set, since afterwards the edit may show another.
    // Setting it makes it the edit's own font even if it was inherited before; the saved state of
    // the password property records which it was, for the reset.
    const QFont font = edit->font();
    edit->setStyleSheet(sheet);
    edit->setFont(font);
}

// The designs' MaxLength: 0 is no limit, Qt's 32767.
constexpr int kNoLimit = 32767;

QList<Property> editProperties(bool masked)
{
    // Masked and plain edits share all properties but the text, which has other rules under a
    // mask, and the mask itself. MaskEdit is a QLineEdit, so the shared functions work on both.
    QList<Property> l;
    if (masked) {
        Property t = text(
            "text:", "Text", "setMaskedText", [](const QObject* o) { return as<platform::MaskEdit>(o)->maskedText(); },
            [](QObject* o, const QString& v) {
                auto* edit = as<platform::MaskEdit>(o);
                if (!edit->engine().isEmpty()) {
                    // The text is tried on a copy of the mask engine, and what the copy holds
                    // afterwards is compared with what was asked for. If the mask dropped or
                    // replaced something, the value is refused with the edit untouched; a
                    // difference in the case of letters alone is let pass.
                    platform::MaskEngine trial = edit->engine();
                    trial.setText(v);
                    if (trial.text().compare(v, Qt::CaseInsensitive) != 0)
                        return said(kMaskTakesNot);
                } else if (v.size() > edit->maxLength()) {
                    return said(kTextTooLong).arg(edit->maxLength());
                }
                edit->setMaskedText(v);
                return QString();
            });
        // The text ranks 2, while the mask, the length limit and the letter case rank 0: those
        // three decide which text the edit can hold, so the text depends on them and not the other
        // way round.
        t.resetOrder = 2;
        l << t;
        Property editMask = text(
            "Edit mask:", "EditMask", "setEditMask", [](const QObject* o) { return as<platform::MaskEdit>(o)->editMask(); },
            [](QObject* o, const QString& mask) {
                // A mask has up to three fields parted by semicolons: the pattern, a 0 or 1, and
                // the character for an unfilled place. For 00/00;1;_ the first semicolon is at 5,
                // the pattern is 00/00 and the rest splits into 1 and _.
                const int fields = int(mask.indexOf(QLatin1Char(';')));
                const QString pattern = fields < 0 ? mask : mask.left(fields);
                for (const QChar c : mask)
                    if (!c.isPrint())
                        return said(kMaskUnprintable);
                int escapes = 0;
                for (int i = int(pattern.size()) - 1; i >= 0 && pattern.at(i) == QLatin1Char('\\'); --i)
                    ++escapes;
                if (escapes % 2 == 1)
                    return said(kMaskEndsInEscape);
                if (fields >= 0) {
                    const QStringList parts = mask.mid(fields + 1).split(QLatin1Char(';'));
                    // An empty field is accepted here as if it were left out; any other text than
                    // 0 or 1 is refused.
                    if (!parts.value(0).isEmpty() && parts.value(0) != QLatin1String("0")
                        && parts.value(0) != QLatin1String("1"))
                        return said(kMaskSave);
                    // The third field may be missing or empty. Only one longer than a character is
                    // refused.
                    if (parts.size() > 1 && parts.value(1).size() > 1)
                        return said(kMaskBlank);
                }
                // An engine built for the trial alone; the edit gets the mask only after all the
                // checks below.
                const platform::MaskEngine engine(mask);
                // An empty mask skips these checks, because clearing the mask is how a masked edit
                // becomes a plain one again.
                if (!mask.isEmpty()) {
                    if (engine.length() > kLongestMask)
                        return said(kMaskTooLong).arg(kLongestMask);
                    // One place that is not a fixed letter is enough, and the loop ends at the
                    // first. A mask of fixed letters only would leave the learner nothing to type
                    // into.
                    bool places = false;
                    for (int i = 0; i < engine.length() && !places; ++i)
                        places = !engine.isLiteral(i);
                    if (!places)
                        return said(kMaskWithoutPlaces);
                }
                as<platform::MaskEdit>(o)->setEditMask(mask);
                return QString();
            });
        editMask.resetOrder = 0;
        l << editMask;
    } else {
        Property t = text(
            "text:", "Text", "setText", [](const QObject* o) { return as<QLineEdit>(o)->text(); },
            [](QObject* o, const QString& v) {
                auto* edit = as<QLineEdit>(o);
                // QLineEdit would cut a longer text without a word, so the length is checked first
                // and the learner is told the limit.
                if (v.size() > edit->maxLength())
                    return said(kTextTooLong).arg(edit->maxLength());
                edit->setText(v);
                return QString();
            });
        t.resetOrder = 2;
        l << t;
    }
    Property length = whole(
        "max length:", "MaxLength", "setMaxLength", fixedRange(0, kNoLimit),
        [](const QObject* o) {
            // The property says 0 where Qt has its own largest length. A limit of 32767 or more
            // reads as 0, and the write below turns 0 into 32767.
            const int n = as<QLineEdit>(o)->maxLength();
            return n >= kNoLimit ? 0 : n;
        },
        [](QObject* o, int v) {
            auto* edit = as<QLineEdit>(o);
            const int wanted = v == 0 ? kNoLimit : v;
            // The cast gives null for a plain edit, which then takes any length in the range.
            // Under a mask only the number of its places is accepted, so 0 is refused there too:
            // it stands for 32767 here.
            if (auto* m = as<platform::MaskEdit>(o); m && !m->engine().isEmpty() && wanted != m->engine().length())
                return said(kMaskedLength).arg(m->engine().length());
            edit->setMaxLength(wanted);
            return QString();
        });
    length.cpp = [](const QObject*, const QString& access, const Value& v) {
        // The statement must give Qt's number, as a printed 0 would let the edit hold no character
        // at all.
        return QStringLiteral("%1->setMaxLength(%2);").arg(access).arg(v.number == 0 ? kNoLimit : v.number);
    };
    // A design may give a longer limit than Qt's own, which reads as none too.
    keepExactly<int>(
        length, [](const QObject* o) { return as<QLineEdit>(o)->maxLength(); },
        [](QObject* o, const int& n) { as<QLineEdit>(o)->setMaxLength(n); });
    // Before the text, like the mask: setMaxLength cuts a text that is too long.
    length.resetOrder = 0;
    l << length;

    Property password = property(
        "password char:", "PasswordChar", ValueKind::Character, nullptr,
        [](const QObject* o) {
            const auto* edit = as<QLineEdit>(o);
            // The character counts only while the edit hides its text. In the other echo modes the
            // answer is an empty text, for none.
            if (edit->echoMode() != QLineEdit::Password)
                return textValue(QString());
            // Qt has no setter for the password character; it is a style sheet property whose
            // value is the character's code. A sheet with lineedit-password-character: 42; is read
            // as an asterisk.
            static const QRegularExpression declared(QStringLiteral("lineedit-password-character\\s*:\\s*(\\d+)"));
            const QRegularExpressionMatch m = declared.match(edit->styleSheet());
            const int code = m.hasMatch() ? m.captured(1).toInt() : 0;
            // A sheet that names no character, or a code outside the 16 bits of a QChar, reads as
            // the black circle U+25CF. A number too large for toInt gives 0 and ends here as well.
            const QChar c = code > 0 && code < 0x10000 ? QChar(char16_t(code)) : QChar(0x25cf);
            return textValue(QString(c));
        },
        [](QObject* o, const Value& v) {
            auto* edit = as<QLineEdit>(o);
            // Spaces, unprintable characters and marks that join the letter before them would
            // leave nothing clear to see. A character beyond the first 65536 takes two units in a
            // QString and already fails the length test.
            if (v.text.size() > 1 || (!v.text.isEmpty() && (!v.text.at(0).isPrint() || v.text.at(0).isSpace()
                                                              || v.text.at(0).isMark() || v.text.at(0).isSurrogate())))
                return said(kOneCharacter);
            static const QRegularExpression declared(QStringLiteral("lineedit-password-character\\s*:\\s*\\d+\\s*;?"));
            QString sheet = edit->styleSheet();
            // Any earlier declaration is taken out before a new one is added, so the sheet never
            // holds two from here. What else the design wrote into the sheet stays.
            sheet.remove(declared);
            sheet = sheet.trimmed();
            if (v.text.isEmpty()) {
                edit->setEchoMode(QLineEdit::Normal);
            } else {
                edit->setEchoMode(QLineEdit::Password);
                // An asterisk adds lineedit-password-character: 42; after a space if the sheet has
                // other content, and as the whole sheet if it has none.
                sheet = (sheet.isEmpty() ? QString() : sheet + QLatin1Char(' '))
                    + QStringLiteral("lineedit-password-character: %1;").arg(int(v.text.at(0).unicode()));
            }
            setSheetKeepingFont(edit, sheet);
            return QString();
        });
    password.cpp = [](const QObject*, const QString& access, const Value& v) {
        if (v.text.isEmpty())
            return QStringLiteral("%1->setEchoMode(QLineEdit::Normal);").arg(access);
        return QStringLiteral(
                   "%1->setEchoMode(QLineEdit::Password); "
                   "%1->setStyleSheet(QStringLiteral(\"lineedit-password-character: %2;\"));")
            .arg(access)
            .arg(int(v.text.at(0).unicode()));
    };
    // A style sheet given and taken back leaves its palette behind: the
    // palette goes back with it.
    struct PasswordState {
        // The palette and the font are saved because a change of the sheet disturbs them. They are
        // left out of the comparison, so a reset of this property alone does not undo a colour or
        // font the learner chose while echo mode and sheet are as designed.
        int echo;
        QString sheet;
        QPalette palette;
        bool ownPalette;
        QFont font;
        bool ownFont;
        bool operator==(const PasswordState& o) const { return echo == o.echo && sheet == o.sheet; }
    };
    keepExactly<PasswordState>(
        password,
        [](const QObject* o) {
            const auto* edit = as<QLineEdit>(o);
            return PasswordState{int(edit->echoMode()), edit->styleSheet(), edit->palette(),
                                 edit->testAttribute(Qt::WA_SetPalette), edit->font(), edit->testAttribute(Qt::WA_SetFont)};
        },
        [](QObject* o, const PasswordState& s) {
            auto* edit = as<QLineEdit>(o);
            // The sheet goes before the palette and the font, since setting it can replace both.
            // An edit that had neither of its own gets an empty palette or font, which makes it
            // inherit again; with a sheet the font is given outright, as the font property does.
            edit->setEchoMode(QLineEdit::EchoMode(s.echo));
            edit->setStyleSheet(s.sheet);
            edit->setPalette(s.ownPalette ? s.palette : QPalette());
            edit->setFont(s.ownFont || !s.sheet.isEmpty() ? s.font : QFont());
        });
    l << password;

    // The index is cast straight to and from platform::CharCase, so the entries of kCharCases must
    // keep the order of that enum's values.
    Property letterCase = choice(
        "char case:", "CharCase", nullptr, {std::begin(kCharCases), std::end(kCharCases)},
        [](const QObject* o) { return int(platform::charCase(as<QLineEdit>(o))); },
        [](QObject* o, int v) { platform::setCharCase(as<QLineEdit>(o), platform::CharCase(v)); });
    // The printer needs the property's choices to name the value. It captures a copy, made before
    // cpp is assigned; a reference would point to a local that is gone once the list has been
    // returned. The other choices with a printer of their own do the same.
    letterCase.cpp = [letterCase](const QObject*, const QString& access, const Value& v) {
        return QStringLiteral("platform::setCharCase(%1, %2);").arg(access, cppValue(letterCase, v));
    };
    letterCase.resetOrder = 0;
    l << letterCase;

    l << yesNo(
        "read only:", "ReadOnly", "setReadOnly", [](const QObject* o) { return as<QLineEdit>(o)->isReadOnly(); },
        [](QObject* o, bool v) { as<QLineEdit>(o)->setReadOnly(v); });

    Property align = choice(
        "alignment:", "Alignment", "setAlignment", {std::begin(kAlignments), std::end(kAlignments)},
        [](const QObject* o) { return alignmentIndex(as<QLineEdit>(o)->alignment()); },
        [](QObject* o, int v) {
            auto* edit = as<QLineEdit>(o);
            // Alignment in Qt is one value for both directions. The vertical part is taken over,
            // so that a choice of left, right or centre does not move the text up or down.
            const Qt::Alignment vertical = edit->alignment() & Qt::AlignVertical_Mask;
            edit->setAlignment(horizontalOf(v) | vertical);
        });
    align.cpp = [align](const QObject*, const QString& access, const Value& v) {
        return QStringLiteral("%1->setAlignment(%2 | Qt::AlignVCenter);").arg(access, cppValue(align, v));
    };
    // All the flags are saved, not the index, which covers only the horizontal ones and takes a
    // missing flag for left.
    keepExactly<int>(
        align, [](const QObject* o) { return int(as<QLineEdit>(o)->alignment()); },
        [](QObject* o, const int& a) { as<QLineEdit>(o)->setAlignment(Qt::Alignment(a)); });
    l << align;

    // A copy with the words of this tool's pane. As it stands in the component's own list,
    // propertiesOf leaves out the common property of the same name.
    Property enabled = commonNamed("Enabled");
    enabled.paneWords = "Enabled: ";
    l << enabled;
    return l;
}

// ---- memos ----

constexpr int kScrollBarCount = 4;

int scrollBarsIndex(const QAbstractScrollArea* area)
{
    // Only a bar that is always shown counts as present. A bar shown when needed reads as absent,
    // which is why the exact policies are saved for a reset and not this index.
    const bool h = area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    const bool v = area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    return (h ? 1 : 0) + (v ? 2 : 0);
}

Property scrollBarsProperty(const char* words)
{
    Property p = choice(
        words, "ScrollBars", nullptr, {std::begin(kScrollBars), std::end(kScrollBars)},
        [](const QObject* o) { return scrollBarsIndex(as<QAbstractScrollArea>(o)); },
        [](QObject* o, int v) {
            auto* area = as<QAbstractScrollArea>(o);
            // The two bits are taken apart again: 3 shows both bars, 2 only the vertical one.
            // Writing gives a definite policy in each direction, on or off.
            area->setHorizontalScrollBarPolicy(v & 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            area->setVerticalScrollBarPolicy(v & 2 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        });
    // Two bits have four values, and each needs its entry in the table.
    Q_ASSERT(p.choices.size() == kScrollBarCount);
    p.cpp = [](const QObject*, const QString& access, const Value& v) {
        const auto policy = [](bool on) {
            return on ? QStringLiteral("Qt::ScrollBarAlwaysOn") : QStringLiteral("Qt::ScrollBarAlwaysOff");
        };
        return QStringLiteral("%1->setHorizontalScrollBarPolicy(%2); %1->setVerticalScrollBarPolicy(%3);")
            .arg(access, policy(v.number & 1), policy(v.number & 2));
    };
    keepExactly<QPair<int, int>>(
        p,
        [](const QObject* o) {
            const auto* area = as<QAbstractScrollArea>(o);
            return qMakePair(int(area->horizontalScrollBarPolicy()), int(area->verticalScrollBarPolicy()));
        },
        [](QObject* o, const QPair<int, int>& s) {
            auto* area = as<QAbstractScrollArea>(o);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarPolicy(s.first));
            area->setVerticalScrollBarPolicy(Qt::ScrollBarPolicy(s.second));
        });
    return p;
}

// A memo's text longer than this is not copied into the panel's editor.
constexpr int kLongestEditedText = 100000;

QList<Property> memoProperties()
{
    QList<Property> l;
    Property lines = property(
        "lines:", "Lines", ValueKind::Lines, "setPlainText",
        [](const QObject* o) {
            const auto* memo = as<QPlainTextEdit>(o);
            // The count is known without building the text, so a very long memo is not copied at
            // each look. It includes the mark that ends the last paragraph, so texts of up to
            // 99999 characters are shown. The Value given instead holds no text, only the sign
            // that it was too long.
            if (memo->document()->characterCount() > kLongestEditedText) {
                Value v;
                v.tooLong = true;
                return v;
            }
            return textValue(memo->toPlainText());
        },
        [](QObject* o, const Value& v) {
            // setPlainText is not virtual in QPlainTextEdit, so the type of the pointer decides
            // which class's function runs. A Pane is therefore asked for first.
            if (auto* pane = as<platform::Pane>(o))
                pane->setPlainText(v.text);
            else
                as<QPlainTextEdit>(o)->setPlainText(v.text);
            return QString();
        });
    lines.pascal = [](const QObject*, const QString& name, const Value& v) {
        // The text is assigned to Lines.Text, because Lines itself is a list and not a text.
        return QStringLiteral("%1.Lines.Text:=%2;").arg(name, pascalString(v.text));
    };
    lines.readsDocument = true;
    lines.resetOrder = 2;
    // A long text (a text file the sound window shows) goes back whole.
    keepExactly<QString>(
        lines, [](const QObject* o) { return as<QPlainTextEdit>(o)->toPlainText(); },
        [](QObject* o, const QString& s) {
            if (as<QPlainTextEdit>(o)->toPlainText() == s)
                return;
            if (auto* pane = as<platform::Pane>(o))
                pane->setPlainText(s);
            else
                platform::replaceMemoText(as<QPlainTextEdit>(o), s);
        });
    l << lines;
    l << yesNo(
        "READ ONLY:", "ReadOnly", "setReadOnly",
        [](const QObject* o) { return as<QPlainTextEdit>(o)->isReadOnly(); },
        [](QObject* o, bool v) { as<QPlainTextEdit>(o)->setReadOnly(v); });
    l << scrollBarsProperty("Scroll bars:");
    return l;
}

QList<Property> richEditProperties()
{
    // QTextEdit has no length limit and no letter case of its own, so both go through platform
    // functions, and a limit may be as large as an int allows.
    QList<Property> l;
    l << scrollBarsProperty("Scroll bars:");
    Property length = whole(
        "max length:", "MaxLength", nullptr, fixedRange(0, INT_MAX),
        [](const QObject* o) { return platform::maxLength(as<QTextEdit>(o)); },
        [](QObject* o, int v) {
            platform::setMaxLength(as<QTextEdit>(o), v);
            return QString();
        });
    length.cpp = [](const QObject*, const QString& access, const Value& v) {
        return QStringLiteral("platform::setMaxLength(%1, %2);").arg(access).arg(v.number);
    };
    l << length;
    Property letterCase = choice(
        "char case:", "CharCase", nullptr, {std::begin(kCharCases), std::end(kCharCases)},
        [](const QObject* o) { return int(platform::charCase(as<QTextEdit>(o))); },
        [](QObject* o, int v) { platform::setCharCase(as<QTextEdit>(o), platform::CharCase(v)); });
    letterCase.cpp = [letterCase](const QObject*, const QString& access, const Value& v) {
        return QStringLiteral("platform::setCharCase(%1, %2);").arg(access, cppValue(letterCase, v));
    };
    l << letterCase;
    Property readOnly = yesNo(
        "read only:", "ReadOnly", "setReadOnly", [](const QObject* o) { return as<QTextEdit>(o)->isReadOnly(); },
        [](QObject* o, bool v) { as<QTextEdit>(o)->setReadOnly(v); });
    // Read-only again, it takes back the ways of selecting its design gave it.
    keepExactly<QPair<bool, int>>(
        readOnly,
        [](const QObject* o) { return qMakePair(as<QTextEdit>(o)->isReadOnly(), int(as<QTextEdit>(o)->textInteractionFlags())); },
        [](QObject* o, const QPair<bool, int>& s) {
            as<QTextEdit>(o)->setReadOnly(s.first);
            // setReadOnly chooses the interaction flags anew, so the saved flags must be set after
            // it or they would be lost.
            as<QTextEdit>(o)->setTextInteractionFlags(Qt::TextInteractionFlags(s.second));
        });
    l << readOnly;
    // The whole text's alignment: the document's, which every paragraph
    // without one of its own follows.
    Property align = choice(
        "alignment:", "Alignment", nullptr, {std::begin(kAlignments), std::end(kAlignments)},
        [](const QObject* o) { return alignmentIndex(as<QTextEdit>(o)->document()->defaultTextOption().alignment()); },
        [](QObject* o, int v) {
            QTextDocument* document = as<QTextEdit>(o)->document();
            // The option is a copy with other settings in it, such as wrapping and tab stops. Only
            // the alignment is changed before it is set again, so the others survive.
            QTextOption option = document->defaultTextOption();
            option.setAlignment(horizontalOf(v));
            document->setDefaultTextOption(option);
        });
    align.cpp = [align](const QObject*, const QString& access, const Value& v) {
        return QStringLiteral("%1->document()->setDefaultTextOption(QTextOption(%2));").arg(access, cppValue(align, v));
    };
    keepExactly<int>(
        align, [](const QObject* o) { return int(as<QTextEdit>(o)->document()->defaultTextOption().alignment()); },
        [](QObject* o, const int& a) {
            QTextDocument* document = as<QTextEdit>(o)->document();
            QTextOption option = document->defaultTextOption();
            option.setAlignment(Qt::Alignment(a));
            document->setDefaultTextOption(option);
        });
    l << align;
    Property enabled = commonNamed("Enabled");
    enabled.paneWords = "Enabled: ";
    l << enabled;
    return l;
}

// ---- images ----

struct LabelPicture {
    // What a reset needs for a picture held by a plain label: the pixels, as a designed picture
    // may have no file to load again, and the name of the file the panel loaded last, if any.
    QPixmap pixmap;
    QString file;
};
// A QLabel has no place for a file name or an automatic size, so the panel keeps both as dynamic
// properties on the label itself, where they live and go with it.
const char kPictureFile[] = "_panel_pictureFile";
const char kLabelAutoSize[] = "_panel_autoSize";

QList<Property> imageProperties()
{
    // A picture is shown either by an ImageControl, which has these properties itself, or by a
    // QLabel with a pixmap, which gets them imitated with Qt's means. Each function tries the
    // first and otherwise works on the label.
    QList<Property> l;
    l << yesNo(
        "Auto size :", "AutoSize", "setAutoSize",
        [](const QObject* o) {
            if (const auto* image = as<platform::ImageControl>(o))
                return image->autoSize();
            return o->property(kLabelAutoSize).toBool();
        },
        [](QObject* o, bool v) {
            if (auto* image = as<platform::ImageControl>(o)) {
                image->setAutoSize(v);
                return;
            }
            auto* label = as<QLabel>(o);
            // False removes the property and does not store it, so the label is again as one that
            // was never touched; a missing property reads as false.
            label->setProperty(kLabelAutoSize, v ? QVariant(true) : QVariant());
            // The size is adjusted at once and again when another picture is loaded. Switching the
            // property off leaves the label at the size it has by then.
            if (v)
                label->resize(label->pixmap().size());
        });
    l << yesNo(
        "Strech:", "Stretch", "setStretch",
        [](const QObject* o) {
            if (const auto* image = as<platform::ImageControl>(o))
                return image->stretch();
            return as<QLabel>(o)->hasScaledContents();
        },
        [](QObject* o, bool v) {
            if (auto* image = as<platform::ImageControl>(o))
                image->setStretch(v);
            else
                as<QLabel>(o)->setScaledContents(v);
        });
    l.last().cpp = [](const QObject*, const QString& access, const Value& v) {
        return QStringLiteral("%1->setStretch(%2);").arg(access, bool_(v.yes, false));
    };
    l << yesNo(
        "Center:", "Center", "setCenter",
        [](const QObject* o) {
            if (const auto* image = as<platform::ImageControl>(o))
                return image->center();
            return (as<QLabel>(o)->alignment() & Qt::AlignHCenter) != 0;
        },
        [](QObject* o, bool v) {
            if (auto* image = as<platform::ImageControl>(o))
                image->setCenter(v);
            else
                as<QLabel>(o)->setAlignment(v ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
        });
    // The saved number means two things: yes or no for an ImageControl, a full set of alignment
    // flags for a label. Save and restore make the same distinction by class, so each gets back
    // the kind of number it gave.
    keepExactly<int>(
        l.last(),
        [](const QObject* o) {
            if (const auto* image = as<platform::ImageControl>(o))
                return int(image->center());
            return int(as<QLabel>(o)->alignment());
        },
        [](QObject* o, const int& s) {
            if (auto* image = as<platform::ImageControl>(o))
                image->setCenter(s != 0);
            else
                as<QLabel>(o)->setAlignment(Qt::Alignment(s));
        });
    Property picture = property(
        "Picture:", "Picture", ValueKind::Picture, nullptr,
        [](const QObject* o) {
            if (const auto* image = as<platform::ImageControl>(o))
                return textValue(image->picture().fileName());
            return textValue(o->property(kPictureFile).toString());
        },
        [](QObject* o, const Value& v) {
            // A file that is missing or cannot be read is reported by an exception. It becomes the
            // text of the refusal, so the learner sees the reason beside the editor.
            try {
                if (auto* image = as<platform::ImageControl>(o)) {
                    if (v.text.isEmpty())
                        image->setPicture(platform::Picture());
                    else
                        image->loadFromFile(v.text);
                } else {
                    auto* label = as<QLabel>(o);
                    // The file is read into a picture of its own first. If that throws, the label
                    // has not been touched and keeps its picture and its file name.
                    const platform::Picture loaded = v.text.isEmpty() ? platform::Picture()
                                                                        : platform::Picture::fromFile(v.text);
                    label->setPixmap(QPixmap::fromImage(loaded.image()));
                    label->setProperty(kPictureFile, v.text);
                    if (label->property(kLabelAutoSize).toBool())
                        label->resize(label->pixmap().size());
                }
            } catch (const platform::Error& e) {
                return e.text();
            }
            return QString();
        });
    picture.pascal = [](const QObject*, const QString& name, const Value& v) {
        // An empty name stands for no picture, which is an assignment of nil, whereas a file is
        // loaded by a call; the default form could write neither.
        if (v.text.isEmpty())
            return QStringLiteral("%1.Picture:=nil;").arg(name);
        return QStringLiteral("%1.Picture.LoadFromFile(%2);").arg(name, pascalString(v.text));
    };
    picture.cpp = [](const QObject*, const QString& access, const Value& v) {
        if (v.text.isEmpty())
            return QStringLiteral("%1->setPicture(platform::Picture());").arg(access);
        return QStringLiteral("%1->loadFromFile(%2);").arg(access, cppString(v.text));
    };
    // The picture itself is saved, not the Value, which is only a file name and may be empty for a
    // picture built into the design.
    picture.save = [](const QObject* o) {
        if (const auto* image = as<platform::ImageControl>(o))
            return std::any(image->picture());
        return std::any(LabelPicture{as<QLabel>(o)->pixmap(), o->property(kPictureFile).toString()});
    };
    // This pair is written out and not made by keepExactly, because the state has a different type
    // for each of the two classes. It sets the picture without asking whether it changed.
    picture.restore = [](QObject* o, const std::any& s) {
        if (auto* image = as<platform::ImageControl>(o)) {
            image->setPicture(std::any_cast<const platform::Picture&>(s));
            return;
        }
        const auto& kept = std::any_cast<const LabelPicture&>(s);
        as<QLabel>(o)->setPixmap(kept.pixmap);
        // An empty name removes the property, as if the panel had never loaded a file into this
        // label.
        o->setProperty(kPictureFile, kept.file.isEmpty() ? QVariant() : QVariant(kept.file));
    };
    picture.resetOrder = 0;
    l << picture;
    return l;
}

// ---- positions: the up-down, the progress bar, the track bar ----

const Choice kUpDownOrientations[] = {{"udHorizontal", "true"}, {"udVertical", "false"}};
const Choice kBarOrientations[] = {{"pbHorizontal", "Qt::Horizontal"}, {"pbVertical", "Qt::Vertical"}};
const Choice kTrackOrientations[] = {{"trHorizontal", "Qt::Horizontal"}, {"trVertical", "Qt::Vertical"}};

// An up-down or a track bar turned on its side takes its height as its width
// and the other way round, as the designs' controls do.
void turn(QWidget* w)
{
    // Both measures are read before resize is called, so the swap needs no helper: 100 by 20
    // becomes 20 by 100. A second call undoes the first, so callers turn only when the orientation
    // really changes.
    w->resize(w->height(), w->width());
}

QList<Property> upDownProperties()
{
    using platform::UpDown;
    QList<Property> l;
    Property orientation = choice(
        "Orintation:", "Orientation", "setHorizontal", {std::begin(kUpDownOrientations), std::end(kUpDownOrientations)},
        [](const QObject* o) { return as<UpDown>(o)->horizontal() ? 0 : 1; },
        [](QObject* o, int v) {
            auto* u = as<UpDown>(o);
            // With the orientation already as wanted nothing may happen, since the turn below
            // would swap the sides of a control that is not being turned.
            if (u->horizontal() == (v == 0))
                return;
            u->setHorizontal(v == 0);
            turn(u);
        });
    orientation.cpp = [](const QObject*, const QString& access, const Value& v) {
        // The printed statements include the exchange of the sides, because setHorizontal alone
        // would not give the shape the panel produced.
        return QStringLiteral("%1->setHorizontal(%2); %1->resize(%1->height(), %1->width());")
            .arg(access, v.number == 0 ? QStringLiteral("true") : QStringLiteral("false"));
    };
    // The size is saved with the orientation. A write of the old orientation would exchange the
    // sides of the present size, which the learner may have changed in between.
    keepExactly<QPair<bool, QSize>>(
        orientation, [](const QObject* o) { return qMakePair(as<UpDown>(o)->horizontal(), widget(o)->size()); },
        [](QObject* o, const QPair<bool, QSize>& s) {
            as<UpDown>(o)->setHorizontal(s.first);
            widget(o)->resize(s.second);
        });
    l << orientation;
    Property position = whole(
        "Position:", "Position", "setPosition",
        [](const QObject* o) { return std::make_pair(as<UpDown>(o)->minimum(), as<UpDown>(o)->maximum()); },
        [](const QObject* o) { return as<UpDown>(o)->position(); },
        [](QObject* o, int v) {
            as<UpDown>(o)->setPosition(v);
            return QString();
        });
    // The position comes after the associate in a reset, which ranks 0.
    position.resetOrder = 2;
    l << position;
    l << whole(
        "increment:", "Increment", "setIncrement", fixedRange(1, 32767), [](const QObject* o) { return as<UpDown>(o)->increment(); },
        [](QObject* o, int v) {
            as<UpDown>(o)->setIncrement(v);
            return QString();
        });
    Property associate = property(
        "Associat:", "Associate", ValueKind::Control, "setAssociate",
        [](const QObject* o) { return controlValue(as<UpDown>(o)->associate()); },
        [](QObject* o, const Value& v) {
            // With nothing chosen the control is null; the cast passes null on, and setAssociate
            // receives it in place of an edit.
            as<UpDown>(o)->setAssociate(as<QLineEdit>(v.control.data()));
            return QString();
        });
    // Offers the line edits of the same designed window that have a name and are components of the
    // table. One without a name could not be written into a statement.
    associate.candidates = [](const QObject* o) {
        QList<QObject*> edits;
        if (QWidget* window = designedWindowOf(o))
            for (QLineEdit* edit : window->findChildren<QLineEdit*>())
                if (!edit->objectName().isEmpty() && componentOf(edit))
                    edits << edit;
        return edits;
    };
    associate.resetOrder = 0;
    l << associate;
    return l;
}

// A bar's ends stay within a billion each way, so that no step past an end
// wraps round.
constexpr int kFar = 1000000000;

template <class Bar>
QList<Property> barProperties(const Choice* orientations, bool turns, bool ticks)
{
    // One list for both the progress bar and the track bar, whose Qt classes have the same
    // functions for range, value and orientation. The parameters say what differs: the Pascal
    // names, whether the bar is turned on its side, and whether the number of ticks is limited.
    QList<Property> l;
    // A track bar with ticks keeps to a number of them its style can draw.
    const auto tickRefusal = [ticks](const QObject* o, int low, int high) {
        // For a progress bar the cast gives null, and no limit applies. Nor does one apply to a
        // track bar that shows no ticks.
        const auto* slider = as<QSlider>(o);
        if (!ticks || !slider || slider->tickPosition() == QSlider::NoTicks)
            return QString();
        // The distance between two ticks: the interval if one is set, otherwise the single step,
        // and at least 1 so that the limit cannot become 0.
        const int every = std::max(1, slider->tickInterval() > 0 ? slider->tickInterval() : slider->singleStep());
        // Worked out in 64 bits, because the product with a large interval would not fit into an
        // int. At an interval of 5 a span of 50000 is accepted, 10000 steps of 5, and 50001 is
        // refused.
        if (qint64(high) - low > qint64(kMostTicks) * every)
            return said(kTooManyTicks).arg(every).arg(kMostTicks).arg(qint64(kMostTicks) * every);
        return QString();
    };
    // The range starts at the present Min. Qt accepts a maximum below the minimum and moves the
    // minimum along with it, which would change a second property without a statement; Min is
    // bounded by Max for the same reason.
    Property max = whole(
        "Max:", "Max", "setMaximum", [](const QObject* o) { return std::make_pair(as<Bar>(o)->minimum(), kFar); },
        [](const QObject* o) { return as<Bar>(o)->maximum(); },
        [tickRefusal](QObject* o, int v) {
            // The check is made with the new end and the other end as it stands, before anything
            // is set, so a refused value leaves the bar as it was.
            const QString why = tickRefusal(o, as<Bar>(o)->minimum(), v);
            if (!why.isEmpty())
                return why;
            as<Bar>(o)->setMaximum(v);
            return QString();
        });
    max.resetOrder = 0;
    Property min = whole(
        "Min:", "Min", "setMinimum", [](const QObject* o) { return std::make_pair(-kFar, as<Bar>(o)->maximum()); },
        [](const QObject* o) { return as<Bar>(o)->minimum(); },
        [tickRefusal](QObject* o, int v) {
            const QString why = tickRefusal(o, v, as<Bar>(o)->maximum());
            if (!why.isEmpty())
                return why;
            as<Bar>(o)->setMinimum(v);
            return QString();
        });
    min.resetOrder = 0;
    // A reset gives back both ends at once, whichever way they were moved.
    keepExactly<QPair<int, int>>(
        max, [](const QObject* o) { return qMakePair(as<Bar>(o)->minimum(), as<Bar>(o)->maximum()); },
        [](QObject* o, const QPair<int, int>& s) { as<Bar>(o)->setRange(s.first, s.second); });
    // Min saves the same pair as Max. From 20 to 30 back to a design of 0 to 10, setRange does it
    // in one step, where Max alone would first have to go below Min.
    keepExactly<QPair<int, int>>(
        min, [](const QObject* o) { return qMakePair(as<Bar>(o)->minimum(), as<Bar>(o)->maximum()); },
        [](QObject* o, const QPair<int, int>& s) { as<Bar>(o)->setRange(s.first, s.second); });
    l << max << min;
    Property position = whole(
        "Position:", "Position", "setValue",
        [](const QObject* o) { return std::make_pair(as<Bar>(o)->minimum(), as<Bar>(o)->maximum()); },
        [](const QObject* o) { return as<Bar>(o)->value(); },
        [](QObject* o, int v) {
            as<Bar>(o)->setValue(v);
            return QString();
        });
    // The value comes after the two ends, which rank 0: a bar does not take a value outside its
    // range, so the range has to be right first.
    position.resetOrder = 2;
    l << position;
    // Exactly two entries are copied from the table the caller gives: horizontal must be the first
    // and vertical the second, as the functions below use 0 and 1.
    Property orientation = choice(
        "orintation:", "Orientation", "setOrientation", {orientations, orientations + 2},
        [](const QObject* o) { return as<Bar>(o)->orientation() == Qt::Horizontal ? 0 : 1; },
        [turns](QObject* o, int v) {
            auto* bar = as<Bar>(o);
            const Qt::Orientation wanted = v == 0 ? Qt::Horizontal : Qt::Vertical;
            // Returns before the turn, which would otherwise exchange the sides although the
            // orientation stays the same.
            if (bar->orientation() == wanted)
                return;
            bar->setOrientation(wanted);
            if (turns)
                turn(bar);
        });
    // A bar that is not turned gets along with the default form, as its setter takes the one
    // value. The printer is needed only where the change of size belongs to the statement.
    if (turns)
        orientation.cpp = [orientation](const QObject*, const QString& access, const Value& v) {
            return QStringLiteral("%1->setOrientation(%2); %1->resize(%1->height(), %1->width());")
                .arg(access, cppValue(orientation, v));
        };
    keepExactly<QPair<int, QSize>>(
        orientation, [](const QObject* o) { return qMakePair(int(as<Bar>(o)->orientation()), widget(o)->size()); },
        [](QObject* o, const QPair<int, QSize>& s) {
            as<Bar>(o)->setOrientation(Qt::Orientation(s.first));
            widget(o)->resize(s.second);
        });
    l << orientation;
    return l;
}

// ---- menus ----

// A menu's items, depth first, each with its depth: a sub-menu's items
// follow its own line, indented.
struct MenuItem {
    // The action is not owned here; the list is made afresh for each use and must not be kept
    // while the menu can change.
    QAction* action;
    int depth;
};

void collectItems(const QWidget* menu, int depth, QList<MenuItem>& out)
{
    // A separator has no caption to edit and takes no line. An item with a sub-menu is added
    // before the sub-menu's items, which come one level deeper: File at depth 0, then its Open at
    // depth 1.
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        out.append({action, depth});
        if (action->menu())
            collectItems(action->menu(), depth + 1, out);
    }
}

QList<MenuItem> itemsOf(const QObject* o)
{
    // The order is the same at each call while the menu is unchanged. The read, the write and both
    // printers rely on it, since line i of the editor belongs to item i and to nothing else.
    QList<MenuItem> items;
    collectItems(widget(o), 0, items);
    return items;
}

const QString kIndent = QStringLiteral("    ");

// A sub-menu is named by its menu, an item by its action.
QString itemName(const QAction* action)
{
    // The action that opens a sub-menu belongs to the menu object, and it is the menu that carries
    // the name the design gave.
    return action->menu() ? action->menu()->objectName() : action->objectName();
}

QStringList captionsOf(const QString& lines)
{
    QStringList captions = lines.split(QLatin1Char('\n'));
    // The indent only shows the depth; it is stripped whatever its length, so moving a line in or
    // out changes nothing but the look. A line of four spaces and Open gives the caption Open. A
    // text without any line still gives one empty caption, as split does.
    for (QString& caption : captions)
        while (caption.startsWith(kIndent))
            caption.remove(0, kIndent.size());
    return captions;
}

Property menuItemsProperty(const char* words)
{
    Property p = property(
        words, "Items", ValueKind::Lines, nullptr,
        [](const QObject* o) {
            QStringList lines;
            for (const MenuItem& item : itemsOf(o))
                lines << kIndent.repeated(item.depth) + item.action->text();
            return textValue(lines.join(QLatin1Char('\n')));
        },
        [](QObject* o, const Value& v) {
            const QList<MenuItem> items = itemsOf(o);
            const QStringList captions = captionsOf(v.text);
            // Captions go to items by their place, so one line more or less would shift the
            // captions after it to the wrong items. The panel changes no other thing about a menu,
            // hence the strict count.
            if (captions.size() != items.size())
                return said(kSameItemCount).arg(items.size());
            for (int i = 0; i < items.size(); ++i)
                items[i].action->setText(captions[i]);
            return QString();
        });
    // Each caption that is not the one shown now is a statement of its own,
    // on the item's own name.
    p.pascal = [](const QObject* o, const QString&, const Value& v) {
        // The new captions are compared with those the menu shows now, so the statements must be
        // made before the value is written; afterwards there would be no difference left and the
        // text would be empty. The same holds for the C++ form below.
        QStringList statements;
        const QList<MenuItem> items = itemsOf(o);
        const QStringList captions = captionsOf(v.text);
        for (int i = 0; i < items.size() && i < captions.size(); ++i)
            if (items[i].action->text() != captions[i])
                statements << QStringLiteral("%1.Caption:=%2;").arg(itemName(items[i].action), pascalString(captions[i]));
        return statements.join(QLatin1Char(' '));
    };
    p.cpp = [](const QObject* o, const QString&, const Value& v) {
        QStringList statements;
        const QList<MenuItem> items = itemsOf(o);
        const QStringList captions = captionsOf(v.text);
        const QWidget* window = designedWindowOf(o);
        for (int i = 0; i < items.size() && i < captions.size(); ++i) {
            const QAction* action = items[i].action;
            if (action->text() == captions[i])
                continue;
            const QString name = itemName(action);
            // The name is the menu's for an item that opens a sub-menu, and a QMenu has setTitle
            // where an action has setText.
            statements << QStringLiteral("%1->%2(%3);")
                              .arg(window ? accessOf(window, name) : name,
                                   action->menu() ? QStringLiteral("setTitle") : QStringLiteral("setText"),
                                   cppString(captions[i]));
        }
        return statements.join(QLatin1Char(' '));
    };
    // Items are remembered by guarded pointers, not by place. An action deleted since then reads
    // as null and is passed over on restore.
    keepExactly<QList<QPair<QPointer<QAction>, QString>>>(
        p,
        [](const QObject* o) {
            QList<QPair<QPointer<QAction>, QString>> kept;
            for (const MenuItem& item : itemsOf(o))
                kept.append({item.action, item.action->text()});
            return kept;
        },
        [](QObject*, const QList<QPair<QPointer<QAction>, QString>>& kept) {
            for (const auto& [action, caption] : kept)
                if (action)
                    action->setText(caption);
        });
    return p;
}

// ---- choices: check box, radio button, list box, combo box, radio group ----

const Choice kCheckStates[] = {{"cbUnchecked", "Qt::Unchecked"}, {"cbChecked", "Qt::Checked"}, {"cbGrayed", "Qt::PartiallyChecked"}};

// A label's text goes back with the room its window gave it around the text.
struct CaptionState {
    QString text;
    QMargins margins;
    bool operator==(const CaptionState& o) const { return text == o.text && margins == o.margins; }
};

Property captionProperty(const char* words)
{
    // Serves labels and buttons of all kinds. Each function asks for a label first and takes
    // everything else for a button, so it must be given to no other class.
    Property p = text(
        words, "Caption", "setText",
        [](const QObject* o) {
            if (const auto* label = as<QLabel>(o))
                return label->text();
            return as<QAbstractButton>(o)->text();
        },
        [](QObject* o, const QString& v) {
            if (auto* label = as<QLabel>(o))
                label->setText(v);
            else
                as<QAbstractButton>(o)->setText(v);
            // A new text needs another size for a label; for a button this does nothing.
            refit(o);
            return QString();
        });
    keepExactly<CaptionState>(
        p,
        [](const QObject* o) {
            if (const auto* label = as<QLabel>(o))
                return CaptionState{label->text(), label->contentsMargins()};
            return CaptionState{as<QAbstractButton>(o)->text(), widget(o)->contentsMargins()};
        },
        [](QObject* o, const CaptionState& s) {
            if (auto* label = as<QLabel>(o))
                label->setText(s.text);
            else
                as<QAbstractButton>(o)->setText(s.text);
            // The margins return after the text, as the refit of the change may have replaced
            // them.
            widget(o)->setContentsMargins(s.margins);
        });
    return p;
}

// A radio button that is checked cannot be unchecked while it is one of a
// group that keeps one checked: for that moment it is not.
void setRadioChecked(QAbstractButton* button, bool checked)
{
    // The simple case: checking a button, or unchecking one that is not checked, is no conflict
    // with the rule of the group.
    if (checked || !button->isChecked()) {
        button->setChecked(checked);
        return;
    }
    QButtonGroup* group = button->group();
    // Two rules may each hold the button: the exclusive QButtonGroup, and the automatic one among
    // radio buttons of the same parent. Both are remembered, switched off for the one call and put
    // back as they were, so that later clicks exclude each other again. The group is then left
    // with no button checked.
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = button->autoExclusive();
    if (group)
        group->setExclusive(false);
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(autoExclusive);
    if (group)
        group->setExclusive(groupExclusive);
}

QList<Property> checkBoxProperties()
{
    QList<Property> l;
    l << captionProperty("Caption:");
    Property checked = yesNo(
        "Checked:", "Checked", "setChecked", [](const QObject* o) { return as<QCheckBox>(o)->isChecked(); },
        [](QObject* o, bool v) { as<QCheckBox>(o)->setChecked(v); });
    checked.resetOrder = 2;
    l << checked;
    Property state = choice(
        "State:", "State", "setCheckState", {std::begin(kCheckStates), std::end(kCheckStates)},
        [](const QObject* o) {
            const Qt::CheckState s = as<QCheckBox>(o)->checkState();
            // The table's order is not Qt's: there a partly checked box is 1 and a checked one 2,
            // here it is the other way round. The state is therefore mapped in both directions and
            // not cast.
            return s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0;
        },
        [](QObject* o, int v) {
            // Grayed, the box takes a third state for its clicks to go
            // through, which Qt keeps only for a box of three states.
            const Qt::CheckState states[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
            as<QCheckBox>(o)->setCheckState(states[v]);
        });
    keepExactly<QPair<int, bool>>(
        state, [](const QObject* o) { return qMakePair(int(as<QCheckBox>(o)->checkState()), as<QCheckBox>(o)->isTristate()); },
        [](QObject* o, const QPair<int, bool>& s) {
            as<QCheckBox>(o)->setCheckState(Qt::CheckState(s.first));
            // The third state is set after the check state, because setting a partly checked box
            // switches it on by itself. In this order a box of two states becomes one of two
            // states again.
            as<QCheckBox>(o)->setTristate(s.second);
        });
    state.resetOrder = 2;
    l << state;
    return l;
}

QList<Property> radioButtonProperties()
{
    QList<Property> l;
    l << captionProperty("Caption:");
    Property checked = yesNo(
        "Checked:", "Checked", "setChecked", [](const QObject* o) { return as<QRadioButton>(o)->isChecked(); },
        [](QObject* o, bool v) { setRadioChecked(as<QRadioButton>(o), v); });
    checked.resetOrder = 2;
    l << checked;
    return l;
}

QStringList itemTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QStringList itemTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

QString cppStringList(const QStringList& texts)
{
    // Without any text the result is {}, an empty list; with a and b it is a pair of braces around
    // the two literals.
    QStringList literals;
    for (const QString& t : texts)
        literals << cppString(t);
    return QLatin1Char('{') + literals.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QList<Property> listBoxProperties()
{
    QList<Property> l;
    Property items = property(
        "Items:", "Items", ValueKind::Lines, nullptr,
        [](const QObject* o) { return textValue(itemTexts(as<QListWidget>(o)).join(QLatin1Char('\n'))); },
        [](QObject* o, const Value& v) {
            auto* list = as<QListWidget>(o);
            list->clear();
            // Splitting an empty text gives one empty string, not none. Without this test an
            // emptied editor would leave the list with one blank item.
            if (!v.text.isEmpty())
                list->addItems(v.text.split(QLatin1Char('\n')));
            return QString();
        });
    items.pascal = [](const QObject*, const QString& name, const Value& v) {
        return QStringLiteral("%1.Items.Text:=%2;").arg(name, pascalString(v.text));
    };
    // The list is replaced as a whole, as the write does it. An empty editor prints an empty list
    // of items, by the same test as above.
    items.cpp = [](const QObject*, const QString& access, const Value& v) {
        return QStringLiteral("%1->clear(); %1->addItems(%2);")
            .arg(access, cppStringList(v.text.isEmpty() ? QStringList() : v.text.split(QLatin1Char('\n'))));
    };
    // The items go back with their selection.
    keepExactly<QPair<QStringList, QList<int>>>(
        items,
        [](const QObject* o) {
            // The first number is the current row, -1 when there is none, so the list of numbers
            // is never empty. With row 2 current and rows 0 and 2 selected it is 2, 0, 2.
            const auto* list = as<QListWidget>(o);
            // The current row first, then the rows selected.
            QList<int> rows{list->currentRow()};
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->isSelected())
                    rows << i;
            return qMakePair(itemTexts(list), rows);
        },
        [](QObject* o, const QPair<QStringList, QList<int>>& s) {
            auto* list = as<QListWidget>(o);
            // The items are filled in again only if they differ, so a changed selection alone does
            // not rebuild the list.
            if (itemTexts(list) != s.first) {
                list->clear();
                list->addItems(s.first);
            }
            // NoUpdate moves the current row without selecting it. The selection is then cleared
            // and built from the rows after the first number, so a current row that was not
            // selected stays unselected.
            list->setCurrentRow(s.second.first(), QItemSelectionModel::NoUpdate);
            list->clearSelection();
            for (int i : s.second.mid(1))
                if (i < list->count())
                    list->item(i)->setSelected(true);
        });
    items.resetOrder = 2;
    l << items;
    Property multi = yesNo(
        "Multiselect:", "MultiSelect", "setSelectionMode",
        [](const QObject* o) {
            // Qt has several ways to select more than one row, and two of them read as yes.
            // Writing yes chooses the extended one, so the exact mode is saved for the reset.
            const auto mode = as<QListWidget>(o)->selectionMode();
            return mode == QAbstractItemView::ExtendedSelection || mode == QAbstractItemView::MultiSelection;
        },
        [](QObject* o, bool v) {
            as<QListWidget>(o)->setSelectionMode(v ? QAbstractItemView::ExtendedSelection
                                                   : QAbstractItemView::SingleSelection);
        });
    multi.cpp = [](const QObject*, const QString& access, const Value& v) {
        return QStringLiteral("%1->setSelectionMode(%2);")
            .arg(access, v.yes ? QStringLiteral("QAbstractItemView::ExtendedSelection")
                               : QStringLiteral("QAbstractItemView::SingleSelection"));
    };
    keepExactly<int>(
        multi, [](const QObject* o) { return int(as<QListWidget>(o)->selectionMode()); },
        [](QObject* o, const int& mode) {
            as<QListWidget>(o)->setSelectionMode(QAbstractItemView::SelectionMode(mode));
        });
    l << multi;
    Property sorted = yesNo(
        "sorted:", "Sorted", "setSortingEnabled", [](const QObject* o) { return as<QListWidget>(o)->isSortingEnabled(); },
        [](QObject* o, bool v) {
            as<QListWidget>(o)->setSortingEnabled(v);
            if (v)
                as<QListWidget>(o)->sortItems();
        });
    // Sorting ranks before the items, which have 2: while the list sorts itself, items given back
    // would not keep the order of the design.
    sorted.resetOrder = 0;
    l << sorted;
    return l;
}

// The item whose text an editable combo box shows, or -1 once the learner
// typed a text that is no item's (the exercise reads its index so).
int comboIndex(const QComboBox* box)
{
    if (!box->isEditable())
        return box->currentIndex();
    // Case counts in the comparison: apple typed into the field is not the item Apple, and the
    // index is -1.
    return box->findText(box->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

QList<Property> comboBoxProperties()
{
    QList<Property> l;
    Property textProperty = text(
        "Text:", "Text", "setEditText", [](const QObject* o) { return as<QComboBox>(o)->currentText(); },
        [](QObject* o, const QString& v) {
            auto* box = as<QComboBox>(o);
            if (box->isEditable()) {
                box->setEditText(v);
            } else {
                // A box without a field can only show one of its items. A text that belongs to
                // none gives -1 and leaves the box with nothing chosen; it is not refused.
                const int i = box->findText(v, Qt::MatchExactly | Qt::MatchCaseSensitive);
                box->setCurrentIndex(i);
            }
            return QString();
        });
    textProperty.resetOrder = 2;
    l << textProperty;
    Property index = whole(
        "items index:", "ItemIndex", "setCurrentIndex",
        [](const QObject* o) { return std::make_pair(-1, as<QComboBox>(o)->count() - 1); },
        [](const QObject* o) { return comboIndex(as<QComboBox>(o)); },
        [](QObject* o, int v) {
            as<QComboBox>(o)->setCurrentIndex(v);
            return QString();
        });
    index.resetOrder = 2;
    // The index goes back with the text the field showed, which it sets.
    keepExactly<QPair<int, QString>>(
        index, [](const QObject* o) { return qMakePair(as<QComboBox>(o)->currentIndex(), as<QComboBox>(o)->currentText()); },
        [](QObject* o, const QPair<int, QString>& s) {
            auto* box = as<QComboBox>(o);
            // The index goes first, because setting it puts the item's text into the field; a text
            // the learner's design had typed there must be set over it.
            box->setCurrentIndex(s.first);
            if (box->isEditable())
                box->setEditText(s.second);
        });
    l << index;
    Property sorted = yesNo(
        "Sovted:", "Sorted", "setInsertPolicy",
        [](const QObject* o) { return as<QComboBox>(o)->insertPolicy() == QComboBox::InsertAlphabetically; },
        [](QObject* o, bool v) {
            auto* box = as<QComboBox>(o);
            box->setInsertPolicy(v ? QComboBox::InsertAlphabetically : QComboBox::InsertAtBottom);
            if (v) {
                // The field keeps its text while the items move under it.
                const QString shown = box->currentText();
                const QSignalBlocker quiet(box);
                // The items are sorted once, here. The insert policy only governs items added
                // later through the field, so without this call the list would keep its old order.
                box->model()->sort(0);
                if (box->isEditable())
                    box->setEditText(shown);
            }
        });
    sorted.cpp = [](const QObject*, const QString& access, const Value& v) {
        if (!v.yes)
            return QStringLiteral("%1->setInsertPolicy(QComboBox::InsertAtBottom);").arg(access);
        return QStringLiteral("%1->setInsertPolicy(QComboBox::InsertAlphabetically); %1->model()->sort(0);").arg(access);
    };
    // The order of the items is saved with the policy, since switching the policy back does not
    // undo a sort.
    keepExactly<QPair<int, QStringList>>(
        sorted,
        [](const QObject* o) { return qMakePair(int(as<QComboBox>(o)->insertPolicy()), itemTexts(as<QComboBox>(o))); },
        [](QObject* o, const QPair<int, QStringList>& s) {
            auto* box = as<QComboBox>(o);
            box->setInsertPolicy(QComboBox::InsertPolicy(s.first));
            if (itemTexts(box) == s.second)
                return;
            const QString shown = box->currentText();
            // Emptying and filling the box changes its index several times. The blocker keeps
            // these steps from the window's handlers until the function ends.
            const QSignalBlocker quiet(box);
            box->clear();
            box->addItems(s.second);
            // addItems chooses the first item of a box that was empty. The choice is taken back
            // before the field gets the text it showed.
            box->setCurrentIndex(-1);
            if (box->isEditable())
                box->setEditText(shown);
        });
    sorted.resetOrder = 0;
    l << sorted;
    return l;
}

// A radio group's buttons, in the order of the group: those of its design
// (hidden while a shorter list of items leaves them out), then those the
// panel added.
QList<QRadioButton*> groupButtons(const QObject* o)
{
    // Only direct children count, so the buttons of a group box lying inside this one are not
    // taken for its items. The order is the one they were created in, which makes the place in
    // this list a stable index.
    return widget(o)->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

// Its items: the buttons it shows.
QList<QRadioButton*> groupItems(const QObject* o)
{
    QList<QRadioButton*> items;
    // isHidden is true only for a button that was hidden itself. A group on a window that is not
    // shown therefore still has its items.
    for (QRadioButton* b : groupButtons(o))
        if (!b->isHidden())
            items << b;
    return items;
}

// A button the panel added to a radio group, which the design has not.
const char kAddedItem[] = "_panel_addedItem";

const char kColumns[] = "_panel_columns";

int columnsOf(const QObject* o)
{
    // A group that was never given columns has no such property, which reads as 0 and counts as
    // one column. The result is at least 1, as the division in arrangement needs.
    const int c = o->property(kColumns).toInt();
    return c > 0 ? c : 1;
}

// Where the items of a group go in columns, top to bottom and then the next
// column, in the room below the group's caption, as a radio group arranges
// its buttons.
QList<QRect> arrangement(const QGroupBox* group, int count, int columns)
{
    QList<QRect> places;
    if (count <= 0)
        return places;
    // Rounded up, so that all items find room: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 a
    // column, the first three in the left column and the other two in the right one. columns must
    // be at least 1.
    const int perColumn = (count + columns - 1) / columns;
    const int left = 8;
    const int top = group->fontMetrics().height() + 4;
    const int width = (group->width() - 2 * left) / columns;
    // The height left below the caption is shared among the rows. At least 1 is kept, so a group
    // that is too low still gives rectangles that are not empty.
    const int height = std::max(1, (group->height() - top - 3) / perColumn);
    // The column is i / perColumn and the row i % perColumn. With 3 a column, item 4 is in column
    // 1, row 1; in a group 216 wide each of 2 columns is (216 - 16) / 2 = 100, so the item starts
    // at 8 + 100 = 108.
    for (int i = 0; i < count; ++i)
        places << QRect(left + (i / perColumn) * width, top + (i % perColumn) * height, width, height);
    return places;
}

void arrange(QGroupBox* group)
{
    // Hidden buttons take no place, so the ones shown close up. Both lists have the same length,
    // which makes the common index valid.
    const QList<QRadioButton*> items = groupItems(group);
    const QList<QRect> places = arrangement(group, int(items.size()), columnsOf(group));
    for (int i = 0; i < items.size(); ++i)
        items[i]->setGeometry(places[i]);
}

// What the design gave one button of a group. The name is the key by which a reset finds the
// button again, and shown lets a button that was hidden be told from one the design shows.
struct GroupItem {
    QString name;
    QString text;
    QRect geometry;
    bool checked;
    bool shown;
    bool operator==(const GroupItem& o) const
    {
        return name == o.name && text == o.text && geometry == o.geometry && checked == o.checked && shown == o.shown;
    }
};

QList<Property> radioGroupProperties()
{
    QList<Property> l;
    Property items = property(
        "items:", "Items", ValueKind::Lines, nullptr,
        [](const QObject* o) {
            QStringList texts;
            for (const QRadioButton* item : groupItems(o))
                texts << item->text();
            return textValue(texts.join(QLatin1Char('\n')));
        },
        [](QObject* o, const Value& v) {
            auto* group = as<QGroupBox>(o);
            const QStringList texts = v.text.isEmpty() ? QStringList() : v.text.split(QLatin1Char('\n'));
            QList<QRadioButton*> buttons = groupButtons(group);
            // The window hears a click on any of them through the group's own
            // button group, as it hears its designed items.
            QButtonGroup* clicks = group->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
            // Only the missing buttons are made; those present, hidden ones included, are used
            // again first. A group RadioGroup1 with three buttons gets as its fourth one named
            // RadioGroup1Item3, the same name the C++ statement prints.
            for (int i = int(buttons.size()); i < texts.size(); ++i) {
                auto* button = new QRadioButton(group);
                button->setObjectName(group->objectName() + QStringLiteral("Item%1").arg(i));
                button->setProperty(kAddedItem, true);
                if (clicks)
                    clicks->addButton(button);
                platform::takeClicksInside(button);
                buttons << button;
            }
            // An item left out goes: the design's own buttons are hidden,
            // keeping all the window gave them, to come back with a reset.
            for (int i = 0; i < buttons.size(); ++i) {
                QRadioButton* button = buttons[i];
                // Three cases: a button with a text is filled and shown, which also brings back
                // one hidden earlier; a surplus button the panel added is deleted; a surplus one
                // of the design is hidden. The loop runs over a copy of the group's list, so the
                // deletion does not disturb it.
                if (i < texts.size()) {
                    button->setText(texts[i]);
                    button->show();
                } else if (button->property(kAddedItem).toBool()) {
                    delete button;
                } else {
                    // Unchecked before it is hidden, as a checked button nobody sees would leave
                    // the group with a choice that belongs to no item.
                    setRadioChecked(button, false);
                    button->hide();
                }
            }
            // After the loop, when the number of items shown is final.
            arrange(group);
            return QString();
        });
    items.pascal = [](const QObject*, const QString& name, const Value& v) {
        return QStringLiteral("%1.Items.Text:=%2;").arg(name, pascalString(v.text));
    };
    items.cpp = [](const QObject* o, const QString& access, const Value& v) {
        // One radio button an item, as the group's design holds them.
        QStringList statements;
        // These statements follow the same rules as the write, by comparing the new texts with the
        // buttons as they are. They must be made before the write, which removes the differences
        // they describe.
        const QStringList texts = v.text.isEmpty() ? QStringList() : v.text.split(QLatin1Char('\n'));
        // All the buttons, hidden ones too, because the write uses a hidden button again before it
        // makes a new one; counting only those shown would print a new button where an old one
        // returns.
        const QList<QRadioButton*> buttons = groupButtons(o);
        const QWidget* window = designedWindowOf(o);
        const QString group = o->objectName();
        const auto reach = [window](const QRadioButton* b) {
            return window ? accessOf(window, b->objectName()) : b->objectName();
        };
        for (int i = 0; i < texts.size(); ++i) {
            if (i < buttons.size()) {
                if (buttons[i]->text() != texts[i])
                    statements << QStringLiteral("%1->setText(%2);").arg(reach(buttons[i]), cppString(texts[i]));
                if (buttons[i]->isHidden())
                    statements << QStringLiteral("%1->show();").arg(reach(buttons[i]));
            } else {
                statements << QStringLiteral("auto* %1Item%2 = new QRadioButton(%3, %4);")
                                  .arg(group)
                                  .arg(i)
                                  .arg(cppString(texts[i]), access);
            }
        }
        // The buttons beyond the last text, parted as in the write: an added one is deleted, a
        // designed one hidden. One that is hidden already needs no statement.
        for (int i = int(texts.size()); i < buttons.size(); ++i) {
            if (buttons[i]->property(kAddedItem).toBool())
                statements << QStringLiteral("delete %1;").arg(reach(buttons[i]));
            else if (!buttons[i]->isHidden())
                statements << QStringLiteral("%1->hide();").arg(reach(buttons[i]));
        }
        return statements.join(QLatin1Char(' '));
    };
    keepExactly<QList<GroupItem>>(
        items,
        [](const QObject* o) {
            QList<GroupItem> kept;
            // All buttons are saved, hidden ones included, with their places, which the
            // arrangement in columns will change.
            for (const QRadioButton* item : groupButtons(o))
                kept.append({item->objectName(), item->text(), item->geometry(), item->isChecked(), !item->isHidden()});
            return kept;
        },
        [](QObject* o, const QList<GroupItem>& kept) {
            // The design's buttons as they were, the ones the panel added gone.
            for (QRadioButton* b : groupButtons(o))
                if (b->property(kAddedItem).toBool())
                    delete b;
            // The list is asked for again, since the one used above still holds the addresses of
            // the buttons just deleted.
            for (QRadioButton* b : groupButtons(o))
                for (const GroupItem& item : kept)
                    if (b->objectName() == item.name) {
                        b->setText(item.text);
                        b->setGeometry(item.geometry);
                        // Done for each button by way of setRadioChecked, so that a button that
                        // was unchecked in the design is unchecked even while it is the group's
                        // only choice.
                        setRadioChecked(b, item.checked);
                        b->setVisible(item.shown);
                    }
        });
    // The items rank before the index, which has 2, as an index means nothing until the right
    // buttons are shown.
    items.resetOrder = 0;
    l << items;
    Property index = whole(
        "item index:", "ItemIndex", nullptr,
        [](const QObject* o) { return std::make_pair(-1, int(groupItems(o).size()) - 1); },
        [](const QObject* o) {
            const QList<QRadioButton*> buttons = groupItems(o);
            for (int i = 0; i < buttons.size(); ++i)
                if (buttons[i]->isChecked())
                    return i;
            return -1;
        },
        [](QObject* o, int v) {
            const QList<QRadioButton*> buttons = groupItems(o);
            // Taking the choice away is done quietly: there is no button to click for it, so the
            // window's click handlers are not called.
            if (v < 0) {
                for (QRadioButton* b : buttons)
                    setRadioChecked(b, false);
                return QString();
            }
            // Choosing an item is a click on it: the window's handler hears it,
            // as a radio group tells its window of a new index.
            buttons[v]->click();
            return QString();
        });
    index.cpp = [](const QObject* o, const QString& access, const Value& v) {
        const QList<QRadioButton*> buttons = groupItems(o);
        const QWidget* window = designedWindowOf(o);
        if (v.number < 0 || v.number >= buttons.size())
            return QStringLiteral("for (QRadioButton* item : %1->findChildren<QRadioButton*>()) item->setChecked(false);")
                .arg(access);
        const QString item = buttons[v.number]->objectName();
        return QStringLiteral("%1->click();").arg(window ? accessOf(window, item) : item);
    };
    // The item checked goes back checked, without a click: the window is not
    // told, as a design's index is not.
    keepExactly<int>(
        index,
        [](const QObject* o) {
            const QList<QRadioButton*> buttons = groupItems(o);
            for (int i = 0; i < buttons.size(); ++i)
                if (buttons[i]->isChecked())
                    return i;
            return -1;
        },
        [](QObject* o, const int& checked) {
            const QList<QRadioButton*> buttons = groupItems(o);
            // Each button is set, not only the chosen one. A saved -1 equals no i, so all of them
            // end unchecked.
            for (int i = 0; i < buttons.size(); ++i)
                setRadioChecked(buttons[i], i == checked);
        });
    index.resetOrder = 2;
    l << index;
    Property columns = whole(
        "columns:", "Columns", nullptr,
        [](const QObject* o) { return std::make_pair(1, std::max(1, int(groupItems(o).size()))); },
        [](const QObject* o) { return columnsOf(o); },
        [](QObject* o, int v) {
            if (v > std::max(1, int(groupItems(o).size())))
                return said(kColumnsPastItems).arg(groupItems(o).size());
            // Stored on the group first, because arrange reads the number of columns from there.
            // Later changes of the items use it again.
            o->setProperty(kColumns, v);
            arrange(as<QGroupBox>(o));
            return QString();
        });
    // The buttons of the group, placed in the columns.
    columns.cpp = [](const QObject* o, const QString&, const Value& v) {
        const QList<QRadioButton*> buttons = groupItems(o);
        // The places are worked out from the new value and not from the number stored on the
        // group, so the statements show the result although nothing has been written yet.
        const QList<QRect> places = arrangement(as<QGroupBox>(o), int(buttons.size()), std::max(1, v.number));
        const QWidget* window = designedWindowOf(o);
        QStringList statements;
        for (int i = 0; i < buttons.size(); ++i) {
            const QRect r = places[i];
            statements << QStringLiteral("%1->setGeometry(%2, %3, %4, %5);")
                              .arg(window ? accessOf(window, buttons[i]->objectName()) : buttons[i]->objectName())
                              .arg(r.x())
                              .arg(r.y())
                              .arg(r.width())
                              .arg(r.height());
        }
        return statements.join(QLatin1Char(' '));
    };
    // The columns go back with the places of the items.
    keepExactly<QPair<QVariant, QList<QPair<QString, QRect>>>>(
        columns,
        [](const QObject* o) {
            QList<QPair<QString, QRect>> places;
            // The places are saved as well as the number, because the design put its buttons where
            // it liked and not where the arrangement would.
            for (const QRadioButton* item : groupItems(o))
                places.append({item->objectName(), item->geometry()});
            return qMakePair(o->property(kColumns), places);
        },
        [](QObject* o, const QPair<QVariant, QList<QPair<QString, QRect>>>& s) {
            // A design without columns saved an invalid QVariant, and setting it removes the
            // property. The buttons are then found by name, as their number may have changed.
            o->setProperty(kColumns, s.first);
            for (QRadioButton* item : groupItems(o))
                for (const auto& [name, place] : s.second)
                    if (item->objectName() == name)
                        item->setGeometry(place);
        });
    l << columns;
    return l;
}

// ---- dialogs ----

QList<Property> colourDialogProperties()
{
    Property p = property(
        "color:", "Color", ValueKind::Colour, "setCurrentColor",
        [](const QObject* o) { return colourValue(platform::Colour::rgb(as<QColorDialog>(o)->currentColor())); },
        [](QObject* o, const Value& v) {
            as<QColorDialog>(o)->setCurrentColor(v.colour.resolve());
            return QString();
        });
    // The dialog takes a QColor, so a colour that has a name is resolved to its parts before it is
    // printed.
    p.cpp = [](const QObject*, const QString& access, const Value& v) {
        const QColor c = v.colour.resolve();
        return QStringLiteral("%1->setCurrentColor(QColor(%2, %3, %4));").arg(access).arg(c.red()).arg(c.green()).arg(c.blue());
    };
    return {p};
}

QList<Property> fontDialogProperties()
{
    using platform::FontDialog;
    Property max = whole(
        "Max font size:", "MaxFontSize", "setMaxFontSize", fixedRange(0, 1638),
        [](const QObject* o) { return as<FontDialog>(o)->maxFontSize(); },
        [](QObject* o, int v) {
            auto* dialog = as<FontDialog>(o);
            // 0 is no limit and crosses nothing. With a smallest size of 12, a largest of 10 is
            // refused, and 12 or 0 is accepted.
            if (v && dialog->minFontSize() > v)
                return said(kLimitsCross);
            dialog->setMaxFontSize(v);
            return QString();
        });
    Property min = whole(
        "Min font size:", "MinFontSize", "setMinFontSize", fixedRange(0, 1638),
        [](const QObject* o) { return as<FontDialog>(o)->minFontSize(); },
        [](QObject* o, int v) {
            auto* dialog = as<FontDialog>(o);
            // The same rule from the other side: without a largest size any smallest one in the
            // range will do.
            if (dialog->maxFontSize() && v > dialog->maxFontSize())
                return said(kLimitsCross);
            dialog->setMinFontSize(v);
            return QString();
        });
    // Both limits go back together, whichever order they were moved in.
    for (Property* p : {&max, &min})
        keepExactly<QPair<int, int>>(
            *p, [](const QObject* o) { return qMakePair(as<FontDialog>(o)->minFontSize(), as<FontDialog>(o)->maxFontSize()); },
            [](QObject* o, const QPair<int, int>& s) {
                // The lower limit is lifted first, so that the largest size can be set without
                // crossing it. From 20 and 30 back to 8 and 12 the pairs are 0 and 30, 0 and 12,
                // and then 8 and 12.
                as<FontDialog>(o)->setMinFontSize(0);
                as<FontDialog>(o)->setMaxFontSize(s.second);
                as<FontDialog>(o)->setMinFontSize(s.first);
            });
    return {max, min};
}

// ---- the file lists ----

template <class List>
QList<QObject*> windowsOwn(const QObject* o)
{
    // The candidates of a link: the lists of the asked class in the same designed window, wherever
    // they are nested. One without a name is left out, as no statement could name it.
    QList<QObject*> found;
    if (QWidget* window = designedWindowOf(o))
        for (List* list : window->findChildren<List*>())
            if (!list->objectName().isEmpty())
                found << list;
    return found;
}

// Links a list to another; an error of the other list (a folder that cannot
// be read) is a refusal, and the link stays as it was.
template <class From, class To>
Property link(const char* words, const char* name, const char* setter, To* (From::*get)() const,
              void (From::*set)(To*))
{
    // The getter and the setter are given as pointers to member functions, so the one function
    // serves the links from drives to folders, from folders to files and from filters to files.
    Property p = property(
        words, name, ValueKind::Control, setter, [get](const QObject* o) { return controlValue((as<From>(o)->*get)()); },
        [get, set](QObject* o, const Value& v) {
            auto* from = as<From>(o);
            // Read before the attempt, as it is needed to put the link back if the new one fails
            // part way.
            To* before = (from->*get)();
            try {
                (from->*set)(as<To>(v.control.data()));
            } catch (const platform::Error& e) {
                (from->*set)(before);
                return said(kCannotLink).arg(nameOf(v.control), e.text());
            }
            return QString();
        });
    // The class of the candidates is the one the setter takes, so the cast in the write succeeds
    // for each control offered.
    p.candidates = windowsOwn<To>;
    return p;
}

QList<Property> filterListProperties()
{
    using platform::FilterList;
    Property filter = text(
        "Filter:", "Filter", "setFilter", [](const QObject* o) { return as<FilterList>(o)->filter(); },
        [](QObject* o, const QString& v) {
            // An empty filter is accepted. Any other text must give at least one pair of a
            // description and a mask.
            if (!v.isEmpty() && platform::parseFilter(v).isEmpty())
                return said(kBadFilter);
            as<FilterList>(o)->setFilter(v);
            return QString();
        });
    filter.resetOrder = 0;
    return {filter, link("File list:", "FileList", "setFileList", &FilterList::fileList, &FilterList::setFileList)};
}

// ---- labels and buttons ----

// Enter presses a window's default button, Esc its cancel button, unless
// the focused control takes the key itself (a focused button presses itself).
const char kCancel[] = "_panel_cancel";

// Watches the window for key presses that its focused control has left alone, since Qt passes an
// ignored key on to the parent. It is a child of the window and is deleted with it.
class DefaultAndCancelKeys : public QObject {
public:
    explicit DefaultAndCancelKeys(QWidget* window) : QObject(window)
    {
        setObjectName(QStringLiteral("_panel_defaultAndCancelKeys"));
        window->installEventFilter(this);
    }
    static void ensure(QWidget* window)
    {
        // Looked for by name among the window's direct children, so a window gets one filter
        // however often Default or Cancel is set. Without a window there is nothing to watch.
        if (window && !window->findChild<DefaultAndCancelKeys*>(QStringLiteral("_panel_defaultAndCancelKeys"),
                                                                 Qt::FindDirectChildrenOnly))
            new DefaultAndCancelKeys(window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (!enter && key != Qt::Key_Escape)
            return false;
        // The buttons are asked in the order Qt finds them, at any depth, and the first that fits
        // is pressed. Hidden and disabled ones are passed over, so one of them does not block
        // another further on.
        for (QPushButton* button : static_cast<QWidget*>(watched)->findChildren<QPushButton*>()) {
            const bool wanted = enter ? button->isDefault() : button->property(kCancel).toBool();
            if (wanted && button->isVisible() && button->isEnabled()) {
                button->click();
                // The key is used up, so the window itself does not act on it as well. Without a
                // fitting button it goes on as usual.
                return true;
            }
        }
        return false;
    }
};

QList<Property> buttonProperties()
{
    QList<Property> l;
    Property enabled = commonNamed("Enabled");
    enabled.paneWords = "Enabled: ";
    l << enabled;
    l << yesNo(
        "Default:", "Default", "setDefault", [](const QObject* o) { return as<QPushButton>(o)->isDefault(); },
        [](QObject* o, bool v) {
            as<QPushButton>(o)->setDefault(v);
            // A designed window need not be a QDialog, which is where Qt handles a default button
            // by itself; the filter makes Enter work in the others.
            DefaultAndCancelKeys::ensure(designedWindowOf(o));
        });
    Property cancel = yesNo(
        "Cancel      ", "Cancel", nullptr, [](const QObject* o) { return o->property(kCancel).toBool(); },
        [](QObject* o, bool v) {
            // Qt's push button knows no cancel role, so it is a mark on the button that the key
            // filter reads. No removes the mark.
            o->setProperty(kCancel, v ? QVariant(true) : QVariant());
            DefaultAndCancelKeys::ensure(designedWindowOf(o));
        });
    cancel.cpp = [](const QObject*, const QString& access, const Value& v) {
        return QStringLiteral("%1->setProperty(\"cancel\", %2);").arg(access, bool_(v.yes, false));
    };
    l << cancel;
    return l;
}

// ---- the kinds ----

bool isPictureLabel(const QObject* o)
{
    const auto* label = as<QLabel>(o);
    // Tells a label used for a picture from one used for text, at the moment of asking.
    return label && !label->pixmap().isNull();
}

bool isRadioGroup(const QObject* o)
{
    const auto* group = as<QGroupBox>(o);
    // A group box counts as a radio group only if a radio button lies directly in it. Any other
    // group box is no component, and collect then looks inside it for components.
    return group && !group->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
}

template <class W>
std::function<bool(const QObject*)> is()
{
    // True for classes derived from W as well, which is why the order in buildComponents matters.
    return [](const QObject* o) { return qobject_cast<const W*>(o) != nullptr; };
}

Component tool(int number, std::function<bool(const QObject*)> matches, QList<Property> own,
               const QList<Property>* common)
{
    // The number is the tool's row in the catalogue, which also supplies its name. The properties
    // are moved in, while the common list is only pointed to and may be null for a component
    // without one.
    return Component{browser::toolRow(number).name, number, std::move(matches), std::move(own), common};
}

Component ours(const char* kind, std::function<bool(const QObject*)> matches, const QList<Property>* common)
{
    // For components outside the catalogue: the number is -1 and there are no properties beyond
    // the common ones.
    return Component{kind, -1, std::move(matches), {}, common};
}

QList<Component> buildComponents()
{
    using namespace platform;
    QList<Component> c;
    // The window itself.
    c << Component{"FORM", -1,
                   [](const QObject* o) {
                       return o->isWidgetType()
                           && shell::windows().contains(const_cast<QWidget*>(static_cast<const QWidget*>(o)));
                   },
                   formProperties(), nullptr};
    // The more particular kinds before the Qt classes they are made of.
    c << tool(0, is<MaskEdit>(), editProperties(true), &controlCommon());
    c << tool(11, is<QLineEdit>(), editProperties(false), &controlCommon());
    c << tool(6, is<QTextEdit>(), richEditProperties(), &controlCommon());
    c << tool(12, is<QPlainTextEdit>(), memoProperties(), &controlCommon());
    // Before the plain label further down, which would accept a label with a picture too and offer
    // its caption.
    c << tool(1, [](const QObject* o) { return qobject_cast<const ImageControl*>(o) || isPictureLabel(o); },
              imageProperties(), &graphicCommon());
    c << tool(2, is<ColourBox>(), {[] {
                  Property p = property(
                      "Selected:", "Selected", ValueKind::Colour, "setSelected",
                      [](const QObject* o) { return colourValue(as<ColourBox>(o)->selected()); },
                      [](QObject* o, const Value& v) {
                          auto* box = as<ColourBox>(o);
                          // Whether the box has the colour shows only after the attempt: if the
                          // selection is then another colour, the value was not taken and the
                          // refusal says so.
                          box->setSelected(v.colour);
                          return box->selected() == v.colour ? QString() : said(kNoSuchColour);
                      });
                  return p;
              }()},
              &controlCommon());
    c << tool(3, is<UpDown>(), upDownProperties(), &controlCommon());
    // A progress bar keeps its shape when its orientation changes and draws no ticks; the track
    // bar in the next line does both.
    c << tool(4, is<QProgressBar>(), barProperties<QProgressBar>(kBarOrientations, false, false), &controlCommon());
    c << tool(5, is<QSlider>(), barProperties<QSlider>(kTrackOrientations, true, true), &controlCommon());
    c << tool(8, is<QMenuBar>(), {menuItemsProperty("items:")}, nullptr);
    c << tool(9, [](const QObject* o) {
                  const auto* menu = qobject_cast<const QMenu*>(o);
                  // Only a menu that opens by itself. One that hangs in a menu bar or in another
                  // menu is already among the items of that menu, and would otherwise be listed
                  // twice.
                  return menu && !qobject_cast<const QMenuBar*>(o->parent()) && !qobject_cast<const QMenu*>(o->parent());
              },
              {menuItemsProperty("items:")}, nullptr);
    c << tool(14, is<QCheckBox>(), checkBoxProperties(), &controlCommon());
    c << tool(15, is<QRadioButton>(), radioButtonProperties(), &controlCommon());
    c << tool(29, is<DriveList>(),
              {link("Dir list:", "DirList", "setFolderList", &DriveList::folderList, &DriveList::setFolderList)},
              &controlCommon());
    c << tool(32, is<FilterList>(), filterListProperties(), &controlCommon());
    c << tool(17, is<QComboBox>(), comboBoxProperties(), &controlCommon());
    c << tool(30, is<FolderList>(),
              {link("File list:", "FileList", "setFileList", &FolderList::fileList, &FolderList::setFileList)},
              &controlCommon());
    c << tool(16, is<QListWidget>(), listBoxProperties(), &controlCommon());
    c << tool(31, is<FileList>(), {}, &controlCommon());
    c << tool(18, isRadioGroup, radioGroupProperties(), &controlCommon());
    // Dialogs get no common properties, only those of their tool.
    c << tool(23, is<QColorDialog>(), colourDialogProperties(), nullptr);
    c << tool(28, is<FontDialog>(), fontDialogProperties(), nullptr);
    c << tool(10, is<QLabel>(), {captionProperty("Caption:")}, &graphicCommon());
    c << tool(13, is<QPushButton>(), buttonProperties(), &controlCommon());
    // Compares the exact class. Labels, memos and lists are frames too in Qt, so a cast to QFrame
    // would accept far more than a bevel.
    c << ours("BEVEL", [](const QObject* o) { return o->metaObject() == &QFrame::staticMetaObject; }, &graphicCommon());
    c << ours("TOOL BAR", is<QToolBar>(), &controlCommon());
    c << ours("MEDIA PLAYER", is<MediaPlayer>(), &controlCommon());
    return c;
}

// The unit's design (UnitN.ui) as the program was built from it, for the
// names of the controls it holds.
QSet<QString> designedNames(const QWidget* window)
{
    // Kept for each window name, because the files are read and searched the first time and
    // accessOf is called for each statement.
    static QHash<QString, QSet<QString>> known;
    const QString windowName = window->objectName();
    const auto found = known.constFind(windowName);
    if (found != known.constEnd())
        return *found;
    QSet<QString> names;
    // The window's name gives the file's: the first four letters are dropped, so Form3 leads to
    // Unit3.
    const QString unit = QStringLiteral("Unit") + windowName.mid(4);
    const QDir root(QStringLiteral(":/code"));
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(root.filePath(folder) + QLatin1Char('/') + unit + QStringLiteral(".ui"));
        // A folder that does not hold this unit is passed over; the names of all the folders that
        // do are put together.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Takes the name attribute of widgets, menus among them, and of actions. Layouts and
        // spacers are left out, as they are no controls.
        static const QRegularExpression named(QStringLiteral("<(?:widget|action)\\b[^>]*\\bname=\"([^\"]+)\""));
        const QString ui = QString::fromUtf8(file.readAll());
        for (auto it = named.globalMatch(ui); it.hasNext();)
            names.insert(it.next().captured(1));
    }
    // An empty result is kept too, so a window without a design file is not searched for again.
    known.insert(windowName, names);
    return names;
}

void collect(QObject* parent, QList<Entry>& out)
{
    for (QObject* child : parent->children()) {
        if (!child->isWidgetType())
            continue;
        // A child without a name, or with the prefix of the panel or of Qt's own inner parts, is
        // no component itself. It is still searched, as components may lie inside it.
        const QString name = child->objectName();
        const Component* component = name.isEmpty() || name.startsWith(QLatin1String(kOursPrefix))
                || name.startsWith(QLatin1String("qt_"))
            ? nullptr
            : componentOf(child);
        if (component) {
            out.append({child, name, component});
            continue; // its parts are its own
        }
        // A window of its own (a dialog the window made for a moment, a
        // message box) is no component.
        if (!static_cast<QWidget*>(child)->isWindow())
            collect(child, out);
    }
}

} // namespace

const QList<Component>& components()
{
    // Built once and left unchanged. Entries point to its components, and the design record uses
    // the addresses of their properties as keys, so the list must neither be rebuilt nor copied
    // for that use.
    static const QList<Component> list = buildComponents();
    return list;
}

const Component* componentOf(const QObject* object)
{
    if (!object)
        return nullptr;
    // The first match decides, so a derived class must stand before its base. An object that
    // matches none, such as a plain panel, gives null.
    for (const Component& c : components())
        if (c.matches(object))
            return &c;
    return nullptr;
}

QList<const Property*> propertiesOf(const Component& component)
{
    QList<const Property*> list;
    QSet<QString> named;
    // The component's own properties come first, in the order of its tool's pane. A common
    // property of the same name is then left out: a push button shows Enabled once, under the
    // pane's words.
    for (const Property& p : component.own) {
        list << &p;
        named.insert(QLatin1String(p.name));
    }
    if (component.common)
        for (const Property& p : *component.common)
            if (!named.contains(QLatin1String(p.name)))
                list << &p;
    return list;
}

const Property* propertyNamed(const Component& component, const QString& name)
{
    // The name is compared exactly, capitals included, and against the property's right name, not
    // the words of the pane.
    for (const Property* p : propertiesOf(component))
        if (QLatin1String(p->name) == name)
            return p;
    return nullptr;
}

QList<Entry> componentsOf(QWidget* window, bool make)
{
    if (make)
        for (const QString& name : platform::componentsMadeOnFirstUse(window))
            platform::componentMadeOnFirstUse(window, name);
    // The window itself is the first entry, so a caller can count on the list not being empty.
    QList<Entry> entries{{window, window->objectName(), componentOf(window)}};
    // Dialogs and popup menus, windows of their own, are among its children.
    collect(window, entries);
    return entries;
}

QString shown(const Property& property, const Value& value)
{
    switch (property.kind) {
    // Texts are shown as they are, without the quotes and doubled signs of a statement, since this
    // is for reading and editing and not for code. The other kinds look as they do in Pascal.
    case ValueKind::Text:
    case ValueKind::Lines:
    case ValueKind::Picture: return value.text;
    case ValueKind::Character: return value.text.isEmpty() ? QStringLiteral("#0") : value.text;
    case ValueKind::Font:
        return QStringLiteral("%1, %2, %3, %4")
            .arg(value.font.face)
            .arg(value.font.size)
            .arg(pascalStyle(value.font), pascalColour(value.font.colour));
    default: return pascalValue(property, value);
    }
}

QString pascalStatement(const Property& property, const QObject* control, const QString& name, const Value& value)
{
    // A property's own printer goes first; it is also given the control, as some statements depend
    // on its present state. The default gives, for MaxLength 4 on Edit1, Edit1.MaxLength:=4;
    if (property.pascal)
        return property.pascal(control, name, value);
    return QStringLiteral("%1.%2:=%3;").arg(name, QLatin1String(property.name), pascalValue(property, value));
}

QString cppStatement(const Property& property, const QObject* control, const QString& access, const Value& value)
{
    // The default calls the setter on the control, such as ui->Edit1->setReadOnly(true); so it
    // fits only properties whose setter takes the value as it is printed.
    if (property.cpp)
        return property.cpp(control, access, value);
    return QStringLiteral("%1->%2(%3);").arg(access, QLatin1String(property.setter), cppValue(property, value));
}

QString logLine(const QString& windowClass, const QString& windowName, const QString& pascalStatement)
{
    // Each statement of the printed lines ("Edit1.MaxLength:=4;") as the log
    // writes a handler, under its window's class: "TForm3.Edit1.MaxLength := 4";
    // the window's own properties without its name. Texts in quotes are
    // passed over whole (a doubled quote is a quote in the text).
    QStringList lines;
    QString statement;
    bool quoted = false;
    // Turns the statement gathered so far into a line and empties it for the next. Nothing is
    // added for a blank one, which is what follows the last semicolon.
    const auto finish = [&] {
        QString s = statement.trimmed();
        statement.clear();
        if (s.isEmpty())
            return;
        bool inQuotes = false;
        int assign = -1;
        // Looks for the first := outside quotes, so one inside a text is not taken for the
        // assignment. The loop stops one short of the end because it reads two characters.
        for (int i = 0; i + 1 < s.size() && assign < 0; ++i) {
            if (s.at(i) == QLatin1Char('\''))
                inQuotes = !inQuotes;
            else if (!inQuotes && s.at(i) == QLatin1Char(':') && s.at(i + 1) == QLatin1Char('='))
                assign = i;
        }
        QString target = assign < 0 ? s : s.left(assign);
        // The window's own properties are written with its name, which is dropped here: for Form3
        // of class TForm3, Form3.Caption:='Hi' becomes TForm3.Caption := 'Hi'.
        if (target.startsWith(windowName + QLatin1Char('.')))
            target.remove(0, windowName.size() + 1);
        const QString line = windowClass + QLatin1Char('.') + target;
        // A call has no assignment and is taken whole, with only the class set before it.
        lines << (assign < 0 ? line : line + QStringLiteral(" := ") + s.mid(assign + 2));
    };
    for (const QChar ch : pascalStatement) {
        if (ch == QLatin1Char('\''))
            quoted = !quoted;
        // A semicolon inside quotes belongs to the text: Edit1.Text:='a;b'; is one statement and
        // not two.
        if (ch == QLatin1Char(';') && !quoted) {
            finish();
            continue;
        }
        statement += ch;
    }
    // For a last statement without a semicolon; after one that had it there is nothing left to
    // add.
    finish();
    return lines.join(QStringLiteral("; "));
}

QString pictureSize(const QObject* control)
{
    QSize size;
    if (const auto* image = qobject_cast<const platform::ImageControl*>(control))
        size = image->picture().size();
    else if (const auto* label = qobject_cast<const QLabel*>(control))
        size = label->pixmap().size();
    // Without a picture, or for a control that shows none, there is no size to give and the text
    // is empty. A picture of 64 by 48 gives both numbers with a multiplication sign between them.
    if (size.isEmpty())
        return QString();
    return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
}

QString accessOf(const QWidget* window, const QString& name)
{
    if (name == window->objectName())
        return name;
    // A control from the design file is a member of the generated ui object, so Edit1 is reached
    // as ui->Edit1. One made by the window's own code is written by its bare name, and so is the
    // window.
    if (designedNames(window).contains(name))
        return QStringLiteral("ui->") + name;
    return name;
}

} // namespace companion::panel
