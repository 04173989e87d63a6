/*
 * Resets a slot's live state, while its config.ini settings in the base struct stay untouched.
 */
#include "observation/stock_slot.h"

#include <algorithm>

namespace observation {

void StockSlot::resetLive()
{
    NameCopy = kUnsetName;
    Success = 0;
    HitP2S = false;
    HitP2B = false;
    LastPositive = 0;
    PredictionText.clear();
    NvAvgText = kUnsetNumber;
    LastRowId.clear();
    Stale = false;
    ValueTip.clear();
    LastValueText.clear();
    LastStored = QDateTime();
    ReadFailed = false;
    // Both histories are cleared in full, including index 0 and the spare element, so Recorded 0
    // means empty.
    std::fill(ValueHistory.begin(), ValueHistory.end(), 0.0);
    std::fill(TimeHistory.begin(), TimeHistory.end(), QString());
    Recorded = 0;
}

} // namespace observation
