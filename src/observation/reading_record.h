#pragma once
// Recording one reading in a slot's histories.

#include "observation/stock_slot.h"

#include <QString>
#include <QTime>
#include <array>

namespace observation {

// The index of the next reading cycle: ReadCount + 1, up to kHistoryCapacity. Once the histories
// are full, every slot's histories move one place towards the start (the oldest reading is
// dropped) and the new reading takes the last place, so the cycle never stops and nothing is
// written beyond the histories. Updates readCount.
int nextReadingIndex(std::array<StockSlot, kSlotCount + 1>& slots, int& readCount);

// ValueHistory[k] := the number in valueText (0 when it is no number), TimeHistory[k] := the time
// as "hh:nn:ss" ("no time" when the time is invalid); a value above 0 becomes LastPositive.
void recordReading(StockSlot& slot, int k, const QString& valueText, const QTime& time);

} // namespace observation
