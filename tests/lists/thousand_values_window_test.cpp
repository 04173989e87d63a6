// The 1000-values window, opened with F7 for the clicked row, on a real value database; and both
// database windows without a database.
#include "qstring_printer.h"
#include "views_fixture.h"

#include <QLabel>
#include <QTest>

namespace {

struct Point {
    double x;
    double y;
};

// Collects the graph's key and value pairs in the order its data container holds them.
std::vector<Point> points(QCPGraph* series)
{
    std::vector<Point> out;
    for (auto it = series->data()->constBegin(); it != series->data()->constEnd(); ++it)
        out.push_back({it->key, it->value});
    return out;
}

class ThousandValuesWindow : public ViewsFixture {
protected:
    QTableView* grid() const { return control<QTableView>(form8, "DBGrid8"); }
};

TEST_F(ThousandValuesWindow, ShowsTheNewestThousandReadingsWithTheComparisonLine)
{
    struct Case {
        int row; // slot of the stock in the main window
        const char* name;
        int stored; // readings NV = 1..stored, the newest has the highest NV
        int listed;
        // The comparison line: its first value (the fourth-oldest listed) or 0 for none.
        double lineFrom;
    };
    // RWE: 1200 stored, only 1000 listed, so the oldest listed is NV 201 and the fourth-oldest is
    // 204. SAP: six readings, so the line starts at NV 4. BASF: five readings, so there is no
    // line.
    const Case cases[] = {
        {3, "RWE", 1200, 1000, 204}, // listed 201..1200, fourth-oldest 204
        {1, "BASF", 5, 5, 0},
        {2, "SAP", 6, 6, 4},
    };
    // All stocks are inserted before start, and each case then opens the window for its own slot.
    for (const Case& c : cases)
        testDatabase.insertMany(QString::fromUtf8(c.name), c.stored);
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pressFor(c.row, Qt::Key_F7);
        ASSERT_TRUE(form8->isVisible());
        EXPECT_EQ(form8->parentWidget(), form1);
        EXPECT_EQ(form8->captionStrip()->text(),
                  QStringLiteral("1000 Values of ") + QString::fromUtf8(c.name));
        EXPECT_EQ(form8->Loaded.LoadedCount, c.listed);

        const QStringList nv = columnTexts(grid(), 3);
        ASSERT_EQ(nv.size(), c.listed);
        EXPECT_EQ(nv.front(), QString::number(c.stored)); // newest first
        EXPECT_EQ(columnTexts(grid(), 0), QStringList(c.listed, QString::fromUtf8(c.name)));

        // The values from the oldest listed at X = 1 to the newest.
        const std::vector<Point> values = points(form8->ChartValues8LineSeries1);
        ASSERT_EQ(int(values.size()), c.listed);
        EXPECT_EQ(values.front().x, 1);
        // The first point is the oldest listed reading: for RWE, 1200 - 1000 + 1 = 201.
        EXPECT_EQ(values.front().y, c.stored - c.listed + 1);
        EXPECT_EQ(values.back().x, c.listed);
        EXPECT_EQ(values.back().y, c.stored);

        EXPECT_TRUE(form8->ChartValues8LineSeries2->data()->isEmpty());
        EXPECT_TRUE(form8->ChartValues8LineSeries3->data()->isEmpty());
        const std::vector<Point> line = points(form8->ChartValues8LineSeries4);
        // Without a line, the slope and end checks do not apply, so the loop moves on to the next
        // stock.
        if (c.lineFrom == 0) {
            EXPECT_TRUE(line.empty());
            continue;
        }
        ASSERT_EQ(int(line.size()), c.listed);
        EXPECT_DOUBLE_EQ(line.front().y, c.lineFrom);
        // The line rises evenly from lineFrom to the newest value over listed - 1 steps. For SAP
        // that is (6 - 4) / 5 = 0.4 per step.
        EXPECT_NEAR(line[1].y - line[0].y, (c.stored - c.lineFrom) / (c.listed - 1), 1e-9);
        EXPECT_EQ(line.back().x, c.listed);
        EXPECT_NEAR(line.back().y, c.stored, 1e-6);
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ThousandValuesWindow, ReadingsWithoutAValueAreListedButNotDrawn)
{
    const QString day = QStringLiteral("09.03.2026");
    // BASF's readings are inserted oldest first; the O'Neil row must not show up in BASF's window.
    testDatabase.insert({{QStringLiteral("BASF"), QStringLiteral("10,5"), day},
                         {QStringLiteral("BASF"), QStringLiteral("0"), day},
                         {QStringLiteral("BASF"), QStringLiteral("n/a"), day},
                         {QStringLiteral("BASF"), QStringLiteral("11,25"), day},
                         {QStringLiteral("BASF"), QString(), day},
                         {QStringLiteral("O'Neil"), QStringLiteral("99"), day}});
    start();
    pressFor(1, Qt::Key_F7);
    // The grid lists every BASF reading, newest first, including the null and "n/a" ones.
    EXPECT_EQ(columnTexts(grid(), 3), (QStringList{QString(), QStringLiteral("11,25"), QStringLiteral("n/a"),
                                                   QStringLiteral("0"), QStringLiteral("10,5")}));
    const std::vector<Point> values = points(form8->ChartValues8LineSeries1);
    // Only 10,5 and 11,25 become points. They take consecutive X values 1 and 2, so the skipped
    // readings leave no gaps.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].x, 1);
    EXPECT_EQ(values[0].y, 10.5);
    EXPECT_EQ(values[1].x, 2);
    EXPECT_EQ(values[1].y, 11.25);
    // Five readings are too few for the comparison line, as in the chart data cases.
    EXPECT_TRUE(form8->ChartValues8LineSeries4->data()->isEmpty()); // five readings
}

TEST_F(ThousandValuesWindow, AStockNameWithAQuoteIsFound)
{
    // Adds a fourth slot whose name holds a quote, so the window must still find that stock's
    // readings.
    writeConfig(kThreeStocks +
                "[4]\nUrl4=file:///quotes/o.html\nName4=O'Neil\nKP4=1\nGewVKP4=2\nUKP4=1\nNum4=1\n");
    testDatabase.insertMany(QStringLiteral("O'Neil"), 3);
    start();
    pressFor(4, Qt::Key_F7);
    // The window title must carry the quoted name unchanged.
    EXPECT_EQ(form8->windowTitle(), QStringLiteral("1000 Values of O'Neil"));
    EXPECT_EQ(columnTexts(grid(), 3),
              (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
}

using WithoutDatabase = ObservationFixture;

// No message box: each window says in its own area that the database cannot be used.
TEST_F(WithoutDatabase, TheWindowsStayEmptyAndSaySoInTheirOwnArea)
{
    // Checks one window's LabelDatabase notice: it must be visible, its text must start with
    // "Database not available", and its accessible name must equal its text. The wait sign must be
    // hidden.
    const auto expectNotice = [](QWidget* window) {
        const auto* notice = control<QLabel>(window, "LabelDatabase");
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->isVisible()) << window->objectName().toStdString();
        EXPECT_TRUE(notice->text().startsWith(QStringLiteral("Database not available")))
            << notice->text().toStdString();
        EXPECT_EQ(notice->accessibleName(), notice->text());
        EXPECT_FALSE(control<QLabel>(window, "LabelWait")->isVisible());
    };
    writeConfig(kThreeStocks);
    start();
    // Without a database the hits window lists nothing. Down stays disabled, while Spec. Hist
    // stays enabled.
    press(Qt::Key_F6);
    ASSERT_TRUE(form3->isVisible());
    EXPECT_EQ(control<QTableView>(form3, "DBGrid3a")->model()->rowCount(), 0);
    EXPECT_FALSE(control<QPushButton>(form3, "ButtonDown")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(form3, "ButtonSH")->isEnabled());
    EXPECT_FALSE(form3->DBOk);
    expectNotice(form3);

    // Clicking slot 1 first makes F7 open the window for BASF, the stock in that slot.
    click(QStringLiteral("EditName1"));
    press(Qt::Key_F7);
    ASSERT_TRUE(form8->isVisible());
    EXPECT_EQ(form8->windowTitle(), QStringLiteral("1000 Values of BASF"));
    EXPECT_EQ(control<QTableView>(form8, "DBGrid8")->model()->rowCount(), 0);
    EXPECT_TRUE(form8->ChartValues8LineSeries1->data()->isEmpty());
    EXPECT_TRUE(form8->ChartValues8LineSeries4->data()->isEmpty());
    EXPECT_FALSE(form8->DBOk);
    expectNotice(form8);

    click(QStringLiteral("EditName2"));
    press(Qt::Key_F5);
    ASSERT_TRUE(form2->isVisible());
    EXPECT_FALSE(form2->DBOk);
    expectNotice(form2);
    // All three windows report the missing database only in their own notices, never in a message
    // box.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

} // namespace
