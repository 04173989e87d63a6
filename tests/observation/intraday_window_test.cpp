// The intraday chart, the value list and the per-stock pre-check on the real main window.

#include "intraday_window_fixture.h"

#include "exchange/exchange_file.h"
#include "store/sql_texts.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

using Points = std::vector<std::pair<double, double>>;

// Builds the settings text the fixture writes before start: section [0] carries the search text,
// the start and length and the observation file path, and sections [1] to [3] describe three
// stocks whose keys end in their slot number. Slot 4 and later stay unconfigured, which is why
// EditName[4] shows "./." further down. SAP's KP uses a decimal comma.
QByteArray config(const QString& observeFile)
{
    // The observation file path comes in as a parameter so a test can point it into its temporary
    // folder, or into a folder that does not exist, as UnwritableObservationFileLosesOnlyItsLines
    // does.
    return "[0]\nSuch=Kurs:\nPosStart=1\nPosLength=8\nFile=" + observeFile.toUtf8() +
           "\n[1]\nUrl1=file:///quotes/basf.html\nName1=BASF\nKP1=20\nGewVKP1=60\nUKP1=40\nNum1=50\n"
           "[2]\nUrl2=file:///quotes/sap.html\nName2=SAP\nKP2=150,50\nGewVKP2=200\nUKP2=100\nNum2=10\n"
           "[3]\nUrl3=file:///quotes/loreal.html\nName3=L'Oreal\nKP3=280\nGewVKP3=400\nUKP3=250\nNum3=5\n";
}

// Each test here starts the main window with the three stocks of config(); the settings must be
// written before start() reads them.
class IntradayChartWindow : public IntradayWindowFixture {
protected:
    void SetUp() override
    {
        IntradayWindowFixture::SetUp();
        writeConfig(config(dir.filePath(QStringLiteral("observe.csv"))));
        start();
        // Stops the test early if slot 1 was not loaded as BASF, because the tests click slot 1
        // and compare BASF's query and check.ini keys.
        ASSERT_EQ(form1->Slots[1].NameCopy, QStringLiteral("BASF"));
    }

    // Counts the recorded statements that contain "MONTH(Date1)" and takes them as prediction
    // queries; the empty-slot test compares this count before and after clicking slot 4.
    int predictionQueries() const
    {
        return static_cast<int>(connections.statements.filter(QStringLiteral("MONTH(Date1)")).size());
    }
};

