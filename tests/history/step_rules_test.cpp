// The rules that move the step of the history window.
#include "history/step_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct StepCase {
    std::string name;
    int (*rule)(int, int);
    int step;
    int recCount;
    int expected;
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.name;
}

class StepRules : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepRules, MoveTheStepAsDescribed)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(c.rule(c.step, c.recCount), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StepRules,
    ::testing::Values(
        // BitBtnPlus: R(6.49) x 100.
        StepCase{"PlusRoundsToHundreds", history::hundredsStep, 649, 10000, 600},
        // R(9.51) x 100 = 1000 > 900 records: R(9) x 100 - 100.
        StepCase{"PlusBeyondTheRecordsStepsBelowThem", history::hundredsStep, 951, 900, 800},
        // R(2.5) = 2: halves go to the even neighbour.
        StepCase{"PlusHalvesToEven", history::hundredsStep, 250, 10000, 200},
        // 10 records: R(0.1) x 100 - 100 = -100, clamped to the minimum.
        StepCase{"PlusWithFewRecordsStaysAtTheMinimum", history::hundredsStep, 600, 10, 50},
        // FitStepToRecords: 1000 + 50 >= 1000: R((R(100) x 10 - 10) x 0.5).
        StepCase{"FitThousandOfThousand", history::fittedStep, 1000, 1000, 495},
        StepCase{"FitSixHundredOf640", history::fittedStep, 600, 640, 315},
        // 600 + 50 < 651: the step fits.
        StepCase{"FitLeavesAFittingStep", history::fittedStep, 600, 651, 600},
        StepCase{"FitJustNotFitting", history::fittedStep, 600, 650, 320},
        // No records: R((0 - 10) x 0.5) = -5, clamped.
        StepCase{"FitWithoutRecordsGivesTheMinimum", history::fittedStep, 600, 0, 50},
        StepCase{"FitKeepsTheMaximumWithEnoughRecords", history::fittedStep, 50000, 50051, 50000},
        // CheckTrackBar acts at the maximum only.
        StepCase{"CheckAtMaximumWithManyRecords", history::checkedStep, 50000, 601, 600},
        StepCase{"CheckAtMaximumWithFewRecords", history::checkedStep, 50000, 600, 300},
        StepCase{"CheckBelowMaximum", history::checkedStep, 49999, 100000, 49999}),
    [](const auto& info) { return info.param.name; });

TEST(StepClamp, KeepsTheTrackBarRange)
{
    EXPECT_EQ(history::clampStep(-5), history::kStepMin);
    EXPECT_EQ(history::clampStep(50001), history::kStepMax);
    EXPECT_EQ(history::clampStep(1LL << 40), history::kStepMax);
    EXPECT_EQ(history::clampStep(777), 777);
}

} // namespace
