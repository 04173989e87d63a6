/*
 * Checks the least-squares projection. projectLine places the values at x 1 to n, fits a line and
 * evaluates it at n plus ahead; fewer than two values give no result. projectReadings takes stored
 * readings newest first and fits the newest step readings that have a number. It counts as ahead
 * those dated in the requested month and formats the value with a decimal comma and two places, or
 * 0 without a line. A reading with an unreadable date still enters the fit but never counts toward
 * a month.
 */
#include "kestrel/line_projection.h"

#include <gtest/gtest.h>

namespace {

TEST(LineProjection, FitsTheLeastSquaresLineAndCarriesItAhead)
{
    struct Case {
        std::vector<double> values;
        int ahead;
        std::optional<double> expected;
    };
    // For 1, 3, 2, 4 the slope is 0.8 and the intercept 0.5, so one step ahead, at x 5, gives 4.5.
    const Case cases[] = {
        {{1, 2, 3}, 0, 3.0},      {{1, 2, 3}, 2, 5.0},    {{10, 20}, 1, 30.0},
        {{7, 7, 7, 7}, 100, 7.0}, {{1, 3, 2, 4}, 1, 4.5}, // slope 0.8, intercept 0.5
        {{5, 4, 3}, 3, 0.0},                              // falling line crosses 0
        {{42}, 5, std::nullopt},  {{}, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto v = kestrel::projectLine(c.values, c.ahead);
        // Presence is compared first, so an absent value is never dereferenced.
        ASSERT_EQ(v.has_value(), c.expected.has_value()) << c.values.size();
        if (v) {
            EXPECT_NEAR(*v, *c.expected, 1e-9);
        }
    }
}

TEST(LineProjection, UsesTheNewestStepReadingsAndOneMonthOfReadingsAhead)
{
    // Newest first, as the pre-check's statement returns them: March 2026 then February.
    const std::vector<kestrel::StoredReading> rows = {
        kestrel::StoredReading::fromTexts(QStringLiteral("15,00"), QStringLiteral("20.03.2026")),
        kestrel::StoredReading::fromTexts(QStringLiteral("n/a"), QStringLiteral("19.03.2026")),
        kestrel::StoredReading::fromTexts(QStringLiteral("14,00"), QStringLiteral("18.03.2026")),
        kestrel::StoredReading::fromTexts(QStringLiteral("13,00"), QStringLiteral("2.3.2026")),
        kestrel::StoredReading::fromTexts(QStringLiteral("10,00"), QStringLiteral("27.02.2026")),
        kestrel::StoredReading::fromTexts(QStringLiteral("10,00"), QStringLiteral("26.02.2026")),
        kestrel::StoredReading::fromTexts(QStringLiteral("10,00"), QStringLiteral("bad date")),
    };
    struct Case {
        int step;
        int month;
        int used;
        int ahead;
        const char* result1;
    };
    // With 600 the six numeric rows give slope 8/7 around mean 12 at x 3.5. For February, x 8
    // gives 17,14. April has no readings, so it gives the line's value at x 6, 14,86, not the raw
    // 15.
    const Case cases[] = {
        {3, 3, 3, 3, "18,00"},   // 13, 14, 15 -> x = 3 + 3
        {600, 3, 6, 3, "18,29"}, // 10, 10, 10, 13, 14, 15: slope 8/7, x = 6 + 3
        {2, 3, 2, 3, "18,00"},   // 14, 15 -> x = 2 + 3
        {600, 2, 6, 2, "17,14"}, // two February readings with a date
        {600, 4, 6, 0, "14,86"}, // no readings in April: the line's newest point
        {1, 3, 0, 3, "0"},       // one reading is no line
    };
    for (const Case& c : cases) {
        const auto p = kestrel::projectReadings(rows, c.step, 2026, c.month);
        EXPECT_EQ(p.used, c.used) << c.step << "/" << c.month;
        EXPECT_EQ(p.ahead, c.ahead) << c.step << "/" << c.month;
        EXPECT_EQ(p.result1.toStdString(), c.result1) << c.step << "/" << c.month;
    }
    EXPECT_EQ(kestrel::projectReadings({}, 600, 2026, 3).result1, QStringLiteral("0"));
}

} // namespace
