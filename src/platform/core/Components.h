#pragma once
#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

namespace platform {

// A component of a window that the window makes on its first use rather than
// with the window (a dialog whose building would cost the program's start-up):
// the window names it and gives the function that makes it, so that whatever
// looks at the window's components (the property panel) can have it made, by
// that same function, when the window has not made it yet.
void madeOnFirstUse(QWidget* window, const QString& name, std::function<QObject*()> make);
// The names of a window's components made on first use, in the order given.
QStringList componentsMadeOnFirstUse(const QWidget* window);
// The component of that name, made now if it was not yet; nullptr for a name
// the window does not give.
QObject* componentMadeOnFirstUse(QWidget* window, const QString& name);

} // namespace platform
