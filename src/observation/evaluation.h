#pragma once
// The evaluation of the main window as functions over the texts its cells show.

#include <QString>
#include <QStringList>

namespace observation {

enum class Target {
    Sell, // P2S: a hit when the value has risen above the price to sell
    Buy,  // P2B: a hit when the value has fallen below the price to buy
};

struct DiffCell {
    QString text;     // what the difference cell shows
    bool hit = false; // this cell raises its hit flag
};

// The difference text: the first 8 characters of the two-decimal text (123456,78 -> "123456,7").
QString differenceText(double difference);

// One difference cell: target - value. A hit is a difference below 0 for Sell and above 0 for
// Buy; exactly 0 is none. A value or target that is no number (an empty cell) shows the empty
// text and is no hit.
DiffCell evaluateDiff(const QString& valueText, const QString& targetText, Target target);

// The hit flag after one cell: set on a hit, kept otherwise, and cleared again when the value
// text is exactly "0" (no value yet).
bool hitFlagAfter(bool previous, const DiffCell& cell, const QString& valueText);

// Success of one slot: (NV - KP) * Num when the value text is longer than one character;
// a shorter text keeps the previous Success; a text that is no number gives 0.
double successAfter(double previous, const QString& valueText, const QString& kpText, const QString& numText);

// "total: " + the sum of KP * Num over the given slots, or "0,00" when a text is no number.
QString totalCaption(const QStringList& kpTexts, const QStringList& numTexts);

// "+/- sum: " + the sum of the shown gains, or "0,00" when a caption is no number.
QString sumCaption(const QStringList& successCaptions);

} // namespace observation
