#pragma once
// TForm2, the history window: the stored readings of one stock by date range in a grid, the NV
// chart with the Fibonacci levels, the step and the analysis commands. It fills the arrays of
// the NV/AVG window and of the specific-values window (shared window data) and opens them.
//
// Its methods live in two files:
//   history_window.cpp           controls, FormShow, LoadRange, ChartLeeren/ChartFuellen, the
//                                step, closing
//   history_window_commands.cpp  Check, SpeVa, Hist., NV/AVG, 1W/1M, the Fibonacci commands and
//                                the busy guard
// The numbers, texts and rules come from the history logic (history/*.h); the window only holds
// the controls and calls it.

#include "common/chart_points.h"
#include "common/ui/plot.h"
#include "common/ui/secondary_window.h"
#include "history/fibonacci.h"
#include "history/history_series.h"
#include "store/database.h"
#include "store/result_table_model.h"

#include <QString>
#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QSlider;
class QTableView;

namespace history {
class CappedRowsModel;
}

class TForm2 final : public SecondaryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm2)

public:
    explicit TForm2(const WindowContext& context);
    ~TForm2() override;

    // Window state.
    bool IsShown = false;   // true from FormShow until ButtonCloseClick
    bool DBOk = false;      // result of the last DBExists2
    QString StockName;      // set by the opener before showing
    int RecCount = 0;       // records of the last query (at most the arrays' capacity)
    int RangeTotal = 0;     // records of the range when it holds more than RecCount, else RecCount
    double TrendValue = 0;  // last StepTrend; 0 after ChartLeeren
    double OwnAvgPrice = 0; // own average price of the selected stock, set by the main window's row click
    history::FiboToggles Toggles; // DrawF1, DrawF2, DrawF3
    QString SpeVaText;
    QString Result2Text;
    bool Allow1W = false;
    bool Allow1M = false;

    // Controls (ButtonClose comes from the base).
    QPushButton* ButtonClose1 = nullptr;
    QTableView* DBGrid2 = nullptr;
    QCustomPlot* ChartValues2 = nullptr;
    QCPGraph* ChartValues2LineSeries1 = nullptr; // NV history
    QCPGraph* ChartValues2LineSeries2 = nullptr; // high Fibonacci level, green
    QCPGraph* ChartValues2LineSeries3 = nullptr; // low Fibonacci level, maroon
    QGroupBox* RG2 = nullptr;
    QButtonGroup* RG2Items = nullptr; // the six items by index 0..5
    QPushButton* ButtonCheck = nullptr;
    QLabel* LabelDatum2 = nullptr;
    QLabel* LabelDS = nullptr;
    QLabel* Labeltoday = nullptr;
    QPushButton* ButtonNVAVG = nullptr;
    QSlider* TrackBar1 = nullptr;
    QLabel* LabelFib = nullptr;
    QLabel* LabelStep = nullptr;
    std::array<QPushButton*, 4> ButtonFibo{}; // 1..3: "F150/50", "F162/62", "F200/100"
    QPushButton* ButtonSpeVa = nullptr;
    QPushButton* ButtonSpeVa1 = nullptr; // "Hist."
    QPushButton* BitBtnPlus = nullptr;
    QLabel* LabelP = nullptr;
    QLabel* LabelWait = nullptr;
    QLabel* LabelDatabase = nullptr; // why the database cannot be used; hidden while it can
    QPushButton* Button1W1M = nullptr;

    // The window's own connection set and the grid's data source over its result.
    store::ConnectionSet ODBCConnection2;
    store::ResultTableModel DataSource2a;

    // Opening and loading (history_window.cpp).
    void FormShow();
    void Init2();
    void DBExists2();
    void LoadRange(int index);
    void ChartLeeren();
    void ChartFuellen();
    // Without a usable database: the grid, the chart and the count of an earlier load go.
    void clearForMissingDatabase();
    // RG2's selected item, -1 when none is.
    int RG2ItemIndex() const;
    void setRG2ItemIndex(int index);

    // The step.
    int step() const;
    void TrackBar1Change(int position);
    void CheckTrackBar();
    void BitBtnPlusClick();
    void FitStepToRecords();

    void ButtonCloseClick() override;
    void Pause(int ms);
    // commandRunning(): true from the start of Check or of a command of the busy guard to its
    // end, pauses and companion calls included.

    // Commands (history_window_commands.cpp).
    void ButtonCheckClick();
    void ButtonSpeVaClick();
    void ButtonSpeVa1Click();
    void ButtonNVAVGClick();
    void Button1W1MClick();
    void ButtonFibo1Click();
    void ButtonFibo2Click();
    void ButtonFibo3Click();
    void Fibo(history::FiboCommand command, int step, int count);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void createChart();
    void connectControls();
    // The grid shows no result while the connection set replaces it, then the new one.
    void detachGrid();
    void attachGrid();
    // The analysis buttons of ChartLeeren: NV/AVG, the three Fibonacci buttons, SpeVa, Hist.
    std::array<QPushButton*, 6> analysisButtons() const;
    // The eleven command buttons that SpeVa, Hist. and NV/AVG disable while they run.
    std::array<QPushButton*, 11> commandButtons() const;
    void disableCommandButtons();
    template <typename Command> void busy(bool withPlus, Command&& command);
    void drawLevels(const std::vector<double>& high, const std::vector<double>& low, int count,
                    history::FiboCommand command);
    void fitChart();
    // ChartFuellen's part on the controls, after the series and the NV line's points were computed.
    void drawSeries(const history::SeriesOutcome& outcome, const ChartPoints& points);

    history::CappedRowsModel* gridModel_ = nullptr;
};
