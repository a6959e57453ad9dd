#pragma once
#include "platform/core/Error.h"
#include "platform/core/Messages.h"

#include <QObject>
#include <exception>
#include <utility>

namespace platform {

// Runs a handler; an exception it throws ends the handler and goes to the
// default error handler, never through Qt's event dispatch.
template <class F>
void runGuarded(F&& f)
{
    try {
        f();
    } catch (const Error& e) {
        showError(e.text());
    } catch (const std::exception& e) {
        showError(QString::fromLocal8Bit(e.what()));
    }
}

template <class F>
auto guard(F f)
{
    return [f = std::move(f)]() mutable { runGuarded(f); };
}

// Binds a signal of a control to a handler method of its window, through the guard.
// The handler takes no arguments: like the design's handlers it reads its controls.
template <class Sender, class Signal, class Window>
QMetaObject::Connection bind(Sender* sender, Signal signal, Window* window, void (Window::*handler)())
{
    return QObject::connect(sender, signal, window, guard([window, handler] { (window->*handler)(); }));
}

} // namespace platform
