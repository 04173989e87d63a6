// A file of past prices (observe --import): any file gives either prices or one error that names
// its line, never both; every price has the stored forms (a date no later than today, a decimal
// comma with at least two decimals, above 0), in the order of the file's lines.
#include "common/regional.h"
#include "fuzz_check.h"
#include "store/price_import.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const QDate today(2026, 3, 9);
    const store::PriceFile file = store::parsePriceFile(text, today);
    const qsizetype lines = text.count('\n') + 1;

    if (!file.error.isEmpty()) {
        FUZZ_CHECK(file.prices.empty(), file.error);
        static const QRegularExpression named(QStringLiteral("^line (\\d+): "));
        const QRegularExpressionMatch m = named.match(file.error);
        FUZZ_CHECK(
            file.error == QStringLiteral("the file holds no prices") ||
                (m.hasMatch() && m.captured(1).toLongLong() >= 1 && m.captured(1).toLongLong() <= lines),
            file.error);
        return 0;
    }
    FUZZ_CHECK(!file.prices.empty(), QString::fromUtf8(text));
    static const QRegularExpression stored(QStringLiteral("^(0|[1-9][0-9]*),[0-9]{2,}$"));
    int previous = 0;
    for (const store::PriceLine& p : file.prices) {
        FUZZ_CHECK(p.line > previous && p.line <= lines, QString::number(p.line));
        previous = p.line;
        FUZZ_CHECK(p.date.isValid() && p.date <= today, p.date.toString());
        FUZZ_CHECK(stored.match(p.nvText).hasMatch(), p.nvText);
        FUZZ_CHECK(regional::toDoubleOr(p.nvText, 0) > 0, p.nvText);
    }
    return 0;
}
