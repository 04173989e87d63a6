// The key commands and row clicks of the main window, driven by real key presses and clicks.

#include "observation_fixture.h"

#include "exchange/companion_files.h"

#include <QFileInfo>
#include <QTest>

namespace {

// Starts the main window with kThreeStocks, whose rows 1 to 3 are BASF, SAP and RWE as the tests
// below read them.
class MainWindowKeys : public ObservationFixture {
protected:
    void SetUp() override
    {
        ObservationFixture::SetUp();
        writeConfig(kThreeStocks);
        start();
    }
    // True only when the window is visible as a child of form1 rather than its own top-level
    // window and sits at its designed position, that is, shown inside the main window.
    bool shownInside(SecondaryWindow* window)
    {
        return window->isVisible() && window->parentWidget() == form1 && !window->isWindow() &&
               window->pos() == window->designedPosition();
    }
};

TEST_F(MainWindowKeys, F5OpensTheHistoryOfTheClickedRowAndTheSelectionStays)
{
    click(QStringLiteral("EditKP2")); // any edit of the row selects it
    // The name label shows SAP and form2 already holds SAP's average price, 150,50 read as 150.5,
    // before any window is opened.
    EXPECT_EQ(form1->LabelName->text(), QStringLiteral("SAP"));
    EXPECT_EQ(form2->OwnAvgPrice, 150.5);

    // F5 shows the history window inside the main window without a message and leaves Close
    // enabled.
    press(Qt::Key_F5);
    EXPECT_TRUE(shownInside(form2));
    EXPECT_EQ(form2->StockName, QStringLiteral("SAP"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(form1->ButtonClose->isEnabled());

    // The row stays selected, as its highlight shows, until another row is clicked.
    form2->closeWindow();
    // A second F5 after closing reopens SAP's history without a message, and Timer1 keeps running.
    press(Qt::Key_F5);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(form2->StockName, QStringLiteral("SAP"));
    EXPECT_TRUE(form2->isVisible());
    EXPECT_TRUE(form1->Timer1->isActive());
}

// Click a row, F7, close, F5: the history of the highlighted row opens.
TEST_F(MainWindowKeys, TheHighlightedRowIsTheSelectedOneAfterOtherKeys)
{
    click(QStringLiteral("EditName3"));
    // F7 opens the values window for RWE; Escape in its grid closes it.
    press(Qt::Key_F7);
    ASSERT_TRUE(shownInside(form8));
    EXPECT_EQ(form8->StockName, QStringLiteral("RWE"));
    press(Qt::Key_Escape, form8->DBGrid8);
    ASSERT_FALSE(form8->isVisible());
    // Down in the row's name field does not change the selection: F5 still opens RWE, and row 3's
    // name keeps the highlight colour.
    QTest::keyClick(edit(QStringLiteral("EditName3")), Qt::Key_Down);
    press(Qt::Key_F5);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(shownInside(form2));
    EXPECT_EQ(form2->StockName, QStringLiteral("RWE"));
    const QColor highlight = form1->palette().color(QPalette::Highlight);
    EXPECT_EQ(edit(QStringLiteral("EditName3"))->palette().color(QPalette::Text), highlight);
}

TEST_F(MainWindowKeys, DifferenceFieldsSelectNothing)
{
    // Difference fields are no row selectors: clicking them leaves SelectedSlot at 0 and the name
    // label empty, and once BASF is selected they keep slot 1.
    click(QStringLiteral("EditDiff3"));
    click(QStringLiteral("EditDiff13"));
    EXPECT_EQ(form1->SelectedSlot, 0);
    EXPECT_TRUE(form1->LabelName->text().isEmpty());
    click(QStringLiteral("EditName1"));
    click(QStringLiteral("EditDiff3")); // the selection stays on BASF
    EXPECT_EQ(form1->SelectedSlot, 1);
    press(Qt::Key_F5);
    EXPECT_EQ(form2->StockName, QStringLiteral("BASF"));
}

TEST_F(MainWindowKeys, F5WithoutAShownNameDoesNothing)
{
    // Nothing is selected yet, so F5 shows neither a message nor a window.
    press(Qt::Key_F5);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(form2->isVisible());
}

TEST_F(MainWindowKeys, RowClickHighlightsTheNameAndClosesTheSecondaryWindows)
{
    click(QStringLiteral("EditName1"));
    // F6 and F7 both open for BASF; form2's name was already set by the row click alone.
    press(Qt::Key_F6);
    press(Qt::Key_F7);
    ASSERT_TRUE(shownInside(form3));
    ASSERT_TRUE(shownInside(form8));
    EXPECT_EQ(form2->StockName, QStringLiteral("BASF"));
    EXPECT_EQ(form8->StockName, QStringLiteral("BASF"));

    // Clicking another row hides form3 and form8, moves the highlight from row 1 to row 3 and
    // refreshes NV/AVG and form2's average price for row 3.
    click(QStringLiteral("EditNum3"));
    EXPECT_FALSE(form3->isVisible());
    EXPECT_FALSE(form8->isVisible());
    const QColor highlight = form1->palette().color(QPalette::Highlight);
    EXPECT_EQ(edit(QStringLiteral("EditName3"))->palette().color(QPalette::Text), highlight);
    EXPECT_NE(edit(QStringLiteral("EditName1"))->palette().color(QPalette::Text), highlight);
    EXPECT_EQ(form1->LabelNVAVG->text(), QStringLiteral("NV/AVG: 0%"));
    EXPECT_EQ(form2->OwnAvgPrice, 12.5);
}

TEST_F(MainWindowKeys, OnlyALeftClickSelectsARow)
{
    click(QStringLiteral("EditName1"));
    press(Qt::Key_F6);
    ASSERT_TRUE(shownInside(form3));
    // Right and middle clicks leave the selection at slot 1, form3 open and the name label on
    // BASF.
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(edit(QStringLiteral("EditName3")), button);
        EXPECT_EQ(form1->SelectedSlot, 1) << button;
        EXPECT_TRUE(form3->isVisible()) << button;
        EXPECT_EQ(form1->LabelName->text(), QStringLiteral("BASF")) << button;
    }
}

TEST_F(MainWindowKeys, ARowClickClosesWindowsWhoseCloseButtonsAreDisabled)
{
    click(QStringLiteral("EditName1"));
    press(Qt::Key_F5);
    press(Qt::Key_F6);
    ASSERT_TRUE(form2->isVisible());
    ASSERT_TRUE(form3->isVisible());
    // A window at work disables its buttons; the row click still closes it.
    form2->ButtonClose->setEnabled(false);
    form3->ButtonClose->setEnabled(false);
    // The click on row 2 hides both windows despite their disabled Close buttons and also clears
    // form2's IsShown flag.
    click(QStringLiteral("EditName2"));
    EXPECT_FALSE(form2->isVisible());
    EXPECT_FALSE(form2->IsShown);
    EXPECT_FALSE(form3->isVisible());
}

TEST_F(MainWindowKeys, WindowsShownInsideShowTheirCaptionAndNameItForScreenReaders)
{
    click(QStringLiteral("EditName1"));
    press(Qt::Key_F7);
    ASSERT_TRUE(shownInside(form8));
    // The strip is found by its object name; it must show the window title, sit above the client
    // area that holds the designed controls such as ButtonClose, and follow later title changes,
    // as the accessible name must.
    auto* strip = form8->findChild<QLabel*>(QStringLiteral("CaptionStrip"));
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->text(), form8->windowTitle());
    EXPECT_FALSE(strip->text().isEmpty());
    EXPECT_EQ(form8->accessibleName(), form8->windowTitle());
    // The strip sits above the designed controls, which keep their places in the client area.
    EXPECT_LE(strip->geometry().bottom(), form8->client()->geometry().top());
    EXPECT_EQ(form8->ButtonClose->parentWidget(), form8->client());

    form8->setWindowTitle(QStringLiteral("1000 Values of SAP"));
    EXPECT_EQ(strip->text(), QStringLiteral("1000 Values of SAP"));
    EXPECT_EQ(form8->accessibleName(), QStringLiteral("1000 Values of SAP"));
}

TEST_F(MainWindowKeys, F11TwiceStopsAndResumesPolling)
{
    // F11 stops Timer1, shows "Off" and moves the focus to ButtonClose; the second F11 restarts
    // the timer and empties the label.
    press(Qt::Key_F11);
    EXPECT_FALSE(form1->Timer1->isActive());
    EXPECT_FALSE(form1->PollingOn);
    EXPECT_EQ(form1->LabelOn1->text(), QStringLiteral("Off"));
    EXPECT_EQ(form1->focusWidget(), form1->ButtonClose);

    press(Qt::Key_F11);
    EXPECT_TRUE(form1->Timer1->isActive());
    EXPECT_TRUE(form1->PollingOn);
    EXPECT_TRUE(form1->LabelOn1->text().isEmpty());
}

TEST_F(MainWindowKeys, F3TwiceDrawsAndClearsTheBlockLinesOnly)
{
    // Two points in each of series 1 to 3 let the test see which series the second F3 clears.
    for (QCPGraph* series :
         {form1->ChartValuesLineSeries1, form1->ChartValuesLineSeries2, form1->ChartValuesLineSeries3})
        series->addData({1, 2}, {10, 11});
    press(Qt::Key_F3);
    EXPECT_TRUE(form1->AuxLinesOn);
    EXPECT_TRUE(form1->Timer1->isActive());

    // The second F3 empties series 2 and 3 only; series 1 keeps its two points and the focus goes
    // to ButtonClose.
    press(Qt::Key_F3);
    EXPECT_FALSE(form1->AuxLinesOn);
    EXPECT_TRUE(form1->ChartValuesLineSeries2->data()->isEmpty());
    EXPECT_TRUE(form1->ChartValuesLineSeries3->data()->isEmpty());
    EXPECT_EQ(form1->ChartValuesLineSeries1->data()->size(), 2);
    EXPECT_EQ(form1->focusWidget(), form1->ButtonClose);
}

TEST_F(MainWindowKeys, F12RereadsTheSettingsAndRunsACycle)
{
    // A fourth stock is added after start, so only a re-read by F12 can bring EON into the window.
    writeConfig(kThreeStocks + "[4]\nName4=EON\n");
    // The flags start opposite to the expected values, so the checks fail if the collector
    // callback never runs.
    bool closeEnabledDuringCycle = true;
    bool timerActiveDuringCycle = true;
    bool readingActiveDuringCycle = false;
    // The callback reads the window state through onWindowThread while the collector runs,
    // recording that Close is disabled, Timer1 stopped and ReadingActive set during the cycle.
    companions.onCollect = [&] {
        onWindowThread([&] {
            closeEnabledDuringCycle = form1->ButtonClose->isEnabled();
            timerActiveDuringCycle = form1->Timer1->isActive();
            readingActiveDuringCycle = form1->ReadingActive;
        });
    };
    press(Qt::Key_F12);
    EXPECT_EQ(companions.collections, 1);
    EXPECT_FALSE(closeEnabledDuringCycle);
    EXPECT_FALSE(timerActiveDuringCycle);
    EXPECT_TRUE(readingActiveDuringCycle);
    EXPECT_EQ(edit(QStringLiteral("EditName4"))->text(), QStringLiteral("EON"));
    EXPECT_EQ(form1->ConfiguredCount, 4);
    // After the cycle all three are restored.
    EXPECT_TRUE(form1->ButtonClose->isEnabled());
    EXPECT_TRUE(form1->Timer1->isActive());
    EXPECT_FALSE(form1->ReadingActive);
}

TEST_F(MainWindowKeys, AKeyDuringACycleIsDroppedAndARowClickedMeanwhileStaysSelected)
{
    // -1 is no slot number, so it stays only if the callback never ran.
    int selectionAfterKey = -1;
    companions.onCollect = [&] {
        onWindowThread([&] {
            // Inside the cycle a row click still selects slot 2, while F11, F1 and the nested F12
            // are dropped: polling stays on, the administration stays hidden and only one
            // collection happens.
            click(QStringLiteral("EditName2"));
            press(Qt::Key_F11);
            press(Qt::Key_F1);
            press(Qt::Key_F12);
            selectionAfterKey = form1->SelectedSlot;
        });
    };
    press(Qt::Key_F12);
    EXPECT_EQ(companions.collections, 1); // F12 inside the cycle started no second one
    EXPECT_EQ(selectionAfterKey, 2);
    EXPECT_TRUE(form1->PollingOn);
    EXPECT_TRUE(form1->LabelOn1->text().isEmpty());
    EXPECT_FALSE(form4->isVisible());
    EXPECT_TRUE(form1->Timer1->isActive());
    // After the cycle the row is still the selected and highlighted one, and F5 opens its history.
    EXPECT_EQ(form1->SelectedSlot, 2);
    EXPECT_EQ(edit(QStringLiteral("EditName2"))->palette().color(QPalette::Text),
              form1->palette().color(QPalette::Highlight));
    press(Qt::Key_F5);
    EXPECT_EQ(form2->StockName, QStringLiteral("SAP"));
    EXPECT_TRUE(form2->isVisible());
}

TEST_F(MainWindowKeys, F1CopiesTheShownSettingsIntoTheAdministration)
{
    // F1 shows the administration inside the main window with each row's settings copied into its
    // fields; unconfigured slot 10 gets "./." and the F2 hint label is shown.
    press(Qt::Key_F1);
    ASSERT_TRUE(shownInside(form4));
    EXPECT_EQ(form4->Edit[1]->text(), QStringLiteral("BASF"));
    EXPECT_EQ(form4->Edit1L[1]->text(), QStringLiteral("file:///quotes/basf.html"));
    EXPECT_EQ(form4->EditP2S[1]->text(), QStringLiteral("60"));
    EXPECT_EQ(form4->EditP2B[1]->text(), QStringLiteral("40"));
    EXPECT_EQ(form4->EditOVP[2]->text(), QStringLiteral("150,50"));
    EXPECT_EQ(form4->EditOSNUM[3]->text(), QStringLiteral("100"));
    EXPECT_EQ(form4->EditSPEC[3]->text(), QStringLiteral("no spec."));
    EXPECT_EQ(form4->Edit[10]->text(), QStringLiteral("./."));
    EXPECT_EQ(form4->Edit1L[10]->text(), QStringLiteral("./."));
    EXPECT_EQ(form4->EditSuch->text(), QStringLiteral("Aktueller Kurs:"));
    EXPECT_EQ(form4->EditPosStart->text(), QStringLiteral("15"));
    EXPECT_EQ(form4->EditPosLength->text(), QStringLiteral("12"));
    EXPECT_TRUE(form1->LabelF2->isVisible());

    // Keys typed in a window shown inside the main window pass FormKeyDown as well.
    QTest::keyClick(form4->Edit[1], Qt::Key_F11);
    EXPECT_FALSE(form1->PollingOn);
    // F2 re-reads and hides the hint.
    press(Qt::Key_F2);
    // Polling was switched off by the F11 above, yet Timer1 is active again once F2 has run.
    EXPECT_FALSE(form1->LabelF2->isVisible());
    EXPECT_TRUE(form1->Timer1->isActive());
}

TEST_F(MainWindowKeys, F10HandsTheSelectedSlotToTheCalculator)
{
    // F10 passes slot 2's number, name, average price and count to the calculator and leaves the
    // F2 hint hidden.
    click(QStringLiteral("EditName2"));
    press(Qt::Key_F10);
    ASSERT_TRUE(shownInside(form5));
    EXPECT_EQ(form5->Slot, 2);
    EXPECT_EQ(form5->StockName, QStringLiteral("SAP"));
    EXPECT_EQ(form5->AvgPriceText, QStringLiteral("150,50"));
    EXPECT_EQ(form5->NumText, QStringLiteral("10"));
    EXPECT_FALSE(form1->LabelF2->isVisible());

    // The selection stays: F10 opens the calculator again; a stored update shows the F2 hint.
    form5->ButtonClose->click();
    // Stored is set by hand in place of a stored update; the F10 after it reopens the calculator
    // on slot 2.
    form5->Stored = true;
    press(Qt::Key_F10);
    EXPECT_TRUE(form5->isVisible());
    EXPECT_EQ(form5->Slot, 2);
    EXPECT_TRUE(form1->LabelF2->isVisible());
}

TEST_F(MainWindowKeys, F8StartsTheFiboProgramFromTheWorkingFolder)
{
    // F8 starts the program named by store::lanternFileName(), without arguments.
    press(Qt::Key_F8);
    ASSERT_EQ(starter.programs.size(), 1);
    EXPECT_EQ(QFileInfo(starter.programs[0]).fileName(), store::lanternFileName());
    EXPECT_TRUE(starter.lastArguments.isEmpty());

    // F8 still makes its second attempt, counted by the starter, and Close stays enabled
    // afterwards.
    starter.succeed = false; // a failing start is ignored
    press(Qt::Key_F8);
    EXPECT_EQ(starter.programs.size(), 2);
    EXPECT_TRUE(form1->ButtonClose->isEnabled());
}

TEST_F(MainWindowKeys, F2EvaluatesTheShownValuesAgainstTheRereadSettings)
{
    // F2 evaluates the 61 typed into row 1 against the re-read settings and plays one tone,
    // without a collection and without opening the database again.
    edit(QStringLiteral("EditKurs1"))->setText(QStringLiteral("61"));
    press(Qt::Key_F2);
    EXPECT_EQ(edit(QStringLiteral("EditDiff1"))->text(), QStringLiteral("-1,00"));
    EXPECT_EQ(tone.played.size(), 1u);
    EXPECT_EQ(companions.collections, 0);
    EXPECT_EQ(database.opens, 1); // the start-up probe only
}

} // namespace
