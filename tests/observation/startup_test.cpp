// Start-up, layout, the daily stop, the key help, the quit question and Pause of the main window.

#include "observation_fixture.h"

#include "exchange/companion_files.h"

#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <ostream>

// Times as hh:mm in test names and messages. Beside QTime (global namespace), where gtest looks.
static void PrintTo(const QTime& time, std::ostream* os)
{
    *os << time.toString(QStringLiteral("hh:mm")).toStdString();
}

namespace {

// Plain ObservationFixture. start() builds form1 and form2, dialogs records messages and questions
// and supplies answers, and tone and companions count what was played and collected.
class MainWindowStartup : public ObservationFixture {};

// Checks the fixed layout: the window size, the missing close, min/max and system-menu buttons,
// and each control's position and caption.
TEST_F(MainWindowStartup, ControlsAreNamedPlacedAndCaptioned)
{
    start();
    EXPECT_EQ(form1->windowTitle(), QStringLiteral("Observation"));
    EXPECT_EQ(form1->size(), QSize(1769, 486));
    EXPECT_FALSE(form1->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form1->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_FALSE(form1->windowFlags() & Qt::WindowSystemMenuHint);

    // A y of -1 skips the vertical check and a null caption skips the text check, while x is
    // always compared.
    struct Placed {
        const char* name;
        int x;
        int y;
        const char* caption; // nullptr: not checked
    };
    const Placed labels[] = {
        {"LabelName1", 8, 40, "Name 1 :"},
        {"LabelName5", 8, 200, "Name 5:"},
        {"LabelName10", 8, 400, "Name 10:"},
        {"LabelOrder3", 224, 120, "own avg. price 3 :"},
        {"LabelOrder10", 224, 400, "own avg. price 10:"},
        {"LabelSalesPrice", 392, 40, "P2S 1 :"},
        {"LabelSalesPrice1", 392, 80, "P2S 2 :"},
        {"LabelSalesPrice9", 392, 400, "P2S 10:"},
        {"LabelNewValue4", 516, 160, "New Value 4 :"},
        {"LabelDiff2", 660, 80, "Diff. 2 :"},
        {"LabelDiff12", 900, 80, "Diff. 2 :"},
        {"LabelDiff20", 900, 400, "Diff. 10:"},
        {"LabelUKG10", 784, 400, "P2B 10:"},
        {"LabelNum1", 1020, 40, "Num. 1:"},
        {"LabelNum10", 1020, 400, "Num. 10:"},
        {"LabelSpecData", 152, -1, "Spec. Data"},
        {"LabelDiff0a", 660, -1, "Diff = P2S - NV"},
        {"LabelDiff0b", 900, -1, "Diff = P2B - NV"},
        {"LabelPlusMinus", 1168, -1, "Risk   + / -"},
        {"LabelDatum", 8, 0, "09.03.2026"},
        {"LabelH1", 1232, 0, "Intraday:"},
        {"LabelLabelValues", 1264, 296, "Values:"},
        {"LabelName", 1312, 296, ""},
        {"LabelGes", 1020, 431, nullptr},
        {"LabelSum1", 1118, 431, nullptr},
        {"LabelF2", 660, 431, "Press F2!"},
        {"LabelNo", 104, 8, "Read Error"},
        {"LabelRead", 1232, 8, "Read..."},
        {"LabelF1", 176, 8, nullptr},
        {"LabelPre1", 1288, 8, ""},
        {"LabelOn1", 1616, 8, ""},
    };
    // ASSERT_NE ends the test at the first label that cannot be found, so the later checks never
    // touch a null pointer.
    for (const Placed& p : labels) {
        QLabel* l = label(QLatin1String(p.name));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->x(), p.x) << p.name;
        if (p.y >= 0) {
            EXPECT_EQ(l->y(), p.y) << p.name;
        }
        if (p.caption) {
            EXPECT_EQ(l->text(), QString::fromUtf8(p.caption)) << p.name;
        }
    }
    // Edits are matched on their full position, a height of 23 and being read-only.
    const Placed edits[] = {
        {"EditName1", 64, 32, nullptr},    {"EditSpec2", 152, 72, nullptr},
        {"EditKP3", 322, 112, nullptr},    {"EditGewVKP4", 440, 152, nullptr},
        {"EditKurs5", 594, 192, nullptr},  {"EditDiff6", 708, 232, nullptr},
        {"EditUKG7", 832, 272, nullptr},   {"EditDiff18", 948, 312, nullptr},
        {"EditNum10", 1076, 392, nullptr},
    };
    for (const Placed& p : edits) {
        QLineEdit* e = edit(QLatin1String(p.name));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->pos(), QPoint(p.x, p.y)) << p.name;
        EXPECT_EQ(e->height(), 23) << p.name;
        EXPECT_TRUE(e->isReadOnly()) << p.name;
    }
    // The current-value fields are right-aligned and bold.
    EXPECT_EQ(edit(QStringLiteral("EditKurs1"))->alignment() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_TRUE(edit(QStringLiteral("EditKurs1"))->font().bold());

    auto* chart = form1->findChild<QCustomPlot*>(QStringLiteral("ChartValues"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->geometry(), QRect(1232, 16, 529, 272));
    // There are four graphs with object names ChartValuesLineSeries1 to 4. The first and last are
    // also reachable as members of form1.
    ASSERT_EQ(chart->graphCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(chart->graph(i)->objectName(), QStringLiteral("ChartValuesLineSeries%1").arg(i + 1));
    EXPECT_EQ(chart->graph(0)->name(), QStringLiteral("readings")); // as the legend lists it
    EXPECT_EQ(chart->graph(0), form1->ChartValuesLineSeries1);
    EXPECT_EQ(chart->graph(3), form1->ChartValuesLineSeries4);

    auto* grid = form1->findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->geometry(), QRect(1262, 312, 490, 128));
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Time"));
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Altern."));
    EXPECT_EQ(grid->columnWidth(2), 150);
    // The grid only shows values and cannot be edited.
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);

    auto* close = form1->findChild<QPushButton*>(QStringLiteral("ButtonClose"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("Close"));
    EXPECT_EQ(close->pos(), QPoint(1680, 2));
    // Timer1 fires every 180000 ms, which is three minutes.
    EXPECT_EQ(form1->Timer1->interval(), 180000);
}

TEST_F(MainWindowStartup, LongTextsStayInsideTheirColumnsOrShowWhole)
{
    // A long name in slot 1 and a short one in slot 2, to check the tooltip rule below.
    writeConfig("[1]\nUrl1=x\nName1=Mercedes-Benz Group\nKP1=1\nGewVKP1=2\nUKP1=1\nNum1=1\n"
                "[2]\nUrl2=x\nName2=SAP\nKP2=1\nGewVKP2=2\nUKP2=1\nNum2=1\n");
    start();
    const QFrame* separator = form1->findChild<QFrame*>(QStringLiteral("Panel3"));
    ASSERT_NE(separator, nullptr);
    // Totals of a large portfolio fit their labels, and the sum ends before the separator line.
    for (QLabel* l : {form1->LabelSum1, form1->LabelGes}) {
        l->setText(l == form1->LabelSum1 ? QStringLiteral("+/- sum: -123456,78")
                                         : QStringLiteral("total: 1234567,89"));
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
            << l->text().toStdString();
    }
    // From left to right the order is LabelGes, then LabelSum1, then the separator Panel3.
    EXPECT_LT(form1->LabelSum1->geometry().right(), separator->x());
    EXPECT_LT(form1->LabelGes->geometry().right(), form1->LabelSum1->x());
    EXPECT_EQ(form1->LabelSum1->alignment() & Qt::AlignRight, Qt::AlignRight);

    // A name that does not fit shows whole as the field's tooltip; one that fits has none.
    EXPECT_EQ(edit(QStringLiteral("EditName1"))->toolTip(), QStringLiteral("Mercedes-Benz Group"));
    EXPECT_EQ(edit(QStringLiteral("EditName2"))->toolTip(), QString());
}

TEST_F(MainWindowStartup, WithoutConfigEverySlotShowsTheUnsetMarkers)
{
    // With no config.ini every slot shows its markers. That includes both difference fields of row
    // n, EditDiff n and EditDiff 10+n.
    start();
    for (int n = 1; n <= 10; ++n) {
        const QString row = QString::number(n);
        EXPECT_EQ(edit(QStringLiteral("EditName") + row)->text(), QStringLiteral("./."));
        for (const char* numberField : {"EditKP", "EditGewVKP", "EditUKG", "EditNum", "EditKurs"})
            EXPECT_EQ(edit(QLatin1String(numberField) + row)->text(), QStringLiteral("0"))
                << numberField << n;
        EXPECT_EQ(edit(QStringLiteral("EditDiff") + row)->text(), QStringLiteral("0"));
        EXPECT_EQ(edit(QStringLiteral("EditDiff") + QString::number(10 + n))->text(), QStringLiteral("0"));
        EXPECT_EQ(edit(QStringLiteral("EditSpec") + row)->text(), QStringLiteral("no spec."));
        // Success labels show zero with a comma decimal, as "0,00".
        EXPECT_EQ(label(QStringLiteral("LabelSucc") + row)->text(), QStringLiteral("0,00"));
    }
    EXPECT_EQ(form1->ConfiguredCount, 0);
    // No tone plays at start.
    EXPECT_FALSE(form1->DBAvailable);
    EXPECT_EQ(tone.played.size(), 0u);
}

TEST_F(MainWindowStartup, SettingsAreShownAndCounted)
{
    // Slot 5's name trims to the marker and slot 6 has only empty keys, so neither counts. Only
    // the three slots from kThreeStocks are configured.
    writeConfig(kThreeStocks + "[5]\nName5= ./. \n[6]\nName6=\nKP6=\nSpec6=\nUrl6=\n");
    start();
    EXPECT_EQ(edit(QStringLiteral("EditName2"))->text(), QStringLiteral("SAP"));
    EXPECT_EQ(edit(QStringLiteral("EditKP2"))->text(), QStringLiteral("150,50"));
    EXPECT_EQ(edit(QStringLiteral("EditGewVKP2"))->text(), QStringLiteral("200"));
    EXPECT_EQ(edit(QStringLiteral("EditUKG2"))->text(), QStringLiteral("100"));
    EXPECT_EQ(edit(QStringLiteral("EditNum2"))->text(), QStringLiteral("10"));
    EXPECT_EQ(edit(QStringLiteral("EditSpec2"))->text(), QStringLiteral("soft"));
    // Keys present with empty values show their markers.
    EXPECT_EQ(edit(QStringLiteral("EditName6"))->text(), QStringLiteral("./."));
    EXPECT_EQ(edit(QStringLiteral("EditKP6"))->text(), QStringLiteral("0"));
    EXPECT_EQ(edit(QStringLiteral("EditSpec6"))->text(), QStringLiteral("no spec."));
    // NameCopy also gets the marker, but the empty Url is kept as it is.
    EXPECT_EQ(form1->Slots[6].NameCopy, QStringLiteral("./."));
    EXPECT_EQ(form1->Slots[6].Url, QString());
    EXPECT_EQ(form1->ConfiguredCount, 3);
    EXPECT_EQ(form1->Such, QStringLiteral("Aktueller Kurs:"));
    // Nothing is evaluated before the first reading.
    EXPECT_EQ(edit(QStringLiteral("EditKurs1"))->text(), QStringLiteral("0"));
    EXPECT_EQ(edit(QStringLiteral("EditDiff1"))->text(), QStringLiteral("0"));
}

TEST_F(MainWindowStartup, AtTenPastSixTheProgramRuns)
{
    // The clock is set to 18:10 plus 59 seconds, which still counts as running, while the stop
    // cases start at 18:11.
    setTime(18, 10);
    clock.set(clock.now().addSecs(59));
    writeFile(QStringLiteral("check.ini"), "[Name]\nName1=BASF\n");
    start();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // check.ini is kept when the program goes on running.
    EXPECT_TRUE(fileExists(QStringLiteral("check.ini")));
    EXPECT_FALSE(form1->TerminationRequested);
    EXPECT_TRUE(form1->Timer1->isActive());
    EXPECT_TRUE(form1->ButtonClose->isEnabled());
    // At start ButtonPre is off, the reading labels are hidden, polling is on and focus rests on
    // the first name field.
    EXPECT_FALSE(form1->ButtonPre->isEnabled());
    EXPECT_TRUE(form1->LabelRead->isHidden());
    EXPECT_TRUE(form1->LabelF2->isHidden());
    EXPECT_TRUE(form1->PollingOn);
    EXPECT_EQ(form1->focusWidget(), form1->EditName[1]);
}

// Takes the start time as its parameter. The PrintTo above shows it as hh:mm in messages.
class DailyStopAtStart : public ObservationFixture, public ::testing::WithParamInterface<QTime> {};

TEST_P(DailyStopAtStart, SaysSoDeletesCheckIniAndEndsBeforeAnyTick)
{
    clock.set(QDateTime(QDate(2026, 3, 9), GetParam()));
    writeConfig(kThreeStocks);
    writeFile(QStringLiteral("check.ini"), "[Name]\nName1=BASF\n");
    // Start-up shows exactly one message, deletes check.ini and requests termination, but still
    // loads and counts the slots.
    start();
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("You start the App after 18:10. After that the App does not run.")});
    EXPECT_FALSE(fileExists(QStringLiteral("check.ini")));
    EXPECT_TRUE(form1->TerminationRequested);
    // The rest of the start-up still ran.
    EXPECT_EQ(edit(QStringLiteral("EditName1"))->text(), QStringLiteral("BASF"));
    EXPECT_EQ(form1->ConfiguredCount, 3);

