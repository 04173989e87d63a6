/*
 * Reads each configured stock's newest stored value and row stamp from the database, judges
 * whether that row is new since the previous cycle, and builds the tooltips and the status line
 * from the outcome. ReadingCycle runs one cycle over the shared ObservationState: begin raises
 * ReadCount, readSlot then handles one slot at a time through markFreshness or markFailed, and
 * statusText summarises afterwards. The counters fetched_, stale_ and failed_ and the cached
 * problem text grow over the whole cycle, so one object serves one cycle.
 */
#include "observation/reading_cycle.h"

#include "common/clock.h"
#include "common/logging.h"
#include "common/regional.h"
#include "exchange/companions.h"
#include "observation/reading_record.h"
#include "store/database.h"
#include "store/sql_texts.h"

namespace observation {

std::optional<QString> fetchNewestValue(store::ConnectionSet& connection, const QString& name,
                                        int& recordCount)
{
    try {
        store::Result& result = connection.openDatabase(store::sql::newestValue(name));
        recordCount = result.recordCount();
        result.first();
        // No row gives an empty text rather than nullopt, so callers can tell an empty table from
        // a failing statement.
        if (result.isEmpty())
            return QString();
        return result.field(QStringLiteral("NV"));
    } catch (const std::exception& e) {
        qCWarning(lcApp) << "reading cycle: the value of" << name << "cannot be read:" << e.what();
        return std::nullopt;
    }
}

std::optional<RowStamp> fetchNewestStamp(store::ConnectionSet& connection, const QString& name)
{
    try {
        store::Result& result = connection.openDatabase(store::sql::newestStamp(name));
        result.first();
        if (result.isEmpty())
            return std::nullopt;
        RowStamp stamp;
        stamp.id = result.field(QStringLiteral("ID"));
        const std::optional<QDate> date = regional::parseDate(result.field(QStringLiteral("Date1")));
        const QTime time =
            QTime::fromString(result.field(QStringLiteral("Time1")).trimmed(), QStringLiteral("HH:mm:ss"));
        // A row whose date or time does not parse still returns its ID, with stored left invalid.
        if (date && time.isValid())
            stamp.stored = QDateTime(*date, time);
        return stamp;
    } catch (const std::exception& e) {
        qCWarning(lcApp) << "reading cycle: the newest row of" << name << "cannot be read:" << e.what();
        return std::nullopt;
    }
}

bool isFresh(const RowStamp& stamp, const QString& previousId, const QDateTime& cycleStart)
{
    // A changed row ID is enough. With no previous ID, the decision falls to the stored time.
    if (!previousId.isEmpty() && stamp.id != previousId)
        return true;
    if (!stamp.stored.isValid() || !cycleStart.isValid())
        return false;
    // Stored texts have whole seconds.
    const QDateTime start(cycleStart.date(), QTime(cycleStart.time().hour(), cycleStart.time().minute(),
                                                   cycleStart.time().second()));
    // Dropping the milliseconds matters: with a cycle start of 10:15:30.700, a row stored at
    // 10:15:30 counts as fresh, while the raw start would make it older.
    return stamp.stored >= start;
}

QString freshnessTip(bool fresh, const QDateTime& stored, const QDate& today)
{
    if (!stored.isValid())
        return fresh ? QString() : QStringLiteral("no new price");
    QString when = regional::timeText(stored.time());
    if (stored.date() != today)
        when = regional::dateText(stored.date()) + QLatin1Char(' ') + when;
    return (fresh ? QStringLiteral("price of ") : QStringLiteral("no new price since ")) + when;
}

std::optional<LastStoredValue> lastStoredValue(store::ConnectionSet& connection, const QString& name,
                                               const QDate& today)
{
    int rows = 0;
    const std::optional<QString> value = fetchNewestValue(connection, name, rows);
    // An empty value text, a missing row or a failing statement all give nullopt. A missing stamp
    // only drops the time from the tip.
    if (!value || value->isEmpty())
        return std::nullopt;
    LastStoredValue last;
    last.valueText = *value;
    QString when;
    if (const std::optional<RowStamp> stamp = fetchNewestStamp(connection, name);
        stamp && stamp->stored.isValid()) {
        when = QStringLiteral(" of ") + regional::timeText(stamp->stored.time());
        if (stamp->stored.date() != today)
            when += QStringLiteral(" (") + regional::dateText(stamp->stored.date()) + QLatin1Char(')');
    }
    last.tip = QStringLiteral("last stored price") + when +
               QStringLiteral(", not evaluated before the first reading");
    return last;
}

QString cycleStatusText(const QTime& cycleTime, int read, int configured, const QStringList& staleNames)
{
    QString text = cycleTime.toString(QStringLiteral("HH:mm")) + QStringLiteral(" - ") +
                   QString::number(read) + QStringLiteral(" of ") + QString::number(configured) +
                   QStringLiteral(" stocks read");
    // For example 09:03 with 8 read, 10 configured and stale A and B gives "09:03 - 8 of 10 stocks
    // read; no new price: A, B".
    if (!staleNames.isEmpty())
        text += QStringLiteral("; no new price: ") + staleNames.join(QStringLiteral(", "));
    return text;
}

// An invalid start falls back to the clock, so freshness checks and tips always compare against a
// valid time.
ReadingCycle::ReadingCycle(ObservationState& state, store::ConnectionSet& connection, Clock& clock,
                           QDateTime cycleStart)
    : state_(state), connection_(connection), clock_(clock),
      cycleStart_(cycleStart.isValid() ? std::move(cycleStart) : clock.now())
{
}

bool ReadingCycle::runCollector(store::Companions& companions)
{
    try {
        companions.CallShowApp1(QString());
        return true;
    } catch (const std::exception& e) {
        qCCritical(lcApp) << "reading cycle: the collector raised an error:" << e.what();
        return false;
    }
}

void ReadingCycle::begin()
{
    // k_ stays 0 until begin runs, and readSlot records readings only when k_ is positive, so
    // begin must come first.
    k_ = ++state_.ReadCount;
}

ReadingCycle::SlotReading ReadingCycle::readSlot(int n, bool databaseAvailable, int& recordCount)
{
    SlotReading reading;
    if (!ObservationState::isSlot(n))
        return reading;
    StockSlot& slot = state_.Slots[n];
    const bool hasAddress = slot.Url != kUnsetName;
    slot.ReadFailed = false;
    if (hasAddress) {
        reading.fetched = true;
        // When the database is unavailable, no statement runs and the slot goes straight to
        // markFailed.
        const std::optional<QString> value =
            databaseAvailable ? fetchNewestValue(connection_, slot.Name, recordCount) : std::nullopt;
        if (value) {
            ++fetched_;
            reading.valueText = *value;
            slot.LastValueText = *value;
            state_.NewValueText = *value;
            markFreshness(slot, reading);
        } else {
            markFailed(slot, reading);
        }
    }
    // A slot with no address but a set NameCopy is still recorded, with an empty value. A failed
    // read and a row already seen last cycle are not recorded, so no reading is recorded twice.
    if (slot.NameCopy != kUnsetName && k_ > 0 && !reading.failed && !reading.sameRow) {
        recordReading(slot, hasAddress ? reading.valueText : QString(), clock_.time());
        reading.recorded = true;
    }
    return reading;
}

void ReadingCycle::markFailed(StockSlot& slot, SlotReading& reading)
{
    reading.failed = true;
    reading.stale = true;
    // The value shown falls back to the last text read, or "0" when there has been none.
    reading.valueText = slot.LastValueText.isEmpty() ? QStringLiteral("0") : slot.LastValueText;
    slot.ReadFailed = true;
    slot.Stale = true;
    const QString since = slot.LastStored.isValid() ? freshnessTip(false, slot.LastStored, cycleStart_.date())
                                                    : QStringLiteral("no price read yet");
    slot.ValueTip = since + QStringLiteral("; ") + databaseProblem();
    failed_ << slot.Name;
}

const QString& ReadingCycle::databaseProblem()
{
    // Built once per cycle from the connection's own problem text, with a fixed message when that
    // text is empty.
    if (problem_.isEmpty()) {
        problem_ = connection_.problem();
        if (problem_.isEmpty())
            problem_ = QStringLiteral("Database not available: the value statement failed (see the log)");
    }
    return problem_;
}

void ReadingCycle::markFreshness(StockSlot& slot, SlotReading& reading)
{
    const std::optional<RowStamp> stamp = fetchNewestStamp(connection_, slot.Name);
    if (!stamp) {
        // No row of the stock, or the database fails now: nothing new to show.
        slot.Stale = true;
        slot.ValueTip = reading.valueText.isEmpty()
                            ? QStringLiteral("no price stored yet")
                            : QStringLiteral("no new price: the database cannot be read");
        // Clearing the ID makes the next cycle judge freshness by time alone.
        slot.LastRowId.clear();
    } else {
        const bool fresh = isFresh(*stamp, slot.LastRowId, cycleStart_);
        // sameRow needs a known previous ID, so the first reading after start or after a cleared
        // ID is never treated as a repeat.
        reading.sameRow = !slot.LastRowId.isEmpty() && stamp->id == slot.LastRowId;
        slot.Stale = !fresh;
        slot.ValueTip = freshnessTip(fresh, stamp->stored, cycleStart_.date());
        slot.LastRowId = stamp->id;
        slot.LastStored = stamp->stored;
    }
    reading.stale = slot.Stale;
    if (slot.Stale) {
        stale_ << slot.Name;
        qCInfo(lcApp) << "reading cycle:" << slot.Name << slot.ValueTip;
    }
}

QString ReadingCycle::statusText()
{
    if (databaseFailed())
        return databaseProblem();
    // Stocks read means fetched minus stale: 10 fetched with 2 stale reports 8 of 10. Failed slots
    // count in neither number.
    return cycleStatusText(cycleStart_.time(), fetched_ - static_cast<int>(stale_.size()), fetched_, stale_);
}

} // namespace observation
