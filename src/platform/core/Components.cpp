/*
 * Keeps each component's making function in a child object of its window, so the window's list of
 * children is the register and the functions go when the window does.
 */
#include "platform/core/Components.h"

#include <QObject>
#include <QWidget>

namespace platform {

namespace {

// Holds the function that makes one component; a child of the window.
class Maker : public QObject {
public:
    Maker(QWidget* window, const QString& name, std::function<QObject*()> make)
        : QObject(window), name_(name), make_(std::move(make))
    {
    }
    const QString& name() const { return name_; }
    QObject* make() const { return make_(); }

private:
    QString name_;
    std::function<QObject*()> make_;
};

const Maker* makerOf(const QObject* child)
{
    // Maker declares no meta-object of its own, so qobject_cast could not pick it out.
    return dynamic_cast<const Maker*>(child);
}

} // namespace

void madeOnFirstUse(QWidget* window, const QString& name, std::function<QObject*()> make)
{
    new Maker(window, name, std::move(make));
}

QStringList componentsMadeOnFirstUse(const QWidget* window)
{
    QStringList names;
    for (const QObject* child : window->children())
        if (const Maker* maker = makerOf(child))
            names << maker->name();
    return names;
}

QObject* componentMadeOnFirstUse(QWidget* window, const QString& name)
{
    // The first maker of that name wins. Its function runs on every call and the result isn't
    // stored here, so a function meant to give one component must remember it.
    for (const QObject* child : window->children())
        if (const Maker* maker = makerOf(child); maker && maker->name() == name)
            return maker->make();
    return nullptr;
}

} // namespace platform
