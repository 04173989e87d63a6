/*
 * Turns the configured stock pages into stored readings: collect checks config.ini and its
 * settings, downloads every page, and readingsFromPages pairs each stock with its download by
 * index. It extracts one value per page and logs, then skips, each stock that fails. storeReadings
 * then writes every reading in a single transaction under one shared date and time. collect
 * returns the stored count, 0 when there is nothing to store, or -1 on a database error.
 */
#include "bramble/collector.h"

#include "bramble/page_value.h"
#include "common/clock.h"
#include "common/ini_file.h"
#include "common/logging.h"
#include "common/regional.h"
#include "store/database.h"
#include "store/sql_texts.h"
#include "store/transaction.h"
#include "store/value_database.h"

#include <QFileInfo>

namespace bramble {

namespace {

// Names the stock, its slot and its address, so a failure in the log can be traced to one
// config.ini entry.
void logFailure(const StockPage& page, const QString& reason)
{
    qCWarning(lcCompanion).noquote() << QStringLiteral("bramble: no value for %1 (slot %2, %3): %4")
                                            .arg(page.name)
                                            .arg(page.slot)
                                            .arg(page.url, reason);
}

} // namespace

std::vector<Reading> readingsFromPages(const CollectorSettings& settings,
                                       const std::vector<Download>& downloads)
{
    std::vector<Reading> readings;
    // Stocks and downloads are matched by position, and the loop stops at the shorter vector.
    for (size_t i = 0; i < settings.stocks.size() && i < downloads.size(); ++i) {
        const StockPage& page = settings.stocks[i];
        const Download& d = downloads[i];
        if (page.url.isEmpty()) {
            logFailure(page, QStringLiteral("no page address"));
            continue;
        }
        if (d.failure != DownloadFailure::None) {
            logFailure(page, d.reason);
            continue;
        }
        const PageValue v =
            extractPageValue(QString::fromUtf8(d.body), settings.such, settings.posStart, settings.posLength);
        if (v.failure != ValueFailure::None) {
            logFailure(page, QString::fromLatin1(failureText(v.failure)));
            continue;
        }
        // The Reading points into settings, so the settings must outlive the readings; collect
        // keeps both alive until storeReadings returns.
        readings.push_back(Reading{&page, v.nvText, v.value});
    }
    return readings;
}

int storeReadings(store::Connection& db, const std::vector<Reading>& readings, const QDateTime& now)
{
    // With no readings no transaction is opened.
    if (readings.empty())
        return 0;
    // Date and time are taken once, so every row of one call carries the same timestamp.
    const QString date = regional::dateText(now.date());
    const QString time = regional::timeText(now.time());
    store::runInTransaction(
        db,
        [&] {
            for (const Reading& r : readings) {
                const StockPage& p = *r.page;
                // The mean covers the rows stored before this one, inside this transaction too.
                const QString avg = store::nvProcAvgText(db, p.name, r.value);
                db.execute(store::sql::insertReading(p.name, p.kp, p.gewVkp, r.nvText, p.ukp, p.num, date,
                                                     time, avg));
            }
        },
        lcCompanion(), "bramble:");
    return int(readings.size());
}

std::int32_t collect(const QString& configPath, const QString& dsnPath, const DownloadLimits& limits)
{
    if (!QFileInfo::exists(configPath)) {
        qCWarning(lcCompanion).noquote()
            << QStringLiteral("bramble: %1 not found; nothing to read").arg(configPath);
        return 0;
    }
    const IniFile config(configPath);
    const CollectorSettings settings = readCollectorSettings(config);
    if (!settings.error.isEmpty()) {
        qCWarning(lcCompanion).noquote() << QStringLiteral("bramble: %1; nothing read").arg(settings.error);
        return 0;
    }
    if (settings.stocks.empty())
        return 0;

    std::vector<QString> urls;
    urls.reserve(settings.stocks.size());
    for (const StockPage& p : settings.stocks)
        urls.push_back(p.url);
    // The URLs are built in the order of settings.stocks, empty ones included, which keeps the
    // downloads aligned with the stocks for readingsFromPages.
    const std::vector<Download> downloads = downloadAll(urls, limits);
    const std::vector<Reading> readings = readingsFromPages(settings, downloads);
    if (readings.empty())
        return 0;

    // A DatabaseError from opening or storing gives -1, which keeps it apart from 0 (nothing to
    // store).
    try {
        const auto db = store::openDsn(dsnPath);
        return storeReadings(*db, readings, appClock().now());
    } catch (const store::DatabaseError& e) {
        qCWarning(lcCompanion).noquote() << QStringLiteral("bramble: %1 readings not stored: %2")
                                                .arg(readings.size())
                                                .arg(QString::fromUtf8(e.what()));
        return -1;
    }
}

} // namespace bramble
