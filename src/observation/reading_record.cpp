/*
 * Records one reading in a slot's parallel value and time histories. Once they are full, it shifts
 * them so the newest reading always lands at index Recorded.
 */
#include "observation/reading_record.h"

#include "common/regional.h"

#include <algorithm>

namespace observation {

void recordReading(StockSlot& slot, const QString& valueText, const QTime& time)
{
    if (slot.Recorded >= kHistoryCapacity) {
        auto& values = slot.ValueHistory;
        auto& times = slot.TimeHistory;
        // Example with kHistoryCapacity 10000 and Recorded 10000: elements 2..10000 move to
        // 1..9999 and reading 1 is dropped; Recorded becomes 9999, so the new reading goes to
        // 10000.
        std::move(values.begin() + 2, values.begin() + kHistoryCapacity + 1, values.begin() + 1);
        std::move(times.begin() + 2, times.begin() + kHistoryCapacity + 1, times.begin() + 1);
        slot.Recorded = kHistoryCapacity - 1;
    }
    const int k = ++slot.Recorded;
    const double value = regional::toDoubleOr(valueText, 0.0);
    slot.ValueHistory[static_cast<std::size_t>(k)] = value;
    slot.TimeHistory[static_cast<std::size_t>(k)] =
        time.isValid() ? regional::timeText(time) : QStringLiteral("no time");
    if (value > 0)
        slot.LastPositive = value;
}

} // namespace observation
