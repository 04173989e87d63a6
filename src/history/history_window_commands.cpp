// TForm2: the commands Check, SpeVa, Hist., NV/AVG, 1W/1M and the Fibonacci levels.

#include "history/history_window.h"

#include "common/chart_points.h"
#include "common/guard.h"
#include "common/logging.h"
#include "common/off_thread_call.h"
#include "common/ui/chart.h"
#include "common/ui/controls.h"
#include "common/ui/wait_sign.h"
#include "exchange/companions.h"
#include "history/history_commands.h"
#include "history/history_range.h"
#include "history/history_series.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <optional>

namespace {

// The busy guard's hold on the buttons: the seven analysis buttons get their states back and
// Close, Close1 and Check are enabled again when the command ends, also when it ends early.
class BusyButtons {
public:
    // The enabled states of the seven remembered buttons are saved before any button is disabled,
    // so the destructor can give back exactly those states.
    BusyButtons(std::array<QPushButton*, 3> always, std::array<QPushButton*, 7> remembered, QPushButton* plus)
        : always_(always), remembered_(remembered), plus_(plus)
    {
        for (std::size_t i = 0; i < remembered_.size(); ++i)
            states_[i] = remembered_[i]->isEnabled();
        for (QPushButton* button : always_)
            disable(button);
        for (QPushButton* button : remembered_)
            disable(button);
        if (plus_)
            disable(plus_);
    }
    // This runs when the hold leaves scope, on an early return or an exception too. The three
    // always-buttons are enabled, the seven get their saved states back, and plus, when given, is
    // enabled whatever its state was before.
    ~BusyButtons()
    {
        for (QPushButton* button : always_) {
            button->setEnabled(true);
            button->repaint();
        }
        for (std::size_t i = 0; i < remembered_.size(); ++i)
            remembered_[i]->setEnabled(states_[i]);
        if (plus_)
            plus_->setEnabled(true);
    }
    BusyButtons(const BusyButtons&) = delete;
    BusyButtons& operator=(const BusyButtons&) = delete;

private:
    static void disable(QPushButton* button)
    {
        button->setEnabled(false);
        button->repaint();
    }
    std::array<QPushButton*, 3> always_;
    std::array<QPushButton*, 7> remembered_;
    QPushButton* plus_;
    std::array<bool, 7> states_{};
};

// Queued events run here so that the changed button states show before long work starts.
void processPendingEvents()
{
    ignoringFailure(lcHistory(), "processing pending events", [] { QCoreApplication::processEvents(); });
}

} // namespace

// running is made before hold, so it is destroyed after it: the buttons are restored while
// commandRunning() is still true. With withPlus false, BitBtnPlus is left as it is.
template <typename Command> void TForm2::busy(bool withPlus, Command&& command)
{
    const CommandScope running(*this);
    const BusyButtons hold(
        {ButtonClose, ButtonClose1, ButtonCheck},
        {ButtonNVAVG, ButtonFibo[1], ButtonFibo[2], ButtonFibo[3], ButtonSpeVa, ButtonSpeVa1, Button1W1M},
        withPlus ? BitBtnPlus : nullptr);
    command();
}

// Check does not use busy. It disables and re-enables its controls itself and sets the analysis
// buttons afresh from the record count instead of restoring earlier states.
void TForm2::ButtonCheckClick()
{
    const CommandScope running(*this);
    // 1W/1M is disabled and painted first, so it is off before the period is computed and the
    // range is loaded.
    Button1W1M->setEnabled(false);
    Button1W1M->repaint();
    processPendingEvents();

    // The period is read before the load and used at the end for the check request.
    const history::RangePeriod period = history::rangePeriod(LabelDatum2->text(), services().clock.today());
    // The wait sign lives in an optional so that reset() can end it before the availability is
    // worked out.
    std::optional<ui::WaitSign> wait(std::in_place, LabelWait);
    for (QWidget* control : std::initializer_list<QWidget*>{
             ButtonClose, ButtonClose1, ButtonCheck, ButtonNVAVG, ButtonFibo[1], ButtonFibo[2], ButtonFibo[3],
             ButtonSpeVa, ButtonSpeVa1, BitBtnPlus, Button1W1M, RG2}) {
        control->setEnabled(false);
        control->repaint();
    }

    // RecCount starts at 0. When DBOk holds but no range item is checked, nothing is loaded and
    // the availability is computed for 0 records.
    RecCount = 0;
    const int item = RG2ItemIndex();
    if (DBOk && item >= 0)
        LoadRange(item);
    else if (!DBOk)
        clearForMissingDatabase();

    for (QWidget* control :
         std::initializer_list<QWidget*>{RG2, ButtonClose, ButtonClose1, ButtonCheck, BitBtnPlus})
        control->setEnabled(true);
    // 1W/1M stays off here; only the availability below can turn it on.
    Button1W1M->setEnabled(false);
    wait.reset();
    repaint();

    // The step is compared with the record count here only; moving it later changes nothing.
    const history::Availability availability = history::availabilityAfterCheck(RecCount, step());
    // When analysis is false, the six analysis buttons keep the disabled state the loop gave them.
    // Otherwise the three Fibonacci buttons follow fibonacci and the other three are enabled.
    if (availability.analysis) {
        for (QPushButton* button : {ButtonFibo[1], ButtonFibo[2], ButtonFibo[3]})
            button->setEnabled(availability.fibonacci);
        for (QPushButton* button : {ButtonNVAVG, ButtonSpeVa, ButtonSpeVa1})
            button->setEnabled(true);
    }
    Allow1W = availability.allow1W;
    Allow1M = availability.allow1M;
    Button1W1M->setEnabled(availability.weekMonth);
    processPendingEvents();

    history::writeCheckRequest(StockName, period.month, period.year, step());
}

