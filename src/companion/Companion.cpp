#include "companion/Companion.h"

#include "companion/CodeViewer.h"
#include "companion/EventLog.h"
#include "companion/FindTool.h"
#include "companion/HelpWindow.h"
#include "companion/PropertyPanel.h"
#include "companion/PropertyPanelDesign.h"
#include "platform/core/Window.h"
#include "shell/Registry.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSet>

#include <memory>

namespace companion {

namespace {

enum class Command { None, Find, Log, Code, Help, Panel };

// The companion of the windows: the keys, the menu, and the five windows once
// made. A child of the main window, so that it goes with the other windows.
class Companion : public QObject {
    Q_OBJECT
public:
    explicit Companion(QWidget* mainWindow) : QObject(mainWindow), main_(mainWindow)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a window is to the companion.
    enum class Kind { Other, Designed, Ours };
    Kind kindOf(const QWidget* window) const;
    bool onBackground(const QPoint& globalPos) const;
    Command commandOf(const QKeyEvent* key, const QWidget* window) const;
    void run(Command command, QWidget* window);
    void showMenu(QWidget* window, const QPoint& globalPos);
    void open(QWidget* ours, const QWidget* from);
    void keepDesignBefore(QWidget* receiver);

    FindTool* findTool();
    EventLog* eventLog();
    CodeViewer* codeViewer();
    HelpWindow* help();
    PropertyPanel* propertyPanel();
    panel::DesignRecord& design();

    QWidget* main_;
    QSet<const QWidget*> placed_;
    std::unique_ptr<FindTool> find_;
    std::unique_ptr<EventLog> log_;
    std::unique_ptr<CodeViewer> code_;
    std::unique_ptr<HelpWindow> help_;
    std::unique_ptr<panel::DesignRecord> design_;
    std::unique_ptr<PropertyPanel> panel_;
};

Companion::Kind Companion::kindOf(const QWidget* window) const
{
    if (shell::windows().contains(const_cast<QWidget*>(window)))
        return Kind::Designed;
    if (window == find_.get() || window == log_.get() || window == code_.get() || window == help_.get()
        || window == panel_.get())
        return Kind::Ours;
    return Kind::Other;
}

// The main window's background: its picture, the bevel and the labels under
// the picture, or the window itself; never a control the learner works.
bool Companion::onBackground(const QPoint& globalPos) const
{
    const QWidget* under = main_->childAt(main_->mapFromGlobal(globalPos));
    return !under || qobject_cast<const QLabel*>(under) || under->metaObject() == &QFrame::staticMetaObject;
}

Command Companion::commandOf(const QKeyEvent* key, const QWidget* window) const
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier && key->key() == Qt::Key_F)
        return window == main_ ? Command::Find : Command::None;
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && key->key() == Qt::Key_I)
        return kindOf(window) == Kind::Designed ? Command::Panel : Command::None;
    if (modifiers != Qt::NoModifier)
        return Command::None;
    switch (key->key()) {
    case Qt::Key_F1:
        return Command::Help;
    case Qt::Key_F9:
        return Command::Log;
    case Qt::Key_F12:
        return kindOf(window) == Kind::Designed ? Command::Code : Command::None;
    default:
        return Command::None;
    }
}

// What the learner does reaches a window: its design's values are read
// before it can change them (see panel::DesignRecord).
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::TouchBegin:
        return true;
    default:
        return false;
    }
}

void Companion::keepDesignBefore(QWidget* receiver)
{
    QWidget* window = receiver->window();
    if (kindOf(window) == Kind::Designed) {
        if (!design_ || !design_->isKept(window))
            design().keepWindow(window, false);
        return;
    }
    // A dialog of a designed window, made on its first use.
    for (QWidget* owner = window->parentWidget(); owner; owner = owner->parentWidget())
        if (kindOf(owner->window()) == Kind::Designed) {
            if (!design_ || !design_->isKept(owner->window()))
                design().keepWindow(owner->window(), false);
            design().keepComponent(window);
            return;
        }
}

bool Companion::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (isInput(type) && watched->isWidgetType())
        keepDesignBefore(static_cast<QWidget*>(watched));
    if ((type != QEvent::KeyPress && type != QEvent::ContextMenu) || !watched->isWidgetType())
        return false;
    QWidget* window = static_cast<QWidget*>(watched)->window();
    const Kind kind = kindOf(window);
    if (kind == Kind::Other)
        return false;
    if (type == QEvent::KeyPress) {
        const Command command = commandOf(static_cast<QKeyEvent*>(event), window);
        if (command == Command::None)
            return false;
        run(command, window);
        return true;
    }
    // The menu key: the platform sends the focused control a context menu
    // event of the keyboard's, before the key itself. A control whose design
    // gives it a menu of its own (the popup menu exercise's memo) keeps it.
    const auto* menu = static_cast<QContextMenuEvent*>(event);
    const bool ownMenu = static_cast<QWidget*>(watched)->contextMenuPolicy() == Qt::CustomContextMenu;
    const bool byKeyboard = menu->reason() == QContextMenuEvent::Keyboard && kind == Kind::Designed && !ownMenu;
    const bool onMainBackground =
        menu->reason() == QContextMenuEvent::Mouse && window == main_ && onBackground(menu->globalPos());
    if (!byKeyboard && !onMainBackground)
        return false;
    showMenu(window, menu->globalPos());
    return true;
}