TEST_F(IntradayChartWindow, FiveReadingsShowPointsValuesAndNoComparisonLine)
{
    // Slot 1 gets five readings; the last argument, 14.25, is the value that later fills every
    // cell of the "Altern." column.
    setDay(1, {10, 11.5, 12, 13, 14.25}, 14.25);
    click(1);

    // Each point is (reading number, value) counted from 1, so the fifth reading sits at x = 5.
    EXPECT_EQ(points(form1->ChartValuesLineSeries1),
              (Points{{1, 10}, {2, 11.5}, {3, 12}, {4, 13}, {5, 14.25}}));
    // Series 4 is the comparison line; five readings leave it empty, while the six of the next
    // test draw it.
    EXPECT_TRUE(points(form1->ChartValuesLineSeries4).empty());

    ASSERT_EQ(form1->StringGrid1->rowCount(), 5);
    EXPECT_EQ(form1->StringGrid1->horizontalHeaderItem(0)->text(), QStringLiteral("Time"));
    EXPECT_EQ(form1->StringGrid1->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
    EXPECT_EQ(form1->StringGrid1->horizontalHeaderItem(2)->text(), QStringLiteral("Altern."));
    // The first row is stamped 09:01:00, and values are listed with a decimal comma and two
    // places, so 11.5 becomes "11,50".
    EXPECT_EQ(cell(0, 0), QStringLiteral("09:01:00"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("11,50"));
    EXPECT_EQ(cell(4, 1), QStringLiteral("14,25"));
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(cell(row, 2), QStringLiteral("14,25"));
    // HistNV and ChartData are indexed from 1: reading 2 is 11.5 and reading 5 is 14.25.
    EXPECT_EQ(windowData().history.HistNV[2], 11.5);
    EXPECT_EQ(form1->ChartData[5], 14.25);

    // The filling ends with the prediction query; check.ini holds the request, no companion runs.
    EXPECT_EQ(form1->SelectedName, QStringLiteral("BASF"));
    EXPECT_TRUE(form1->ButtonPre->isEnabled());
    ASSERT_FALSE(connections.statements.isEmpty());
    // The query asks for BASF in year 2026 and month 3, the same values the check.ini keys below
    // hold.
    EXPECT_EQ(connections.statements.last(),
              store::sql::predictionMonths(QStringLiteral("BASF"), QStringLiteral("2026"), 3));
    EXPECT_EQ(store::exchange::readKey(QStringLiteral("Name1"), QString()), QStringLiteral("BASF"));
    EXPECT_EQ(store::exchange::readKey(QStringLiteral("Mon1"), QString()), QStringLiteral("3"));
    EXPECT_EQ(store::exchange::readKey(QStringLiteral("Jah1"), QString()), QStringLiteral("2026"));
    EXPECT_EQ(store::exchange::readKey(QStringLiteral("TRB1"), QString()), QStringLiteral("600"));
    // A row click only writes the request; companions.requests stays empty because no companion
    // program runs.
    EXPECT_TRUE(companions.requests.empty());
}

TEST_F(IntradayChartWindow, AxesCountReadingsInWholeNumbersWithRoomAroundThePointsAndResetWhenCleared)
{
    setDay(1, {10, 11.5, 12, 13, 14.25}, 14.25);
    click(1);
    QCustomPlot* chart = form1->ChartValues;
    const QCPRange x = chart->xAxis->range();
    const QCPRange y = chart->yAxis->range();
    // No point on the frame: the first and the newest reading and the extremes lie inside.
    EXPECT_LT(x.lower, 1);
    EXPECT_GT(x.upper, 5);
    EXPECT_LT(y.lower, 10);
    EXPECT_GT(y.upper, 14.25);
    // Ticks at whole reading numbers only.
    QVector<double> ticks;
    QVector<double> subTicks;
    QVector<QString> tickLabels;
    // Asks the x axis' own ticker for its ticks over the current range; each must be a whole
    // number, so no fractional reading number gets a label.
    chart->xAxis->ticker()->generate(x, QLocale::c(), QLatin1Char('f'), 0, ticks, &subTicks, &tickLabels);
    ASSERT_FALSE(ticks.isEmpty());
    for (double tick : ticks)
        EXPECT_EQ(tick, std::round(tick));

    // One reading of another stock: its chart does not keep the first stock's ranges.
    setDay(2, {150}, 150);
    click(2);
    // One SAP reading at 150: x must start between 0 and 1 and end past 1, and the y range must
    // hold 150 but not 12, which shows BASF's range of 10 to 14.25 was not kept.
    EXPECT_LT(chart->xAxis->range().lower, 1);
    EXPECT_GT(chart->xAxis->range().upper, 1);
    EXPECT_GE(chart->xAxis->range().lower, 0);
    EXPECT_TRUE(chart->yAxis->range().contains(150));
    EXPECT_FALSE(chart->yAxis->range().contains(12));

    // A cleared chart starts from the empty chart's ranges.
    form1->ChartLeeren();
    EXPECT_EQ(chart->xAxis->range(), QCPRange(0, 10));
    EXPECT_EQ(chart->yAxis->range(), QCPRange(0, 1));
}

TEST_F(IntradayChartWindow, SixReadingsDrawTheComparisonLineWithItsExactSlope)
{
    // (V[3] - V[1]) / 5 = 0.5 per reading from the first value.
    setDay(1, {10, 11, 12.5, 20, 30, 40}, 40);
    click(1);

    // With V[1] = 10 and V[3] = 12.5 the step is 2.5 / 5 = 0.5, so the line runs 10, 10.5, 11,
    // 11.5, 12, 12.5 over readings 1 to 6 and does not follow the readings' jump to 20, 30 and 40.
    EXPECT_EQ(points(form1->ChartValuesLineSeries4),
              (Points{{1, 10}, {2, 10.5}, {3, 11}, {4, 11.5}, {5, 12}, {6, 12.5}}));
    EXPECT_EQ(points(form1->ChartValuesLineSeries1).size(), 6u);
}

TEST_F(IntradayChartWindow, GapIsDrawnAtLastPositiveAndListedAsZeroOnlyTheFirstTime)
{
    // Reading 2 is a zero, a gap between 10 and 12; the newest reading is 15.
    setDay(1, {10, 0, 12, 15}, 15);
    click(1);

    // The gap is drawn at 15, the last positive reading of the day, not at the 10 before it.
    EXPECT_EQ(points(form1->ChartValuesLineSeries1), (Points{{1, 10}, {2, 15}, {3, 12}, {4, 15}}));
    // The first time, the value list and HistNV still show the zero that was read.
    EXPECT_EQ(cell(1, 1), QStringLiteral("0,00"));
    EXPECT_EQ(windowData().history.HistNV[2], 0);
    EXPECT_EQ(form1->Slots[1].ValueHistory[2], 15); // the day's history now holds it

    // Clicking again rebuilds the list from the slot's history, where the gap now holds 15, so the
    // zero is not listed a second time.
    click(1);
    EXPECT_EQ(cell(1, 1), QStringLiteral("15,00"));
    EXPECT_EQ(windowData().history.HistNV[2], 15);
}

TEST_F(IntradayChartWindow, F3DrawsBlockLinesOnlyForCompleteBlocksAfterSix)
{
    // Six readings form no complete block for F3: AuxLinesOn is switched on, but nothing is drawn
    // into series 2 and 3.
    setDay(1, {5, 7, 6, 9, 4, 8}, 8);
    click(1);
    press(Qt::Key_F3);
    EXPECT_TRUE(form1->AuxLinesOn);
    EXPECT_TRUE(points(form1->ChartValuesLineSeries2).empty());
    EXPECT_TRUE(points(form1->ChartValuesLineSeries3).empty());
    press(Qt::Key_F3);
    EXPECT_FALSE(form1->AuxLinesOn);

    // Twelve readings: the expected points are a running maximum (series 2) and a running minimum
    // (series 3) that restart at reading 7; for example 5, 7, 6, 9 gives maxima 5, 7, 7, 9, and
    // readings 7 to 9 (3, 2, 4) give minima 3, 2, 2.
    setDay(1, {5, 7, 6, 9, 4, 8, 3, 2, 4, 1, 6, 5}, 5);
    click(1);
    press(Qt::Key_F3);
    EXPECT_EQ(points(form1->ChartValuesLineSeries2), (Points{{1, 5},
                                                             {2, 7},
                                                             {3, 7},
                                                             {4, 9},
                                                             {5, 9},
                                                             {6, 9},
                                                             {7, 3},
                                                             {8, 3},
                                                             {9, 4},
                                                             {10, 4},
                                                             {11, 6},
                                                             {12, 6}}));
    EXPECT_EQ(points(form1->ChartValuesLineSeries3), (Points{{1, 5},
                                                             {2, 5},
                                                             {3, 5},
                                                             {4, 5},
                                                             {5, 4},
                                                             {6, 4},
                                                             {7, 3},
                                                             {8, 2},
                                                             {9, 2},
                                                             {10, 1},
                                                             {11, 1},
                                                             {12, 1}}));

    // The second F3 clears the block lines; the readings stay.
    press(Qt::Key_F3);
    EXPECT_TRUE(points(form1->ChartValuesLineSeries2).empty());
    EXPECT_TRUE(points(form1->ChartValuesLineSeries3).empty());
    EXPECT_EQ(points(form1->ChartValuesLineSeries1).size(), 12u);
}

TEST_F(IntradayChartWindow, EmptySlotShowsOnlyTheHeadingsAndStartsNoQuery)
{
    // Six readings of slot 1 fill every series first, so the test can see the empty slot clear
    // them.
    setDay(1, {10, 11, 12, 13, 14, 15}, 15);
    click(1);
    ASSERT_EQ(points(form1->ChartValuesLineSeries1).size(), 6u);
    // The first click ran exactly one prediction query; this is the count that clicking slot 4
    // must not raise.
    const int queries = predictionQueries();
    ASSERT_EQ(queries, 1);

    // Values of the other windows that the clearing empties.
    windowData().history.HistNV[3] = 1;
    windowData().history.LevelF50[1] = 1;
    // Index kValueCapacity is written here, so seeding the top entry checks that the clearing
    // reaches the last element, not only the low ones.
    windowData().history.LevelF200[kValueCapacity] = 1;
    windowData().nvAvg.NvAvgSeries[1] = 1;
    windowData().nvAvg.DiffSeries[2] = 1;
    windowData().specific.SeriesA[1] = 1;
    windowData().specific.SeriesB[5] = 1;
    windowData().noteFilled(kValueCapacity); // as the windows that fill them note it
    form1->PredValues[1] = 1;

    // Slot 4 has no section in config(), so its name field shows "./." and the slot counts as
    // empty.
    ASSERT_EQ(form1->EditName[4]->text(), QStringLiteral("./."));
    click(4);

    for (QCPGraph* series : {form1->ChartValuesLineSeries1, form1->ChartValuesLineSeries2,
                             form1->ChartValuesLineSeries3, form1->ChartValuesLineSeries4})
        EXPECT_TRUE(points(series).empty());
    // The grid keeps slot 1's six rows, but every cell is emptied and the header row stays.
    EXPECT_EQ(form1->StringGrid1->rowCount(), 6); // the rows stay, emptied
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(cell(row, column), QString()) << row << "," << column;
    }
    EXPECT_EQ(form1->StringGrid1->horizontalHeaderItem(2)->text(), QStringLiteral("Altern."));
    // An empty slot runs no prediction query, sets no selected name and leaves ButtonPre disabled.
    EXPECT_EQ(predictionQueries(), queries);
    EXPECT_TRUE(form1->SelectedName.isEmpty());
    EXPECT_FALSE(form1->ButtonPre->isEnabled());

    // Every value seeded above, and ChartData, must be back at zero.
    EXPECT_EQ(windowData().history.HistNV[3], 0);
    EXPECT_EQ(windowData().history.LevelF50[1], 0);
    EXPECT_EQ(windowData().history.LevelF200[kValueCapacity], 0);
    EXPECT_EQ(windowData().nvAvg.NvAvgSeries[1], 0);
    EXPECT_EQ(windowData().nvAvg.DiffSeries[2], 0);
    EXPECT_EQ(windowData().specific.SeriesA[1], 0);
    EXPECT_EQ(windowData().specific.SeriesB[5], 0);
    EXPECT_EQ(form1->PredValues[1], 0);
    EXPECT_EQ(form1->ChartData[1], 0);
}

// ---- one whole reading cycle ----

class ReadingCycleExport : public IntradayWindowFixture {
protected:
    void SetUp() override
    {
        IntradayWindowFixture::SetUp();
        // Database rows as (name, value, date); only February and March 2026 count, so the January
        // BASF row and the SAP rows of other months must not enter the results.
        std::vector<Reading> rows{
            {QStringLiteral("BASF"), QStringLiteral("10"),
             QStringLiteral("15.01.2026")}, // January: not loaded
            {QStringLiteral("BASF"), QStringLiteral("44"), QStringLiteral("20.02.2026")},
            {QStringLiteral("BASF"), QStringLiteral("45"), QStringLiteral("02.03.2026")},
        };
        // Five SAP rows outside the two months; loaded, they would make H = 20.
        for (const char* date : {"10.03.2025", "11.03.2025", "12.01.2026", "13.01.2026", "14.01.2026"})
            rows.push_back({QStringLiteral("SAP"), QStringLiteral("500"), QLatin1String(date)});
        // Twenty SAP readings from 101 to 120 on 02.03.2026; with the collected 121 they make the
        // 21 readings named below.
        for (int i = 1; i <= 20; ++i)
            rows.push_back({QStringLiteral("SAP"), QString::number(100 + i), QStringLiteral("02.03.2026")});
        rows.push_back({QStringLiteral("L'Oreal"), QStringLiteral("299"), QStringLiteral("27.02.2026")});
        rows.push_back({QStringLiteral("L'Oreal"), QStringLiteral("300"), QStringLiteral("06.03.2026")});
        database.insert(rows);

        // The collector stores this cycle's readings.
        companions.onCollect = [this] {
            // Runs during the cycle's collection step, so the three readings of 09.03.2026 exist
            // when the results are computed.
            database.insert(
                {{QStringLiteral("BASF"), QStringLiteral("45,20"), QStringLiteral("09.03.2026")},
                 {QStringLiteral("SAP"), QStringLiteral("121,00"), QStringLiteral("09.03.2026")},
                 {QStringLiteral("L'Oreal"), QStringLiteral("300,50"), QStringLiteral("09.03.2026")}});
        };
        // The prediction companion knows two of the stocks.
        companions.answers = {{QStringLiteral("SAP"), QStringLiteral("122,50")},
                              {QStringLiteral("L'Oreal"), QStringLiteral("301,00")}};
    }

    // Returns the observation file's bytes, or an empty array when it cannot be opened, so a
    // missing file compares as empty.
    QByteArray observeFile() const
    {
        QFile file(dir.filePath(QStringLiteral("observe.csv")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(ReadingCycleExport, WritesTheObservationLineOfEachStock)
{
    // The settings are written in the test rather than in SetUp, so the next test can point the
    // observation file at a folder that does not exist.
    writeConfig(config(dir.filePath(QStringLiteral("observe.csv"))));
    start();
    // F12 runs one reading cycle. Each line holds name, date, time, current value and prediction
    // text, then the lower and upper bound again; SAP's lower bound is 116.5 + 4.84 = 121.34 and
    // its upper bound is the companion's answer 122,50.
    press(Qt::Key_F12);

    // BASF: 3 readings of February and March, H = -10, pv = the newest value; no answer: "and 0".
    // SAP: 21 readings, H = 10, avg = (112 + ... + 121 + 0) / 10 = 116.5, pulled by 4 % of 121.
    // L'Oreal: found although its name holds a quote.
    EXPECT_EQ(observeFile(),
              QByteArrayLiteral(
                  "BASF;09.03.2026;10:00:00;45,20;P(-10/1M): Between 45,20 and 0;45,20;0\r\n"
                  "SAP;09.03.2026;10:00:00;121,00;P(10/1M): Between 121,34 and 122,50;121,34;122,50\r\n"
                  "L'Oreal;09.03.2026;10:00:00;300,50;P(-10/1M): Between 300,50 and 301,00;300,50;"
                  "301,00\r\n"));

    // The companion found each stock's request in check.ini.
    ASSERT_GE(companions.requests.size(), 3u);
    // Requests arrive in slot order, so index 1 is slot 2, SAP; its entries hold month 3, year
    // 2026, 600 for TRB1 and 0 for Store1.
    const TestCompanions::Request& sap = companions.requests[1];
    EXPECT_EQ(sap.name, QStringLiteral("SAP"));
    EXPECT_EQ(sap.name1, QStringLiteral("SAP"));
    EXPECT_EQ(sap.mon1, QStringLiteral("3"));
    EXPECT_EQ(sap.jah1, QStringLiteral("2026"));
    EXPECT_EQ(sap.trb1, QStringLiteral("600"));
    EXPECT_EQ(sap.store1, QStringLiteral("0"));
    EXPECT_EQ(companions.requests[2].name1, QStringLiteral("L'Oreal"));
    // Slots past the three configured stocks are still handed to the companion, with "-" as their
    // name.
    for (std::size_t i = 3; i < companions.requests.size(); ++i)
        EXPECT_EQ(companions.requests[i].name1, QStringLiteral("-")) << "slot " << i + 1 << " is empty";

    EXPECT_EQ(form1->Slots[2].PredictionText, QStringLiteral(" / PV: P(10/1M): Between 121,34 and 122,50"));
    EXPECT_EQ(form1->PVHighText, QStringLiteral("0")); // the last slot is empty: "and 0"
    // After the cycle check.ini is gone, the pre-check controls are hidden or disabled, the
    // selection and the chart are reset and ReadCount is 1.
    EXPECT_FALSE(checkIniExists());
    EXPECT_TRUE(form1->LabelPre1->isHidden());
    EXPECT_FALSE(form1->ButtonPre->isEnabled());
    EXPECT_EQ(form1->SelectedSlot, 0);
    EXPECT_TRUE(points(form1->ChartValuesLineSeries1).empty());
    EXPECT_EQ(form1->ReadCount, 1);

    // The next cycle appends.
    companions.onCollect = nullptr;
    press(Qt::Key_F12);
    // Without the collector the second cycle adds no readings, yet it still writes three lines
    // after the first three, giving six line ends rather than a rewritten file of three.
    EXPECT_EQ(observeFile().count("\r\n"), 6);
}

TEST_F(ReadingCycleExport, UnwritableObservationFileLosesOnlyItsLines)
{
    // The folder "no such folder" is never created, so writing the observation file must fail.
    const QString missing = dir.filePath(QStringLiteral("no such folder/observe.csv"));
    writeConfig(config(missing));
    start();
    press(Qt::Key_F12);

    // The cycle creates neither the file nor its folder.
    EXPECT_FALSE(QFile::exists(missing));
    // The cycle went on: every stock has its pre-check, the values are evaluated and shown.
    EXPECT_EQ(form1->Slots[3].PredictionText, QStringLiteral(" / PV: P(-10/1M): Between 300,50 and 301,00"));
    EXPECT_EQ(form1->EditKurs[2]->text(), QStringLiteral("121,00"));
    // The cycle finished normally: the reading label is hidden, Close is enabled again and
    // ReadingActive is off.
    EXPECT_TRUE(form1->LabelRead->isHidden());
    EXPECT_TRUE(form1->ButtonClose->isEnabled());
    EXPECT_FALSE(form1->ReadingActive);
}

} // namespace
