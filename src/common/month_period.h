#pragma once
// The year and month that the pre-check and the history window's commands ask for.

#include <QString>

namespace prediction {

// The year and month the pre-check asks for, taken from the date label "dd.mm.yyyy":
// year = its last four characters, month = characters 4 and 5, 12 when they are no integer.
struct PredictionPeriod {
    QString year;
    int month = 12;
};
PredictionPeriod predictionPeriod(const QString& dateLabelText);

} // namespace prediction
