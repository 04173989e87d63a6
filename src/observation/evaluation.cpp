/*
 * Turns the texts that the main window's cells show into numbers with the regional parser,
 * compares or multiplies them, and formats the results back as regional two-decimal text. Each
 * function stands alone and keeps no state: callers pass in the previous hit flag or Success
 * themselves. A text that does not parse gives the empty text, no hit, 0 or the caption "0,00",
 * depending on the function.
 */
#include "observation/evaluation.h"

#include "common/regional.h"

#include <optional>

namespace observation {

QString differenceText(double difference)
{
    // Cutting to 8 characters truncates instead of rounding, so a longer text loses its last
    // digits.
    return regional::twoDecimals(difference).left(8);
}

DiffCell evaluateDiff(const QString& valueText, const QString& targetText, Target target)
{
    const std::optional<double> value = regional::toDouble(valueText);
    const std::optional<double> price = regional::toDouble(targetText);
    if (!value || !price)
        return {};
    const double difference = *price - *value;
    // For example, value 75,20 against a sell price of 75,07 gives -0,13, which is a Sell hit.
    const bool hit = target == Target::Sell ? difference < 0 : difference > 0;
    return {differenceText(difference), hit};
}

bool hitFlagAfter(bool previous, const DiffCell& cell, const QString& valueText)
{
    if (valueText == QLatin1String("0"))
        return false;
    return previous || cell.hit;
}

double successAfter(double previous, const QString& valueText, const QString& kpText, const QString& numText)
{
    // An empty value, or a one-character value such as "0", leaves Success as it was.
    if (valueText.size() <= 1)
        return previous;
    const std::optional<double> value = regional::toDouble(valueText);
    const std::optional<double> kp = regional::toDouble(kpText);
    const std::optional<double> num = regional::toDouble(numText);
    if (!value || !kp || !num)
        return 0;
    return (*value - *kp) * *num;
}

QString totalCaption(const QStringList& kpTexts, const QStringList& numTexts)
{
    // Lists of unequal length give the failure caption, and no total is computed.
    if (kpTexts.size() != numTexts.size())
        return QStringLiteral("0,00");
    double total = 0;
    for (qsizetype i = 0; i < kpTexts.size(); ++i) {
        const std::optional<double> kp = regional::toDouble(kpTexts[i]);
        const std::optional<double> num = regional::toDouble(numTexts[i]);
        if (!kp || !num)
            return QStringLiteral("0,00");
        total += *kp * *num;
    }
    return QStringLiteral("total: ") + regional::twoDecimals(total);
}

QString sumCaption(const QStringList& successCaptions)
{
    double sum = 0;
    for (const QString& caption : successCaptions) {
        const std::optional<double> value = regional::toDouble(caption);
        if (!value)
            return QStringLiteral("0,00");
        sum += *value;
    }
    return QStringLiteral("+/- sum: ") + regional::twoDecimals(sum);
}

} // namespace observation
