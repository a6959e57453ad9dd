// The Qt side of the start-up shim (see startup_shim.cpp).
#include "startup_shim.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace startup_shim {

void syncWithWindowSystem()
{
    // A round trip to the X server, as XSync does, so that it has handled the
    // picture; QGuiApplication::sync() would also run the pending events, and
    // with them paint again.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (xcb_connection_t* c = x11 ? x11->connection() : nullptr)
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

std::string describeFlush(void* backingStore, const void* region, void* window)
{
    auto* w = static_cast<QWindow*>(window);
    if (!w)
        w = static_cast<QBackingStore*>(backingStore)->window();
    if (!w)
        return "no window";
    const QRect r = static_cast<const QRegion*>(region)->boundingRect();
    const QString text = QStringLiteral("window '%1' (%2) %3x%4%5, region %6x%7+%8+%9")
                             .arg(w->title().trimmed(), w->objectName())
                             .arg(w->width())
                             .arg(w->height())
                             .arg(w->parent() ? QStringLiteral(", a child window") : QString())
                             .arg(r.width())
                             .arg(r.height())
                             .arg(r.x())
                             .arg(r.y());
    return text.toStdString();
}

bool saveWindow(void* backingStore, void* window, const char* path)
{
    auto* w = static_cast<QWindow*>(window);
    if (!w)
        w = static_cast<QBackingStore*>(backingStore)->window();
    if (!w || !w->screen())
        return false;
    return w->screen()->grabWindow(w->winId()).save(QString::fromLocal8Bit(path), "PNG");
}

} // namespace startup_shim
