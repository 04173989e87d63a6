// Number, integer and date texts: whatever the text, a parser gives a value or nothing, and the
// text of a value reads back as that value. Runs under a German locale where one is installed,
// so that a text that follows the process's locale breaks the round trip.
#include "common/regional.h"
#include "fuzz_check.h"

#include <QRegularExpression>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

void checkTwoDecimals(double v)
{
    const QString text = regional::twoDecimals(v);
    const QString detail = QString::number(v, 'g', 17) + QStringLiteral(" -> ") + text;
    if (!std::isfinite(v)) {
        FUZZ_CHECK(text == QLatin1String("0,00"), detail);
        return;
    }
    static const QRegularExpression form(QStringLiteral("^-?[0-9]+,[0-9]{2}$"));
    FUZZ_CHECK(form.match(text).hasMatch(), detail);
    FUZZ_CHECK(text != QLatin1String("-0,00"), detail);
    const auto back = regional::toDouble(text);
    FUZZ_CHECK(back.has_value(), detail);
    const double spacing = std::nextafter(std::abs(v), std::numeric_limits<double>::infinity()) - std::abs(v);
    FUZZ_CHECK(std::abs(*back - v) <= 0.005 + spacing / 2, detail);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        std::setlocale(LC_ALL, "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzz::text(data, size);

    if (const auto v = regional::toDouble(text)) {
        FUZZ_CHECK(std::isfinite(*v), text);
        checkTwoDecimals(*v);
    }

    if (const auto n = regional::toInt(text)) {
        FUZZ_CHECK(regional::toInt(regional::intText(*n)) == n, text);
        // An integer text is a number text of the same value.
        const auto v = regional::toDouble(text);
        FUZZ_CHECK(v && std::abs(*v - double(*n)) <= std::abs(double(*n)) * 1e-15, text);
    }

    if (const auto date = regional::parseDate(text)) {
        FUZZ_CHECK(date->isValid(), text);
        const QString again = regional::dateText(*date);
        FUZZ_CHECK(again.size() == 10 && regional::parseDate(again) == date,
                   text + QStringLiteral(" -> ") + again);
    }

    // The first bytes as a value of their own.
    if (size >= sizeof(double)) {
        double v;
        std::memcpy(&v, data, sizeof v);
        checkTwoDecimals(v);
        long long n;
        std::memcpy(&n, data, sizeof n);
        FUZZ_CHECK(regional::toInt(regional::intText(n)) == n, regional::intText(n));
    }
    return 0;
}
