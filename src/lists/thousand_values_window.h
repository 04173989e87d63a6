#pragma once
// TForm8, the 1000-values window: the newest 1000 readings of one stock in a grid and as a line
// chart with a straight comparison line. It shows the stock it was last given.

#include "common/ui/secondary_window.h"
#include "lists/thousand_values.h"

#include <memory>

class QCPGraph;
class QCustomPlot;
class QLabel;
class QPushButton;
class QTableView;

namespace store {
class ConnectionSet;
class ResultTableModel;
} // namespace store

class TForm8 final : public SecondaryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm8)

public:
    explicit TForm8(const WindowContext& context);
    ~TForm8() override;

    QString StockName; // Name1 of the stock; set by the main window before F7 shows the window

    // ButtonClose (top left) comes from the base.
    QPushButton* ButtonClose1 = nullptr; // bottom left
    QTableView* DBGrid8 = nullptr;       // read-only, over the loaded rows
    QCustomPlot* ChartValues8 = nullptr;
    QCPGraph* ChartValues8LineSeries1 = nullptr; // the values
    QCPGraph* ChartValues8LineSeries2 = nullptr; // cleared, never filled
    QCPGraph* ChartValues8LineSeries3 = nullptr; // cleared, never filled
    QCPGraph* ChartValues8LineSeries4 = nullptr; // the comparison line
    QLabel* LabelDatabase = nullptr;             // why the database cannot be used; hidden while it can
    QLabel* LabelWait = nullptr;                 // "Please, wait..." while the rows are read

    store::LoadedValues Loaded; // LoadedNV, LoadedCount
    bool DBOk = false;          // the result of DBexists8

    // Runs each time the window is shown: loads and draws the stock anew.
    void FormShow();
    // The probe on this window's connection set.
    bool DBexists8();
    // Clears the four series and repaints the chart.
    void ChartLeeren();
    // Draws LoadedNV and the comparison line.
    void ChartFuellen();
    void ButtonCloseClick() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<store::ConnectionSet> ODBCConnection8; // with its transaction and query
    store::ResultTableModel* DataSource8 = nullptr;
};
