#include "observation/intraday_chart.h"

#include "common/regional.h"

#include <algorithm>
#include <cstddef>

namespace prediction {

namespace {

// Largest 1-based index the vector holds.
int lastIndex(std::size_t size)
{
    return size == 0 ? 0 : static_cast<int>(std::min<std::size_t>(size - 1, 1u << 30));
}

} // namespace

IntradayChart fillIntraday(std::vector<double>& valueHistory, const std::vector<QString>& timeHistory, int n,
                           double lastPositive, std::vector<double>& chartData)
{
    IntradayChart chart;
    n = std::clamp(n, 0, std::min(lastIndex(valueHistory.size()), lastIndex(chartData.size())));
    const auto count = static_cast<std::size_t>(n);
    const auto v = [&](int i) -> double& { return valueHistory[static_cast<std::size_t>(i)]; };

    // The list shows the readings as they are now, gaps still 0.
    chart.rows.reserve(count);
    chart.listed.reserve(count);
    const QString lastPositiveText = regional::twoDecimals(lastPositive);
    for (int i = 1; i <= n; ++i) {
        const auto idx = static_cast<std::size_t>(i);
        chart.rows.push_back({idx < timeHistory.size() ? timeHistory[idx] : QString(),
                              regional::twoDecimals(v(i)), lastPositiveText});
        chart.listed.push_back(v(i));
    }

    // A gap is drawn at the last positive value and keeps that value from now on.
    chart.readings.reserve(count);
    for (int i = 1; i <= n; ++i) {
        if (v(i) == 0)
            v(i) = lastPositive;
        chart.readings.push_back(v(i));
        chartData[static_cast<std::size_t>(i)] = v(i);
    }

    // The comparison line: from the first reading, one step per reading of
    // (V[i - 3] - V[1]) / (i - 1), for the last i >= 4 where both readings are positive.
    if (n > 5) {
        std::vector<double> alt(count + 1, 0.0);
        const double a = v(1);
        for (int i = n; i >= 4; --i) {
            const double b = v(i - 3);
            if (a > 0 && b > 0) {
                const double step = (b - a) / (i - 1);
                alt[1] = a;
                for (int k = 2; k <= i; ++k)
                    alt[static_cast<std::size_t>(k)] = alt[static_cast<std::size_t>(k) - 1] + step;
                break;
            }
        }
        for (int k = 1; k <= n; ++k) {
            if (alt[static_cast<std::size_t>(k)] != 0)
                chart.comparison.push_back(alt[static_cast<std::size_t>(k)]);
        }
    }
    return chart;
}

BlockLines blockLines(const std::vector<double>& chartData, int n)
{
    BlockLines lines;
    n = std::clamp(n, 0, lastIndex(chartData.size()));
    const int blocks = n > 6 ? n / 6 : 0;
    lines.maxima.reserve(static_cast<std::size_t>(blocks) * 6);
    lines.minima.reserve(static_cast<std::size_t>(blocks) * 6);
    for (int b = 1; b <= blocks; ++b) {
        double max = 0;
        double min = 99999;
        for (int j = 1; j <= 6; ++j) {
            const double value = chartData[static_cast<std::size_t>((b - 1) * 6 + j)];
            if (value > max)
                max = value;
            if (value < min)
                min = value;
            lines.maxima.push_back(max);
            lines.minima.push_back(min);
        }
    }
    return lines;
}

} // namespace prediction
