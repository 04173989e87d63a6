#pragma once
// What the history window computes after a load (ChartFuellen without the chart): the value
// arrays of the history, of the NV/AVG window and of the specific-values window, HistChrono and
// the trend value, and the text of the specific-values window's LabelTrend.

#include "common/window_data.h"

#include <QString>

namespace store {
class Result;
}

namespace history {

struct SeriesOutcome {
    double trendValue = 0; // StepTrend(HistChrono, RecCount, step); 0 when it fails
    bool hasRecordText = false;
    QString recordText; // "Trend2AVG: " F(T) "    Diff.: " F(NV - T) of the last record converted
};

// Walks records 1..recCount of result (record 1 = the newest; result may be null, then every
// field reads as "0"), each sub-step under its own guard:
//   HistNV[i] = NV, NvAvgSeries[i] = NVPROCAVG (P), SeriesA[i] = NV,
//   SeriesB[i] = (NV - NV x P / 100) + NV, SeriesC[i] = NV - (NV - NV x P / 100),
//   DiffSeries[i] (i >= 2) = (HistNV[i] - HistNV[i-1]) x (-100) / (ownAvgPrice, or HistNV[i]
//   when ownAvgPrice is 0).
// A field that cannot be read is "0"; a text that is no number leaves the elements it would
// write unchanged, as does a division by zero. Then HistChrono[j] = HistNV[recCount + 1 - j],
// the trend value over the step, and nvAvg.ValueCount = recCount. Touches elements 1..recCount
// only (recCount clamped to the capacity). The result is left on its first record.
SeriesOutcome fillSeries(store::Result* result, int recCount, int step, double ownAvgPrice,
                         SharedWindowData& data);

// LabelTrend after a fill: the last record's text (or previous, when no record was converted)
// followed by "     P(" step "): Between " and the trend value with two decimals.
QString trendLabel(const QString& previous, const SeriesOutcome& outcome, int step);

// "DS: " and the record count, the text of LabelDS.
QString recordCountText(int recCount, int total = 0);

} // namespace history
