#pragma once
// A call that can take seconds (a companion) runs on a worker thread while the window thread
// keeps painting and running its timers; user input waits until the call has ended. The caller
// goes on only after the call's end, as if it had run in place.

#include <functional>

namespace history {

// Runs call on a worker thread and runs the event loop (without user input) until it returns.
// An exception of the call is thrown again here. Must be called from the window thread.
void runOffThread(const std::function<void()>& call);

} // namespace history
