/*
 * Shows the properties of one component of an inspected window as rows of editors, writes each
 * accepted edit straight into the live component and prints that change as a Pascal and a C++
 * statement. Inspecting a window fills the entry list, choosing an entry rebuilds the rows, and a
 * timer reads the values again while the panel is open. Edits and resets both end in forced
 * refreshes, so the editors show what the component really holds. One index into the entry list
 * ties the combo box, the rows and the resets together. An application-wide event filter, present
 * while the panel is shown, serves picking by click and following the window in use.
 */
#include "companion/PropertyPanel.h"

#include "browser/Catalogue.h"
#include "companion/EventLog.h"
#include "companion/PropertyPanelDesign.h"
#include "platform/core/Error.h"
#include "platform/core/Window.h"
#include "platform/pictures/PictureDialogs.h"
#include "platform/widgets/ColourBox.h"
#include "platform/widgets/FontDialog.h"
#include "shell/Registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace companion {

using panel::Property;
using panel::Value;
using panel::ValueKind;

namespace {

// How often the panel reads the chosen component's values again while it
// is open: typing, a track bar moved, a handler's change show at once.
constexpr int kLiveMilliseconds = 200;

constexpr char16_t kIsolate = 0x2068;    // first strong isolate
constexpr char16_t kIsolateEnd = 0x2069; // pop directional isolate

// Wraps the text so that its first strong letter decides its direction and it cannot reorder the
// words around it, such as an Arabic title after a Latin object name.
QString isolated(const QString& text)
{
    return QChar(kIsolate) + text + QChar(kIsolateEnd);
}

// The outline of the control under the pointer while picking: a frame drawn
// over the window, which the pointer's clicks go through.
class Outline : public QWidget {
public:
    // As a child of the inspected window the outline is destroyed with that window, and its
    // geometry is in that window's coordinates.
    explicit Outline(QWidget* window) : QWidget(window)
    {
        setObjectName(QStringLiteral("_panel_outline"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    // Two frames in contrasting palette colours keep the outline visible on light and dark
    // controls alike. In an outline 100 pixels wide the solid frame fills columns 0-1 and 98-99,
    // and the dotted line runs over its inner columns, 1 and 98.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QPen pen(palette().color(QPalette::Active, QPalette::Highlight), 2);
        p.setPen(pen);
        p.drawRect(rect().adjusted(1, 1, -1, -1));
        pen.setColor(palette().color(QPalette::Active, QPalette::HighlightedText));
        pen.setWidth(1);
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
};

// The inputs that pickEvent locates by position. ContextMenu is among them but is not a
// QMouseEvent, so a caller has to set it apart before casting.
bool isInputOf(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

// One property's widgets and the value they last showed. Rows live on the heap because the
// editors' lambdas and focusedRow_ keep plain pointers to them, which must stay valid while rows_
// grows.
struct PropertyPanel::Row {
    const Property* property = nullptr;
    QLabel* words = nullptr;
    QLabel* name = nullptr;
    QWidget* editor = nullptr;  // what takes the focus and the value
    QWidget* holder = nullptr;  // what the grid holds (the editor, or the editor and its button)
    QLabel* extra = nullptr;    // what an editor cannot show (a colour's number, a picture's size)
    QLabel* note = nullptr;     // why a value was refused
    // The value as panel::shown words it; refreshRow compares against it to decide whether the
    // editor needs rewriting.
    QString shown;
    // Set in showValue along with shown. editedValue starts from a copy of it and replaces just
    // the member that the editor edits.
    Value value;
    // True from the first keystroke in a text editor until showValue runs; the editors that apply
    // at once leave it alone.
    bool edited = false;
    // Matters for properties that read a whole document: it lets the timer pass over them until
    // the text has changed.
    bool documentChanged = true;
    // The connected lambda holds this row's address, so the connection has to be cut before the
    // row is freed.
    QMetaObject::Connection watch;
};

// Builds and wires the fixed parts. The property rows come later, from inspect, and the timer is
// set up here but started in showEvent.
PropertyPanel::PropertyPanel(panel::DesignRecord& design)
    : design_(design),
      windowLabel_(new QLabel(this)),
      components_(new QComboBox(this)),
      pick_(new QPushButton(tr("Choose with a click"), this)),
      scroll_(new QScrollArea(this)),
      grid_(new QWidget),
      layout_(new QGridLayout(grid_)),
      resetProperty_(new QPushButton(tr("Reset this property"), this)),
      resetComponent_(new QPushButton(tr("Reset the component"), this)),
      resetWindow_(new QPushButton(tr("Reset the window"), this)),
      pascal_(new QPlainTextEdit(this)),
      cpp_(new QPlainTextEdit(this)),
      status_(new QLabel(this)),
      live_(new QTimer(this))
{
    setObjectName(QStringLiteral("PropertyPanel"));
    setWindowTitle(tr("Property panel"));
    platform::readInLanguageDirection(this);
    // An open panel must not keep the program running once its last other window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    windowLabel_->setObjectName(QStringLiteral("window"));
    windowLabel_->setTextFormat(Qt::PlainText);
    components_->setObjectName(QStringLiteral("components"));
    components_->setAccessibleName(tr("Components of the window"));
    auto* componentsLabel = new QLabel(tr("&Component:"), this);
    componentsLabel->setBuddy(components_);
    pick_->setObjectName(QStringLiteral("pick"));
    pick_->setCheckable(true);
    pick_->setToolTip(tr("The next click in the window chooses the control under the pointer, without working it. "
                         "Esc stops choosing."));

    scroll_->setObjectName(QStringLiteral("properties"));
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(grid_);
    layout_->setColumnStretch(2, 1);
    layout_->setAlignment(Qt::AlignTop);
    // The heads are made once, in column order, and kept: buildRows empties the grid and puts
    // these same labels back.
    for (const QString& head : {tr("In the lesson"), tr("Property"), tr("Value")}) {
        auto* label = new QLabel(QStringLiteral("<b>%1</b>").arg(head.toHtmlEscaped()), grid_);
        heads_.push_back(label);
    }

    resetProperty_->setObjectName(QStringLiteral("resetProperty"));
    resetComponent_->setObjectName(QStringLiteral("resetComponent"));
    resetWindow_->setObjectName(QStringLiteral("resetWindow"));
    resetProperty_->setToolTip(tr("Gives the property whose editor was last used the value of the design"));
    resetComponent_->setToolTip(tr("Gives every property of the component the value of the design"));
    resetWindow_->setToolTip(tr("Gives every component of the window the values of the design"));

    // The statements are code: they read left to right.
    for (QPlainTextEdit* code : {pascal_, cpp_}) {
        code->setReadOnly(true);
        code->setLayoutDirection(Qt::LeftToRight);
        code->setLineWrapMode(QPlainTextEdit::NoWrap);
        code->setTabChangesFocus(true);
        // Room for three lines, the frame and 8 pixels to spare: with a line spacing of 16 and a
        // frame of 1 that is 48 + 2 + 8 = 58.
        code->setFixedHeight(code->fontMetrics().lineSpacing() * 3 + 2 * code->frameWidth() + 8);
    }
    pascal_->setObjectName(QStringLiteral("pascal"));
    cpp_->setObjectName(QStringLiteral("cpp"));
    pascal_->setAccessibleName(tr("The change in the printed lines' style"));
    cpp_->setAccessibleName(tr("The change in this program's C++"));
    auto* pascalLabel = new QLabel(tr("In the printed lines' style:"), this);
    auto* cppLabel = new QLabel(tr("In this program's C++ (Qt):"), this);
    pascalLabel->setBuddy(pascal_);
    cppLabel->setBuddy(cpp_);
    auto* copyPascal = new QPushButton(tr("Copy"), this);
    auto* copyCpp = new QPushButton(tr("Copy"), this);
    copyPascal->setObjectName(QStringLiteral("copyPascal"));
    copyCpp->setObjectName(QStringLiteral("copyCpp"));
    copyPascal->setAccessibleName(tr("Copy the change in the printed lines' style"));
    copyCpp->setAccessibleName(tr("Copy the change in this program's C++"));

    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->addWidget(componentsLabel);
    top->addWidget(components_, 1);
    top->addWidget(pick_);
    auto* resets = new QHBoxLayout;
    resets->addWidget(resetProperty_);
    resets->addWidget(resetComponent_);
    resets->addWidget(resetWindow_);
    resets->addStretch(1);
    auto* code = new QGridLayout;
    code->addWidget(pascalLabel, 0, 0, 1, 2);
    code->addWidget(pascal_, 1, 0);
    code->addWidget(copyPascal, 1, 1, Qt::AlignTop);
    code->addWidget(cppLabel, 2, 0, 1, 2);
    code->addWidget(cpp_, 3, 0);
    code->addWidget(copyCpp, 3, 1, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(windowLabel_);
    layout->addLayout(top);
    layout->addWidget(scroll_, 1);
    layout->addLayout(resets);
    layout->addLayout(code);
    layout->addWidget(status_);
    resize(560, 780);

    // activated comes from the user's choice alone, so the setCurrentIndex in chooseEntry does not
    // call back into it.
    connect(components_, &QComboBox::activated, this, &PropertyPanel::chooseEntry);
    // clicked, unlike toggled, is not emitted by setChecked, so startPicking and stopPicking can
    // set the button without starting each other.
    connect(pick_, &QPushButton::clicked, this, [this](bool on) {
        if (on)
            startPicking();
        else
            stopPicking();
    });
    connect(resetProperty_, &QPushButton::clicked, this, [this] { resetProperty(); });
    connect(resetComponent_, &QPushButton::clicked, this, &PropertyPanel::resetComponent);
    connect(resetWindow_, &QPushButton::clicked, this, &PropertyPanel::resetWindow);
    connect(copyPascal, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(pascal_->toPlainText()); });
    connect(copyCpp, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(cpp_->toPlainText()); });
    live_->setInterval(kLiveMilliseconds);
    connect(live_, &QTimer::timeout, this, &PropertyPanel::refresh);
}

PropertyPanel::~PropertyPanel()
{
    // The override cursor belongs to the application and the outline to the inspected window;
    // neither would go away with the panel.
    stopPicking();
    qApp->removeEventFilter(this);
}

// ---- the window and its components ----

void PropertyPanel::inspect(QWidget* window)
{
    // Picking ends while window_ is still the old window, since the outline lies in that one.
    stopPicking();
    window_ = window;
    // The record has to know the window before anything is edited here, because resetEntry later
    // asks it for the design's values.
    design_.keepWindow(window, true);
    entries_ = panel::componentsOf(window, true);
    windowLabel_->setText(tr("Window: %1").arg(window->objectName() + QStringLiteral(" \u2014 ")
                                                + isolated(window->windowTitle().trimmed())));
    {
        const QSignalBlocker quiet(components_);
        components_->clear();
        // Items are added in the order of entries_, so an index in the box is an index in the
        // list; chooseEntry relies on that.
        for (const panel::Entry& entry : entries_)
            components_->addItem(QStringLiteral("%1 \u2014 %2").arg(entry.name, QLatin1String(entry.component->kind)));
    }
    // In an exercise window, the component of the exercise's tool first.
    int first = 0;
    // Looks for a catalogue row that shows this very window, then for the first entry with that
    // row's tool. If the tool belongs to entry 3, the panel opens on 3; with no match it opens on
    // 0.
    for (const browser::ToolRow& row : browser::kCatalogue) {
        if (row.action != browser::Action::Show || !row.target || row.target() != window)
            continue;
        for (int i = 0; i < entries_.size(); ++i)
            if (entries_[i].component->tool == row.tool) {
                first = i;
                break;
            }
        // The inner break leaves only the entry loop. Index 0 also means that nothing was found
        // yet, so the search then goes on with the next catalogue row.
        if (first)
            break;
    }
    chooseEntry(first);
}

// The name must match exactly, case included. When it is not found the present choice and its rows
// stay as they are.
bool PropertyPanel::choose(const QString& name)
{
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) {
            chooseEntry(i);
            return true;
        }
    return false;
}

// Null when no valid entry is chosen or when its object has been destroyed in the meantime, so
// callers test the result each time.
QObject* PropertyPanel::chosen() const
{
    return current_ >= 0 && current_ < entries_.size() ? entries_[current_].object.data() : nullptr;
}

// current_ is set first because buildRows finds its component through it. The rows are rebuilt
// even when the same entry is chosen again.
void PropertyPanel::chooseEntry(int index)
{
    current_ = index;
    components_->setCurrentIndex(index);
    status_->clear();
    buildRows();
}

// ---- the properties ----

void PropertyPanel::buildRows()
{
    // The watch is cut before the row goes, since its lambda points into the row. The widgets are
    // children of grid_, not of the row, so clearing rows_ alone would leave them in the panel;
    // editor and extra go with their holder or are the holder.
    for (const auto& row : rows_) {
        disconnect(row->watch);
        for (QWidget* w : {static_cast<QWidget*>(row->words), static_cast<QWidget*>(row->name), row->holder,
                           static_cast<QWidget*>(row->note)})
            delete w;
    }
    rows_.clear();
    // It pointed into the rows just freed.
    focusedRow_ = nullptr;
    // Deleting a layout item does not delete its widget, so the column heads survive to be added
    // again below.
    while (QLayoutItem* item = layout_->takeAt(0))
        delete item;
    QObject* object = chosen();
    if (!object)
        return;
    for (int c = 0; c < int(heads_.size()); ++c)
        layout_->addWidget(heads_[c], 0, c);
    int line = 1;
    QWidget* before = components_;
    // New editors would otherwise come last in the Tab order. The chain is built link by link:
    // component box, pick button, the editors from top to bottom, then the reset button.
    setTabOrder(components_, pick_);
    before = pick_;
    for (const Property* p : panel::propertiesOf(*entries_[current_].component)) {
        auto row = std::make_unique<Row>();
        row->property = p;
        const QString words = p->paneWords ? QString::fromUtf8(p->paneWords) : QString();
        row->words = new QLabel(isolated(words), grid_);
        row->words->setTextFormat(Qt::PlainText);
        row->name = new QLabel(QLatin1String(p->name), grid_);
        row->name->setTextFormat(Qt::PlainText);
        // Property names are code and read left to right even when the panel itself is laid out
        // from the right.
        row->name->setLayoutDirection(Qt::LeftToRight);
        row->note = new QLabel(grid_);
        row->note->setObjectName(QStringLiteral("note_") + QLatin1String(p->name));
        row->note->setWordWrap(true);
        QPalette warn = row->note->palette();
        warn.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x20));
        row->note->setPalette(warn);
        row->note->hide();
        makeEditor(*row);
        row->editor->setObjectName(QStringLiteral("edit_") + QLatin1String(p->name));
        // A screen reader names the editor as the pane names the property.
        row->editor->setAccessibleName(words.trimmed().isEmpty() ? QLatin1String(p->name) : words.trimmed());
        row->editor->setAccessibleDescription(QLatin1String(p->name));
        // While the panel is shown the application's filter sees the same events first, so
        // eventFilter can meet one event twice. Whatever it does there must bear repeating, or it
        // must return true to end the event's way.
        row->editor->installEventFilter(this);
        row->words->setBuddy(row->editor);
        layout_->addWidget(row->words, line, 0);
        layout_->addWidget(row->name, line, 1);
        layout_->addWidget(row->holder, line, 2);
        layout_->addWidget(row->note, line + 1, 0, 1, 3);
        line += 2;
        setTabOrder(before, row->editor);
        before = row->editor;
        // Marks the row when the memo's text changes, so that the timer does not copy a long
        // document five times a second to find it unchanged.
        if (p->readsDocument)
            if (auto* memo = qobject_cast<QPlainTextEdit*>(object))
                row->watch = connect(memo->document(), &QTextDocument::contentsChanged, this,
                                     [r = row.get()] { r->documentChanged = true; });
        // Moving the pointer leaves the Row where it is, so the addresses captured by makeEditor
        // and the watch remain good.
        rows_.push_back(std::move(row));
    }
    setTabOrder(before, resetProperty_);
    // Values are filled in once all rows exist; force is needed because there is nothing shown yet
    // to compare with.
    for (const auto& row : rows_)
        refreshRow(*row, true);
    // With no row focused since the rebuild there is no property to reset; a FocusIn on an editor
    // enables the button.
    resetProperty_->setEnabled(false);
}

// Sets the row's editor and holder, and extra where the kind needs one. Most kinds use signals
// that only the user causes (textEdited, clicked, activated); textChanged and valueChanged also
// follow changes made by code, so those lambdas test refreshing_.
QWidget* PropertyPanel::makeEditor(Row& row)
{
    const Property& p = *row.property;
    Row* r = &row;
    switch (p.kind) {
    case ValueKind::Text:
    case ValueKind::Character:
    case ValueKind::Picture: {
        auto* edit = new QLineEdit(grid_);
        if (p.kind == ValueKind::Character) {
            // At most one character fits; an empty field shows #0 in its place.
            edit->setMaxLength(1);
            edit->setPlaceholderText(QStringLiteral("#0"));
        }
        connect(edit, &QLineEdit::textEdited, this, [r] { r->edited = true; });
        // Enter, or leaving the editor, applies what was typed.
        connect(edit, &QLineEdit::editingFinished, this, [this, r] {
            // editingFinished also comes when focus leaves an untouched field, and again after
            // Enter. The flag lets typed text through once, because apply ends in showValue, which
            // clears it.
            if (r->edited)
                apply(*r, editedValue(*r));
        });
        row.editor = edit;
        row.holder = edit;
        if (p.kind == ValueKind::Picture) {
            edit->setLayoutDirection(Qt::LeftToRight);
            auto* holder = new QWidget(grid_);
            auto* line = new QHBoxLayout(holder);
            line->setContentsMargins(0, 0, 0, 0);
            auto* open = new QToolButton(holder);
            open->setText(QStringLiteral("…"));
            open->setObjectName(QStringLiteral("openPicture"));
            open->setAccessibleName(tr("Open a picture file"));
            open->setToolTip(tr("Open a picture file"));
            row.extra = new QLabel(holder);
            line->addWidget(edit, 1);
            line->addWidget(open);
            line->addWidget(row.extra);
            connect(open, &QToolButton::clicked, this, [this, r] { pickPicture(*r); });
            row.holder = holder;
        }
        break;
    }
    case ValueKind::Lines: {
        auto* edit = new QPlainTextEdit(grid_);
        edit->setTabChangesFocus(true);
        // Each line reads the way its own letters read: an Arabic item from
        // the right, a mask or a path from the left.
        QTextOption option = edit->document()->defaultTextOption();
        option.setTextDirection(Qt::LayoutDirectionAuto);
        edit->document()->setDefaultTextOption(option);
        // Four lines high whatever the length of the text; longer texts scroll inside the editor.
        edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 4 + 2 * edit->frameWidth() + 8);
        edit->setToolTip(tr("Enter applies; Shift+Enter begins a new line"));
        connect(edit, &QPlainTextEdit::textChanged, this, [this, r] {
            if (!refreshing_)
                r->edited = true;
        });
        row.editor = edit;
        auto* holder = new QWidget(grid_);
        auto* line = new QVBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        row.extra = new QLabel(holder);
        row.extra->setWordWrap(true);
        row.extra->hide();
        line->addWidget(edit);
        line->addWidget(row.extra);
        row.holder = holder;
        break;
    }
    case ValueKind::Whole: {
        auto* spin = new QSpinBox(grid_);
        // Any whole number can be typed; one outside the property's range is
        // refused with a note, as every other value it cannot take.
        spin->setRange(INT_MIN, INT_MAX);
        // Without tracking the value is reported on Enter, on leaving or on a step: typing 120
        // applies 120 once, not 1, then 12, then 120.
        spin->setKeyboardTracking(false);
        spin->setLayoutDirection(Qt::LeftToRight);
        connect(spin, &QSpinBox::valueChanged, this, [this, r] {
            if (!refreshing_)
                apply(*r, editedValue(*r));
        });
        row.editor = spin;
        row.holder = spin;
        break;
    }
    case ValueKind::YesNo: {
        auto* box = new QCheckBox(grid_);
        connect(box, &QCheckBox::clicked, this, [this, r] { apply(*r, editedValue(*r)); });
        row.editor = box;
        row.holder = box;
        break;
    }
    case ValueKind::Choice: {
        auto* box = new QComboBox(grid_);
        // Items follow the order of p.choices, so the box's index is the number stored in the
        // value.
        for (const panel::Choice& c : p.choices)
            box->addItem(QLatin1String(c.pascal));
        connect(box, &QComboBox::activated, this, [this, r] { apply(*r, editedValue(*r)); });
        row.editor = box;
        row.holder = box;
        break;
    }
    case ValueKind::Colour: {
        auto* box = new platform::ColourBox(grid_);
        connect(box, &platform::ColourBox::change, this, [this, r] { apply(*r, editedValue(*r)); });
        row.editor = box;
        auto* holder = new QWidget(grid_);
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        row.extra = new QLabel(holder);
        row.extra->setLayoutDirection(Qt::LeftToRight);
        line->addWidget(box, 1);
        line->addWidget(row.extra);
        row.holder = holder;
        break;
    }
    case ValueKind::Font: {
        auto* button = new QPushButton(grid_);
        // A font has no editor of its own here: the button opens the dialog, and pickFont passes
        // the result to apply itself.
        connect(button, &QPushButton::clicked, this, [this, r] { pickFont(*r); });
        row.editor = button;
        row.holder = button;
        break;
    }
    case ValueKind::Control: {
        auto* box = new QComboBox(grid_);
        // nil always takes index 0, which showValue falls back on. The candidates after it are
        // collected when the rows are built, not at each refresh.
        box->addItem(QStringLiteral("nil"), QVariant::fromValue<QObject*>(nullptr));
        if (p.candidates)
            for (QObject* candidate : p.candidates(chosen()))
                box->addItem(candidate->objectName(), QVariant::fromValue(candidate));
        connect(box, &QComboBox::activated, this, [this, r] { apply(*r, editedValue(*r)); });
        row.editor = box;
        row.holder = box;
        break;
    }
    }
    return row.editor;
}

