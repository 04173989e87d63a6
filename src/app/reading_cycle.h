#pragma once
// The work of one reading cycle apart from the window: the collector call, the index of the
// cycle's readings, and for every slot the newest stored value with its fallbacks and its
// recording in the slot's histories. The window paints what it returns.

#include "app/observation_state.h"

#include <QString>
#include <QTime>
#include <optional>

class Clock;

namespace store {
class Companions;
class ConnectionSet;
} // namespace store

namespace app {

// The newest value of one stock as text: NV of its newest row in 10Stocks, the empty text when
// the stock has no row, "-1" when the database fails now. recordCount := the rows of the query.
QString fetchNewestValue(store::ConnectionSet& connection, const QString& name, int& recordCount);

class ReadingCycle {
public:
    ReadingCycle(ObservationState& state, store::ConnectionSet& connection, Clock& clock);

    // The collector stores the newest readings; false when it raised an error (logged).
    static bool runCollector(store::Companions& companions);

    // Starts the cycle's readings: ReadCount + 1 is this cycle's index (full histories move one
    // place towards the start first).
    void begin();
    int index() const { return k_; }

    struct SlotReading {
        bool fetched = false; // the slot has a page address and the database is available
        QString valueText;    // what the value cell shows when fetched
        bool recorded = false;
    };
    // Slot n's step: a slot with a page address is fetched while the database is available; a
    // named slot records the value text fetched last for it (a named slot without a page address
    // records 0, never another stock's value). recordCount gets the rows of the value query.
    SlotReading readSlot(int n, bool databaseAvailable, int& recordCount);

private:
    ObservationState& state_;
    store::ConnectionSet& connection_;
    Clock& clock_;
    int k_ = 0;
};

} // namespace app
