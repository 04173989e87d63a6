#include "store/value_database.h"

#include "common/logging.h"
#include "common/regional.h"
#include "store/sql_texts.h"
#include "store/transaction.h"

namespace store {

bool probeDatabase(ConnectionSet& set, const QString& sql)
{
    bool available = true;
    try {
        set.openDatabase(sql);
    } catch (const std::exception& e) {
        available = false;
        qCWarning(lcStore) << "database not available:" << e.what();
    }
    set.disconnect();
    return available;
}

bool DBexists(ConnectionSet& set)
{
    return probeDatabase(set, sql::probeMain());
}

bool probeOtherWindow(ConnectionSet& set)
{
    return probeDatabase(set, sql::probe());
}

int archiveYearLimit(const QDate& today)
{
    QString d = today.isValid() ? regional::dateText(today) : QString();
    if (d.size() != 10)
        d = QStringLiteral("01.01.2020");
    return d.mid(6, 4).toInt() - 2;
}

void AlteKopierenUndLoeschen(ConnectionSet& set, bool dbAvailable, const QDate& today)
{
    if (!dbAvailable)
        return;
    const int year = archiveYearLimit(today);
    try {
        Connection& connection = set.connect();
        runInTransaction(
            connection,
            [&connection, year] {
                connection.execute(sql::archiveInsert(year));
                connection.execute(sql::archiveDelete(year));
            },
            lcStore(), "archive");
    } catch (const std::exception& e) {
        qCWarning(lcStore) << "archiving of the readings up to" << year
                           << "failed; the next start tries again:" << e.what();
    }
}

QString nvProcAvgText(Connection& connection, const QString& name, double newNv)
{
    int count = 0;
    double sum = 0;
    try {
        const auto result = connection.query(sql::nvProcAvgRows(name));
        int nvColumn = -1;
        const QStringList& columns = result->columns();
        for (int i = 0; i < columns.size(); ++i) {
            if (columns[i].compare(QLatin1String("NV"), Qt::CaseInsensitive) == 0)
                nvColumn = i;
        }
        // The rows are summed as they come, not kept: a stock may have hundreds of thousands.
        count = result->scanAll([&](const QStringList& row) {
            const QString text = nvColumn >= 0 && nvColumn < row.size() ? row[nvColumn] : QStringLiteral("0");
            sum += regional::toDoubleOr(text, 0);
        });
    } catch (const std::exception& e) {
        qCWarning(lcStore) << "NVPROCAVG rows of" << name << "cannot be read:" << e.what();
        count = 0;
    }
    if (count <= 1)
        return QStringLiteral("0,00");
    const double mean = sum / count;
    if (mean == 0) {
        qCWarning(lcStore) << "NVPROCAVG of" << name << "has a mean of 0; stored as 0,00";
        return QStringLiteral("0,00");
    }
    return regional::twoDecimals(newNv * 100 / mean);
}

} // namespace store
