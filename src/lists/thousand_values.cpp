/*
 * Fills LoadedValues from a result and turns it into the two chart lines of the 1000-values
 * window. load walks the result once from its first row and stores each NV from index 1 upwards.
 * thousandValuesChart reads those elements backwards, so the oldest comes first, and builds the
 * comparison line from the fourth-oldest and the newest value.
 */
#include "lists/thousand_values.h"

#include "common/logging.h"
#include "common/regional.h"
#include "common/window_data.h"

#include <algorithm>

namespace store {

namespace {

// Elements of the comparison line's own array.
constexpr int kLineCapacity = 10000;

} // namespace

LoadedValues::LoadedValues() : LoadedNV(valueArray()) {}

void LoadedValues::clear()
{
    // Only load() writes LoadedNV, elements 1..LoadedCount: the rest is 0 already.
    const auto end = std::min(LoadedNV.size(), size_t(std::max(LoadedCount, 0)) + 2);
    std::fill(LoadedNV.begin(), LoadedNV.begin() + std::ptrdiff_t(end), 0.0);
    LoadedCount = 0;
}

void LoadedValues::load(Result& result)
{
    // recordCount() is read after last(), so it counts the rows reached there, not only those
    // fetched so far.
    result.last();
    // Two elements are held back: index 0, which is unused, and the spare one.
    LoadedCount = std::min(result.recordCount(), int(LoadedNV.size()) - 2);
    result.first();
    for (int i = 1; i <= LoadedCount; ++i) {
        QString text = QStringLiteral("0");
        try {
            text = result.field(QStringLiteral("NV"));
        } catch (const DatabaseError& e) {
            qCWarning(lcStore) << "1000 values: NV of row" << i << "cannot be read:" << e.what();
        }
        LoadedNV[size_t(i)] = regional::toDoubleOr(text, 0.0);
        result.next();
    }
    result.first();
}

ThousandValuesChart thousandValuesChart(const LoadedValues& loaded)
{
    ThousandValuesChart chart;
    const std::vector<double>& nv = loaded.LoadedNV;
    const int n = std::clamp(loaded.LoadedCount, 0, int(nv.size()) - 2);
    for (int i = n; i >= 1; --i) {
        if (nv[size_t(i)] != 0)
            chart.values.push_back(nv[size_t(i)]);
    }
    if (n > 5) {
        const double a = nv[size_t(n - 3)]; // the fourth-oldest
        const double b = nv[1];             // the newest
        if (a > 0 && b > 0) {
            // Example: n = 10, nv[7] = 40 and nv[1] = 49 give step 1, so the line runs 40, 41, …,
            // 49 over ten points and ends on the newest.
            const double step = (b - a) / (n - 1);
            const int points = std::min(n, kLineCapacity);
            double alt = a;
            for (int k = 1; k <= points; ++k) {
                if (k > 1)
                    alt += step;
                // Zero points are dropped like zero readings, which shortens the line by one point
                // per zero.
                if (alt != 0)
                    chart.comparison.push_back(alt);
            }
        }
    }
    return chart;
}

} // namespace store
