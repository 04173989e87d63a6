// The calculator's checks with their codes and the new average price.

#include "admin/average_price.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using admin::Side;

struct CheckCase {
    const char* label;
    admin::AvgPriceInput input; // NumText, AvgPriceText, NewNum, NewPrice
    bool valid;
    // Empty when the input is valid; otherwise the code of the last check that failed.
    const char* code;
    // The side the calculator shows, or nullopt when neither number nor amount decides it, as in
    // both_zero_keep_the_side and everything_wrong.
    std::optional<Side> side;
};

void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.label;
}

class AvgPriceCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(AvgPriceCheck, CodeOfTheLastFailedTestAndTheSideShown)
{
    const CheckCase& c = GetParam();
    const admin::AvgPriceCheck check = admin::checkAvgPriceInput(c.input);
    EXPECT_EQ(check.valid, c.valid);
    // The code is compared as text, so a valid input must give an empty string, not "0".
    EXPECT_EQ(check.code, QString::fromLatin1(c.code));
    EXPECT_EQ(check.side, c.side);
}

// Because the code is the last failure, mixed_signs_and_oversold gives 7 rather than 6. In
// everything_wrong, every "x" reads as 0. The number and amount are then 0, so code 5 fails, but
// there are no mixed signs and no oversale, so 5 is last.
INSTANTIATE_TEST_SUITE_P(
    Codes, AvgPriceCheck,
    ::testing::Values(
        CheckCase{"purchase", {u"100"_s, u"10,00"_s, u"50"_s, u"550"_s}, true, "", Side::Buy},
        CheckCase{"sale_of_all", {u"100"_s, u"10,00"_s, u"-100"_s, u"-1200"_s}, true, "", Side::Sell},
        // Mixed signs: proceeds for added shares, a payment for removed ones (the group shows "buy").
        CheckCase{
            "proceeds_for_added_shares", {u"100"_s, u"10,00"_s, u"20"_s, u"-500"_s}, false, "7", Side::Buy},
        CheckCase{
            "payment_for_removed_shares", {u"100"_s, u"10,00"_s, u"-5"_s, u"500"_s}, false, "7", Side::Buy},
        CheckCase{
            "mixed_signs_and_oversold", {u"100"_s, u"10,00"_s, u"-150"_s, u"500"_s}, false, "7", Side::Buy},
        CheckCase{
            "held_shares_with_decimals", {u"12,5"_s, u"10,00"_s, u"5"_s, u"50"_s}, false, "1", Side::Buy},
        CheckCase{"held_shares_sold_with_decimals",
                  {u"12,5"_s, u"10,00"_s, u"-5"_s, u"-50"_s},
                  false,
                  "6",
                  Side::Sell},
        CheckCase{"price_held_no_number", {u"100"_s, u"n/a"_s, u"5"_s, u"50"_s}, false, "2", Side::Buy},
        CheckCase{"price_held_with_point", {u"100"_s, u"10.00"_s, u"5"_s, u"50"_s}, false, "2", Side::Buy},
        // A number that is no integer counts as 0, so code 5 follows code 3; 6 when the held
        // number is negative.
        CheckCase{"number_with_decimals", {u"100"_s, u"10,00"_s, u"1,5"_s, u"50"_s}, false, "5", Side::Buy},
        CheckCase{
            "number_past_32_bits", {u"100"_s, u"10,00"_s, u"3000000000"_s, u"50"_s}, false, "5", Side::Buy},
        CheckCase{
            "number_no_integer_held_negative", {u"-1"_s, u"10,00"_s, u"x"_s, u"50"_s}, false, "6", Side::Buy},
        CheckCase{"amount_with_thousands", {u"100"_s, u"10,00"_s, u"5"_s, u"1.000"_s}, false, "5", Side::Buy},
        CheckCase{"number_zero", {u"100"_s, u"10,00"_s, u"0"_s, u"550"_s}, false, "5", Side::Buy},
        CheckCase{"amount_zero", {u"100"_s, u"10,00"_s, u"-5"_s, u"0"_s}, false, "5", Side::Sell},
        CheckCase{
            "both_zero_keep_the_side", {u"100"_s, u"10,00"_s, u"0"_s, u"0,00"_s}, false, "5", std::nullopt},
        CheckCase{
            "selling_more_than_held", {u"100"_s, u"10,00"_s, u"-150"_s, u"-1500"_s}, false, "6", Side::Sell},
        CheckCase{"everything_wrong", {u"x"_s, u"x"_s, u"x"_s, u"x"_s}, false, "5", std::nullopt}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.label); });

