/*
 * Derives the pre-check's year and month from a dd.mm.yyyy date label text.
 */
#include "common/month_period.h"

#include "common/regional.h"

namespace prediction {

PredictionPeriod predictionPeriod(const QString& dateLabelText)
{
    PredictionPeriod period;
    period.year = dateLabelText.right(4);
    const auto month = regional::toInt(dateLabelText.mid(3, 2));
    // Any integer within -99..99 is kept without a 1..12 check; larger ones, like non-integers,
    // give 12.
    period.month = month && *month >= -99 && *month <= 99 ? static_cast<int>(*month) : 12;
    return period;
}

} // namespace prediction
