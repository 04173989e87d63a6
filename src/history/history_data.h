#pragma once
// Data of the history window that other windows write before showing it or clear with
// the intraday chart. Arrays are indexed from 1 with one spare element after the last.

#include <QString>
#include <algorithm>
#include <vector>

namespace history {

constexpr int kValueCapacity = 200000;

struct HistoryData {
    QString StockName;
    double OwnAvgPrice = 0;
    bool IsShown = false;
    std::vector<double> HistNV = std::vector<double>(kValueCapacity + 2, 0.0);
    std::vector<double> HistChrono = std::vector<double>(kValueCapacity + 2, 0.0);
    std::vector<double> LevelF50 = std::vector<double>(kValueCapacity + 2, 0.0);
    std::vector<double> LevelF150 = std::vector<double>(kValueCapacity + 2, 0.0);
    std::vector<double> LevelF62 = std::vector<double>(kValueCapacity + 2, 0.0);
    std::vector<double> LevelF162 = std::vector<double>(kValueCapacity + 2, 0.0);
    std::vector<double> LevelF100 = std::vector<double>(kValueCapacity + 2, 0.0);
    std::vector<double> LevelF200 = std::vector<double>(kValueCapacity + 2, 0.0);

    // Zeroes what the chart shows of the selected stock: HistNV and the six levels.
    // HistChrono stays.
    void clearChartArrays()
    {
        for (std::vector<double>* values :
             {&HistNV, &LevelF50, &LevelF150, &LevelF62, &LevelF162, &LevelF100, &LevelF200})
            std::ranges::fill(*values, 0.0);
    }
    // Zeroes every array, HistChrono included; name, price and flags stay.
    void clearAllArrays()
    {
        clearChartArrays();
        std::ranges::fill(HistChrono, 0.0);
    }
};

} // namespace history