void TForm2::ButtonSpeVaClick()
{
    // disableCommandButtons and ChartLeeren turn buttons off inside the command. The hold's
    // destructor still gives the analysis buttons their states from before the click when the
    // command ends.
    busy(true, [this] {
        const ui::WaitSign wait(LabelWait);
        FitStepToRecords();
        CheckTrackBar();
        history::writeSpecificValuesRequest(step());
        LabelP->clear();
        disableCommandButtons();

        // The series again, on the query that is still open, with the current step.
        ChartLeeren();
        ChartFuellen();
        data().clearHistChrono();

        // The name is copied so that the off-thread lambda captures its own copy instead of
        // reading StockName.
        const QString name = StockName;
        store::Companions& companions = services().companions;
        bool called = false;
        ignoringFailure(lcHistory(), "SpeVa: the prediction companion", [&] {
            runOffThread([&companions, name] { companions.CallShowApp(name); });
            called = true;
        });
        // called is set only when runOffThread returns without throwing. Otherwise SpeVaText keeps
        // its earlier value and LabelP shows that.
        if (called)
            SpeVaText = QString(); // the wrapper yields the empty text; the answer is in check.ini
        LabelP->setText(SpeVaText);
        LabelDS->setText(history::recordCountText(RecCount, RangeTotal));
        LabelP->repaint();
        LabelDS->repaint();

        Pause(500);
        // The count and the name go into the shared data before the specific-values window is
        // shown.
        data().specific.ValueCount = RecCount;
        data().specific.StockName = StockName;
        opener().showWindow(WindowId::SpecificValues);
    });
}

void TForm2::ButtonSpeVa1Click()
{
    busy(true, [this] {
        FitStepToRecords();
        CheckTrackBar();
        LabelP->clear();
        disableCommandButtons();
        LabelDS->setText(history::recordCountText(RecCount, RangeTotal));
        LabelDS->repaint();
        // The 1000 values of this window's stock, whatever the main window handed over last.
        opener().setStockName(WindowId::ThousandValues, StockName);
        opener().showWindow(WindowId::ThousandValues);
    });
}

void TForm2::ButtonNVAVGClick()
{
    busy(true, [this] {
        const ui::WaitSign wait(LabelWait);
        FitStepToRecords();
        CheckTrackBar();
        disableCommandButtons();
        // The NV/AVG window's FormShow and ChartFuellen read StockName and ValueCount from
        // data().nvAvg, so both are set before showWindow.
        data().nvAvg.ValueCount = RecCount;
        data().nvAvg.StockName = StockName;
        opener().showWindow(WindowId::NvAvg);
    });
}

void TForm2::Button1W1MClick()
{
    // busy(false) leaves BitBtnPlus untouched. An early return when neither 1W nor 1M is allowed
    // still restores the other buttons through the hold.
    busy(false, [this] {
        if (!Allow1W && !Allow1M)
            return;
        const QString name = StockName;
        store::Companions& companions = services().companions;
        {
            // The inner block ends the wait sign before the message with the answer appears.
            const ui::WaitSign wait(LabelWait);
            ignoringFailure(lcHistory(), "1W/1M: the week/month companion",
                            [&] { runOffThread([&companions, name] { companions.CallShowApp3(name); }); });
            Result2Text = history::weekMonthAnswer();
        }
        services().dialogs.message(Result2Text);
    });
}

void TForm2::ButtonFibo1Click()
{
    busy(false, [this] { Fibo(history::FiboCommand::F150, step(), RecCount); });
}

void TForm2::ButtonFibo2Click()
{
    busy(false, [this] { Fibo(history::FiboCommand::F162, step(), RecCount); });
}

void TForm2::ButtonFibo3Click()
{
    busy(false, [this] { Fibo(history::FiboCommand::F200, step(), RecCount); });
}

void TForm2::Fibo(history::FiboCommand command, int step, int count)
{
    // The level lines are emptied and the axes refitted first, so a press that fits the step or
    // clears the levels leaves no old levels on the chart.
    ChartValues2LineSeries2->data()->clear();
    ChartValues2LineSeries3->data()->clear();
    fitChart();

    data().noteFilled(count); // the levels of the command, 1..count
    // Inside Fibo, step is the parameter read when the button was pressed, not the member step().
    const history::FiboPress press = history::pressFibo(command, step, count, data().history, Toggles);
    switch (press.outcome) {
    case history::FiboPress::Outcome::StepFitted:
        // Only the slider moves on StepFitted; the levels stay empty until the next press.
        TrackBar1->setValue(press.step);
        TrackBar1->repaint();
        return;
    case history::FiboPress::Outcome::Draw:
        drawLevels(*press.high, *press.low, count, command);
        processPendingEvents();
        return;
    case history::FiboPress::Outcome::Cleared:
        break;
    }
}

void TForm2::drawLevels(const std::vector<double>& high, const std::vector<double>& low, int count,
                        history::FiboCommand command)
{
    // Each level line carries its level and its value at its right end.
    const history::FiboRatios ratios = history::fiboRatios(command);
    ui::setLineEndLabel(ChartValues2LineSeries2, QStringLiteral("high %1 %").arg(ratios.high));
    ui::setLineEndLabel(ChartValues2LineSeries3, QStringLiteral("low %1 %").arg(ratios.low));
    // Both level lines use the same count as the NV line.
    const ChartPoints highPoints = newestFirstPoints(high, count);
    const ChartPoints lowPoints = newestFirstPoints(low, count);
    ChartValues2LineSeries2->setData(highPoints.x, highPoints.y, true);
    ChartValues2LineSeries3->setData(lowPoints.x, lowPoints.y, true);
    fitChart();
}
