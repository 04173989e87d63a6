#pragma once
// What the 1000-values window loads and draws for one stock: the NV of its newest readings and
// the two chart lines. No widgets here.

#include "store/database.h"

#include <vector>

namespace store {

// The NV of the loaded rows. LoadedNV is indexed from 1 (element 1 = newest reading) with room
// for 200,000 values and one spare element; a text that is no number leaves its element at 0.
struct LoadedValues {
    LoadedValues();

    std::vector<double> LoadedNV;
    int LoadedCount = 0; // rows loaded (the statement lists at most 1000)

    // LoadedNV[1..] := 0 and LoadedCount := 0.
    void clear();
    // Reads the whole result: LoadedCount := its record count (capped to what LoadedNV holds),
    // LoadedNV[i] := field NV of row i as a German number. A field that cannot be read counts
    // as "0". The result is left on its first row.
    void load(Result& result);
};

// The Y values of the chart's points in drawing order; point k stands at X = k (1-based).
struct ThousandValuesChart {
    // The loaded values from the oldest to the newest, without the values that are 0.
    std::vector<double> values;
    // The comparison line for more than five loaded readings: LoadedCount points from the
    // fourth-oldest value, rising by (newest - fourth-oldest) / (LoadedCount - 1) per point, so
    // that it ends at the newest. Empty for five readings or fewer and when either end is not
    // above 0.
    std::vector<double> comparison;
};
ThousandValuesChart thousandValuesChart(const LoadedValues& loaded);

} // namespace store