// Builds the value to apply from the last one shown plus what the editor holds now, so members
// that the editor does not handle carry over unchanged.
Value PropertyPanel::editedValue(const Row& row) const
{
    Value v = row.value;
    switch (row.property->kind) {
    case ValueKind::Text:
    case ValueKind::Character:
    case ValueKind::Picture: v.text = static_cast<QLineEdit*>(row.editor)->text(); break;
    case ValueKind::Lines:
        v.text = static_cast<QPlainTextEdit*>(row.editor)->toPlainText();
        // A line separator, U+2028, counts as a line end just like a paragraph break, so the lines
        // come out the same however they were begun.
        v.text.replace(QChar::LineSeparator, QLatin1Char('\n'));
        v.tooLong = false;
        break;
    case ValueKind::Whole: v.number = static_cast<QSpinBox*>(row.editor)->value(); break;
    case ValueKind::YesNo: v.yes = static_cast<QCheckBox*>(row.editor)->isChecked(); break;
    case ValueKind::Choice: v.number = static_cast<QComboBox*>(row.editor)->currentIndex(); break;
    case ValueKind::Colour: v.colour = static_cast<platform::ColourBox*>(row.editor)->selected(); break;
    // Returns the font last shown; a new one comes from the dialog.
    case ValueKind::Font: break;
    case ValueKind::Control:
        v.control = static_cast<QComboBox*>(row.editor)->currentData().value<QObject*>();
        break;
    }
    return v;
}

