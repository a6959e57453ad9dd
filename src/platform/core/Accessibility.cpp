#include "platform/core/Accessibility.h"

#include <QAccessibleWidget>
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
    QList<QAccessibleInterface*> kept() const
    {
        QList<QAccessibleInterface*> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* c = QAccessibleWidget::child(i);
            if (c && !(c->object() && c->object()->property(kOutOfTree).toBool()))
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
