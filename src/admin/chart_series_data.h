#pragma once
// Series that the history window hands to the NV/AVG window and to the specific-values window.
// Arrays are indexed from 1 (element 1 = newest record) with one spare element after the last.

#include <vector>

namespace admin {

constexpr int kSeriesCapacity = 200000;

struct NvAvgData {
    std::vector<double> NvAvgSeries = std::vector<double>(kSeriesCapacity + 2, 0.0);
    std::vector<double> DiffSeries = std::vector<double>(kSeriesCapacity + 2, 0.0);
    int RecordCount = 0;
};

struct SpecificValuesData {
    std::vector<double> SeriesA = std::vector<double>(kSeriesCapacity + 2, 0.0);
    std::vector<double> SeriesB = std::vector<double>(kSeriesCapacity + 2, 0.0);
    std::vector<double> SeriesC = std::vector<double>(kSeriesCapacity + 2, 0.0);
    int RecordCount = 0;
};

} // namespace admin