// A held number that is no integer fails its check and counts as 0. Selling 3 then leaves -3,
// which gives code 6. The unreadable amount counts as 0.0.
TEST(AvgPriceCheckValues, AFailedInputCountsAsZero)
{
    const admin::AvgPriceCheck check = admin::checkAvgPriceInput({u"12,5"_s, u"9,99"_s, u"-3"_s, u"x"_s});
    EXPECT_EQ(check.prev, 0); // so selling 3 makes the number negative
    EXPECT_EQ(check.avg, 9.99);
    EXPECT_EQ(check.add, -3);
    EXPECT_EQ(check.pay, 0.0);
    EXPECT_EQ(check.code, u"6"_s);
}

TEST(AvgPriceNew, TotalCostOverTheNewNumberWithTwoDecimals)
{
    struct Case {
        long long prev;
        double avg;
        long long add;
        double pay;
        const char* avgText;
        const char* numText;
    };
    // The new average is (prev × avg + pay) / (prev + add), written with two decimals and a
    // decimal comma. For example, 100 × 10 − 1100 = −100 over 1 share gives -100,00. When no share
    // is left, the result is 0,00 and 0.
    const Case cases[] = {
        {100, 10.0, 50, 550, "10,33", "150"},    // 1550 / 150
        {100, 10.0, -100, -1200, "0,00", "0"},   // nothing left
        {100, 10.0, 20, -500, "4,17", "120"},    // 500 / 120
        {100, 10.0, -50, -600, "8,00", "50"},    // a sale above the average lowers it
        {0, 0.0, 7, 100, "14,29", "7"},          // first purchase
        {3, 10.0, 1, 10.01, "10,00", "4"},       // 40.01 / 4 = 10.0025
        {2, 10.0, 1, 10.03, "10,01", "3"},       // 30.03 / 3 = 10.01
        {10, 1234.5, 0, 0, "1234,50", "10"},     // no thousands separator
        {100, 10.0, -99, -1100, "-100,00", "1"}, // proceeds above the cost: a negative average
    };
    for (const Case& c : cases) {
        // The inputs are streamed on failure so the failing row can be told apart.
        const admin::NewAvgPrice result = admin::newAvgPrice(c.prev, c.avg, c.add, c.pay);
        EXPECT_EQ(result.avgText, QString::fromLatin1(c.avgText)) << c.prev << " " << c.add << " " << c.pay;
        EXPECT_EQ(result.numText, QString::fromLatin1(c.numText));
    }
}

TEST(AvgPriceStore, KpThenNumOfTheSlotOnly)
{
    // The result for slot 10, from 1550 / 150, is turned into changes for config.ini.
    const std::vector<config::Change> changes =
        admin::avgPriceChanges(10, admin::newAvgPrice(100, 10.0, 50, 550));
    // Exactly two changes, both in the slot's own section: KP first, then Num, with the slot
    // number in each key.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].section, u"10"_s);
    EXPECT_EQ(changes[0].key, u"KP10"_s);
    EXPECT_EQ(changes[0].value, u"10,33"_s);
    EXPECT_EQ(changes[1].section, u"10"_s);
    EXPECT_EQ(changes[1].key, u"Num10"_s);
    EXPECT_EQ(changes[1].value, u"150"_s);
}

TEST(AvgPriceError, TheCurrentFailureWithItsMeaning)
{
    // The error text is a fixed prefix, the code with a leading minus, then its meaning.
    EXPECT_EQ(admin::avgPriceErrorText(u"5"_s),
              u"NO VALID INPUTS !  -5: the number of shares or the amount is 0"_s);
    EXPECT_EQ(admin::avgPriceErrorText(u"7"_s),
              u"NO VALID INPUTS !  -7: mixed signs: buy = both positive, sell = both negative"_s);
    // The hint's table has one line per code, in the order of the checks.
    const QStringList lines = admin::avgPriceCodeTable().split(u'\n');
    // Seven lines, one for each code from 1 to 7.
    ASSERT_EQ(lines.size(), 7);
    for (int code = 1; code <= 7; ++code) {
        const QString prefix = u"-"_s + QString::number(code) + u": "_s;
        EXPECT_TRUE(lines[code - 1].startsWith(prefix)) << lines[code - 1].toStdString();
        // Each line holds the same meaning text as avgPriceCodeMeaning for that code, and no
        // meaning is empty.
        EXPECT_EQ(lines[code - 1].mid(prefix.size()), admin::avgPriceCodeMeaning(QString::number(code)));
        EXPECT_FALSE(admin::avgPriceCodeMeaning(QString::number(code)).isEmpty());
    }
}

} // namespace
