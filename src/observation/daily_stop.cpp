/*
 * Checks a clock time against the daily stop by hour and minute only; seconds never matter.
 */
#include "observation/daily_stop.h"

namespace observation {

bool isAfterDailyStop(const QTime& time)
{
    const int hour = time.hour();
    const int minute = time.minute();
    return (hour == 18 && minute > 10) || hour > 18;
}

} // namespace observation
