#include "platform/core/Guard.h"

namespace platform {

namespace detail {

HandlerListener handlerListener = nullptr;

namespace {
int depth = 0;
} // namespace

bool enterHandler(const QObject* window, const Handler& handler)
{
    // The listener may go while the handler runs (the log closed from a
    // message box's loop inside it); the depth is kept by those that entered.
    if (!handlerListener)
        return false;
    handlerListener(window, handler, depth);
    ++depth;
    return true;
}

void leaveHandler()
{
    --depth;
}

} // namespace detail

void listenToHandlers(HandlerListener listener)
{
    detail::handlerListener = listener;
}

} // namespace platform
