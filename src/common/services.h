#pragma once
// The world every window works in: clock, dialogs, tone, process start, database connections,
// the companion libraries, desktop notifications and the pause. main() passes the real ones; tests pass fixed
// clocks, scripted dialogs and recording fakes. The struct only refers to them; they outlive the windows.

#include "common/clock.h"
#include "common/dialogs.h"
#include "common/notifier.h"
#include "common/pause.h"
#include "common/process_starter.h"
#include "common/tone.h"

#include <algorithm>

// The database and companion interfaces belong to the store, which includes this header's room.
namespace store {
class ConnectionFactory;
class Companions;
} // namespace store

struct Services {
    Clock& clock;
    Dialogs& dialogs;
    Tone& tone;
    ProcessStarter& processStarter;
    store::ConnectionFactory& connections;
    store::Companions& companions;
    Notifier& notifier;
    // Longest wait of pause() in milliseconds; negative means no limit. Tests keep waits tiny.
    int pauseLimitMs = -1;

    // Pause(ms): runs the event loop for ms milliseconds (at most pauseLimitMs when that is set).
    void pause(int ms) const { pauseFor(pauseLimitMs >= 0 ? std::min(ms, pauseLimitMs) : ms); }
};
