#pragma once
// The average-price calculator's rules: the checks of its inputs with their codes, the new
// average price and number of shares after a purchase or sale, and the two keys it stores.

#include "common/config_layout.h"

#include <QString>
#include <optional>
#include <vector>

namespace admin {

// The texts the calculator works on.
struct AvgPriceInput {
    QString NumText;      // shares held, as the main window shows them (handed over)
    QString AvgPriceText; // own average price, as the main window shows it (handed over)
    QString NewNum;       // shares added (positive) or removed (negative)
    QString NewPrice;     // amount paid (positive) or received (negative), fees included
};

enum class Side { Buy, Sell };

struct AvgPriceCheck {
    bool valid = true;
    // Code of the last test that failed, "1" to "7" in the order of the tests; empty when valid.
    QString code;
    // What the buy/sell group shows after the check; nullopt keeps its state (both inputs 0).
    std::optional<Side> side;
    long long prev = 0; // 0 when NumText is no integer
    double avg = 0;     // 0 when AvgPriceText is no number
    long long add = 0;  // 0 when NewNum is no integer
    double pay = 0;     // 0 when NewPrice is no number
};

// The tests, each run whatever the ones before found:
// 1 NumText no integer, 2 AvgPriceText no number, 3 NewNum no integer, 4 NewPrice no number,
// 5 NewNum or NewPrice is 0, 6 the new number of shares would be negative, 7 mixed signs (a
// purchase pays a positive amount for a positive number, a sale receives a negative amount for
// a negative number).
// Integers are whole decimal numbers in 32 bits; numbers are in German form (decimal comma).
// A negative input makes the side Sell, then a positive one makes it Buy (mixed signs: Buy).
AvgPriceCheck checkAvgPriceInput(const AvgPriceInput& input);

struct NewAvgPrice {
    double avg = 0;    // (prev * avg + pay) / (prev + add); 0 when no shares are left
    long long num = 0; // prev + add
    QString avgText;   // avg with two decimals ("10,33")
    QString numText;   // num in decimal digits
};

// In double precision: the cost of the shares held plus the cash paid (or minus the cash
// received), divided by the new number of shares.
NewAvgPrice newAvgPrice(long long prev, double avg, long long add, double pay);

// KP<slot> := the new average price, then Num<slot> := the new number, in section "<slot>".
std::vector<config::Change> avgPriceChanges(int slot, const NewAvgPrice& result);

// What a failure code means in words ("the number of shares or the amount is 0").
QString avgPriceCodeMeaning(const QString& code);
// The error label after a failed check, the current failure only:
// "NO VALID INPUTS !  -5: the number of shares or the amount is 0".
QString avgPriceErrorText(const QString& code);
// The code table of the hint: one line per code, "-5: the number of shares or the amount is 0".
QString avgPriceCodeTable();

} // namespace admin