    // The spy is set up before programEnds, so any timer tick or companion collection while the
    // program winds down would be counted.
    QSignalSpy ticks(form1->Timer1, &QTimer::timeout);
    EXPECT_TRUE(programEnds());
    EXPECT_EQ(ticks.count(), 0);
    EXPECT_EQ(companions.collections, 0);
}

INSTANTIATE_TEST_SUITE_P(Times, DailyStopAtStart,
                         ::testing::Values(QTime(18, 11), QTime(19, 0), QTime(23, 59)),
                         [](const ::testing::TestParamInfo<QTime>& info) {
                             // Each instance is named At followed by its time as hhmm, for example
                             // At1811.
                             return "At" + info.param.toString(QStringLiteral("hhmm")).toStdString();
                         });

TEST_F(MainWindowStartup, KeyHelpNamesF8OnlyWithLanternAndItsLibrary)
{
    // The F8 entry appears only when both the lantern program file and the pebble library file
    // exist in the directory.
    const QString withoutF8 = QStringLiteral("F7: 1000Val    F10: Change avg. Price");
    const QString f8 = QStringLiteral("F7: 1000Val    F8: Fibo    F10: Change avg. Price");
    struct Case {
        bool program;
        bool library;
        bool f8;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                         Case{true, true, true}}) {
        // Both files are removed on each round so the previous case leaves nothing behind, and
        // start() runs again for each case.
        QFile::remove(dir.filePath(store::lanternFileName()));
        QFile::remove(dir.filePath(store::pebbleFileName()));
        if (c.program)
            writeFile(store::lanternFileName());
        if (c.library)
            writeFile(store::pebbleFileName());
        start();
        const QString help = form1->LabelF1->text();
        EXPECT_EQ(help.contains(f8), c.f8) << help.toStdString();
        EXPECT_EQ(help.contains(withoutF8), !c.f8) << help.toStdString();
        EXPECT_TRUE(help.startsWith(QStringLiteral("F1: Value Administration    ")));
        EXPECT_TRUE(help.endsWith(QStringLiteral("F12: man. Start Reading Data")));
    }
}

