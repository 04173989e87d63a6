#pragma once
// The value arrays that the history window fills and the chart windows draw, one object for the
// whole run, owned by the window set: the history's values and Fibonacci levels, the NV/AVG and
// N2N-1 series and the specific-values series A, B and C.
// Arrays are indexed from 1 (element 1 = newest record, except HistChrono) with one spare element
// after the last, so that every documented read stays inside.

#include <QString>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

constexpr int kValueCapacity = 200000;

inline std::vector<double> valueArray()
{
    return std::vector<double>(kValueCapacity + 2, 0.0);
}

struct HistoryArrays {
    std::vector<double> HistNV = valueArray();     // HistNV[1] = newest reading
    std::vector<double> HistChrono = valueArray(); // oldest first: HistChrono[j] = HistNV[RecCount + 1 - j]
    std::vector<double> LevelF50 = valueArray();
    std::vector<double> LevelF150 = valueArray();
    std::vector<double> LevelF62 = valueArray();
    std::vector<double> LevelF162 = valueArray();
    std::vector<double> LevelF100 = valueArray();
    std::vector<double> LevelF200 = valueArray();
};

struct NvAvgArrays {
    QString StockName;                              // the history window's stock that the series belong to
    std::vector<double> NvAvgSeries = valueArray(); // NVPROCAVG of record i
    std::vector<double> DiffSeries = valueArray();  // N2N-1 difference of record i; element 1 unused
    int ValueCount = 0;
};

struct SpecificArrays {
    QString StockName;                          // the history window's stock that the series belong to
    std::vector<double> SeriesA = valueArray(); // NV
    std::vector<double> SeriesB = valueArray(); // the "Trend2AVG" value
    std::vector<double> SeriesC = valueArray(); // NV x P / 100
    int ValueCount = 0;
    // The caption of TForm7's LabelTrend: composed by the history window, extended by TForm7 at
    // each showing. After the history window changed it, it calls trendTextChanged (set by
    // TForm7), so that the label shows the new text at once.
    QString TrendText;
    std::function<void()> trendTextChanged;
    void setTrendText(const QString& text)
    {
        TrendText = text;
        if (trendTextChanged)
            trendTextChanged();
    }
};

struct SharedWindowData {
    HistoryArrays history;
    NvAvgArrays nvAvg;
    SpecificArrays specific;

    enum class Clearing {
        Chart, // the main window clears its chart: HistNV, the six levels, both NV/AVG series, A and B
        All,   // the same and HistChrono, when the main window initialises its fields
    };
    // Zeroes the arrays of the scope, as far as they were filled (see noteFilled). Counts and
    // SeriesC stay: only the history window writes them.
    void clearArrays(Clearing scope)
    {
        HistoryArrays& h = history;
        for (std::vector<double>* values :
             {&h.HistNV, &h.LevelF50, &h.LevelF150, &h.LevelF62, &h.LevelF162, &h.LevelF100, &h.LevelF200,
              &nvAvg.NvAvgSeries, &nvAvg.DiffSeries, &specific.SeriesA, &specific.SeriesB})
            zeroUpTo(*values, filled_);
        filled_ = 0;
        if (scope == Clearing::All)
            clearHistChrono();
    }
    // HistChrono := 0 as far as it was filled.
    void clearHistChrono()
    {
        zeroUpTo(history.HistChrono, chronoFilled_);
        chronoFilled_ = 0;
    }

    // Whoever writes the arrays notes the highest index written (the spare element after it is
    // cleared with it), so that a clearing costs what was filled, not the arrays' capacity:
    // noteFilled for the arrays of Clearing::Chart, noteChronoFilled for HistChrono.
    void noteFilled(int lastIndex) { filled_ = std::max(filled_, extentOf(lastIndex)); }
    void noteChronoFilled(int lastIndex) { chronoFilled_ = std::max(chronoFilled_, extentOf(lastIndex)); }

private:
    static std::size_t extentOf(int lastIndex) { return lastIndex < 0 ? 0 : std::size_t(lastIndex) + 2; }
    static void zeroUpTo(std::vector<double>& values, std::size_t extent)
    {
        std::fill(values.begin(), values.begin() + std::ptrdiff_t(std::min(extent, values.size())), 0.0);
    }
    std::size_t filled_ = 0;       // elements [0, filled_) of the Chart arrays may be other than 0
    std::size_t chronoFilled_ = 0; // the same for HistChrono
};
