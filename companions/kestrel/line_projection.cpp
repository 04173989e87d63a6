#include "kestrel/line_projection.h"

#include "common/regional.h"

#include <algorithm>

namespace kestrel {

std::optional<double> projectLine(const std::vector<double>& chronological, int ahead)
{
    const size_t n = chronological.size();
    if (n < 2)
        return std::nullopt;
    // Centred x keeps the sums small and the fit exact for long series.
    const double xMean = (double(n) + 1.0) / 2.0;
    double yMean = 0;
    for (const double y : chronological)
        yMean += y;
    yMean /= double(n);
    double sxy = 0;
    double sxx = 0;
    for (size_t i = 0; i < n; ++i) {
        const double dx = double(i + 1) - xMean;
        sxy += dx * (chronological[i] - yMean);
        sxx += dx * dx;
    }
    const double slope = sxy / sxx; // sxx > 0 for n >= 2
    const double x = double(n) + double(ahead);
    return yMean + slope * (x - xMean);
}

Projection projectReadings(const std::vector<StoredReading>& newestFirst, int step, int year, int month)
{
    Projection p;
    std::vector<double> newest;
    for (const StoredReading& r : newestFirst) {
        const auto v = regional::toDouble(r.nv);
        if (!v)
            continue;
        if (const auto d = regional::parseDate(r.date); d && d->year() == year && d->month() == month)
            ++p.ahead;
        if (int(newest.size()) < step)
            newest.push_back(*v);
    }
    std::reverse(newest.begin(), newest.end());
    const auto value = projectLine(newest, p.ahead);
    if (!value) {
        p.result1 = QStringLiteral("0");
        return p;
    }
    p.used = int(newest.size());
    p.result1 = regional::twoDecimals(*value);
    return p;
}

} // namespace kestrel
