#pragma once
// The collector: every configured page downloaded at once, its price cut out, one row per
// stock stored in one transaction.
#include "bramble/collector_settings.h"
#include "bramble/page_downloader.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

namespace store {
class Connection;
}

namespace bramble {

// A reading ready to be stored.
struct Reading {
    const StockPage* page = nullptr;
    QString nvText;
    double value = 0;
};

// The readings of the pages that gave a price, in slot order. A page that failed gives no
// reading and one log line naming the stock and the reason.
std::vector<Reading> readingsFromPages(const CollectorSettings& settings,
                                       const std::vector<Download>& downloads);

// Stores the readings in one transaction, each with its NVPROCAVG by the mean rule and the
// date and time of now. Returns the number of rows stored. On a database error nothing is
// stored (rollback) and DatabaseError is thrown.
int storeReadings(store::Connection& db, const std::vector<Reading>& readings, const QDateTime& now);

// The whole call: settings from config, downloads, storing through the DSN.
// Returns the rows stored, 0 when nothing was to store, -1 when the database failed.
std::int32_t collect(const QString& configPath, const QString& dsnPath, const DownloadLimits& limits);

} // namespace bramble
