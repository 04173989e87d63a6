/*
 * Fits a least-squares line through numeric readings and turns it into the prediction text.
 * fromTexts and fromBytes parse NV and Date1 once into a StoredReading. projectReadings counts the
 * asked month's readings to find how far to carry the line. projectCounted then takes the newest
 * step numeric readings, puts them oldest first and evaluates projectLine.
 */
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

StoredReading StoredReading::fromTexts(const QString& nv, const QString& date)
{
    const QByteArray nvBytes = nv.toUtf8();
    const QByteArray dateBytes = date.toUtf8();
    return fromBytes(std::string_view(nvBytes.constData(), size_t(nvBytes.size())),
                     std::string_view(dateBytes.constData(), size_t(dateBytes.size())));
}

StoredReading StoredReading::fromBytes(std::string_view nv, std::string_view date)
{
    StoredReading r;
    r.nv = regional::toDoubleUtf8(nv);
    if (const auto d = regional::parseDateUtf8(date)) {
        r.year = d->year;
        r.month = d->month;
    }
    return r;
}

Projection projectReadings(const std::vector<StoredReading>& newestFirst, int step, int year, int month)
{
    int ahead = 0;
    for (const StoredReading& r : newestFirst) {
        // year 0 marks an unreadable date, so such a row is never counted. Neither is a row whose
        // NV is no number.
        if (r.nv && r.year != 0 && r.year == year && r.month == month)
            ++ahead;
    }
    return projectCounted(newestFirst, step, ahead);
}

Projection projectCounted(const std::vector<StoredReading>& newestFirst, int step, int ahead)
{
    Projection p;
    p.ahead = ahead;
    std::vector<double> newest;
    for (const StoredReading& r : newestFirst) {
        // Only numeric values count toward step. Rows without a number are skipped and do not use
        // up the quota.
        if (int(newest.size()) >= step)
            break;
        if (r.nv)
            newest.push_back(*r.nv);
    }
    // projectLine expects the oldest value first.
    std::reverse(newest.begin(), newest.end());
    const auto value = projectLine(newest, p.ahead);
    if (!value) {
        p.result1 = QStringLiteral("0");
        return p;
    }
    // used stays 0 when there are fewer than two values, matching the "0" answer.
    p.used = int(newest.size());
    p.result1 = regional::twoDecimals(*value);
    return p;
}

} // namespace kestrel
