#pragma once
// Chart set-up shared by every chart of the program (QCustomPlot).

#include "common/ui/plot.h"

#include <QColor>
#include <QPen>
#include <QString>

#include <functional>

namespace ui {

// Readable axes: the X axis counts readings, so its ticks are whole numbers; tick labels with a
// decimal comma; a frame on all four sides; no legend unless the window asks for one. The chart
// can be explored: the mouse wheel zooms the X axis, dragging pans it, a double click shows the
// whole range again; the context menu saves the chart as PNG or copies the drawn points; a
// point's tooltip names its reading.
void setupChart(QCustomPlot* plot);

// What a point's tooltip says beside its reading number and value, e.g. the reading's time;
// key is the point's X. Without one the tooltip gives number and value only.
void setPointDescription(QCustomPlot* plot, std::function<QString(double key)> describe);

// The drawn points of every series with points as tab-separated text: a header line with the
// series' names, then one line per X ("Reading" first, values with a decimal comma, empty where
// a series has no point).
QString chartValuesText(const QCustomPlot* plot);
// The tooltip text of the point nearest to pos (in widget pixels) when it lies within a few
// pixels of it; the empty text otherwise.
QString pointTooltip(const QCustomPlot* plot, const QPointF& pos);
// The chart as a PNG file; false when it cannot be written.
bool saveChartPng(QCustomPlot* plot, const QString& path);

// A line series named name, drawn with pen, with round points when points is set.
QCPGraph* addSeries(QCustomPlot* plot, const QString& name, const QPen& pen, bool points);

// Fits both axes to the plotted data with a margin, so that no point lies on the frame: half a
// reading (or 1 % of the readings' span when that is more) left and right, 5 % of the value span
// above and below.
void fitAxes(QCustomPlot* plot);

// The ranges of an empty chart (X 0..10, Y 0..1), so that a cleared chart keeps nothing of the
// last stock's ranges.
void resetRanges(QCustomPlot* plot);

// Marks at most about `marks` of the series' points with its point style, evenly spread, so that a
// long series shows its line and colour rather than a band of points. Call after setting the data.
void limitPointMarks(QCPGraph* graph, int marks = 200);

} // namespace ui
