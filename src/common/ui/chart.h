#pragma once
// Chart set-up shared by every chart of the program (QCustomPlot).

#include "common/ui/plot.h"

#include <QColor>
#include <QDate>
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
// The chart as a PNG file with its caption (setChartTitle) as the picture's title: drawn above
// the chart and kept as the PNG's "Title" text. False when it cannot be written.
bool saveChartPng(QCustomPlot* plot, const QString& path);

// What the chart shows, for the saved picture: the stock (may be empty), a short name of the
// chart for file names ("NV-AVG") and the caption of its window or area ("NV/AVG - BASF").
void setChartTitle(QCustomPlot* plot, const QString& stock, const QString& chart, const QString& caption);
QString chartCaption(const QCustomPlot* plot);
// The name "Save as PNG..." suggests: <stock>-<chart>-<yyyy-mm-dd>.png, characters that file
// systems refuse replaced by "_"; without a stock <chart>-<date>.png.
QString chartFileName(const QString& stock, const QString& chart, const QDate& date);
// Where "Save as PNG..." suggests to save: the user's pictures folder, or home without one.
QString chartFolder();

// The titles of the bottom and left axes; the bottom axis is shown with its tick labels.
void setAxisTitles(QCustomPlot* plot, const QString& x, const QString& y);

// Shows the legend of a chart that has a single line (a chart with more lines has one anyway).
// The legend lists the lines that hold points.
void showLegend(QCustomPlot* plot);

// A label at the right end of graph's line: prefix, ": " and the value of the line's last point
// ("F150 high: 75,20"), in the line's colour; none while the line is empty. Kept current at
// every replot.
void setLineEndLabel(QCPGraph* graph, const QString& prefix);

// A line series named name (its name in the legend), drawn with pen, with round points when
// points is set. A chart with more than one series shows a legend.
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
