#include "common/step_trend.h"

#include "common/logging.h"
#include "common/rounding.h"

#include <cmath>
#include <cstddef>
#include <optional>

namespace {

// Whole percent of (avg - last) relative to last; nullopt when it cannot be computed.
std::optional<long long> percentOff(double avg, double last)
{
    const double percent = (avg - last) * 100 / last;
    // R of a value outside the integer range would be undefined; treat it as a failure.
    if (!std::isfinite(percent) || std::fabs(percent) > 1e15)
        return std::nullopt;
    return R(percent);
}

} // namespace

double StepTrend(const std::vector<double>& values, int n, int w)
{
    if (n <= 0)
        return 0; // no newest value
    // Index 0 unused, 1..capacity, one spare element.
    const long long capacity = values.size() >= 2 ? static_cast<long long>(values.size()) - 2 : 0;
    if (n > capacity) {
        qCWarning(lcHistory) << "StepTrend: count" << n << "exceeds the array's capacity" << capacity;
        return 0;
    }
    // Element i, or 0 past the capacity.
    const auto at = [&](long long i) {
        return i >= 1 && i <= capacity ? values[static_cast<std::size_t>(i)] : 0.0;
    };
    const auto sum = [&](long long from, long long to) {
        double s = 0;
        for (long long i = from; i <= to; ++i)
            s += at(i);
        return s;
    };

    const long long count = n;
    const long long step = w;
    double avg = 0;
    if (step + 1 < count) {
        if (step == 0)
            return 0; // division by zero
        // For a negative step the range is empty and avg is 0.
        avg = sum(count - step + 1, count + 1) / static_cast<double>(step);
    } else if (count < step) {
        avg = sum(2, count + 1) / static_cast<double>(count);
    }

    const double last = at(count);
    if (last == 0 || !std::isfinite(last) || !std::isfinite(avg))
        return 0; // the percent steps below divide by the newest value

    if (last > avg) {
        const auto p = percentOff(avg, last);
        if (!p)
            return 0;
        avg = avg + std::fabs(static_cast<double>(*p) * last / 100);
    }
    if (last < avg) {
        const auto p = percentOff(avg, last);
        if (!p)
            return 0;
        avg = avg - std::fabs(static_cast<double>(*p) * last / 100);
    }
    return std::isfinite(avg) ? avg : 0;
}
