// The three Fibonacci commands: levels, toggles and the step that does not fit.
#include "history/fibonacci.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using history::FiboCommand;
using history::FiboPress;

struct LevelCase {
    std::string name;
    FiboCommand command;
    // a is the start of the move and b its end.
    double a, b;
    // For a falling move, low is the level closer to the start and can be above high.
    double low, high;
};

// gtest prints the case's name in failure messages instead of raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << c.name;
}

class FiboLevelsTable : public ::testing::TestWithParam<LevelCase> {};

TEST_P(FiboLevelsTable, LieOnTheMoveFromAToB)
{
    const LevelCase& c = GetParam();
    // The table fits low = B − r1·(B − A) and high = B + r2·(B − A). For F150 rising from 100 to
    // 110 with 0.5 and 1.5: 110 − 5 = 105 and 110 + 15 = 125.
    const history::FiboLevels levels = history::fiboLevels(c.a, c.b, history::fiboRatios(c.command));
    EXPECT_DOUBLE_EQ(levels.low, c.low);
    EXPECT_DOUBLE_EQ(levels.high, c.high);
}

// The name lambda labels each instance, for example
// Table/FiboLevelsTable.LieOnTheMoveFromAToB/F150Rising.
INSTANTIATE_TEST_SUITE_P(Table, FiboLevelsTable,
                         ::testing::Values(LevelCase{"F150Rising", FiboCommand::F150, 100, 110, 105, 125},
                                           LevelCase{"F162Rising", FiboCommand::F162, 100, 110, 103.8, 126.2},
                                           LevelCase{"F200Rising", FiboCommand::F200, 100, 110, 100, 130},
                                           LevelCase{"F150Falling", FiboCommand::F150, 110, 100, 105, 85}),
                         [](const auto& info) { return info.param.name; });

// 700 records: B = HistNV[50] = 110, and with step 600 A = HistNV[650] = 100.
class FiboPresses : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every record is 105 except the two that pressFibo uses as B and A.
        for (int i = 1; i <= 700; ++i)
            arrays->HistNV[static_cast<std::size_t>(i)] = 105;
        arrays->HistNV[50] = 110;
        arrays->HistNV[650] = 100;
    }
    FiboPress press(FiboCommand command, int step = 600, int count = 700)
    {
        // The toggles belong to the fixture, so consecutive presses within one test see each
        // other's effect.
        return history::pressFibo(command, step, count, *arrays, toggles);
    }
    std::unique_ptr<HistoryArrays> arrays = std::make_unique<HistoryArrays>();
    history::FiboToggles toggles;
};

TEST_F(FiboPresses, FirstPressFillsTheCommandsArraysAndDraws)
{
    const FiboPress p = press(FiboCommand::F150);
    ASSERT_EQ(p.outcome, FiboPress::Outcome::Draw);
    // F150 draws its pair of arrays, LevelF50 and LevelF150.
    EXPECT_EQ(p.low, &arrays->LevelF50);
    EXPECT_EQ(p.high, &arrays->LevelF150);
    // A = 100 and B = 110 give the table's 105 and 125, written into every element from 1 to
    // count.
    EXPECT_EQ(arrays->LevelF50[1], 105);
    EXPECT_EQ(arrays->LevelF50[700], 105);
    EXPECT_EQ(arrays->LevelF150[700], 125);
    EXPECT_EQ(arrays->LevelF150[701], 0); // elements 1..count only
    EXPECT_EQ(arrays->LevelF62[1], 0);    // the other commands' arrays stay
    // Only the drawn command's toggle turns false; its next press clears instead of drawing.
    EXPECT_FALSE(toggles.DrawF1);
    EXPECT_TRUE(toggles.DrawF2);
    EXPECT_TRUE(toggles.DrawF3);
}

TEST_F(FiboPresses, SecondPressOfTheSameCommandClears)
{
    press(FiboCommand::F200);
    // Same command twice clears, and the toggle flips back so a third press draws again.
    EXPECT_EQ(press(FiboCommand::F200).outcome, FiboPress::Outcome::Cleared);
    EXPECT_TRUE(toggles.DrawF3);
    EXPECT_EQ(press(FiboCommand::F200).outcome, FiboPress::Outcome::Draw);
}

TEST_F(FiboPresses, AnotherCommandReplacesTheDrawnLevels)
{
    press(FiboCommand::F150);
    const FiboPress p = press(FiboCommand::F162);
    ASSERT_EQ(p.outcome, FiboPress::Outcome::Draw);
    EXPECT_DOUBLE_EQ((*p.low)[1], 103.8);
    EXPECT_DOUBLE_EQ((*p.high)[1], 126.2);
    // Drawing F162 resets F150's toggle, so F150 would draw again.
    EXPECT_TRUE(toggles.DrawF1); // F150/50 would draw again at its next press
    EXPECT_FALSE(toggles.DrawF2);
}

TEST_F(FiboPresses, AStepThatDoesNotFitOnlyLowersTheStep)
{
    press(FiboCommand::F150);
    const history::FiboToggles before = toggles;
    // 600 + 50 >= 640: the step becomes R((R(64) x 10 - 10) x 0.5) = 315; nothing else changes.
    const FiboPress p = press(FiboCommand::F162, 600, 640);
    // Here 640 / 10 = 64; 64 × 10 − 10 = 630; 630 × 0.5 = 315. No array is filled and no toggle
    // changes.
    EXPECT_EQ(p.outcome, FiboPress::Outcome::StepFitted);
    EXPECT_EQ(p.step, 315);
    EXPECT_EQ(toggles.DrawF1, before.DrawF1);
    EXPECT_EQ(toggles.DrawF2, before.DrawF2);
    EXPECT_EQ(arrays->LevelF62[1], 0);
}

TEST_F(FiboPresses, ALevelOfZeroIsStillFilledIn)
{
    arrays->HistNV[650] = 0;
    arrays->HistNV[50] = 0;
    const FiboPress p = press(FiboCommand::F150);
    EXPECT_EQ(p.outcome, FiboPress::Outcome::Draw);
    // Equal zero prices give level 0, and it is still written; zeros are not skipped here.
    EXPECT_EQ(arrays->LevelF50[1], 0);
}

TEST_F(FiboPresses, ACountBeyondTheArraysStaysInside)
{
    // The count is cut to the arrays' capacity: the last element is filled and the one after it
    // stays 0.
    const FiboPress p = press(FiboCommand::F200, 600, kValueCapacity + 10);
    EXPECT_EQ(p.outcome, FiboPress::Outcome::Draw);
    EXPECT_EQ(arrays->LevelF200[static_cast<std::size_t>(kValueCapacity)], 130);
    EXPECT_EQ(arrays->LevelF200[static_cast<std::size_t>(kValueCapacity) + 1], 0);
}

} // namespace
