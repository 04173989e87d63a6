#pragma once
// What the intraday chart and the value list of the main window show for one stock.
// No widgets here: the window draws these values and writes the grid texts.
// Arrays are indexed from 1 (index 0 unused); n is the number of readings today (ReadCount).

#include <QString>
#include <vector>

namespace prediction {

// One row of the value list: time, the reading and LastPositive, both with two decimals.
struct IntradayGridRow {
    QString time;
    QString value;
    QString lastPositive;
};

struct IntradayChart {
    // Rows 1..n of the grid, in order (element 0 is row 1).
    std::vector<IntradayGridRow> rows;
    // The readings as listed, before gaps were filled (element 0 is reading 1).
    std::vector<double> listed;
    // Y of the points of the readings line in order; their X is 1, 2, 3, ...
    std::vector<double> readings;
    // Y of the points of the comparison line in order (X 1, 2, 3, ...); empty for n <= 5.
    std::vector<double> comparison;
};

// Fills one stock's chart data.
// valueHistory: the day's readings of the slot; a reading of 0 is a gap and is replaced by
//   lastPositive in place, so the day's history itself changes (the next filling lists it
//   with that value).
// chartData: receives the drawn values at 1..n (the input of the block lines).
// n is clamped to what the arrays hold; a missing time text gives the empty text.
IntradayChart fillIntraday(std::vector<double>& valueHistory, const std::vector<QString>& timeHistory, int n,
                           double lastPositive, std::vector<double>& chartData);

// The block lines: for each complete block of six readings (blocks = n div 6, none for n <= 6)
// the running maximum and minimum of chartData inside the block, one point per reading.
struct BlockLines {
    std::vector<double> maxima;
    std::vector<double> minima;
};
BlockLines blockLines(const std::vector<double>& chartData, int n);

} // namespace prediction
