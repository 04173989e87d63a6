/*
 * Runs one Test of a quote page. It trims the address, fills empty search fields with their
 * defaults and derives the cut-out rules. It then downloads the page once under the given limits
 * and extracts the price as the collector would. Each stage that fails returns its own one-line
 * text at once, so later stages run only after the earlier ones succeed.
 */
#include "admin/page_test.h"

#include "bramble/collector_settings.h"
#include "bramble/page_value.h"
#include "common/config_layout.h"

#include <cmath>

namespace admin {

namespace {

QString sizeText(qsizetype bytes)
{
    // Below 1024 bytes the exact count is shown; from 1024 up, rounded kilobytes: 34 600 bytes
    // give 33.8, shown as "34 KB".
    if (bytes < 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    return QStringLiteral("%1 KB").arg(std::lround(double(bytes) / 1024.0));
}

QString secondsText(long ms)
{
    // 10000 ms gives "10 s".
    return QStringLiteral("%1 s").arg(std::lround(double(ms) / 1000.0));
}

} // namespace

bramble::DownloadLimits pageTestLimits()
{
    bramble::DownloadLimits limits;
    limits.connectTimeoutMs = 10000;
    limits.transferTimeoutMs = 10000;
    return limits;
}

QString pageTestResult(const QString& url, const SearchSettings& search,
                       const bramble::DownloadLimits& limits)
{
    const QString address = url.trimmed();
    if (address.isEmpty() || address == config::kUnsetName)
        return QStringLiteral("no page address in this row");
    const SearchSettings used = withSearchDefaults(search);
    const bramble::CollectorSettings cut = bramble::cutOutSettings(used.Such, used.PosStart, used.PosLength);
    // Bad search settings are reported before any download starts.
    if (!cut.error.isEmpty())
        return cut.error;

    const bramble::Download page = bramble::downloadAll({address}, limits).front();
    switch (page.failure) {
    case bramble::DownloadFailure::None:
        break;
    case bramble::DownloadFailure::HttpError:
        return QStringLiteral("HTTP %1").arg(page.httpStatus);
    case bramble::DownloadFailure::Timeout:
        return QStringLiteral("timed out after %1").arg(secondsText(limits.transferTimeoutMs));
    default:
        return page.reason;
    }

    const QString text = QString::fromUtf8(page.body);
    const bramble::PageValue value = bramble::extractPageValue(text, cut.such, cut.posStart, cut.posLength);
    switch (value.failure) {
    case bramble::ValueFailure::None:
        return value.nvText;
    case bramble::ValueFailure::SuchNotFound:
        return QStringLiteral("'%1' not found in the page (%2)").arg(cut.such, sizeText(page.body.size()));
    case bramble::ValueFailure::NoNumber:
        // A page that holds the search text but no number falls through to the diagnostic below.
        break;
    }
    // Where the price was looked for, so that PosStart and PosLength can be set by it.
    const qsizetype at = text.indexOf(cut.such);
    // The excerpt starts posStart characters from where the search text begins, and simplified
    // folds line breaks so that the answer stays on one line.
    const QString looked = text.mid(at + cut.posStart, cut.posLength).simplified();
    return QStringLiteral("'%1' found, but no price in the %2 characters %3 after it: \"%4\"")
        .arg(cut.such)
        .arg(cut.posLength)
        .arg(cut.posStart)
        .arg(looked);
}

} // namespace admin
