#include "history/history_range.h"

#include "common/logging.h"
#include "common/month_period.h"
#include "common/regional.h"
#include "store/database.h"
#include "store/sql_texts.h"

#include <algorithm>
#include <exception>

namespace history {

RangePeriod rangePeriod(const QString& labelDatum2, const QDate& clockToday)
{
    // Year and month follow the pre-check's rule on the same kind of date label.
    const prediction::PredictionPeriod ym = prediction::predictionPeriod(labelDatum2);
    RangePeriod period;
    period.year = ym.year;
    period.month = ym.month;
    period.yesterday = regional::dateText(clockToday.addDays(-1));
    period.today = labelDatum2;
    return period;
}

QString rangeQuery(int index, const QString& stockName, const RangePeriod& period)
{
    return store::sql::historyQuery(index, stockName, period.year, period.month, period.yesterday,
                                    period.today);
}

int loadRange(store::ConnectionSet& set, const QString& sql, int capacity, int* total)
{
    capacity = std::max(capacity, 0);
    int recCount = 0;
    if (total)
        *total = 0;
    try {
        store::Result& result = set.openDatabase(sql);
        // Rows are fetched as they are read: up to the capacity, then one more to learn whether
        // older readings are left out.
        while (result.recordCount() < capacity && !result.allFetched()) {
            if (result.fetchMore(capacity - result.recordCount()) == 0)
                break;
        }
        const bool more = !result.allFetched() && result.fetchMore(1) > 0;
        recCount = std::min(result.recordCount(), capacity);
        int all = recCount;
        // The rows left out are counted without being kept, so that the window can say what
        // share of the range it shows.
        if (more && total)
            all = result.scanAll([](const store::RowView&) {});
        if (total)
            *total = all;
        if (more)
            qCWarning(lcHistory).noquote()
                << QStringLiteral(
                       "the range holds more than %1 readings: the newest %1 are loaded, the older "
                       "ones are left out")
                       .arg(capacity);
        result.first();
    } catch (const std::exception& e) {
        qCWarning(lcHistory) << "the history range cannot be loaded:" << e.what();
    }
    return recCount;
}

} // namespace history
