#pragma once
// A call that can take seconds (a companion) runs on a worker thread while the window thread
// keeps painting and running its timers. The caller goes on only after the call's end, as if it
// had run in place.

#include <functional>

enum class InputWhileWaiting {
    Wait,    // user input waits until the call has ended
    Process, // user input is handled meanwhile, as during a pause (handlers drop what they must)
};

// Runs call on a worker thread and runs the event loop until it returns. An exception of the
// call is thrown again here. Must be called from the window thread; call must not touch widgets.
void runOffThread(const std::function<void()>& call, InputWhileWaiting input = InputWhileWaiting::Wait);

// How many calls of runOffThread are running now (nested ones included). Read on the window
// thread: a reading cycle does not start while a window waits for a companion.
int offThreadCallsRunning();
