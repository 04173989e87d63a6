/*
 * Tests the evaluation rules behind the main window. These are the difference text and hit of a
 * value against a sell or buy target, the rule that keeps or clears a slot's hit flag, the gain of
 * the own shares, and the total and sum captions. The difference cases run as a parameterised
 * table whose rows are named through PrintTo and the name generator; the other rules are checked
 * by direct calls. Numbers use a decimal comma, and a text that is no number gives an empty text,
 * 0 or a bare 0,00 instead of an error.
 */
#include "observation/evaluation.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using observation::Target;

// One row of the table: value and target as cell texts, the kind of target, and the expected
// difference text and hit.
struct DiffCase {
    const char* name;
    const char* value;
    const char* target;
    Target kind;
    const char* text;
    bool hit;
};

// The case's name stands for it in test names and messages.
void PrintTo(const DiffCase& c, std::ostream* os)
{
    *os << c.name;
}

class DiffCellText : public ::testing::TestWithParam<DiffCase> {};

TEST_P(DiffCellText, TextAndHit)
{
    const DiffCase& c = GetParam();
    const observation::DiffCell cell =
        observation::evaluateDiff(QString::fromUtf8(c.value), QString::fromUtf8(c.target), c.kind);
    EXPECT_EQ(cell.text, QString::fromUtf8(c.text));
    EXPECT_EQ(cell.hit, c.hit);
}

// In every row the difference is target minus value; a sell hit needs it below zero and a buy hit
// above zero, so an exact match is never a hit. For example, a buy target 0 with value -1 gives 0
// - (-1) = 1,00, a hit. The text is cut to eight characters, so 123457,79 - 1,01 = 123456,78 shows
// as 123456,7, and -0,004 rounds to 0,00 without a sign.
INSTANTIATE_TEST_SUITE_P(
    Cells, DiffCellText,
    ::testing::Values(DiffCase{"SellRisenAbove", "105,50", "100", Target::Sell, "-5,50", true},
                      DiffCase{"SellExactlyReached", "105,50", "105,50", Target::Sell, "0,00", false},
                      DiffCase{"SellBelow", "95", "100", Target::Sell, "5,00", false},
                      DiffCase{"BuyFallenBelow", "95", "100", Target::Buy, "5,00", true},
                      DiffCase{"BuyNotSet", "95", "0", Target::Buy, "-95,00", false},
                      DiffCase{"BuyAfterDatabaseFailure", "-1", "0", Target::Buy, "1,00", true},
                      DiffCase{"BuyExactlyReached", "100", "100", Target::Buy, "0,00", false},
                      DiffCase{"EightCharacters", "1,01", "123457,79", Target::Sell, "123456,7", false},
                      DiffCase{"NegativeEightCharacters", "123457,79", "1,01", Target::Sell, "-123456,",
                               true},
                      DiffCase{"TinyDifferenceIsNoMinusZero", "100,004", "100", Target::Buy, "0,00", false},
                      DiffCase{"EmptyValue", "", "100", Target::Buy, "", false},
                      DiffCase{"TargetNoNumber", "95", "12.5", Target::Sell, "", false}),
    [](const ::testing::TestParamInfo<DiffCase>& info) { return std::string(info.param.name); });

// A hit sets the flag, and a miss keeps whatever flag the slot had before.
TEST(HitFlagRule, SetOnHitKeptOtherwiseClearedWithoutValue)
{
    const observation::DiffCell hit{QStringLiteral("-5,50"), true};
    const observation::DiffCell miss{QStringLiteral("5,00"), false};
    EXPECT_TRUE(observation::hitFlagAfter(false, hit, QStringLiteral("105,50")));
    EXPECT_FALSE(observation::hitFlagAfter(false, miss, QStringLiteral("95")));
    EXPECT_TRUE(observation::hitFlagAfter(true, miss, QStringLiteral("95")));
    // "0" exactly means no value yet: no hit whatever the targets.
    EXPECT_FALSE(observation::hitFlagAfter(true, hit, QStringLiteral("0")));
    // Only the exact text "0" means no value; "0,00" is a value, so the hit sets the flag.
    EXPECT_TRUE(observation::hitFlagAfter(false, hit, QStringLiteral("0,00")));
}

// The gain is value minus price times count: (21 - 20) x 50 = 50, and a failed reading of -1 gives
// (-1 - 20) x 50 = -1050.
TEST(SlotSuccess, GainOfTheOwnShares)
{
    EXPECT_DOUBLE_EQ(
        observation::successAfter(0, QStringLiteral("21,00"), QStringLiteral("20"), QStringLiteral("50")),
        50);
    EXPECT_DOUBLE_EQ(
        observation::successAfter(0, QStringLiteral("-1"), QStringLiteral("20"), QStringLiteral("50")),
        -1050);
    // One character or none: the previous gain stays.
    EXPECT_DOUBLE_EQ(
        observation::successAfter(50, QStringLiteral("7"), QStringLiteral("20"), QStringLiteral("50")), 50);
    EXPECT_DOUBLE_EQ(
        observation::successAfter(50, QStringLiteral("0"), QStringLiteral("20"), QStringLiteral("50")), 50);
    EXPECT_DOUBLE_EQ(observation::successAfter(50, QString(), QStringLiteral("20"), QStringLiteral("50")),
                     50);
    // A text that is no number gives 0.
    EXPECT_DOUBLE_EQ(
        observation::successAfter(50, QStringLiteral("n/a"), QStringLiteral("20"), QStringLiteral("50")), 0);
    EXPECT_DOUBLE_EQ(
        observation::successAfter(50, QStringLiteral("21,00"), QStringLiteral("x"), QStringLiteral("50")), 0);
    // The one-character rule looks at the value only; an empty count is no number, so the gain
    // falls to 0 and does not stay.
    EXPECT_DOUBLE_EQ(observation::successAfter(50, QStringLiteral("21,00"), QStringLiteral("20"), QString()),
                     0);
}

// The total adds price times count over all ten slots: 20 x 50 = 1000,00, plus 0,5 x 3 gives
// 1001,50. A single price that is no number turns the caption into 0,00 without its prefix.
TEST(EvaluationTotals, CaptionsAndTheirFallbacks)
{
    QStringList kp(10, QStringLiteral("0"));
    QStringList num(10, QStringLiteral("0"));
    kp[0] = QStringLiteral("20");
    num[0] = QStringLiteral("50");
    EXPECT_EQ(observation::totalCaption(kp, num), QStringLiteral("total: 1000,00"));
    kp[9] = QStringLiteral("0,5");
    num[9] = QStringLiteral("3");
    EXPECT_EQ(observation::totalCaption(kp, num), QStringLiteral("total: 1001,50"));
    kp[4] = QStringLiteral("abc");
    EXPECT_EQ(observation::totalCaption(kp, num), QStringLiteral("0,00"));

    // The sum adds the ten gain texts, 50,00 - 75,25 = -25,25, and one text that is no number
    // again gives a bare 0,00.
    QStringList gains(10, QStringLiteral("0,00"));
    gains[1] = QStringLiteral("50,00");
    gains[2] = QStringLiteral("-75,25");
    EXPECT_EQ(observation::sumCaption(gains), QStringLiteral("+/- sum: -25,25"));
    gains[3] = QStringLiteral("Aha");
    EXPECT_EQ(observation::sumCaption(gains), QStringLiteral("0,00"));
}

} // namespace