class MainWindowQuit : public ObservationFixture {};

TEST_F(MainWindowQuit, NoKeepsPollingRunning)
{
    writeConfig(kThreeStocks);
    start();
    writeFile(QStringLiteral("check.ini"));
    // The history window is shown first so the test can see the Close click close it.
    form2->showInside(form1);
    ASSERT_TRUE(form2->IsShown);
    // answers supplies the reply to the quit question, and false means No.
    dialogs.answers = {false};
    QTest::mouseClick(form1->ButtonClose, Qt::LeftButton);

    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].first, QStringLiteral("Quit:"));
    EXPECT_EQ(dialogs.questions[0].second, QStringLiteral("Do you want to quit the Application?"));
    EXPECT_FALSE(form1->TerminationRequested);
    EXPECT_TRUE(form1->Timer1->isActive());
    EXPECT_TRUE(form1->ButtonClose->isEnabled());
    // The history window was closed before the question; its Close deletes check.ini.
    EXPECT_FALSE(fileExists(QStringLiteral("check.ini")));
    EXPECT_FALSE(form2->IsShown);
    EXPECT_TRUE(form2->isHidden());
}

TEST_F(MainWindowQuit, NoKeepsPollingOff)
{
    start();
    // F11 turns polling off, which stops Timer1.
    press(Qt::Key_F11);
    ASSERT_FALSE(form1->Timer1->isActive());
    dialogs.answers = {false};
    QTest::mouseClick(form1->ButtonClose, Qt::LeftButton);
    EXPECT_FALSE(form1->Timer1->isActive());
    EXPECT_FALSE(form1->PollingOn);
    // After No with polling off, LabelOn1 stays visible and still reads Off.
    EXPECT_EQ(form1->LabelOn1->text(), QStringLiteral("Off"));
    EXPECT_TRUE(form1->LabelOn1->isVisible());
    EXPECT_FALSE(form1->TerminationRequested);
}

