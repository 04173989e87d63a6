// The page cut-out: whatever the page, the search text and the two positions, a price found is
// a German number text above 0 that parses back to the price, and its two-decimal text does too.
#include "bramble/page_value.h"
#include "common/regional.h"
#include "fuzz_check.h"

#include <QRegularExpression>
#include <cmath>
#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const int posStart = input.ConsumeIntegralInRange<int>(-5, 300);
    const int posLength = input.ConsumeIntegralInRange<int>(-5, 300);
    const QString such = QString::fromStdString(input.ConsumeRandomLengthString(40));
    const QString page = QString::fromStdString(input.ConsumeRemainingBytesAsString());

    const bramble::PageValue found = bramble::extractPageValue(page, such, posStart, posLength);
    const QString detail = such + QStringLiteral(" | ") + QString::number(posStart) + QLatin1Char('/') +
                           QString::number(posLength) + QStringLiteral(" -> ") + found.nvText;
    if (found.failure != bramble::ValueFailure::None) {
        FUZZ_CHECK(found.nvText.isEmpty(), detail);
        return 0;
    }
    static const QRegularExpression form(QStringLiteral("^(0|[1-9][0-9]*),[0-9]{2,}$"));
    FUZZ_CHECK(form.match(found.nvText).hasMatch(), detail);
    FUZZ_CHECK(std::isfinite(found.value) && found.value > 0, detail);
    FUZZ_CHECK(regional::toDouble(found.nvText) == found.value, detail);
    const auto rounded = regional::toDouble(regional::twoDecimals(found.value));
    FUZZ_CHECK(rounded && std::abs(*rounded - found.value) <= 0.005 + found.value * 1e-15, detail);
    return 0;
}
