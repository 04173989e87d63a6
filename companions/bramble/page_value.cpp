#include "bramble/page_value.h"

#include "common/regional.h"

#include <QRegularExpression>

namespace bramble {

namespace {

// Blanks that HTML writes as entities or as special characters.
QString withPlainBlanks(QString text)
{
    static const QRegularExpression entities(QStringLiteral("&(nbsp|#160|#x0*a0);"),
                                             QRegularExpression::CaseInsensitiveOption);
    text.replace(entities, QStringLiteral(" "));
    text.replace(QChar(0x00A0), QLatin1Char(' '));
    text.replace(QChar(0x202F), QLatin1Char(' '));
    return text;
}

// Removes whole tags and the halves of tags that the cut left at its start and end.
QString withoutTags(QString text)
{
    static const QRegularExpression whole(QStringLiteral("<[^<>]*>"));
    static const QRegularExpression headHalf(QStringLiteral("^[^<>]*>"));
    static const QRegularExpression tailHalf(QStringLiteral("<[^<>]*$"));
    text.replace(whole, QStringLiteral(" "));
    text.replace(headHalf, QStringLiteral(" "));
    text.replace(tailHalf, QStringLiteral(" "));
    return text;
}

} // namespace

PageValue extractPageValue(const QString& page, const QString& such, int posStart, int posLength)
{
    PageValue result;
    const qsizetype at = such.isEmpty() ? -1 : page.indexOf(such);
    if (at < 0 || posStart < 0 || posLength < 0) {
        result.failure = ValueFailure::SuchNotFound;
        return result;
    }
    const QString cut = withoutTags(withPlainBlanks(page.mid(at + posStart, posLength)));

    // German number: digits with dots between groups of three, or plain digits; an optional
    // decimal comma. No digit, dot, comma or sign may touch it on either side.
    static const QRegularExpression number(
        QStringLiteral(R"((?<![\d.,+\-])(\d{1,3}(?:\.\d{3})+|\d+)(?:,(\d+))?(?![.,]?\d))"));
    const QRegularExpressionMatch m = number.match(cut);
    if (!m.hasMatch()) {
        result.failure = ValueFailure::NoNumber;
        return result;
    }
    QString whole = m.captured(1).remove(QLatin1Char('.'));
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    QString decimals = m.captured(2);
    while (decimals.size() < 2)
        decimals.append(QLatin1Char('0'));
    const QString text = whole + QLatin1Char(',') + decimals;
    const auto value = regional::toDouble(text);
    if (!value || *value <= 0) {
        result.failure = ValueFailure::NoNumber;
        return result;
    }
    result.nvText = text;
    result.value = *value;
    return result;
}

const char* failureText(ValueFailure failure)
{
    switch (failure) {
    case ValueFailure::None:
        return "ok";
    case ValueFailure::SuchNotFound:
        return "Such not found on the page";
    case ValueFailure::NoNumber:
        return "no number at PosStart/PosLength after Such";
    }
    return "?";
}

} // namespace bramble
