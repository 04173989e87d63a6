#include "common/regional.h"

#include <QRegularExpression>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace regional {

namespace {

// The blanks QString::trimmed() removes (QChar::isSpace) in UTF-8: the length of the one that
// s starts with, 0 when s starts with none.
size_t leadingBlank(std::string_view s)
{
    if (s.empty())
        return 0;
    const auto b = [&s](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    if (c == 0x20 || (c >= 0x09 && c <= 0x0d))
        return 1;
    if (c == 0xc2 && s.size() >= 2 && (b(1) == 0x85 || b(1) == 0xa0))
        return 2; // U+0085, U+00A0
    if (s.size() < 3)
        return 0;
    if (c == 0xe1 && b(1) == 0x9a && b(2) == 0x80)
        return 3; // U+1680
    if (c == 0xe2 && b(1) == 0x80 &&
        ((b(2) >= 0x80 && b(2) <= 0x8a) || b(2) == 0xa8 || b(2) == 0xa9 || b(2) == 0xaf))
        return 3; // U+2000..U+200A, U+2028, U+2029, U+202F
    if (c == 0xe2 && b(1) == 0x81 && b(2) == 0x9f)
        return 3; // U+205F
    if (c == 0xe3 && b(1) == 0x80 && b(2) == 0x80)
        return 3; // U+3000
    return 0;
}

// The same for the blank that s ends with.
size_t trailingBlank(std::string_view s)
{
    for (size_t n = 1; n <= 3 && n <= s.size(); ++n) {
        if (leadingBlank(s.substr(s.size() - n)) == n)
            return n;
    }
    return 0;
}

bool isAsciiBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// QString::fromUtf8 drops one byte order mark at the very start; the byte forms do the same.
std::string_view withoutByteOrderMark(std::string_view s)
{
    if (s.size() >= 3 && s.substr(0, 3) == "\xef\xbb\xbf")
        s.remove_prefix(3);
    return s;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// The number rule on the UTF-8 form of a text (see toDouble).
std::optional<double> numberFromUtf8(std::string_view t)
{
    while (const size_t n = leadingBlank(t))
        t.remove_prefix(n);
    while (const size_t n = trailingBlank(t))
        t.remove_suffix(n);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    // Digits with at most one decimal comma; the comma becomes the point std::from_chars reads.
    char local[64];
    std::string longText;
    char* ascii = local;
    if (t.size() > sizeof local) {
        longText.resize(t.size());
        ascii = longText.data();
    }
    bool comma = false;
    size_t digits = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (isDigit(c)) {
            ++digits;
            ascii[i] = c;
        } else if (c == ',' && !comma) {
            comma = true;
            ascii[i] = '.';
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(ascii, ascii + t.size(), value, std::chars_format::fixed);
    // Out of range (a value beyond a double, or one so small that it vanishes) is no number.
    if (error != std::errc() || end != ascii + t.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

// The date rule on the UTF-8 form of a text (see parseDate).
std::optional<DateParts> dateFromUtf8(std::string_view t)
{
    // "dd.mm.yyyy" or "d.m.yyyy" with ASCII blanks around, and a day of the calendar.
    while (!t.empty() && isAsciiBlank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && isAsciiBlank(t.back()))
        t.remove_suffix(1);
    const auto number = [&t](size_t minDigits, size_t maxDigits) -> std::optional<int> {
        int value = 0;
        size_t n = 0;
        while (n < t.size() && n < maxDigits && isDigit(t[n]))
            value = value * 10 + (t[n++] - '0');
        if (n < minDigits)
            return std::nullopt;
        t.remove_prefix(n);
        return value;
    };
    const auto dot = [&t]() {
        if (t.empty() || t.front() != '.')
            return false;
        t.remove_prefix(1);
        return true;
    };
    const auto day = number(1, 2);
    if (!day || !dot())
        return std::nullopt;
    const auto month = number(1, 2);
    if (!month || !dot())
        return std::nullopt;
    const auto year = number(4, 4);
    if (!year || !t.empty())
        return std::nullopt;
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month))
        return std::nullopt;
    return DateParts{*year, *month, *day};
}

} // namespace

std::optional<double> toDoubleUtf8(std::string_view utf8)
{
    return numberFromUtf8(withoutByteOrderMark(utf8));
}

std::optional<double> toDouble(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return numberFromUtf8(std::string_view(utf8.constData(), size_t(utf8.size())));
}

double toDoubleOr(const QString& text, double fallback)
{
    return toDouble(text).value_or(fallback);
}

std::optional<long long> toInt(const QString& text)
{
    const QString t = text.trimmed();
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
    if (!re.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const long long v = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString twoDecimals(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0,00");
    // The largest double has 309 digits before the point: every finite value fits.
    std::array<char, 400> buf{};
    const auto [end, error] =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, 2);
    if (error != std::errc())
        return QStringLiteral("0,00");
    QString s = QString::fromLatin1(buf.data(), end - buf.data());
    // A negative value that rounds to zero is zero.
    if (s == QLatin1String("-0.00"))
        s.remove(0, 1);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString intText(long long value)
{
    return QString::number(value);
}

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString timeText(const QTime& time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

std::optional<DateParts> parseDateUtf8(std::string_view utf8)
{
    return dateFromUtf8(withoutByteOrderMark(utf8));
}

std::optional<QDate> parseDate(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const auto parts = dateFromUtf8(std::string_view(utf8.constData(), size_t(utf8.size())));
    if (!parts)
        return std::nullopt;
    return QDate(parts->year, parts->month, parts->day);
}

QString sqlLiteral(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

} // namespace regional
