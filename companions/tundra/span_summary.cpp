/*
 * Condenses dated readings, given newest first, into a one-line week and month summary:
 * summarizeSpan folds the readings inside an inclusive date range into a Span, summaryText calls
 * it for today minus 6 days and today minus 29 days, and spanText with changeText formats each
 * Span.
 */
#include "tundra/span_summary.h"

#include "common/regional.h"

#include <algorithm>

namespace tundra {

std::optional<Span> summarizeSpan(const std::vector<DatedValue>& newestFirst, const QDate& from,
                                  const QDate& to)
{
    Span s;
    for (const DatedValue& v : newestFirst) {
        if (v.date < from || v.date > to)
            continue;
        // The first match is the newest, so it sets last and seeds low and high; each later match
        // overwrites first, ending on the oldest. E.g. 9th 12, 8th 10, 5th 11 with from the 6th:
        // last 12, first 10, count 2.
        if (s.count == 0) {
            s.last = v.value;
            s.low = v.value;
            s.high = v.value;
        }
        s.first = v.value;
        s.low = std::min(s.low, v.value);
        s.high = std::max(s.high, v.value);
        ++s.count;
    }
    if (s.count == 0)
        return std::nullopt;
    return s;
}

namespace {

QString changeText(const Span& s)
{
    if (s.first == 0)
        return QStringLiteral("(n/a)");
    const QString pct = regional::twoDecimals((s.last - s.first) * 100.0 / s.first);
    // A change that rounds to zero prints "0,00" with no sign; first 50, last 55 gives "(+10,00
    // %)".
    const bool positive = !pct.startsWith(QLatin1Char('-')) && pct != QLatin1String("0,00");
    return QStringLiteral("(%1%2 %)").arg(positive ? QStringLiteral("+") : QString(), pct);
}

QString spanText(const QString& label, const std::optional<Span>& s)
{
    if (!s)
        return label + QStringLiteral(": no readings");
    return QStringLiteral("%1: %2 -> %3 %4, low %5, high %6")
        .arg(label, regional::twoDecimals(s->first), regional::twoDecimals(s->last), changeText(*s),
             regional::twoDecimals(s->low), regional::twoDecimals(s->high));
}

} // namespace

QDate monthSpanStart(const QDate& today)
{
    return today.addDays(-29);
}

QString summaryText(const QString& name, const std::vector<DatedValue>& newestFirst, const QDate& today)
{
    const auto week = summarizeSpan(newestFirst, today.addDays(-6), today);
    const auto month = summarizeSpan(newestFirst, monthSpanStart(today), today);
    return name + QStringLiteral(" | ") + spanText(QStringLiteral("1W"), week) + QStringLiteral(" | ") +
           spanText(QStringLiteral("1M"), month);
}

} // namespace tundra
