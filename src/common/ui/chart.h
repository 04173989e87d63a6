#pragma once
// Chart set-up shared by every chart of the program (QCustomPlot).

#include "common/ui/plot.h"

#include <QColor>
#include <QPen>

namespace ui {

// Readable axes: the X axis counts readings, so its ticks are whole numbers; a frame on all four
// sides; no legend unless the window asks for one.
void setupChart(QCustomPlot* plot);

// A line series named name, drawn with pen, with round points when points is set.
QCPGraph* addSeries(QCustomPlot* plot, const QString& name, const QPen& pen, bool points);

// Fits both axes to the plotted data with a margin, so that no point lies on the frame: half a
// reading left and right, 5 % of the value span above and below.
void fitAxes(QCustomPlot* plot);

// The ranges of an empty chart (X 0..10, Y 0..1), so that a cleared chart keeps nothing of the
// last stock's ranges.
void resetRanges(QCustomPlot* plot);

// Marks at most about `marks` of the series' points with its point style, evenly spread, so that a
// long series shows its line and colour rather than a band of points. Call after setting the data.
void limitPointMarks(QCPGraph* graph, int marks = 200);

} // namespace ui
