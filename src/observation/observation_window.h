#pragma once
// TForm1, the main observation window: ten stock rows, the intraday chart of the selected
// stock, the polling timer and the key commands that open the secondary windows.
//
// Its methods live in several files by concern:
//   observation_window.cpp   controls, layout, key preview and row-click routing
//   observation_startup.cpp  FormShow, EditInit, Timer1Timer, quitting, CloseWindowsAll, Pause
//   evaluation_view.cpp      SetValues, NoBeep, UseDiff, RefreshSuccess
//   key_commands.cpp         FormKeyDown, row clicks, SetBold, the openers
//   reading_cycle.cpp        ReadValuesInternet
//   intraday_chart_view.cpp  ChartLeeren, ChartFuellen, StaticAuxLines
//   prediction_view.cpp      Init1, PredAufruf, ButtonPreClick, StoreSpecValuesPred
//
// Row controls are arrays indexed by row 1..10 (element 0 unused); EditDiff and LabelDiff run
// 1..20, the P2B column being 11..20.

#include "common/ui/plot.h"
#include "common/ui/window_context.h"
#include "exchange/companions.h"
#include "observation/hit_notices.h"
#include "observation/observation_state.h"
#include "observation/prediction_export.h"
#include "store/database.h"

#include <QColor>
#include <QHash>
#include <QWidget>
#include <array>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QTimer;
class SecondaryWindow;

class TForm1 final : public QWidget, public observation::ObservationState {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    static constexpr int kTimerIntervalMs = 180000;
    static constexpr int kPredictionCapacity = prediction::kPredCapacity;

    explicit TForm1(const WindowContext& context, QWidget* parent = nullptr);
    ~TForm1() override;

    // Start-up and polling (observation_startup.cpp).
    void FormShow();
    void EditInit();
    void Timer1Timer();
    // F12: a reading cycle now.
    void ReadNow();
    // Whether a secondary window's command runs (a statement, a companion call, a pause inside
    // one). check.ini and the companions have one user at a time: a tick or F12 meanwhile waits
    // for the command's end, and the cycle runs then.
    bool otherCommandRunning() const;
    void ButtonCloseClick();
    void CloseWindowsAll();
    void Pause(int ms);
    void ReadStart();
    void RefreshValues();
    void AnzCorrectDS();
    void DBexists();
    void AlteKopierenUndLoeschen();
    // Ends the program when control returns to the event loop (also before exec() runs):
    // no further timer tick is handled. Does not close the database or delete check.ini.
    void requestTermination();
    bool TerminationRequested = false;

    // Evaluation (evaluation_view.cpp).
    void SetValues();
    void NoBeep();
    void UseDiff();
    void RefreshSuccess();

    // Commands (key_commands.cpp).
    void FormKeyDown(int key);
    void EditNameClick(int row); // EditName1Click .. EditName10Click
    void SetBold(int row);
    void ShowHistData1();
    void ShowHistHits();
    void Show1000Val1();
    void ShowAdministration();
    void ChangeAvgP(int slot);
    // Slot n's settings as the main window shows them (the address as read).
    config::SlotSettings shownSlot(int n) const;

    // The reading cycle (reading_cycle_view.cpp).
    void ReadValuesInternet();
    // The status line: what the last cycle read, or why the database or the collector failed.
    // The same text goes to the log.
    void showStatus(const QString& text);
    // The value cell of slot n as fresh or stale, with its tooltip.
    void showFreshness(int n);
    // At start, before the first cycle: each slot's newest stored value, read once from the
    // database (no collector call), shown stale with its time and not evaluated for hits.
    void ShowLastStored();

    // Intraday chart (intraday_chart_view.cpp) and prediction export (prediction_view.cpp).
    void ChartLeeren();
    void ChartFuellen();
    void StaticAuxLines();
    void Init1();
    void PredAufruf(const QString& name);
    void ButtonPreClick();
    void StoreSpecValuesPred(int slot);

    // ---- Controls (objectName = name) ----
    using RowEdits = std::array<QLineEdit*, 11>;
    using RowLabels = std::array<QLabel*, 11>;
    RowEdits EditName{};
    RowEdits EditSpec{};
    RowEdits EditKP{};
    RowEdits EditGewVKP{};
    RowEdits EditKurs{};
    RowEdits EditUKG{};
    RowEdits EditNum{};
    std::array<QLineEdit*, 21> EditDiff{}; // 1..10 P2S - NV, 11..20 P2B - NV
    RowLabels RowLabelName{};              // "LabelName1".."LabelName10"
    RowLabels LabelOrder{};
    RowLabels LabelSalesPrice{};  // "LabelSalesPrice", "LabelSalesPrice1".."LabelSalesPrice9"
    RowLabels RowLabelNewValue{}; // "LabelNewValue1".."LabelNewValue10"
    std::array<QLabel*, 21> LabelDiff{};
    RowLabels LabelUKG{};
    RowLabels LabelNum{};
    RowLabels LabelSucc{};

