#pragma once
// The week/month view: the stock's readings of the last 7 and the last 30 calendar days.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace tundra {

struct DatedValue {
    QDate date;
    double value = 0;
};

struct Span {
    int count = 0;
    double first = 0; // oldest reading of the span
    double last = 0;  // newest reading of the span
    double low = 0;
    double high = 0;
};

// The readings dated from `from` to `to` (both included) of a list given newest first.
std::optional<Span> summarizeSpan(const std::vector<DatedValue>& newestFirst, const QDate& from,
                                  const QDate& to);

// Result2: "<name> | 1W: <first> -> <last> (<change> %), low <low>, high <high> | 1M: ..."
// where 1W is today and the six days before it and 1M today and the 29 days before it.
// A span without readings reads "1W: no readings"; a change from 0 reads "(n/a)".
QString summaryText(const QString& name, const std::vector<DatedValue>& newestFirst, const QDate& today);

// The first day of the 30-day span: rows dated before it are not needed.
QDate monthSpanStart(const QDate& today);

} // namespace tundra