// Puts a value into the row's editor and makes it the row's known state, dropping whatever was
// typed. Both refreshing_ and the signal blocker keep this from being taken for an edit, which
// would apply the value again.
void PropertyPanel::showValue(Row& row, const Value& value)
{
    refreshing_ = true;
    const Property& p = *row.property;
    row.value = value;
    row.shown = panel::shown(p, value);
    row.edited = false;
    const QSignalBlocker quiet(row.editor);
    switch (p.kind) {
    case ValueKind::Text:
    case ValueKind::Character:
    case ValueKind::Picture: {
        auto* edit = static_cast<QLineEdit*>(row.editor);
        edit->setText(value.text);
        // Shows the beginning of a text wider than the field; setText would leave the cursor, and
        // so the view, at its end.
        edit->setCursorPosition(0);
        // Of these three kinds only a picture has an extra label. The size is read from the
        // component itself, not from the value.
        if (row.extra) {
            const QString size = panel::pictureSize(chosen());
            row.extra->setText(size.isEmpty() ? tr("(no picture)") : size);
        }
        break;
    }
    case ValueKind::Lines: {
        auto* edit = static_cast<QPlainTextEdit*>(row.editor);
        // A text too long to copy here is changed in the control itself.
        edit->setReadOnly(value.tooLong);
        row.extra->setVisible(value.tooLong);
        if (value.tooLong) {
            // The editor stays empty and read-only in this state; apply refuses such a row, so the
            // emptiness is not written back.
            edit->clear();
            row.extra->setText(tr("The text is too long to be shown here; it is left as it is."));
        } else {
            edit->setPlainText(value.text);
        }
        break;
    }
    case ValueKind::Whole: static_cast<QSpinBox*>(row.editor)->setValue(value.number); break;
    case ValueKind::YesNo: {
        auto* box = static_cast<QCheckBox*>(row.editor);
        box->setChecked(value.yes);
        box->setText(value.yes ? QStringLiteral("True") : QStringLiteral("False"));
        break;
    }
    case ValueKind::Choice: static_cast<QComboBox*>(row.editor)->setCurrentIndex(value.number); break;
    case ValueKind::Colour: {
        auto* box = static_cast<platform::ColourBox*>(row.editor);
        box->setSelected(value.colour);
        // A colour the box has no entry of is named beside it.
        const bool listed = box->selected() == value.colour;
        if (!listed)
            box->setCurrentIndex(-1);
        row.extra->setText(listed ? QString() : row.shown);
        row.extra->setVisible(!listed);
        break;
    }
    case ValueKind::Font: static_cast<QPushButton*>(row.editor)->setText(isolated(row.shown) + QStringLiteral(" …")); break;
    case ValueKind::Control: {
        auto* box = static_cast<QComboBox*>(row.editor);
        // findData gives -1 for a control that is not among the candidates, and max turns that
        // into 0, the nil entry.
        const int i = box->findData(QVariant::fromValue<QObject*>(value.control.data()));
        box->setCurrentIndex(std::max(0, i));
        break;
    }
    }
    refreshing_ = false;
}

