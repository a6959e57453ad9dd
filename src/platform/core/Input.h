#pragma once

namespace platform {

// For a handler that holds the event loop for a long time (a progress loop
// run whole inside one click): the learner's clicks, keys and close-box
// clicks made meanwhile have waited in the queue, aimed at windows that were
// taking no input. This throws them away, letting everything else in the
// queue (painting, timers) through, so that nothing acts on them afterwards.
void discardPendingInput();

} // namespace platform
