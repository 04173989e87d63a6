#pragma once
// German regional texts: decimal comma, no thousands separator, dd.mm.yyyy, hh:nn:ss.
// Every number, date and time text of the program goes through here. None of them depends on
// the process's locale (no printf/strtod family).

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <string_view>

namespace regional {

// Parses a number in German form: optional sign, digits, at most one decimal comma,
// no thousands separator. Blanks around the text are ignored. "12,5" -> 12.5;
// "12.5", "1.234,5", "" and "abc" give nullopt.
std::optional<double> toDouble(const QString& text);

// Same as toDouble, but the fallback is returned for text that is no number.
double toDoubleOr(const QString& text, double fallback);

// Parses an integer: optional sign and digits, blanks around ignored.
std::optional<long long> toInt(const QString& text);

// Fixed two-decimal text with decimal comma, rounded from the value's exact binary value
// (2.675 is stored as 2.67499... and gives "2,67"); all digits of any size, never exponent form,
// never "-0,00", whatever the process's locale. toDouble of the text gives the value back to two
// decimals. A value that is not finite gives "0,00".
QString twoDecimals(double value);

// Integer text in decimal.
QString intText(long long value);

// "dd.mm.yyyy"
QString dateText(const QDate& date);
// "hh:nn:ss"
QString timeText(const QTime& time);

// Parses "dd.mm.yyyy" (also "d.m.yyyy"); nullopt when the text is no valid date.
std::optional<QDate> parseDate(const QString& text);

// The same rules on UTF-8 bytes as the database hands them over, without a QString:
// toDoubleUtf8 is toDouble, parseDateUtf8 is parseDate.
std::optional<double> toDoubleUtf8(std::string_view utf8);
struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
};
std::optional<DateParts> parseDateUtf8(std::string_view utf8);

// SQL string literal: single quotes around, single quotes inside doubled.
QString sqlLiteral(const QString& text);

} // namespace regional