// Reads the component and rewrites the editor if something differs. With force it skips every test
// and also discards unapplied typing.
void PropertyPanel::refreshRow(Row& row, bool force)
{
    QObject* object = chosen();
    if (!object)
        return;
    // What the learner is typing stays until it is applied or dropped.
    if (!force && row.edited && row.editor->hasFocus())
        return;
    if (!force && row.property->readsDocument && !row.documentChanged)
        return;
    // Cleared before the read, so that a change arriving during the read marks the row again.
    row.documentChanged = false;
    const Value value = row.property->read(object);
    // Comparing the shown wording leaves an unchanged editor alone, which keeps its cursor and
    // selection in place between ticks. tooLong is compared separately since the editor's state
    // depends on it.
    if (force || panel::shown(*row.property, value) != row.shown || value.tooLong != row.value.tooLong)
        showValue(row, value);
}

void PropertyPanel::refresh()
{
    if (!window_)
        return;
    // A null object with a valid index means that the chosen component was destroyed; the list of
    // components is then out of date as a whole.
    if (current_ >= 0 && current_ < entries_.size() && !entries_[current_].object) {
        // The component is gone (a dialog the window made for a moment).
        inspect(window_);
        // inspect has already replaced the rows and filled them.
        return;
    }
    for (const auto& row : rows_)
        refreshRow(*row, false);
}

