#include "platform/core/Accessibility.h"

#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QMenu>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {
const char kOutOfTree[] = "_tutor_outOfAccessibleTree";
const char kLeavesChildrenOut[] = "_tutor_leavesChildrenOut";
const char kRole[] = "_tutor_accessibleRole";

// A widget as Qt's accessibility presents it, less the children left out.
class TreeWidget : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return int(kept().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAccessibleInterface*> children = kept();
        return index >= 0 && index < children.size() ? children[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return int(kept().indexOf(const_cast<QAccessibleInterface*>(child)));
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QList<QAccessibleInterface*> children = kept();
        // The topmost first, as the window stacks them.
        for (qsizetype i = children.size() - 1; i >= 0; --i)
            if (!children[i]->state().invisible && children[i]->rect().contains(x, y))
                return children[i];
        return nullptr;
    }

private:
    // The child widgets Qt's accessibility presents (Qt 6.4 leaves out other
    // windows, focus frames, menus, the rubber band and a spin box's edit), in
    // their order, less ours. In one pass: Qt's own child(i) gathers the list
    // again for each index, which made a walk of a window of a hundred
    // controls take a second.
    QList<QAccessibleInterface*> kept() const
    {
        QList<QAccessibleInterface*> children;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow() || qobject_cast<QFocusFrame*>(w) || qobject_cast<QMenu*>(w)
                || w->objectName() == QLatin1String("qt_rubberband")
                || w->objectName() == QLatin1String("qt_spinbox_lineedit") || w->property(kOutOfTree).toBool())
                continue;
            if (QAccessibleInterface* c = QAccessible::queryAccessibleInterface(w))
                children.append(c);
        }
        return children;
    }
};

QAccessibleInterface* ourInterface(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    const QVariant role = w->property(kRole);
    if (role.isValid())
        return new TreeWidget(w, QAccessible::Role(role.toInt()));
    if (w->property(kLeavesChildrenOut).toBool())
        return new TreeWidget(w, w->isWindow() ? QAccessible::Window : QAccessible::Client);
    return nullptr;
}

void installOnce()
{
    static const bool installed = [] {
        QAccessible::installFactory(ourInterface);
        return true;
    }();
    (void)installed;
}
} // namespace

void leaveAccessibleTree(QWidget* control)
{
    installOnce();
    control->setProperty(kOutOfTree, true);
    if (QWidget* parent = control->parentWidget())
        parent->setProperty(kLeavesChildrenOut, true);
}

void setAccessibleRole(QWidget* control, QAccessible::Role role)
{
    installOnce();
    control->setProperty(kRole, int(role));
}

} // namespace platform
