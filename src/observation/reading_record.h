#pragma once
// Recording one reading in a slot's histories.

#include "observation/stock_slot.h"

#include <QString>
#include <QTime>

namespace observation {

// Appends a reading to the slot's histories at Recorded + 1: ValueHistory := the number in
// valueText (0 when it is no number), TimeHistory := the time as "hh:nn:ss" ("no time" when the
// time is invalid); a value above 0 becomes LastPositive. Once the histories are full, the slot's
// histories move one place towards the start (the oldest reading is dropped) and the new reading
// takes the last place, so recording never stops and nothing is written beyond the histories.
void recordReading(StockSlot& slot, const QString& valueText, const QTime& time);

} // namespace observation
