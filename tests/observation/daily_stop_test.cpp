/*
 * Checks two rules of the observation window: the daily stop starts at 18:11, so 18:10:59.999
 * still counts as before it, and the key help lists the F8 entry only when its flag is true.
 */
#include "observation/daily_stop.h"
#include "observation/key_help.h"

#include <gtest/gtest.h>

namespace {

TEST(DailyStop, TenPastSixIsTheLastMinute)
{
    struct Case {
        QTime time;
        bool stops;
    };
    // The cases sit on both sides of the boundary, and every time from 18:11:00 to the end of the
    // day stays stopped.
    const Case cases[] = {
        {QTime(0, 0), false},  {QTime(9, 0), false},      {QTime(17, 59, 59), false},
        {QTime(18, 0), false}, {QTime(18, 10), false},    {QTime(18, 10, 59, 999), false},
        {QTime(18, 11), true}, {QTime(18, 59), true},     {QTime(19, 0), true},
        {QTime(19, 5), true},  {QTime(23, 59, 59), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(observation::isAfterDailyStop(c.time), c.stops) << c.time.toString().toStdString();
}

TEST(KeyHelp, F8OnlyWithTheFiboProgram)
{
    // The two texts differ only in the F8 entry; the four blanks between entries are part of the
    // expected text.
    EXPECT_EQ(observation::keyHelpText(true),
              QStringLiteral("F1: Value Administration    F2: Refresh own Values    F3: Block on/off    "
                             "F5: Show Hist.    F6: Values with Hits    F7: 1000Val    F8: Fibo    "
                             "F10: Change avg. Price    F11: on/off    F12: man. Start Reading Data"));
    EXPECT_EQ(observation::keyHelpText(false),
              QStringLiteral("F1: Value Administration    F2: Refresh own Values    F3: Block on/off    "
                             "F5: Show Hist.    F6: Values with Hits    F7: 1000Val    "
                             "F10: Change avg. Price    F11: on/off    F12: man. Start Reading Data"));
}

} // namespace
