#include "observation/reading_record.h"

#include "common/regional.h"

#include <algorithm>

namespace observation {

int nextReadingIndex(std::array<StockSlot, kSlotCount + 1>& slots, int& readCount)
{
    if (readCount < kHistoryCapacity)
        return ++readCount;
    for (int n = 1; n <= kSlotCount; ++n) {
        auto& values = slots[n].ValueHistory;
        auto& times = slots[n].TimeHistory;
        std::move(values.begin() + 2, values.begin() + kHistoryCapacity + 1, values.begin() + 1);
        std::move(times.begin() + 2, times.begin() + kHistoryCapacity + 1, times.begin() + 1);
        values[kHistoryCapacity] = 0;
        times[kHistoryCapacity].clear();
    }
    readCount = kHistoryCapacity;
    return kHistoryCapacity;
}

void recordReading(StockSlot& slot, int k, const QString& valueText, const QTime& time)
{
    const double value = regional::toDoubleOr(valueText, 0.0);
    slot.ValueHistory[k] = value;
    slot.TimeHistory[k] = time.isValid() ? regional::timeText(time) : QStringLiteral("no time");
    if (value > 0)
        slot.LastPositive = value;
}

} // namespace observation
