#pragma once
// The world of the main window: clock, dialogs, tone, process start, database and companions.
// main() passes the real ones; tests pass fixed clocks, scripted dialogs and recording fakes.

#include "common/clock.h"
#include "common/dialogs.h"
#include "common/process_starter.h"
#include "common/tone.h"
#include "store/companions.h"
#include "store/database.h"

struct ObservationServices {
    Clock& clock;
    Dialogs& dialogs;
    Tone& tone;
    ProcessStarter& processStarter;
    store::ConnectionFactory& connections;
    store::Companions& companions;
    // Longest wait of Pause in milliseconds; negative means no limit. Tests keep waits tiny.
    int pauseLimitMs = -1;
};
