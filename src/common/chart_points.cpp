/*
 * Walks elements n down to 1 into X and Y lists and advances X only for nonzero values, so the
 * oldest reading comes first.
 */
#include "common/chart_points.h"

#include <algorithm>
#include <cstddef>

ChartPoints newestFirstPoints(const std::vector<double>& values, int count)
{
    // Size 12 gives capacity 10, so count 15 reads elements 10 to 1; a size below 2 gives no
    // points.
    const long long capacity = values.size() >= 2 ? static_cast<long long>(values.size()) - 2 : 0;
    const long long n = std::clamp<long long>(count, 0, capacity);
    ChartPoints points;
    points.x.reserve(n);
    points.y.reserve(n);
    double x = 0;
    for (long long i = n; i >= 1; --i) {
        const double v = values[static_cast<std::size_t>(i)];
        if (v == 0)
            continue; // a value that is no number (NaN) is not 0 and is drawn
        points.x.append(++x);
        points.y.append(v);
    }
    return points;
}
