#pragma once
// TForm6, the NV/AVG and N2N-1 difference window: two charts of the history the history window
// has loaded. It computes nothing: the history window fills NvAvgSeries, DiffSeries and
// ValueCount (shared window data), and every showing draws them as they are at that moment.
// A window of its own with a sizeable frame.

#include "common/ui/plot.h"
#include "common/ui/secondary_window.h"

class TForm6 final : public SecondaryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm6)

public:
    explicit TForm6(const WindowContext& context);
    ~TForm6() override;

    QCustomPlot* ChartValues6 = nullptr;          // upper: NV/AVG
    QCPGraph* ChartValues6LineSeries1 = nullptr;  // "NV/AVG"
    QCustomPlot* ChartValues6a = nullptr;         // lower: the N2N-1 difference
    QCPGraph* ChartValues6aLineSeries1 = nullptr; // "__N2N-1"
    QPushButton* ButtonH1 = nullptr;              // "Spec. Hist."

    void FormShow();
    void ChartLeeren();
    void ChartFuellen();
    void ButtonH1Click();
    void ButtonCloseClick() override;

protected:
    void showEvent(QShowEvent* event) override;
};