void PropertyPanel::revert(Row& row)
{
    // The forced read brings back the component's present value and clears the edited flag with
    // it.
    refreshRow(row, true);
}

// The path of an edit into the component: compare with the live value, word the statements, write,
// then show either the refusal or the statements. A write that would change nothing is skipped, so
// it leaves no log line and no statement.
void PropertyPanel::apply(Row& row, const Value& value)
{
    QObject* object = chosen();
    if (!object || !window_)
        return;
    const Property& p = *row.property;
    // The editor is empty for such a text, and applying it would replace the long text with
    // nothing.
    if (p.kind == ValueKind::Lines && row.value.tooLong)
        return;
    // Read afresh rather than taken from row.value, which may be up to one timer tick old.
    const Value now = p.read(object);
    if (panel::shown(p, value) == panel::shown(p, now) && value.tooLong == now.tooLong) {
        row.note->hide();
        showValue(row, now);
        return;
    }
    // chosen() was not null, so current_ is a valid index here.
    const panel::Entry& entry = entries_[current_];
    const QString className = QString::fromLatin1(window_->metaObject()->className());
    const QString pascal = panel::pascalStatement(p, object, entry.name, value);
    const QString cpp = panel::cppStatement(p, object, panel::accessOf(window_, entry.name), value);
    QString refusal;
    {
        // The block limits the change's life to the write: refuse has to be called before it ends,
        // and the refreshes below fall outside it.
        EventLog::Change change(window_, panel::logLine(className, window_->objectName(), pascal));
        try {
            // A refusal comes back as text or as an exception; both end up in refusal, and an
            // empty string means that the value was taken.
            refusal = p.write(object, value);
        } catch (const platform::Error& e) {
            refusal = e.text();
        } catch (const std::exception& e) {
            refusal = QString::fromLocal8Bit(e.what());
        }
        if (!refusal.isEmpty())
            change.refuse();
    }
    if (!refusal.isEmpty()) {
        row.note->setText(refusal);
        row.note->show();
        status_->setText(tr("%1 was left as it was.").arg(QLatin1String(p.name)));
        // Puts the component's own value back in place of the refused one; the note stays beside
        // it to say why.
        refreshRow(row, true);
        return;
    }
    row.note->hide();
    status_->clear();
    showStatements({pascal}, {cpp});
    // The other values may follow (a mask sets the length, a range the position).
    for (const auto& r : rows_)
        refreshRow(*r, r.get() == &row);
}

