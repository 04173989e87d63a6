#pragma once
// Series that the history window hands to the NV/AVG window and to the specific-values window.
// Arrays are indexed from 1 (element 1 = newest record) with one spare element after the last.

#include <algorithm>
#include <vector>

namespace admin {

constexpr int kSeriesCapacity = 200000;

struct NvAvgData {
    std::vector<double> NvAvgSeries = std::vector<double>(kSeriesCapacity + 2, 0.0);
    std::vector<double> DiffSeries = std::vector<double>(kSeriesCapacity + 2, 0.0);
    int RecordCount = 0;

    // Zeroes both series; RecordCount stays.
    void clearSeries()
    {
        std::ranges::fill(NvAvgSeries, 0.0);
        std::ranges::fill(DiffSeries, 0.0);
    }
};

struct SpecificValuesData {
    std::vector<double> SeriesA = std::vector<double>(kSeriesCapacity + 2, 0.0);
    std::vector<double> SeriesB = std::vector<double>(kSeriesCapacity + 2, 0.0);
    std::vector<double> SeriesC = std::vector<double>(kSeriesCapacity + 2, 0.0);
    int RecordCount = 0;

    // Zeroes SeriesA and SeriesB; SeriesC and RecordCount stay.
    void clearSeriesAB()
    {
        std::ranges::fill(SeriesA, 0.0);
        std::ranges::fill(SeriesB, 0.0);
    }
};

} // namespace admin
