// The 1000-values window's data: LoadedNV from the rows, and the two chart lines.
#include "fixed_rows.h"
#include "lists/thousand_values.h"

#include <gtest/gtest.h>

namespace {

using Values = std::vector<double>;

// Fills LoadedNV from index 1, newest first, and leaves index 0 as it is. LoadedCount is set to
// the number of values.
store::LoadedValues loadedNewestFirst(const Values& newestFirst)
{
    store::LoadedValues loaded;
    loaded.LoadedCount = int(newestFirst.size());
    for (size_t i = 0; i < newestFirst.size(); ++i)
        loaded.LoadedNV[i + 1] = newestFirst[i];
    return loaded;
}

// Compares the sizes first, then each point within 1e-9. Failures are named with a 1-based point
// number.
void expectNear(const Values& actual, const Values& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << " point " << i + 1;
}

struct ChartCase {
    const char* name;
    Values newestFirst;
    Values values;     // oldest first
    Values comparison; // oldest first
};

// Worked case for "zeros": oldest first the readings are 6, 7, 0, 9, 10, 0, 12. The points drop
// the zeros, giving 6, 7, 9, 10, 12. The line spans all seven readings, from the fourth-oldest (9)
// to the newest (12), so its slope is (12 - 9) / 6 = 0.5.
const ChartCase kChartCases[] = {
    {"five readings: no comparison line", {5, 4, 3, 2, 1}, {1, 2, 3, 4, 5}, {}},
    // Fourth-oldest 4, newest 16: slope (16 - 4) / 5.
    {"six readings: the line from the fourth-oldest",
     {16, 5, 4, 3, 2, 1},
     {1, 2, 3, 4, 5, 16},
     {4, 6.4, 8.8, 11.2, 13.6, 16}},
    {"zeros are no points but count for the line",
     {12, 0, 10, 9, 0, 7, 6},
     {6, 7, 9, 10, 12},
     {9, 9.5, 10, 10.5, 11, 11.5, 12}},
    {"newest 0: no line", {0, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5}, {}},
    {"fourth-oldest 0: no line", {16, 5, 0, 3, 2, 1}, {1, 2, 3, 5, 16}, {}},
    {"nothing loaded", {}, {}, {}},
};

TEST(ThousandValuesChart, PointsAndComparisonLine)
{
    for (const ChartCase& c : kChartCases) {
        SCOPED_TRACE(c.name);
        const store::ThousandValuesChart chart = store::thousandValuesChart(loadedNewestFirst(c.newestFirst));
        expectNear(chart.values, c.values, "values");
        expectNear(chart.comparison, c.comparison, "comparison");
    }
}

// Every slot is 1.0, so every slot becomes a point. The huge count must be held to the arrays'
// ends: 200000 points, and 10000 for the comparison line.
TEST(ThousandValuesChart, ACountBeyondTheArrayStaysInside)
{
    store::LoadedValues loaded;
    std::fill(loaded.LoadedNV.begin(), loaded.LoadedNV.end(), 1.0);
    loaded.LoadedCount = 1'000'000;
    const store::ThousandValuesChart chart = store::thousandValuesChart(loaded);
    EXPECT_EQ(chart.values.size(), 200000u);
    EXPECT_EQ(chart.comparison.size(), 10000u); // the line's own array
}

TEST(LoadedValues, ReadsNvAsGermanNumbersNewestFirst)
{
    const QStringList columns{QStringLiteral("Name1"), QStringLiteral("NV")};
    auto result = FixedRows::result(columns, {{QStringLiteral("S"), QStringLiteral("12,5")},
                                              {QStringLiteral("S"), QStringLiteral("12.5")},
                                              {QStringLiteral("S"), QStringLiteral("abc")},
                                              {QStringLiteral("S"), QString()},
                                              {QStringLiteral("S"), QStringLiteral(" -3 ")}});
    // An earlier load of seven rows of 99 must not leave values behind. After clear and a load of
    // five rows, index 6 has to read 0 again.
    store::LoadedValues loaded;
    // an earlier stock with more readings
    auto earlier =
        FixedRows::result(columns, std::vector<QStringList>(7, {QStringLiteral("E"), QStringLiteral("99")}));
    loaded.load(*earlier);
    ASSERT_EQ(loaded.LoadedNV[6], 99);
    loaded.clear();
    loaded.load(*result);
    EXPECT_EQ(loaded.LoadedCount, 5);
    // Only a decimal comma is read: "12,5" gives 12.5, while "12.5", "abc" and a null field give
    // 0. " -3 " gives -3 despite its spaces. Index 0 stays 0.
    EXPECT_EQ(Values(loaded.LoadedNV.begin(), loaded.LoadedNV.begin() + 7),
              (Values{0, 12.5, 0, 0, 0, -3, 0}));
    EXPECT_EQ(result->recordNo(), 1); // the grid starts at the newest row

    // Without an NV column every value is 0, but the rows are counted.
    auto withoutNv =
        FixedRows::result({QStringLiteral("Name1")}, {{QStringLiteral("S")}, {QStringLiteral("S")}});
    // Rows are still counted when the NV column is missing, so LoadedCount is 2 while the values
    // are 0.
    loaded.clear();
    loaded.load(*withoutNv);
    EXPECT_EQ(loaded.LoadedCount, 2);
    EXPECT_EQ(loaded.LoadedNV[1], 0.0);
}

} // namespace