void PropertyPanel::pickFont(Row& row)
{
    // Made on first use and then kept; as a child of the panel it is destroyed with it.
    if (!fontDialog_)
        fontDialog_ = new platform::FontDialog(this);
    fontDialog_->setCurrentFont(row.value.font);
    if (!fontDialog_->execute())
        return;
    Value v = row.value;
    // Only the font is replaced in the copy. Cancelling returns above and nothing is applied.
    v.font = fontDialog_->currentFont();
    apply(row, v);
}

void PropertyPanel::pickPicture(Row& row)
{
    platform::OpenPictureDialog dialog(this, QStringLiteral("panelPicture"));
    dialog.setFileName(row.value.text);
    if (!dialog.execute())
        return;
    Value v = row.value;
    v.text = dialog.fileName();
    apply(row, v);
}

void PropertyPanel::showStatements(const QStringList& pascal, const QStringList& cpp)
{
    // Replaces what the last change left there, one statement to a line; empty lists clear both
    // fields.
    pascal_->setPlainText(pascal.join(QLatin1Char('\n')));
    cpp_->setPlainText(cpp.join(QLatin1Char('\n')));
}

QString PropertyPanel::pascalStatements() const
{
    return pascal_->toPlainText();
}

QString PropertyPanel::cppStatements() const
{
    return cpp_->toPlainText();
}

// Null when the chosen component has no property of that name. The pointer is good until the next
// buildRows.
PropertyPanel::Row* PropertyPanel::rowOf(const QString& propertyName) const
{
    for (const auto& row : rows_)
        if (QLatin1String(row->property->name) == propertyName)
            return row.get();
    return nullptr;
}

// Matches the editor itself, not the widgets beside or inside it, so the button that opens a
// picture file belongs to no row here.
PropertyPanel::Row* PropertyPanel::rowOfEditor(const QObject* editor) const
{
    for (const auto& row : rows_)
        if (row->editor == editor)
            return row.get();
    return nullptr;
}

QWidget* PropertyPanel::editorOf(const QString& propertyName) const
{
    const Row* row = rowOf(propertyName);
    return row ? row->editor : nullptr;
}

QString PropertyPanel::noteOf(const QString& propertyName) const
{
    const Row* row = rowOf(propertyName);
    // isHidden asks whether the note itself was hidden, so its text is still given when the panel
    // as a whole is not on the screen.
    return row && !row->note->isHidden() ? row->note->text() : QString();
}

// ---- back to the design ----

