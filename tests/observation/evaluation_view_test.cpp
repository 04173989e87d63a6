// The evaluation of the main window: differences, hits, colours, tones, gains and totals.

#include "observation_fixture.h"

#include <ostream>
#include <vector>

namespace {

const QColor kGreen(0, 128, 0);

class MainWindowEvaluation : public ObservationFixture {
protected:
    QColor textColour(const QString& editName) { return edit(editName)->palette().color(QPalette::Text); }
    bool green(int cell) { return textColour(QStringLiteral("EditDiff%1").arg(cell)) == kGreen; }
    void showValue(int row, const QString& value)
    {
        edit(QStringLiteral("EditKurs%1").arg(row))->setText(value);
    }
    void evaluate()
    {
        form1->NoBeep();
        form1->UseDiff();
    }
};

struct CellCase {
    const char* name;
    const char* value;
    const char* p2s;
    const char* p2b;
    const char* sellText;
    const char* buyText;
    bool sellHit;
    bool buyHit;
};

// The case's name stands for it in test names and messages.
void PrintTo(const CellCase& c, std::ostream* os)
{
    *os << c.name;
}

class MainWindowEvaluationCells : public MainWindowEvaluation,
                                  public ::testing::WithParamInterface<CellCase> {};

TEST_P(MainWindowEvaluationCells, DifferencesHitsColoursAndTones)
{
    const CellCase& c = GetParam();
    writeConfig(QByteArray("[1]\nName1=BASF\nGewVKP1=") + c.p2s + "\nUKP1=" + c.p2b + "\n");
    start();
    ASSERT_EQ(form1->ConfiguredCount, 1);
    showValue(1, QString::fromUtf8(c.value));
    evaluate();

    EXPECT_EQ(edit(QStringLiteral("EditDiff1"))->text(), QString::fromUtf8(c.sellText));
    EXPECT_EQ(edit(QStringLiteral("EditDiff11"))->text(), QString::fromUtf8(c.buyText));
    EXPECT_EQ(form1->Slots[1].HitP2S, c.sellHit);
    EXPECT_EQ(form1->Slots[1].HitP2B, c.buyHit);
    EXPECT_EQ(green(1), c.sellHit);
    EXPECT_EQ(green(11), c.buyHit);
    const std::size_t hits = std::size_t(c.sellHit) + std::size_t(c.buyHit);
    EXPECT_EQ(tone.played, (std::vector<std::pair<int, int>>(hits, {1000, 2000})));
}

// The full table of difference texts and hits is the evaluation rule's own (evaluation_test.cpp);
// here one row per behaviour of the cells: a sell hit, a buy hit, a value of 0 that is no hit, and
// an empty value cell.
INSTANTIATE_TEST_SUITE_P(
    Table, MainWindowEvaluationCells,
    ::testing::Values(CellCase{"RisenAboveP2S", "105,50", "100", "0", "-5,50", "-105,50", true, false},
                      CellCase{"FallenBelowP2B", "95", "200", "100", "105,00", "5,00", false, true},
                      CellCase{"NoValueYetIsNeverAHit", "0", "-5", "100", "-5,00", "100,00", false, false},
                      CellCase{"EmptyValueCell", "", "100", "100", "", "", false, false}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowEvaluation, OnlyConfiguredSlotsGetNewDifferencesButAllGetGains)
{
    writeConfig(kThreeStocks + "[4]\nKP4=10\nNum4=2\nGewVKP4=1\n");
    start();
    ASSERT_EQ(form1->ConfiguredCount, 3);
    for (int row = 1; row <= 4; ++row)
        showValue(row, QStringLiteral("12,00"));
    evaluate();
    EXPECT_EQ(edit(QStringLiteral("EditDiff3"))->text(), QStringLiteral("28,00"));
    EXPECT_EQ(edit(QStringLiteral("EditDiff13"))->text(), QStringLiteral("18,00"));
    // Row 4 would be a P2S hit, but it is not in use: its cells keep their text, no tone.
    // The three tones are the P2B hits of rows 1 to 3 (40, 100 and 30 are above 12).
    EXPECT_EQ(edit(QStringLiteral("EditDiff4"))->text(), QStringLiteral("0"));
    EXPECT_EQ(edit(QStringLiteral("EditDiff14"))->text(), QStringLiteral("0"));
    EXPECT_FALSE(form1->Slots[4].HitP2S);
    EXPECT_EQ(tone.played.size(), 3u);
    EXPECT_FALSE(green(4));
    EXPECT_EQ(label(QStringLiteral("LabelSucc4"))->text(), QStringLiteral("4,00"));
}

TEST_F(MainWindowEvaluation, EachHitSoundsThenTurnsGreenInTheBeepOrder)
{
    writeConfig(kThreeStocks);
    start();
    // Slot 1 falls below its P2B (40), slots 2 and 3 rise above their P2S (200, 40).
    showValue(1, QStringLiteral("39"));
    showValue(2, QStringLiteral("201"));
    showValue(3, QStringLiteral("41"));
    std::vector<std::vector<int>> greenAtEachTone;
    tone.onPlay = [&] {
        std::vector<int> greenCells;
        for (int cell = 1; cell <= 20; ++cell) {
            if (green(cell))
                greenCells.push_back(cell);
        }
        greenAtEachTone.push_back(greenCells);
    };
    evaluate();
    // P2S hits of slots 1..10 first, then P2B hits; each cell turns green after its tone.
    EXPECT_EQ(greenAtEachTone, (std::vector<std::vector<int>>{{}, {2}, {2, 3}}));
    EXPECT_TRUE(green(2));
    EXPECT_TRUE(green(3));
    EXPECT_TRUE(green(11));
    EXPECT_FALSE(green(1));
    EXPECT_EQ(tone.played.size(), 3u);

    // The next evaluation starts from the default colour.
    tone.onPlay = nullptr;
    tone.played.clear();
    showValue(2, QStringLiteral("150"));
    showValue(3, QStringLiteral("0"));
    evaluate();
    EXPECT_FALSE(green(2));
    EXPECT_FALSE(green(3));
    EXPECT_TRUE(green(11));
    EXPECT_EQ(tone.played.size(), 1u);
}

TEST_F(MainWindowEvaluation, GainsAndTotals)
{
    writeConfig("[1]\nName1=BASF\nKP1=20\nNum1=50\nGewVKP1=100\n");
    start();
    showValue(1, QStringLiteral("21,00"));
    evaluate();
    EXPECT_EQ(label(QStringLiteral("LabelSucc1"))->text(), QStringLiteral("50,00"));
    EXPECT_EQ(form1->LabelGes->text(), QStringLiteral("total: 1000,00"));
    EXPECT_EQ(form1->LabelSum1->text(), QStringLiteral("+/- sum: 50,00"));

    // A value of one character keeps the gain.
    showValue(1, QStringLiteral("7"));
    evaluate();
    EXPECT_EQ(label(QStringLiteral("LabelSucc1"))->text(), QStringLiteral("50,00"));
    EXPECT_EQ(form1->Slots[1].Success, 50);

    // A value that is no number gives 0; a price that is no number breaks the total only.
    writeConfig("[1]\nName1=BASF\nKP1=20\nNum1=50\n[2]\nName2=SAP\nKP2=zwanzig\nNum2=1\n");
    form1->RefreshValues();
    showValue(1, QStringLiteral("n/a"));
    showValue(2, QStringLiteral("150,00"));
    evaluate();
    EXPECT_EQ(label(QStringLiteral("LabelSucc1"))->text(), QStringLiteral("0,00"));
    EXPECT_EQ(label(QStringLiteral("LabelSucc2"))->text(), QStringLiteral("0,00"));
    EXPECT_EQ(form1->LabelGes->text(), QStringLiteral("0,00"));
    EXPECT_EQ(form1->LabelSum1->text(), QStringLiteral("+/- sum: 0,00"));
}

// Desktop notifications: one when a cell turns green, none while it stays green. F2 re-reads
// config.ini and evaluates the shown values again, as a reading cycle does.
class MainWindowHitNotifications : public MainWindowEvaluation {
protected:
    static constexpr const char* kBasf =
        "[1]\nName1=BASF\nGewVKP1=75,07\nUKP1=70\n[2]\nName2=SAP\nGewVKP2=200\nUKP2=100\n";

    // The summaries sent since the last call.
    QStringList sentNow()
    {
        QStringList summaries;
        for (const auto& [summary, body] : notifier.sent)
            summaries << summary;
        notifier.sent.clear();
        return summaries;
    }
    void reevaluate() { press(Qt::Key_F2); }
};

TEST_F(MainWindowHitNotifications, OnePerHitAndKindUntilTheHitEnds)
{
    writeConfig(kBasf);
    start();
    showValue(1, QStringLiteral("75,2"));
    showValue(2, QStringLiteral("150"));
    reevaluate();
    ASSERT_TRUE(green(1));
    EXPECT_EQ(sentNow(), QStringList{QStringLiteral("BASF reached your sell price: 75,20 (target 75,07)")});

    // Still green, the next cycle and the one after: no second notification, but the tone.
    tone.played.clear();
    showValue(1, QStringLiteral("76"));
    reevaluate();
    reevaluate();
    EXPECT_TRUE(green(1));
    EXPECT_EQ(tone.played.size(), 2u);
    EXPECT_EQ(sentNow(), QStringList{});

    // A buy hit of another stock is its own; the hit of BASF ends and later comes back.
    showValue(1, QStringLiteral("72"));
    showValue(2, QStringLiteral("99,99"));
    reevaluate();
    EXPECT_FALSE(green(1));
    EXPECT_TRUE(green(12));
    EXPECT_EQ(sentNow(), QStringList{QStringLiteral("SAP reached your buy price: 99,99 (target 100,00)")});
    showValue(1, QStringLiteral("75,08"));
    reevaluate();
    EXPECT_EQ(sentNow(), QStringList{QStringLiteral("BASF reached your sell price: 75,08 (target 75,07)")});

    // BASF falls below its buy price: the sell hit ends, the buy hit is new.
    showValue(1, QStringLiteral("69,50"));
    reevaluate();
    EXPECT_TRUE(green(11));
    EXPECT_EQ(sentNow(), QStringList{QStringLiteral("BASF reached your buy price: 69,50 (target 70,00)")});
}

TEST_F(MainWindowHitNotifications, ACycleWithoutAValueEndsTheHit)
{
    writeConfig(kBasf);
    start();
    showValue(1, QStringLiteral("80"));
    reevaluate();
    EXPECT_EQ(sentNow().size(), 1);
    // "0": no value yet in this cycle, no hit; the value that comes back is a new hit.
    showValue(1, QStringLiteral("0"));
    reevaluate();
    EXPECT_EQ(sentNow(), QStringList{});
    showValue(1, QStringLiteral("80"));
    reevaluate();
    EXPECT_EQ(sentNow(), QStringList{QStringLiteral("BASF reached your sell price: 80,00 (target 75,07)")});
}

TEST_F(MainWindowHitNotifications, NotifyZeroSendsNoneButTheCellsStillTurnGreen)
{
    writeConfig(QByteArray("[0]\nNotify=0\n") + kBasf);
    start();
    showValue(1, QStringLiteral("80"));
    showValue(2, QStringLiteral("50"));
    reevaluate();
    EXPECT_TRUE(green(1));
    EXPECT_TRUE(green(12));
    EXPECT_EQ(tone.played.size(), 2u);
    EXPECT_EQ(sentNow(), QStringList{});

    // Turned on again in config.ini: hits that were already green stay quiet, a new one is sent.
    writeConfig(kBasf);
    showValue(2, QStringLiteral("150"));
    reevaluate();
    showValue(2, QStringLiteral("50"));
    reevaluate();
    EXPECT_EQ(sentNow(), QStringList{QStringLiteral("SAP reached your buy price: 50,00 (target 100,00)")});
}

} // namespace
