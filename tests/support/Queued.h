#pragma once
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QMouseEvent>
#include <QSpontaneKeyEvent>
#include <QWidget>
#include <QWindow>

namespace testsupport {

// Lets the work the program has queued so far run: zero-time timers and
// queued calls run in the order they were queued, so a call queued now runs
// after all of them. Returns once it has run (false if it never did within
// the time given, the loop being held).
inline bool runQueuedWork(int milliseconds = 5000)
{
    QObject context;
    bool reached = false;
    QTimer::singleShot(0, &context, [&reached] { reached = true; });
    const QDeadlineTimer deadline(milliseconds);
    while (!reached && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    return reached;
}

// Input as the window system hands it over while the program is busy: queued,
// and delivered only when the event loop runs again.

// A left click in the middle of a widget.
inline void queueClick(QWidget* w)
{
    const QPointF local = QRectF(w->rect()).center();
    const QPointF global = w->mapToGlobal(local);
    QCoreApplication::postEvent(
        w, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        w, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// A click on a window's close box: the window system's close of its native
// window, which closes (and so hides) the window when it is delivered. Sent
// as the window system sends it, marked spontaneous, which a posted event
// never is.
inline void queueCloseBox(QWidget* window)
{
    QMetaObject::invokeMethod(
        window,
        [window] {
            QCloseEvent close;
            QSpontaneKeyEvent::setSpontaneous(&close);
            QCoreApplication::instance()->notify(window->windowHandle(), &close);
        },
        Qt::QueuedConnection);
}

} // namespace testsupport