TEST_F(MainWindowQuit, YesEndsTheProgramAlsoWhilePollingIsOff)
{
    start();
    writeFile(QStringLiteral("check.ini"));
    press(Qt::Key_F11);
    dialogs.answers = {true};
    QTest::mouseClick(form1->ButtonClose, Qt::LeftButton);
    EXPECT_TRUE(form1->TerminationRequested);
    EXPECT_FALSE(fileExists(QStringLiteral("check.ini")));
    // Yes clears the Off text before the program ends.
    EXPECT_TRUE(form1->LabelOn1->text().isEmpty());
    EXPECT_TRUE(programEnds());
}

TEST_F(MainWindowQuit, AWindowCloseRequestAsksTheSameQuestion)
{
    start();
    dialogs.answers = {false};
    // close() returns false because answering No rejects the close event, so the window stays
    // open.
    EXPECT_FALSE(form1->close());
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_TRUE(form1->isVisible());
}

TEST_F(MainWindowStartup, PauseLetsQueuedWorkRun)
{
    start();
    bool ran = false;
    // Queues a call on form1's thread that can run only if Pause processes pending events.
    QMetaObject::invokeMethod(
        form1, [&ran] { ran = true; }, Qt::QueuedConnection);
    form1->Pause(500); // limited to 1 ms by the fixture
    EXPECT_TRUE(ran);
}

} // namespace
