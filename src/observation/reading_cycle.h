#pragma once
// The work of one reading cycle apart from the window: the collector call, the index of the
// cycle's readings, and for every slot the newest stored value with its fallbacks and its
// recording in the slot's histories. The window paints what it returns.

#include "observation/observation_state.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

class Clock;

namespace store {
class Companions;
class ConnectionSet;
} // namespace store

namespace observation {

// The newest value of one stock as text: NV of its newest row in 10Stocks, the empty text when
// the stock has no row; nullopt when the database fails now (a failed read is not a price).
// recordCount := the rows of the query.
std::optional<QString> fetchNewestValue(store::ConnectionSet& connection, const QString& name,
                                        int& recordCount);

// The newest row of one stock as far as freshness goes; nullopt when it cannot be read.
struct RowStamp {
    QString id;
    QDateTime stored; // Date1 and Time1; invalid when they are no date and time
};
std::optional<RowStamp> fetchNewestStamp(store::ConnectionSet& connection, const QString& name);

// Whether a stock's newest row is new in the cycle that started at cycleStart: its ID differs
// from the one seen in the previous cycle (previousId empty: no previous cycle), or it was stored
// at or after the cycle's start.
bool isFresh(const RowStamp& stamp, const QString& previousId, const QDateTime& cycleStart);

// The value cell's tooltip: "price of 10:03:12" for a fresh value, "no new price since 09:03:12"
// for a stale one (with the date when it is not today's).
QString freshnessTip(bool fresh, const QDateTime& stored, const QDate& today);

// A stock's newest stored value as the program shows it at start, before its first cycle.
struct LastStoredValue {
    QString valueText;
    QString tip; // "last stored price of 17:30:00 (08.03.2026), not evaluated before the first reading"
};
// nullopt when the stock has no stored value or the database cannot be read now.
std::optional<LastStoredValue> lastStoredValue(store::ConnectionSet& connection, const QString& name,
                                               const QDate& today);

// The status line after a cycle: "10:03 - 8 of 10 stocks read; no new price: Siemens, SAP".
QString cycleStatusText(const QTime& cycleTime, int read, int configured, const QStringList& staleNames);

class ReadingCycle {
public:
    // cycleStart: when the cycle began, before the collector ran.
    ReadingCycle(ObservationState& state, store::ConnectionSet& connection, Clock& clock,
                 QDateTime cycleStart = QDateTime());

    // The collector stores the newest readings; false when it raised an error (logged).
    static bool runCollector(store::Companions& companions);

    // Starts the cycle's readings: ReadCount + 1 is this cycle's index (full histories move one
    // place towards the start first).
    void begin();
    int index() const { return k_; }

    struct SlotReading {
        bool fetched = false; // the slot has a page address: its value cell shows valueText
        QString valueText;    // the value read, or the last value read when the read failed
        bool failed = false;  // the database could not be read (or is not available)
        bool recorded = false;
        bool stale = false;   // fetched, but no new row of the stock in this cycle
        bool sameRow = false; // the newest row is the one of the last cycle
    };
    // Slot n's step: a slot with a page address is read from the database. A failed read keeps
    // the slot's last value, marked stale, and records nothing. A named slot records the value
    // read for it unless its newest row is the one recorded last cycle (a named slot without a
    // page address records 0, never another stock's value). recordCount gets the rows of the
    // value query.
    SlotReading readSlot(int n, bool databaseAvailable, int& recordCount);

    // Whether a read of this cycle failed on the database.
    bool databaseFailed() const { return !failed_.isEmpty(); }

    // After the slots: the status line of this cycle; "Database not available: ..." with the
    // cause when a read failed.
    QString statusText();

private:
    void markFreshness(StockSlot& slot, SlotReading& reading);
    void markFailed(StockSlot& slot, SlotReading& reading);
    const QString& databaseProblem();

    ObservationState& state_;
    store::ConnectionSet& connection_;
    Clock& clock_;
    QDateTime cycleStart_;
    int k_ = 0;
    int fetched_ = 0;
    QStringList stale_;
    QStringList failed_;
    QString problem_; // why the database cannot be read, found at the first failed read
};

} // namespace observation
