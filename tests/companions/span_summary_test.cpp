/*
 * Checks summaryText, which reports for a name the 1W span from six days before today and the 1M
 * span from 29 days before. Each span runs from its oldest to its newest reading, with the change
 * in percent, low and high. Readings dated after today are left out, an empty span says no
 * readings, and a start of 0 gives n/a for the change.
 */
#include "tundra/span_summary.h"

#include <gtest/gtest.h>

namespace {

using tundra::DatedValue;

TEST(SpanSummary, SumsUpTheLastSevenAndThirtyCalendarDays)
{
    const QDate today(2026, 3, 20);
    // Newest first.
    const std::vector<DatedValue> values = {
        {QDate(2026, 3, 21), 999.0}, // after today: left out
        {QDate(2026, 3, 20), 110.0}, {QDate(2026, 3, 16), 95.0},
        {QDate(2026, 3, 14), 100.0}, // first day of the seven
        {QDate(2026, 3, 13), 120.0}, // one day too old for 1W
        {QDate(2026, 2, 19), 80.0},  // first day of the thirty
        {QDate(2026, 2, 18), 1.0},   // too old for both
    };
    // From 80 to 110 is +37,50 %. The 1M high of 120 comes from 13 March, a day too old for 1W.
    EXPECT_EQ(tundra::summaryText(QStringLiteral("BASF"), values, today).toStdString(),
              "BASF | 1W: 100,00 -> 110,00 (+10,00 %), low 95,00, high 110,00"
              " | 1M: 80,00 -> 110,00 (+37,50 %), low 80,00, high 120,00");
}

TEST(SpanSummary, SaysSoWhenASpanHasNoReadingsOrNoChangeCanBeTold)
{
    const QDate today(2026, 3, 20);
    struct Case {
        std::vector<DatedValue> values;
        const char* text;
    };
    const Case cases[] = {
        {{}, "X | 1W: no readings | 1M: no readings"},
        {{{QDate(2026, 3, 1), 50.0}, {QDate(2026, 2, 25), 55.0}},
         "X | 1W: no readings | 1M: 55,00 -> 50,00 (-9,09 %), low 50,00, high 55,00"},
        {{{QDate(2026, 3, 20), 5.0}, {QDate(2026, 3, 19), 0.0}},
         "X | 1W: 0,00 -> 5,00 (n/a), low 0,00, high 5,00 | 1M: 0,00 -> 5,00 (n/a), low 0,00, high 5,00"},
        {{{QDate(2026, 3, 20), 7.0}},
         "X | 1W: 7,00 -> 7,00 (0,00 %), low 7,00, high 7,00 | 1M: 7,00 -> 7,00 (0,00 %), low 7,00, high "
         "7,00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tundra::summaryText(QStringLiteral("X"), c.values, today).toStdString(), c.text);
}

} // namespace
