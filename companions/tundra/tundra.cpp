// The week/month view's entry point.
#include "common/clock.h"
#include "common/logging.h"
#include "common/paths.h"
#include "common/regional.h"
#include "exchange/exchange_file.h"
#include "store/database.h"
#include "store/sql_texts.h"
#include "support/companion_export.h"
#include "support/companion_folder.h"
#include "support/entry_guard.h"
#include "tundra/span_summary.h"

#include <cstdint>

namespace {

std::int32_t answer(const QString& result2, std::int32_t ret)
{
    if (!store::exchange::writeKey(QStringLiteral("Result2"), result2))
        return -1;
    return ret;
}

std::int32_t summarize()
{
    companion::adoptOwnFolder();
    const QString name = store::exchange::readKey(QStringLiteral("Name1"), QString());
    if (name.isEmpty()) {
        qCWarning(lcCompanion) << "tundra: check.ini names no stock (Name1)";
        return answer(QStringLiteral("1W/1M: no stock named in check.ini"), -1);
    }
    const QDate today = appClock().today();
    const QDate oldest = tundra::monthSpanStart(today);

    std::vector<tundra::DatedValue> values;
    try {
        const auto db = store::openDsn(paths::inDataFolder(QStringLiteral("HistLine.dsn")));
        // Every reading of the stock, newest first, fetched only as far as it is read: the
        // rows are in collection order, so the first one dated before the 30 days ends the scan.
        const auto result = db->query(store::sql::historyRange(store::sql::rangeAll(name)));
        for (result->first(); !result->eof(); result->next()) {
            const auto date = regional::parseDate(result->field(QStringLiteral("Date1")));
            if (!date)
                continue;
            if (*date < oldest)
                break;
            if (const auto v = regional::toDouble(result->field(QStringLiteral("NV"))))
                values.push_back({*date, *v});
        }
    } catch (const store::DatabaseError& e) {
        qCWarning(lcCompanion).noquote() << QStringLiteral("tundra: readings of %1 cannot be read: %2")
                                                .arg(name, QString::fromUtf8(e.what()));
        return answer(name + QStringLiteral(" | 1W/1M: the readings cannot be read"), -1);
    }
    return answer(tundra::summaryText(name, values, today), std::int32_t(values.size()));
}

} // namespace

// Reads Name1 of check.ini beside this library and answers Result2 with one line on the
// stock's readings of the last 7 and 30 calendar days. Returns the number of readings of the
// 30 days, -1 when the request or the database could not be used (Result2 then says why).
extern "C" COMPANION_EXPORT std::int32_t ShowApp3()
{
    return companion::guardedEntry("ShowApp3", &summarize);
}
