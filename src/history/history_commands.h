#pragma once
// The rules of the history window's commands: which analysis commands a loaded range allows,
// and what they write to and read from the exchange file "check.ini".

#include <QString>

namespace history {

// Availability after Check, by the number of records loaded and the step at the time of Check.
struct Availability {
    bool analysis = false;  // NV/AVG, SpeVa, Hist.: more than 10 records
    bool fibonacci = false; // the three Fibonacci buttons: more than 10 records and step <= RecCount
    bool weekMonth = false; // 1W/1M: more than 1000 records
    bool allow1W = false;   // more than 1000 records
    bool allow1M = false;   // more than 4000 records
};
Availability availabilityAfterCheck(int recCount, int step);

// Check: "Name1", "Mon1", "Jah1", "TRB1" in this order, in one access to "check.ini".
bool writeCheckRequest(const QString& stockName, int month, const QString& year, int step);
// SpeVa: "TRB1" (the step) and "Store1" ("1").
bool writeSpecificValuesRequest(int step);
// 1W/1M: the week/month companion's answer "Result2", "0" when there is none.
QString weekMonthAnswer();

} // namespace history
