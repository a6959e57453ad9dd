/*
 * Keeps the program's windows in order of registration, the first being the main window, and
 * watches their close events through one shared filter. Closing the main window quits the program;
 * closing another brings the main window back if no window is left visible.
 */
#include "shell/Registry.h"

#include "shell/AccessibleNames.h"
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace shell {

namespace {

QList<QWidget*>& registry()
{
    static QList<QWidget*> list;
    return list;
}

bool anyVisible()
{
    for (QWidget* w : registry())
        if (w->isVisible())
            return true;
    return false;
}

class CloseRule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Close || registry().isEmpty())
            return false;
        QWidget* mainWindow = registry().first();
        if (o == mainWindow) {
            QCoreApplication::quit();
        } else {
            // Checked once the close has hidden the window.
            QTimer::singleShot(0, mainWindow, [mainWindow] {
                if (!anyVisible())
                    mainWindow->show();
            });
        }
        return false;
    }
};

CloseRule* closeRule()
{
    // Owned by the application object, which must therefore exist before the first window is
    // registered.
    static CloseRule* rule = new CloseRule(QCoreApplication::instance());
    return rule;
}

} // namespace

const QList<QWidget*>& windows()
{
    return registry();
}

void registerWindow(QWidget* window)
{
    registry().append(window);
    window->installEventFilter(closeRule());
    nameControls(window);
}

void destroyWindows()
{
    QList<QWidget*> list;
    // Emptied before the deletions, so the close rule finds no windows while they run.
    list.swap(registry());
    // Backwards, so the main window goes last.
    for (int i = list.size() - 1; i >= 0; --i)
        delete list[i];
}

} // namespace shell