void PropertyPanel::resetEntry(int index, const Property* only, QStringList& pascal, QStringList& cpp)
{
    // Brings one property, or all of them when only is null, back to the design. Statements are
    // appended to the caller's lists, so one reset can gather them from several entries.
    const panel::Entry& entry = entries_.at(index);
    QObject* object = entry.object;
    if (!object)
        return;
    QList<const Property*> properties = panel::propertiesOf(*entry.component);
    // Setting one property may alter another, so resetOrder decides the sequence and equal orders
    // keep their listed place: A, B, C with orders 0, 1, 0 are handled as A, C, B.
    std::stable_sort(properties.begin(), properties.end(),
                     [](const Property* a, const Property* b) { return a->resetOrder < b->resetOrder; });
    const QString className = QString::fromLatin1(window_->metaObject()->className());
    for (const Property* p : properties) {
        if (only && p != only)
            continue;
        Value design;
        // The record has no value for this property, so there is nothing to go back to.
        if (!design_.designValue(object, *p, &design))
            continue;
        // Read when the property's turn comes, so effects of the properties restored before it are
        // already counted.
        const bool differs = panel::shown(*p, design) != panel::shown(*p, p->read(object));
        // A property whose state holds more than its value goes back whole,
        // even where the value reads the same.
        if (!differs && !p->save)
            continue;
        if (differs) {
            pascal << panel::pascalStatement(*p, object, entry.name, design);
            cpp << panel::cppStatement(*p, object, panel::accessOf(window_, entry.name), design);
            // The statement just appended is the one logged, and the change stays open until the
            // end of the block, after the restore.
            const EventLog::Change change(window_, panel::logLine(className, window_->objectName(), pascal.last()));
            design_.restore(object, *p);
        } else {
            // The value reads the same, so this restore gets no statement and no log line.
            design_.restore(object, *p);
        }
    }
}

void PropertyPanel::resetProperty(const QString& propertyName)
{
    // An empty name means the row whose editor last had the focus; the focus itself has usually
    // moved to the button by now.
    Row* row = propertyName.isEmpty() ? focusedRow_ : rowOf(propertyName);
    if (!row || current_ < 0)
        return;
    QStringList pascal, cpp;
    resetEntry(current_, row->property, pascal, cpp);
    showStatements(pascal, cpp);
    row->note->hide();
    // Forced for all rows, since restoring one property can move others; text typed but not
    // applied is dropped too.
    for (const auto& r : rows_)
        refreshRow(*r, true);
}

void PropertyPanel::resetComponent()
{
    if (current_ < 0)
        return;
    QStringList pascal, cpp;
    resetEntry(current_, nullptr, pascal, cpp);
    showStatements(pascal, cpp);
    for (const auto& r : rows_) {
        r->note->hide();
        refreshRow(*r, true);
    }
}

void PropertyPanel::resetWindow()
{
    if (!window_)
        return;
    QStringList pascal, cpp;
    // The window first: the controls that take its font and colour follow it.
    for (int i = 0; i < entries_.size(); ++i)
        resetEntry(i, nullptr, pascal, cpp);
    // The lists now hold the statements of every entry in turn, so the fields show the whole reset
    // and not just its last part.
    showStatements(pascal, cpp);
    for (const auto& r : rows_) {
        r->note->hide();
        refreshRow(*r, true);
    }
}

// ---- keys, picking, following ----

void PropertyPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing again after minimising comes here without a full hide before it. Installing the same
    // filter twice moves it rather than doubling it.
    qApp->installEventFilter(this);
    live_->start();
    // Catches up at once with what changed while the timer stood still, without waiting for its
    // first tick.
    refresh();
}

void PropertyPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A minimised panel gets a hide event without being hidden itself; the timer and the filter
    // then go on, so it still follows the windows.
    if (!isHidden())
        return; // minimised
    live_->stop();
    stopPicking();
    qApp->removeEventFilter(this);
}

// Handles three things in this order: picking, which may take an event away from the inspected
// window; the hiding of that window; and the focus and keys of the panel's own editors.
bool PropertyPanel::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // swallowRelease_ keeps pickEvent in charge after picking has ended, until the release that
    // belongs to the choosing click has come.
    if ((picking_ || swallowRelease_) && pickEvent(watched, event))
        return true;
    // Following waits for the event loop, because at this moment the hide is not finished and the
    // next window may not be shown yet.
    if (watched == window_ && type == QEvent::Hide) {
        // The learner moved on: the panel follows to the window shown.
        QTimer::singleShot(0, this, &PropertyPanel::followShownWindow);
        return false;
    }
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this)
        return false;
    Row* row = rowOfEditor(watched);
    if (!row)
        return false;
    if (type == QEvent::FocusIn) {
        // Kept after the focus leaves, because clicking the reset button may take the focus away
        // from this editor.
        focusedRow_ = row;
        resetProperty_->setEnabled(true);
        resetProperty_->setText(tr("Reset %1").arg(QLatin1String(row->property->name)));
        scroll_->ensureWidgetVisible(row->holder);
    } else if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            // Esc leaves the value as it is.
            revert(*row);
            return true;
        }
        // Return is the main key and Enter the one on the number pad.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the font's button opens the font dialog, as Space does.
        if (enter && row->property->kind == ValueKind::Font) {
            pickFont(*row);
            return true;
        }
        if (enter && row->property->kind == ValueKind::Lines) {
            auto* edit = static_cast<QPlainTextEdit*>(row->editor);
            if (key->modifiers() & Qt::ShiftModifier) {
                edit->insertPlainText(QStringLiteral("\n"));
            } else if (!edit->isReadOnly()) {
                apply(*row, editedValue(*row));
            }
            return true;
        }
    } else if (type == QEvent::FocusOut && row->property->kind == ValueKind::Lines && row->edited) {
        // The other editors apply through their own signals; a plain text edit has none for being
        // left. showValue clears edited, so the second pass of the same event does nothing.
        apply(*row, editedValue(*row));
    }
    return false;
}

