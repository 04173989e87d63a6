#pragma once
// The points of a chart series drawn from a value array whose element 1 is the newest reading:
// the oldest reading comes first, at X = 1, and each further point takes the X after the last
// point's. A value of exactly 0 draws no point and takes no X. Used by every chart that draws
// the history's arrays (history, NV/AVG, specific values).

#include <QList>

#include <vector>

struct ChartPoints {
    QList<double> x;
    QList<double> y;
};

// Elements count down to 1 of values (index 0 unused). count is clamped to the array's capacity
// (values.size() - 2, one spare element after the last), so nothing outside the array is read.
ChartPoints newestFirstPoints(const std::vector<double>& values, int count);
