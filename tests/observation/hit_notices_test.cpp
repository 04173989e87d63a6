// Which green cells become desktop notifications, and their texts.

#include "observation/hit_notices.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

using observation::GreenCell;
using observation::Target;

// The value and the target are rounded to two decimals, so 12,345 becomes 12,35. A value that is
// no number is shown as given. The name is trimmed, and an empty name or "./." is replaced by
// Stock and the slot number.
TEST(HitNoticeText, SellAndBuyWithTwoDecimals)
{
    struct Case {
        GreenCell cell;
        const char* summary;
    };
    const Case cases[] = {
        {{1, QStringLiteral("BASF"), Target::Sell, QStringLiteral("75,20"), QStringLiteral("75,07")},
         "BASF reached your sell price: 75,20 (target 75,07)"},
        {{2, QStringLiteral("SAP"), Target::Buy, QStringLiteral("99,5"), QStringLiteral("100")},
         "SAP reached your buy price: 99,50 (target 100,00)"},
        {{3, QStringLiteral(" Deutsche Bank "), Target::Sell, QStringLiteral("12,345"), QStringLiteral("12")},
         "Deutsche Bank reached your sell price: 12,35 (target 12,00)"},
        {{4, QStringLiteral("./."), Target::Buy, QStringLiteral("-1"), QStringLiteral("5")},
         "Stock 4 reached your buy price: -1,00 (target 5,00)"},
        {{5, QString(), Target::Sell, QStringLiteral("n/a"), QStringLiteral("1")},
         "Stock 5 reached your sell price: n/a (target 1,00)"},
    };
    for (const Case& c : cases) {
        const observation::HitNotice notice = observation::hitNotice(c.cell);
        EXPECT_EQ(notice.summary, QString::fromUtf8(c.summary));
        // The body stays empty in every case, so the summary alone carries the text.
        EXPECT_TRUE(notice.body.isEmpty()) << c.summary;
    }
}

// A sequence of evaluations: the cells green in each, and the notices each one gives.
struct Step {
    // The cells green in this evaluation, in the order passed to next.
    std::vector<GreenCell> green;
    // Whether notifications are switched on for this evaluation.
    bool sending;
    // The summaries expected from this evaluation, in order.
    QStringList summaries;
};

struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const SequenceCase& c, std::ostream* os)
{
    *os << c.name;
}

// Sell cells always use target 75,07 and buy cells target 70, so the fixed expected texts below
// fit every row.
GreenCell sell(int slot, const char* name, const char* value = "75,20")
{
    return {slot, QString::fromUtf8(name), Target::Sell, QString::fromUtf8(value), QStringLiteral("75,07")};
}

GreenCell buy(int slot, const char* name, const char* value = "69")
{
    return {slot, QString::fromUtf8(name), Target::Buy, QString::fromUtf8(value), QStringLiteral("70")};
}

const QString kBasfSell = QStringLiteral("BASF reached your sell price: 75,20 (target 75,07)");
const QString kBasfBuy = QStringLiteral("BASF reached your buy price: 69,00 (target 70,00)");
const QString kSapSell = QStringLiteral("SAP reached your sell price: 75,20 (target 75,07)");

class HitNoticeSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(HitNoticeSequence, GivesANoticeOnlyWhenACellTurnsGreen)
{
    // One object lives through all steps, because whether a cell is new depends on the cells of
    // the previous evaluation.
    observation::HitNotices notices;
    int index = 0;
    for (const Step& step : GetParam().steps) {
        QStringList summaries;
        for (const observation::HitNotice& notice : notices.next(step.green, step.sending))
            summaries << notice.summary;
        // The step index tells which evaluation of the sequence failed.
        EXPECT_EQ(summaries, step.summaries) << "evaluation " << index;
        ++index;
    }
}

// Taken together, the rows show the rule. A cell is known by slot, kind and trimmed name, not by
// value, so a changed value keeps the hit, while another name in the same slot is a new hit. A
// notice is given only when sending is on and the cell was not green in the previous evaluation. A
// hit that began while sending was off therefore stays quiet until it ends and comes back. New
// cells are announced in the order given, and a repeated cell only once.
INSTANTIATE_TEST_SUITE_P(
    Table, HitNoticeSequence,
    ::testing::Values(
        SequenceCase{"OnceWhileTheHitLasts",
                     {{{sell(1, "BASF")}, true, {kBasfSell}},
                      {{sell(1, "BASF", "76")}, true, {}},
                      {{sell(1, "BASF")}, true, {}}}},
        SequenceCase{
            "AgainAfterTheHitEndedAndCameBack",
            {{{sell(1, "BASF")}, true, {kBasfSell}}, {{}, true, {}}, {{sell(1, "BASF")}, true, {kBasfSell}}}},
        SequenceCase{"EachKindOnItsOwn",
                     {{{sell(1, "BASF")}, true, {kBasfSell}},
                      {{buy(1, "BASF")}, true, {kBasfBuy}},
                      {{buy(1, "BASF"), sell(1, "BASF")}, true, {kBasfSell}}}},
        SequenceCase{"EachStockOnItsOwn",
                     {{{sell(1, "BASF")}, true, {kBasfSell}},
                      {{sell(1, "BASF"), sell(2, "SAP")}, true, {kSapSell}},
                      {{sell(2, "SAP")}, true, {}}}},
        SequenceCase{"AnotherStockInTheSameSlotIsANewHit",
                     {{{sell(1, "BASF")}, true, {kBasfSell}}, {{sell(1, "SAP")}, true, {kSapSell}}}},
        SequenceCase{
            "SeveralNewHitsInTheGivenOrder",
            {{{sell(2, "SAP"), sell(1, "BASF"), buy(1, "BASF")}, true, {kSapSell, kBasfSell, kBasfBuy}}}},
        SequenceCase{"TheSameCellTwiceIsOneNotice",
                     {{{sell(1, "BASF"), sell(1, "BASF ")}, true, {kBasfSell}}}},
        SequenceCase{"OffSendsNothing",
                     {{{sell(1, "BASF")}, false, {}}, {{}, false, {}}, {{buy(1, "BASF")}, false, {}}}},
        SequenceCase{"TurnedOnDuringAHitDoesNotAnnounceIt",
                     {{{sell(1, "BASF")}, false, {}},
                      {{sell(1, "BASF")}, true, {}},
                      {{}, true, {}},
                      {{sell(1, "BASF")}, true, {kBasfSell}}}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

} // namespace