void PropertyPanel::startPicking()
{
    if (!window_)
        return;
    picking_ = true;
    pick_->setChecked(true);
    status_->setText(tr("Click the control to look at in the window %1 (Esc stops).").arg(window_->objectName()));
    // Override cursors form a stack: this one push is matched by the one restore in stopPicking.
    QApplication::setOverrideCursor(Qt::CrossCursor);
}

void PropertyPanel::stopPicking()
{
    // stopPicking is also called when no picking is going on, and an unmatched restore would take
    // away a cursor set by someone else.
    if (picking_)
        QApplication::restoreOverrideCursor();
    picking_ = false;
    if (pick_)
        pick_->setChecked(false);
    delete outline_;
}

// Climbs from the widget under the pointer to the nearest ancestor that is an entry, so the inner
// field of a combo box leads to the combo box. Without one it gives 0, the first entry.
int PropertyPanel::entryAt(QWidget* under) const
{
    for (QObject* o = under; o; o = o->parent()) {
        for (int i = 0; i < entries_.size(); ++i)
            if (entries_[i].object == o)
                return i;
        if (o == window_)
            break;
    }
    return 0;
}

void PropertyPanel::outline(int index)
{
    if (!window_ || index < 0 || index >= entries_.size())
        return;
    QWidget* target = qobject_cast<QWidget*>(entries_[index].object.data());
    // Components that are not widgets, or that lie in another window, have no place to be framed
    // here; the outline then stays as it was.
    if (!target || target->window() != window_)
        return;
    if (!outline_)
        outline_ = new Outline(window_);
    // The frame stands 2 pixels outside the control: one at (10, 20) of 100 by 30 gets (8, 18) of
    // 104 by 34. The window keeps its own rectangle, since a frame outside it would be clipped.
    const QRect place = target == window_ ? window_->rect()
                                          : QRect(target->mapTo(window_.data(), QPoint(0, 0)), target->size()).adjusted(-2, -2, 2, 2);
    outline_->setGeometry(place);
    outline_->setToolTip(entries_[index].name);
    outline_->show();
    // Siblings created or raised later would otherwise cover it.
    outline_->raise();
}

// Decides what an event does while picking; true keeps it from its receiver, so the controls of
// the inspected window do not react.
bool PropertyPanel::pickEvent(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Tested before the receiver is looked at, so Esc ends picking whichever window of the program
    // has the keyboard.
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && picking_) {
        stopPicking();
        status_->clear();
        return true;
    }
    if (!watched->isWidgetType() || !window_)
        return false;
    auto* w = static_cast<QWidget*>(watched);
    // Events of other windows pass, so the panel stays usable during picking and its button can
    // end it.
    if (w->window() != window_ || w == outline_)
        return false;
    // The press already ended picking. Its release is taken once here, so the control does not get
    // half a click.
    if (type == QEvent::MouseButtonRelease && swallowRelease_) {
        swallowRelease_ = false;
        return true;
    }
    // Between the press and its release, a request for a context menu still belongs to the
    // choosing click.
    if (!picking_)
        return type == QEvent::ContextMenu && swallowRelease_;
    QWidget* under = w;
    if (type == QEvent::Enter || type == QEvent::MouseMove || type == QEvent::HoverMove || isInputOf(type)) {
        QPoint global = QCursor::pos();
        if (type == QEvent::MouseMove || isInputOf(type)) {
            // A context menu event is no QMouseEvent, so for it, as for HoverMove, the position is
            // the cursor's.
            if (type != QEvent::ContextMenu)
                global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        } else if (type == QEvent::Enter) {
            global = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
        }
        // The receiver need not be the control under the pointer, for instance when a widget has
        // grabbed the mouse, so the position is looked up again from the window. Where there is no
        // child, the receiver itself serves.
        QWidget* at = window_->childAt(window_->mapFromGlobal(global));
        under = at && at != outline_ ? at : w;
    }
    switch (type) {
    case QEvent::Enter:
    case QEvent::MouseMove:
    case QEvent::HoverMove:
        outline(entryAt(under));
        // Moves are kept from the control, but Enter passes on so that its own record of the
        // pointer stays right.
        return type != QEvent::Enter;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // The click chooses; it never reaches the control.
        const int index = entryAt(under);
        // The index is taken first; picking is over before the rows are rebuilt, and the status is
        // written afterwards because chooseEntry clears it.
        stopPicking();
        swallowRelease_ = true;
        chooseEntry(index);
        status_->setText(tr("%1 chosen.").arg(entries_[index].name));
        return true;
    }
    // These would still work the control, by scrolling it or opening its menu, so they end here
    // during picking.
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

void PropertyPanel::followShownWindow()
{
    // Runs after the hide event, so the state is checked again: the window may be back, and a
    // hidden panel follows nothing.
    if (!window_ || window_->isVisible() || isHidden())
        return;
    QWidget* active = QApplication::activeWindow();
    // The active window comes first, but only if the shell lists it; a window the shell does not
    // know, like a passing dialog, is not followed.
    if (active && shell::windows().contains(active) && active->isVisible()) {
        inspect(active);
        return;
    }
    // Otherwise the first visible window in the shell's order is taken; if there is none, the
    // panel keeps the one it had.
    for (QWidget* w : shell::windows())
        if (w->isVisible()) {
            inspect(w);
            return;
        }
}

} // namespace companion
