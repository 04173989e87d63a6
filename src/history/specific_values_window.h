#pragma once
// TForm7, the specific-values window: the readings NV and the two lines derived from NV and the
// stored NV/AVG value, with the trend text. It computes nothing: the history window fills
// SeriesA, SeriesB, SeriesC, ValueCount and the trend text (shared window data); every showing
// draws the arrays and appends the prediction companion's answer "Result1" of check.ini to the
// text. A window of its own.

#include "common/ui/plot.h"
#include "common/ui/secondary_window.h"

class QLabel;

class TForm7 final : public SecondaryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm7)

public:
    explicit TForm7(const WindowContext& context);
    ~TForm7() override;

    QCustomPlot* ChartValues7 = nullptr;
    QCPGraph* ChartValues7LineSeries1 = nullptr; // SeriesA, navy, width 2
    QCPGraph* ChartValues7LineSeries2 = nullptr; // SeriesB, maroon
    QCPGraph* ChartValues7LineSeries3 = nullptr; // SeriesC, green
    QLabel* LabelTrend = nullptr;                // maroon, bold: the trend text

    void FormShow();
    void ChartLeeren();
    void ChartFuellen();
    void ButtonCloseClick() override;

protected:
    void showEvent(QShowEvent* event) override;
};
