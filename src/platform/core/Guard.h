#pragma once
#include "platform/core/Error.h"
#include "platform/core/Messages.h"

#include <QByteArray>
#include <QObject>
#include <exception>
#include <type_traits>
#include <utility>

class QTimer;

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

// A window's handler as the learner reads its name: Edit1Change of the window
// of class TForm2 is "TForm2.Edit1Change". Where one member function of ours
// runs several handlers of the design (the main window's 33 exercise buttons),
// `function` names that member function.
struct Handler {
    QByteArray name;
    QByteArray function; // empty: the member function has the handler's name
    bool timer = false;  // a timer's tick rather than something the learner did
};

// Told of every named handler as it starts: its window, the handler, and how
// many named handlers it runs inside (0 for one a control's signal started
// from the event loop). Nobody listens until asked to (the event log, while
// it is open); until then a handler costs one test of a pointer.
using HandlerListener = void (*)(const QObject* window, const Handler& handler, int depth);
void listenToHandlers(HandlerListener listener);

namespace detail {
extern HandlerListener handlerListener;
// Tells the listener of a handler starting; false when nobody listens.
bool enterHandler(const QObject* window, const Handler& handler);
void leaveHandler();
} // namespace detail

// Runs a named handler of a window through the guard.
template <class F>
void runHandler(const QObject* window, const Handler& handler, F&& f)
{
    if (!detail::handlerListener) {
        runGuarded(f);
        return;
    }
    struct Leave {
        bool entered;
        ~Leave()
        {
            if (entered)
                detail::leaveHandler();
        }
    } leave{detail::enterHandler(window, handler)};
    runGuarded(f);
}

// Binds a signal of a control to a handler method of its window, through the
// guard. The handler takes no arguments: like the design's handlers it reads
// its controls.
template <class Sender, class Signal, class Window>
QMetaObject::Connection bind(Sender* sender, Signal signal, Window* window, void (Window::*method)(),
                             Handler handler)
{
    handler.timer = std::is_base_of_v<QTimer, Sender>;
    return QObject::connect(sender, signal, window, [window, method, handler = std::move(handler)] {
        runHandler(window, handler, [window, method] { (window->*method)(); });
    });
}

} // namespace platform

// Binds a signal of a control to the handler of that name of the window whose
// constructor this is: PLATFORM_BIND(ui->Edit1, &QLineEdit::textChanged,
// Edit1Change) runs TForm2::Edit1Change, and the event log shows it as
// "TForm2.Edit1Change". The name is written once, as the method's.
#define PLATFORM_BIND(sender, signal, handler)                                                     \
    ::platform::bind(sender, signal, this, &std::remove_pointer_t<decltype(this)>::handler,       \
                     ::platform::Handler{QByteArrayLiteral(#handler), {}})
