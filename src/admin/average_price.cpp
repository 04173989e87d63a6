/*
 * Turns the calculator's four input texts into checked numbers, a failure code and a side. It then
 * computes the new average price and share count and turns the result into the slot's two config
 * changes. The error label and the hint's table both come from kCodes, so a code that the checks
 * set needs a row there too.
 */
#include "admin/average_price.h"

#include "common/regional.h"

#include <QStringList>

#include <limits>

namespace admin {

namespace {

// A whole number that fits 32 bits, as the calculator's integers must.
std::optional<long long> toInt32(const QString& text)
{
    // The range is checked after parsing: "3000000000" parses but fails here, so a count outside
    // qint32 counts as no whole number.
    const std::optional<long long> value = regional::toInt(text);
    if (!value || *value < std::numeric_limits<qint32>::min() || *value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return value;
}

} // namespace

AvgPriceCheck checkAvgPriceInput(const AvgPriceInput& input)
{
    AvgPriceCheck check;
    // Each failing test overwrites code, so the last failure wins: NumText "x" with NewNum "0"
    // fails 1, then 5, and reports "5".
    const auto fail = [&check](const char* code) {
        check.valid = false;
        check.code = QLatin1String(code);
    };
    if (const std::optional<long long> prev = toInt32(input.NumText))
        check.prev = *prev;
    else
        fail("1");
    if (const std::optional<double> avg = regional::toDouble(input.AvgPriceText))
        check.avg = *avg;
    else
        fail("2");
    if (const std::optional<long long> add = toInt32(input.NewNum))
        check.add = *add;
    else
        fail("3");
    if (const std::optional<double> pay = regional::toDouble(input.NewPrice))
        check.pay = *pay;
    else
        fail("4");
    // An unreadable NewNum or NewPrice leaves add or pay at 0, so test 5 fails as well and its
    // code replaces 3 or 4.
    if (check.add == 0 || check.pay == 0)
        fail("5");
    // Selling exactly all shares passes: prev 10 with add -10 gives 0; add -12 gives -2 and fails.
    if (check.prev + check.add < 0)
        fail("6");
    // A purchase pays for shares it adds, a sale receives money for shares it removes.
    if ((check.add > 0 && check.pay < 0) || (check.add < 0 && check.pay > 0))
        fail("7");

    // Buy is tested second and overwrites: add 5 with pay -100 ends as Buy; both 0 leave side
    // empty.
    if (check.add < 0 || check.pay < 0)
        check.side = Side::Sell;
    if (check.add > 0 || check.pay > 0)
        check.side = Side::Buy;
    return check;
}

NewAvgPrice newAvgPrice(long long prev, double avg, long long add, double pay)
{
    NewAvgPrice result;
    // Worked buy: 100 shares at 10 plus 50 shares for 550 gives a total of 1550, num 150, avg
    // 10.333, text "10,33". Worked sale: 100 at 10 with -50 for -600 gives 400 / 50 = 8.
    const double total = double(prev) * avg + pay;
    result.num = prev + add;
    // All shares sold: there is no average price left.
    result.avg = result.num != 0 ? total / double(result.num) : 0.0;
    result.avgText = regional::twoDecimals(result.avg);
    result.numText = regional::intText(result.num);
    return result;
}

std::vector<config::Change> avgPriceChanges(int slot, const NewAvgPrice& result)
{
    return {config::slotChange(slot, config::SlotKey::KP, result.avgText),
            config::slotChange(slot, config::SlotKey::Num, result.numText)};
}

namespace {

struct CodeMeaning {
    const char* code;
    const char* meaning;
};
constexpr CodeMeaning kCodes[] = {
    {"1", "the number of shares held is no whole number"},
    {"2", "the average price held is no number"},
    {"3", "the number of shares entered is no whole number"},
    {"4", "the amount entered is no number"},
    {"5", "the number of shares or the amount is 0"},
    {"6", "more shares sold than held"},
    {"7", "mixed signs: buy = both positive, sell = both negative"},
};

} // namespace

QString avgPriceCodeMeaning(const QString& code)
{
    for (const CodeMeaning& entry : kCodes) {
        if (code == QLatin1String(entry.code))
            return QString::fromLatin1(entry.meaning);
    }
    return QString();
}

// An unknown code has an empty meaning, so the text ends at the code: "NO VALID INPUTS !  -9".
QString avgPriceErrorText(const QString& code)
{
    const QString meaning = avgPriceCodeMeaning(code);
    return QStringLiteral("NO VALID INPUTS !  -") + code +
           (meaning.isEmpty() ? QString() : QStringLiteral(": ") + meaning);
}

QString avgPriceCodeTable()
{
    QStringList lines;
    for (const CodeMeaning& entry : kCodes)
        lines << QLatin1Char('-') + QLatin1String(entry.code) + QStringLiteral(": ") +
                     QLatin1String(entry.meaning);
    return lines.join(QLatin1Char('\n'));
}

} // namespace admin