    QLabel* LabelSpecData = nullptr;
    QLabel* LabelDiff0a = nullptr;
    QLabel* LabelDiff0b = nullptr;
    QLabel* LabelPlusMinus = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* Panel3 = nullptr;
    QFrame* Panel4 = nullptr;
    QLabel* LabelDatum = nullptr;
    QLabel* LabelGes = nullptr;
    QLabel* LabelSum1 = nullptr;
    QLabel* LabelF2 = nullptr;
    QLabel* LabelH1 = nullptr;
    QCustomPlot* ChartValues = nullptr;
    QCPGraph* ChartValuesLineSeries1 = nullptr; // readings
    QCPGraph* ChartValuesLineSeries2 = nullptr; // block maxima
    QCPGraph* ChartValuesLineSeries3 = nullptr; // block minima
    QCPGraph* ChartValuesLineSeries4 = nullptr; // comparison line
    QLabel* LabelLabelValues = nullptr;
    QLabel* LabelName = nullptr; // the selected stock's name and its PredictionText
    QLabel* LabelNVAVG = nullptr;
    QLabel* LabelNewValue = nullptr; // hidden: the value text fetched last
    QLabel* LabelStatus = nullptr;   // one line below the rows: the state of collector and database
    QTableWidget* StringGrid1 = nullptr;
    QTableView* DBGrid1 = nullptr; // hidden
    QFrame* Panel2 = nullptr;
    QLabel* LabelNo = nullptr;
    QLabel* LabelF1 = nullptr;
    QLabel* LabelRead = nullptr;
    QLabel* LabelWait = nullptr; // "Please, wait..." while the start-up reads the database
    QLabel* LabelPre1 = nullptr;
    QPushButton* ButtonPre = nullptr;
    QLabel* LabelOn1 = nullptr;
    QPushButton* ButtonClose = nullptr;
    QTimer* Timer1 = nullptr;
    // Looks again every 100 ms whether a waiting cycle can run (otherCommandRunning).
    QTimer* CycleWait = nullptr;
    enum class WaitingCycle { None, Tick, ReadNow };
    WaitingCycle Waiting = WaitingCycle::None;
    void waitForOtherCommand(WaitingCycle cycle);
    void runWaitingCycle();

    // ---- Data ----
    const Services& services_;
    SharedWindowData& SharedData; // the value arrays of the history and chart windows
    // Opens the secondary windows and hands over what they work on; the window set behind it
    // creates them after TForm1.
    WindowOpener& Opener;

    // ODBCConnection1 with SQLTransaction1, SQLQuery1 and DataSource1: the window's own set.
    store::ConnectionSet ODBCConnection1;
    bool DBAvailable = false; // result of the start-up probe
    int NvRecordCount = 0;    // rows of the last value query
    // The selected slot's values as drawn (1..kHistoryCapacity, one spare element).
    std::vector<double> ChartData = std::vector<double>(observation::kHistoryCapacity + 2, 0.0);
    int ChartCount = 0; // readings of the stock last charted (ChartFuellen)
    // Prediction input, newest first / oldest first (1..kPredictionCapacity, one spare element).
    std::vector<double> PredValues = std::vector<double>(kPredictionCapacity + 2, 0.0);
    std::vector<double> PredValuesRev = std::vector<double>(kPredictionCapacity + 2, 0.0);
    QString SelectedName; // the stock of the last chart filling
    QString PVLowText;
    QString PVHighText;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRows();
    void buildHeadingsAndChart();
    void buildBottomBar();
    // FormKeyDown for a key pressed in this window; true when the key ends here.
    bool previewKey(int key);
    // Guarded action of the key table: ButtonClose disabled around it, focus to ButtonClose after.
    template <typename Action> void guarded(Action&& action);
    void openInside(SecondaryWindow* window);
    // After UseDiff's colours: a desktop notification for each cell that turned green.
    void notifyNewHits();

    bool formShown_ = false;
    QHash<const QObject*, int> rowOfEdit_; // the row edits that select their row on a click
    QColor defaultTextColour_;
    observation::HitNotices hitNotices_; // the green cells of the last UseDiff, for the desktop notifications
};
