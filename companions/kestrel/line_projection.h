#pragma once
// The prediction: a least-squares line through the newest readings, carried forward.
#include <QString>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrel {

// Least-squares line through (x, values[x-1]) for x = 1..n (oldest first), evaluated at
// x = n + ahead. nullopt with fewer than two values.
std::optional<double> projectLine(const std::vector<double>& chronological, int ahead);

// One stored reading as the pre-check's statement returns it (newest first), read once.
struct StoredReading {
    std::optional<double> nv; // NV as a number; nullopt when the text is no number
    int year = 0;             // Date1's year and month; 0 when the text is no date
    int month = 0;

    // From the NV and Date1 texts, or from their UTF-8 bytes as the database hands them over.
    static StoredReading fromTexts(const QString& nv, const QString& date);
    static StoredReading fromBytes(std::string_view nv, std::string_view date);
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

// The same line when the month's readings were counted elsewhere (ahead): newestFirst need only
// reach back to the step-th reading whose NV is a number.
Projection projectCounted(const std::vector<StoredReading>& newestFirst, int step, int ahead);

} // namespace kestrel
