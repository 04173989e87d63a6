/*
 * Implements the step rules as pure functions of the current step and the record count, each
 * result passing through clampStep to keep the track bar range.
 */
#include "history/step_rules.h"

#include "common/rounding.h"

#include <algorithm>

namespace history {

int clampStep(long long position)
{
    return static_cast<int>(std::clamp<long long>(position, kStepMin, kStepMax));
}

int checkedStep(int step, int recCount)
{
    if (step != kStepMax)
        return step;
    return recCount > 600 ? 600 : 300;
}

int hundredsStep(int step, int recCount)
{
    int position = clampStep(R(step / 100.0) * 100);
    if (position > recCount)
        position = clampStep(R(recCount / 100.0) * 100 - 100);
    return position;
}

int fittedStep(int step, int recCount)
{
    // Widening to long long keeps step + 50 from overflowing. Example: 2000 records with step 1960
    // give R(199.5 → 995), i.e. 995.
    if (static_cast<long long>(step) + 50 < recCount)
        return step;
    return clampStep(R(static_cast<double>(R(recCount / 10.0) * 10 - 10) * 0.5));
}

} // namespace history
