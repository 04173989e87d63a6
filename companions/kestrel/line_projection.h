#pragma once
// The prediction: a least-squares line through the newest readings, carried forward.
#include <QString>
#include <optional>
#include <vector>

namespace kestrel {

// Least-squares line through (x, values[x-1]) for x = 1..n (oldest first), evaluated at
// x = n + ahead. nullopt with fewer than two values.
std::optional<double> projectLine(const std::vector<double>& chronological, int ahead);

// One stored reading as the pre-check's statement returns it (newest first).
struct StoredReading {
    QString nv;   // NV text
    QString date; // Date1 text
};

struct Projection {
    int used = 0;    // readings the line went through
    int ahead = 0;   // readings of the loaded month: how far the line is carried
    QString result1; // two-decimal text, "0" with fewer than two readings
};

// The line goes through the newest `step` readings whose NV is a number, in chronological
// order, and is carried ahead by as many readings as the stock has in month/year (one month of
// readings). A reading whose NV is no number is no reading and is left out.
Projection projectReadings(const std::vector<StoredReading>& newestFirst, int step, int year, int month);

} // namespace kestrel
