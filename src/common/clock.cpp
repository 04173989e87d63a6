/*
 * A file-static pointer that starts at a static SystemClock backs appClock() until setAppClock
 * swaps it.
 */
#include "common/clock.h"

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

namespace {
SystemClock systemClock;
Clock* current = &systemClock;
} // namespace

Clock& appClock()
{
    return *current;
}

void setAppClock(Clock* clock)
{
    current = clock ? clock : &systemClock;
}
