/*
 * Carries out one reading cycle on the shared ObservationState. runCollector calls the collector
 * companion, and begin fixes the cycle's index k_ from the slots and ReadCount. readSlot then
 * fetches and records each slot with that index. begin must run before readSlot: k_ starts at 0,
 * and with an index of 0 nothing is recorded.
 */
#include "app/reading_cycle.h"

#include "app/reading_record.h"
#include "common/clock.h"
#include "common/logging.h"
#include "store/companions.h"
#include "store/database.h"
#include "store/sql_texts.h"

namespace app {

QString fetchNewestValue(store::ConnectionSet& connection, const QString& name, int& recordCount)
{
    try {
        store::Result& result = connection.openDatabase(store::sql::newestValue(name));
        recordCount = result.recordCount();
        result.first();
        if (result.isEmpty())
            return QString();
        return result.field(QStringLiteral("NV"));
    } catch (const std::exception& e) {
        qCWarning(lcApp) << "reading cycle: the value of" << name << "cannot be read:" << e.what();
        // "-1" tells a failing database apart from a stock without rows, which gives the empty
        // text. If the query throws, recordCount keeps the value it had before.
        return QStringLiteral("-1");
    }
}

ReadingCycle::ReadingCycle(ObservationState& state, store::ConnectionSet& connection, Clock& clock)
    : state_(state), connection_(connection), clock_(clock)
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
    k_ = nextReadingIndex(state_.Slots, state_.ReadCount);
}

ReadingCycle::SlotReading ReadingCycle::readSlot(int n, bool databaseAvailable, int& recordCount)
{
    SlotReading reading;
    if (!ObservationState::isSlot(n))
        return reading;
    StockSlot& slot = state_.Slots[n];
    const bool hasAddress = slot.Url != kUnsetName;
    if (hasAddress && databaseAvailable) {
        reading.fetched = true;
        reading.valueText = fetchNewestValue(connection_, slot.Name, recordCount);
        state_.NewValueText = reading.valueText;
    }
    if (slot.NameCopy != kUnsetName && k_ > 0) {
        // A slot without an address records the empty text instead of NewValueText. NewValueText
        // may still hold the value fetched for an earlier slot in this cycle.
        const QString recorded = hasAddress ? state_.NewValueText : QString();
        recordReading(slot, k_, recorded, clock_.time());
        reading.recorded = true;
    }
    return reading;
}

} // namespace app
