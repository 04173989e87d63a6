#pragma once
// Cutting the current price out of a quote page.
#include <QString>

namespace bramble {

enum class ValueFailure { None, SuchNotFound, NoNumber };

struct PageValue {
    ValueFailure failure = ValueFailure::None;
    QString nvText; // German text as stored in NV: "1234,56"; at least two decimals
    double value = 0;
};

// The text of posLength characters that starts posStart characters after the start of the
// first occurrence of such (letter case counts) holds the price. The first German number in
// it is the price: "1.234,56" gives "1234,56"; blanks, "EUR", &nbsp; and HTML tags (also tags
// cut in half at either end) around it are ignored. A number in another form ("12.34"), a
// signed one or one that is not above 0 is no price (NoNumber).
PageValue extractPageValue(const QString& page, const QString& such, int posStart, int posLength);

const char* failureText(ValueFailure failure);

} // namespace bramble
