#pragma once
// The ranges of the history window (RG2: all, this year, 3M, 1M, -1D, today) and the load of
// one range into the window's connection set.

#include <QDate>
#include <QString>

namespace store {
class ConnectionSet;
}

namespace history {

enum RangeIndex { RangeAll = 0, RangeThisYear, RangeThreeMonths, RangeOneMonth, RangeYesterday, RangeToday };

// What a range query is built from: year and month as taken from LabelDatum2 (the day the window
// was shown), yesterday from the clock at the time of the load, today = LabelDatum2's text.
struct RangePeriod {
    QString year;      // Y: the last four characters of LabelDatum2
    int month = 12;    // M: characters 4 and 5 of LabelDatum2, 12 when they are no integer
    QString yesterday; // D1: the clock's today minus one day, "dd.mm.yyyy"
    QString today;     // D0: LabelDatum2's text
};
RangePeriod rangePeriod(const QString& labelDatum2, const QDate& clockToday);

// RangeQuery: the history statement for RG2's index 0..5. Throws store::DatabaseError for an
// index outside 0..5 or a year that is not all digits (it goes into the text unquoted).
QString rangeQuery(int index, const QString& stockName, const RangePeriod& period);

// LoadRange's first step: OpenDatabase with sql, every row fetched, the record count taken,
// back to the first record. A range of more than capacity rows keeps its newest capacity rows
// (the statement is ordered newest first) and leaves the older ones unread; that is logged.
// Returns RecCount, at most capacity. Any failure is logged and gives the count taken so far
// (0 when the statement failed). total, when given, receives the number of records of the whole
// range: more than RecCount when the range was cut to the newest ones.
int loadRange(store::ConnectionSet& set, const QString& sql, int capacity, int* total = nullptr);

} // namespace history
