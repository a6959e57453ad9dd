#pragma once
// BENCH_EVENT_LOG=1 opens the event log before the loops are timed, as the
// learner opens it (F9 in the window), so that a pair can be timed with the
// log listening as well as without it. The log is put in the screen's far
// corner, off the windows timed, where it still shows its newest lines, and
// the window timed is made the active one again, as the learner's next
// click in it makes it.
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

inline void openEventLogIfAsked(QWidget* window)
{
    if (qEnvironmentVariableIsEmpty("BENCH_EVENT_LOG"))
        return;
    QKeyEvent f9(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
    QApplication::sendEvent(window, &f9);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("EventLog"))
            w->move(w->screen()->geometry().bottomRight() - QPoint(300, 200));
    window->activateWindow();
    QCoreApplication::processEvents();
}
