#pragma once
#include <QTime>

namespace observation {

// The daily stop: the program does not run after 18:10. 18:10 (to 18:10:59) still passes,
// 18:11 and later fails. The start-up and the end of every reading cycle use this one rule.
bool isAfterDailyStop(const QTime& time);

} // namespace observation
