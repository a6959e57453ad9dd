#include "Panel.h"

#include "companion/PropertyPanel.h"
#include "companion/PropertyPanelTable.h"
#include "platform/core/Colour.h"
#include "shell/Registry.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaProperty>
#include <QPixmap>
#include <QSet>
#include <QWidget>

namespace testsupport {

QVariantMap qtState(QObject* o)
{
    // The size hints, the region and the rectangle of the children follow
    // from what is compared (the text, the font, the margins, the children)
    // once the window next handles its events; a label keeps its size hint
    // from an earlier text until then.
    static const QStringList moving{"cursorPosition", "modified", "undoAvailable", "redoAvailable", "selectedText",
                                    "hasSelectedText", "acceptableInput", "focus", "isActiveWindow",
                                    "childrenRect", "childrenRegion", "sizeHint", "minimumSizeHint",
                                    "_tutor_colourKept"};
    QVariantMap state;
    const QMetaObject* meta = o->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (p.isReadable() && !moving.contains(QLatin1String(p.name())) && p.metaType() != QMetaType::fromType<QIcon>()
            && p.metaType() != QMetaType::fromType<QPixmap>())
            state.insert(QLatin1String(p.name()), p.read(o));
    }
    for (const QByteArray& name : o->dynamicPropertyNames())
        if (!moving.contains(QString::fromLatin1(name)))
            state.insert(QString::fromLatin1(name), o->property(name));
    if (o->isWidgetType())
        state.insert(QStringLiteral("(font colour)"), platform::fontColour(static_cast<QWidget*>(o)).name());
    return state;
}

QStringList differences(const QVariantMap& a, const QVariantMap& b)
{
    QStringList names;
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        if (!b.contains(it.key()) || b.value(it.key()) != it.value())
            names << it.key();
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        if (!a.contains(it.key()))
            names << it.key();
    return names;
}

namespace {

namespace panel = companion::panel;

// Another value of the property's kind, one it can take where it has room.
// A font, a picture and a link are left as they are: their editors are
// dialogs and lists of the window's own.
bool otherValue(const panel::Property& p, QObject* o, panel::Value* v)
{
    *v = p.read(o);
    switch (p.kind) {
    case panel::ValueKind::Text: v->text += QStringLiteral("x"); return true;
    case panel::ValueKind::Lines:
        if (v->tooLong)
            return false;
        v->text += QStringLiteral("\nx");
        return true;
    case panel::ValueKind::Whole: {
        const auto [low, high] = p.range(o);
        v->number = v->number < high ? v->number + 1 : low;
        return true;
    }
    case panel::ValueKind::YesNo: v->yes = !v->yes; return true;
    case panel::ValueKind::Choice: v->number = (v->number + 1) % int(p.choices.size()); return true;
    case panel::ValueKind::Character: v->text = v->text == QStringLiteral("*") ? QString() : QStringLiteral("*"); return true;
    case panel::ValueKind::Colour:
        v->colour = v->colour == platform::colours::clRed ? platform::colours::clBlue : platform::colours::clRed;
        return true;
    default: return false;
    }
}

class PanelMode : public QObject {
public:
    explicit PanelMode(companion::PropertyPanel* panel) : panel_(panel) { qApp->installEventFilter(this); }

    // Every property of every component changed, then the window reset.
    void exercise(QWidget* window)
    {
        done_.insert(window);
        panel_->inspect(window);
        QList<QPair<QObject*, QVariantMap>> design;
        const QList<panel::Entry> entries = panel::componentsOf(window, true);
        for (const panel::Entry& e : entries)
            design.append({e.object, qtState(e.object)});
        // The window's own place and size stay: while it is being shown the
        // window system has not settled them yet (the table test moves it).
        const QStringList settling{"Left", "Top", "ClientWidth", "ClientHeight"};
        for (const panel::Entry& e : entries)
            for (const panel::Property* p : panel::propertiesOf(*e.component)) {
                panel::Value v;
                if (e.object == window && settling.contains(QLatin1String(p->name)))
                    continue;
                if (e.object && otherValue(*p, e.object, &v))
                    p->write(e.object, v);
            }
        panel_->resetWindow();
        // Nor is the window's place settled while it is being shown.
        const QStringList unsettled{"pos", "x", "y", "geometry", "frameGeometry", "normalGeometry"};
        for (const auto& [object, state] : design) {
            QStringList changed = differences(qtState(object), state);
            if (object == window)
                for (const QString& name : unsettled)
                    changed.removeAll(name);
            if (!changed.isEmpty())
                qFatal("the reset left %s.%s changed: %s", qPrintable(window->objectName()),
                       qPrintable(object->objectName()), qPrintable(changed.join(QStringLiteral(", "))));
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
            if (shell::windows().contains(w) && !done_.contains(w))
                exercise(w);
            break;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
            // A test that works a window before showing it has the design's
            // values read then, by the same rule as the learner's first
            // click: what it changed after that is no state the window was
            // shown with, so that window is not changed and reset.
            if (shell::windows().contains(w->window()) && !w->window()->isVisible())
                done_.insert(w->window());
            break;
        default:
            break;
        }
        return false;
    }

private:
    companion::PropertyPanel* panel_;
    QSet<QWidget*> done_;
};

} // namespace

void openPanelWhenAsked()
{
    if (qEnvironmentVariableIsEmpty("TUTOR_TEST_PROPERTY_PANEL"))
        return;
    QWidget* main = shell::windows().first();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(main, &key);
    companion::PropertyPanel* panel = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<companion::PropertyPanel*>(w))
            panel = p;
    if (!panel)
        qFatal("the property panel did not open");
    auto* mode = new PanelMode(panel);
    mode->setParent(panel);
    for (QWidget* w : shell::windows())
        if (w->isVisible())
            mode->exercise(w);
}

} // namespace testsupport