void Companion::run(Command command, QWidget* window)
{
    switch (command) {
    case Command::Find:
        open(findTool(), window);
        findTool()->focusWords();
        break;
    case Command::Log:
        open(eventLog(), window);
        break;
    case Command::Code:
        codeViewer()->showUnit(CodeViewer::unitOf(window->objectName()));
        open(codeViewer(), window);
        break;
    case Command::Help:
        open(help(), window);
        break;
    case Command::Panel:
        if (propertyPanel()->inspected() != window || propertyPanel()->isHidden())
            propertyPanel()->inspect(window);
        open(propertyPanel(), window);
        break;
    case Command::None:
        break;
    }
}

void Companion::showMenu(QWidget* window, const QPoint& globalPos)
{
    auto* menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("CompanionMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    platform::readInLanguageDirection(menu);
    const auto add = [&](const QString& text, QKeySequence key, Command command) {
        QAction* action = menu->addAction(text);
        action->setShortcut(key);
        action->setShortcutVisibleInContextMenu(true);
        connect(action, &QAction::triggered, this, [this, command, target = QPointer<QWidget>(window)] {
            if (target)
                run(command, target);
        });
    };
    if (window == main_)
        add(tr("Find a tool…"), QKeySequence(Qt::CTRL | Qt::Key_F), Command::Find);
    add(tr("Event log"), QKeySequence(Qt::Key_F9), Command::Log);
    add(tr("Code of this window (%1)").arg(CodeViewer::unitOf(window->objectName())), QKeySequence(Qt::Key_F12),
        Command::Code);
    add(tr("Property panel"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I), Command::Panel);
    menu->addSeparator();
    add(tr("Help"), QKeySequence(Qt::Key_F1), Command::Help);
    menu->popup(globalPos);
}

// One of the five, in front and active. The first time it opens it is put
// over the window it is opened from, and the log at the screen's right edge,
// beside the windows whose handlers it lists; the property panel beside the
// window it looks at, each time it is opened on one.
void Companion::open(QWidget* ours, const QWidget* from)
{
    const bool beside = ours == panel_.get() && kindOf(from) == Kind::Designed;
    if (!placed_.contains(ours) || beside) {
        placed_.insert(ours);
        const QRect screen = from->screen()->availableGeometry();
        QRect place = ours->frameGeometry();
        const QRect of = from->frameGeometry();
        if (ours == log_.get()) {
            place.moveTopRight(screen.topRight());
        } else if (beside) {
            // To the right where it fits, else to the left, else at the edge with more room.
            place.moveTop(of.top());
            if (of.right() + 1 + place.width() <= screen.right() + 1)
                place.moveLeft(of.right() + 1);
            else if (of.left() - place.width() >= screen.left())
                place.moveRight(of.left() - 1);
            else if (screen.right() - of.right() >= of.left() - screen.left())
                place.moveRight(screen.right());
            else
                place.moveLeft(screen.left());
        } else {
            place.moveCenter(of.center());
        }
        // Whole on the screen where it fits.
        place.moveLeft(qBound(screen.left(), place.left(), qMax(screen.left(), screen.right() - place.width())));
        place.moveTop(qBound(screen.top(), place.top(), qMax(screen.top(), screen.bottom() - place.height())));
        ours->move(place.topLeft());
    }
    platform::showWindow(ours);
}

FindTool* Companion::findTool()
{
    if (!find_)
        find_ = std::make_unique<FindTool>(main_);
    return find_.get();
}

EventLog* Companion::eventLog()
{
    if (!log_) {
        log_ = std::make_unique<EventLog>();
        connect(log_.get(), &EventLog::handlerChosen, this, [this](const QString& windowClass, const QString& function) {
            codeViewer()->showHandler(windowClass, function);
            open(codeViewer(), log_.get());
        });
    }
    return log_.get();
}

CodeViewer* Companion::codeViewer()
{
    if (!code_)
        code_ = std::make_unique<CodeViewer>();
    return code_.get();
}

HelpWindow* Companion::help()
{
    if (!help_)
        help_ = std::make_unique<HelpWindow>();
    return help_.get();
}

PropertyPanel* Companion::propertyPanel()
{
    if (!panel_)
        panel_ = std::make_unique<PropertyPanel>(design());
    return panel_.get();
}

panel::DesignRecord& Companion::design()
{
    if (!design_)
        design_ = std::make_unique<panel::DesignRecord>();
    return *design_;
}

} // namespace

void install()
{
    if (!shell::windows().isEmpty())
        new Companion(shell::windows().first());
}

} // namespace companion

#include "Companion.moc"
