#pragma once
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QSpontaneKeyEvent>
#include <QWidget>
#include <QWindow>

namespace testsupport {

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
