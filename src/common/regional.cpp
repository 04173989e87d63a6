#include "common/regional.h"

#include <QRegularExpression>
#include <array>
#include <charconv>
#include <cmath>

namespace regional {

std::optional<double> toDouble(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    const int n = int(t.size());
    QByteArray ascii;
    ascii.reserve(n);
    if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')) {
        ascii.append(char(t[0].unicode()));
        i = 1;
    }
    bool comma = false;
    int digits = 0;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ascii.append(char(c.unicode()));
            ++digits;
        } else if (c == QLatin1Char(',') && !comma) {
            ascii.append('.');
            comma = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const double v = ascii.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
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
    const auto [end, error] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, 2);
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

std::optional<QDate> parseDate(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString sqlLiteral(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

} // namespace regional
