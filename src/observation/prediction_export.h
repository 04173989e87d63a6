#pragma once
// The per-stock pre-check of the reading cycle and the observation file.
// Arrays are indexed from 1 (element 0 unused) with one spare element after the last.

#include "common/month_period.h"

#include <QString>
#include <vector>

namespace store {
class ConnectionSet;
}

namespace prediction {

// Most rows the pre-check loads; PredValues holds no more.
constexpr int kPredCapacity = 200000;

// The step of the pre-check for n stored readings: 600, or 10 x R(n / 10) - 10 when n <= 600
// (601 -> 600, 600 -> 590, 15 -> 10, 5 -> -10).
int predictionStep(int n);

// Most rows the pre-check reads: its step is 600 at most, and StepTrend then uses the newest 600
// values; 601 and 602 rows still differ (the step's sum is empty for 601), any count above gives
// the figures of 602.
constexpr int kPreCheckRows = 602;

// Loads the NV of this and the previous month's newest readings of one stock, newest first, into
// predValues[1..]; a text that is no number gives 0. Returns the number of rows loaded
// (NvRecordCount): every row up to kPreCheckRows, then kPreCheckRows, and never more than
// predValues holds. A failing statement (also a year that is not all digits) is logged and gives 0.
int loadPredValues(store::ConnectionSet& set, const QString& name, const PredictionPeriod& period,
                   std::vector<double>& predValues);

// predValuesRev[j] := predValues[n + 1 - j] for j = 1..n, every other element 0. Only the elements
// the pre-check can have filled are cleared (up to kPreCheckRows, or n when it is more).
void reverseValues(const std::vector<double>& predValues, int n, std::vector<double>& predValuesRev);

// predValues := 0 as far as loadPredValues fills it (elements 0 to kPreCheckRows and the spare).
void clearPredValues(std::vector<double>& predValues);

// The pre-check value: StepTrend over the n values oldest first with the step H.
struct PreCheck {
    int step = 0;     // H
    double value = 0; // pv
};
PreCheck computePreCheck(const std::vector<double>& predValuesRev, int n);

// "P(" H "/1M): Between " pv with two decimals.
QString preCheckText(const PreCheck& check);
// The text after the companion answered: text " and " answer.
QString preCheckAnswered(const QString& text, const QString& answer);

// The two numbers of a pre-check text, cut out of its characters 19 to 38 (see the .cpp).
QString ExtractPVLow(const QString& text);
QString ExtractPVHigh(const QString& text);

// The observation file: "c:\temp\observe.csv" mapped to this platform, or observeFile when it
// has more than four characters.
QString observeFilePath(const QString& observeFile);

// One line without its line end: name;date;time;value;pre-check;low;high (low and high trimmed).
QString observationLine(const QString& name, const QString& date, const QString& time, const QString& value,
                        const QString& preCheck, const QString& low, const QString& high);

// Opens the file for appending (created when missing), writes line + CR LF, closes it.
// A failure loses only this line; it is logged and false is returned.
bool appendObservationLine(const QString& path, const QString& line);

} // namespace prediction
