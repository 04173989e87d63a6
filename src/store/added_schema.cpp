/*
 * Brings a SQLite value database up to the added schema. It lists the existing schema object names
 * and returns early when 10Stocks is missing or nothing is missing. Otherwise it creates the
 * missing objects in one transaction and refills the kept sums. The names are read again inside
 * the transaction, so objects another process added between the two reads are not created twice.
 * Failures are logged once per file through a process-wide set guarded by a mutex.
 */
#include "store/added_schema.h"

#include "common/logging.h"
#include "store/database.h"
#include "store/sql_texts.h"
#include "store/transaction.h"
#include "store/value_database.h"

#include <QMutex>
#include <QSet>
#include <cstring>

namespace store {

namespace {

QSet<QString> existingNames(Connection& connection)
{
    QSet<QString> names;
    const auto result = connection.query(sql::existingSchemaNames());
    // Column 0 of each row is taken as an object's name; the set drops duplicates.
    for (; !result->eof(); result->next())
        names.insert(result->field(0));
    return names;
}

bool isComplete(const QSet<QString>& names)
{
    // A single missing object name makes the schema incomplete; an empty addedSchema counts as
    // complete.
    for (const sql::SchemaObject& o : sql::addedSchema()) {
        if (!names.contains(QLatin1String(o.name)))
            return false;
    }
    return true;
}

// One warning per file and process: windows connect before every statement.
void warnOnce(const QString& file, const char* what)
{
    // Function-local statics shared by every caller; the mutex guards the set, so each file is
    // warned about only once even when connections happen from several threads.
    static QMutex mutex;
    static QSet<QString> warned;
    const QMutexLocker lock(&mutex);
    if (warned.contains(file))
        return;
    warned.insert(file);
    qCWarning(lcStore) << "the indexes, the kept NVPROCAVG sums and month counts cannot be added to" << file
                       << "-" << what << "; statements read more rows until they are";
}

} // namespace

bool completeAddedSchema(Connection& connection, const QString& file)
{
    try {
        QSet<QString> names = existingNames(connection);
        if (!names.contains(QStringLiteral("10Stocks")))
            return false; // not a value database (yet): nothing to add to
        if (isComplete(names))
            return true;
        qCInfo(lcStore) << "adding the month index and the kept NVPROCAVG sums to" << file;
        runInTransaction(
            connection,
            [&] {
                names = existingNames(connection); // another program may have added them meanwhile
                bool triggersMissing = false;
                for (const sql::SchemaObject& o : sql::addedSchema()) {
                    if (names.contains(QLatin1String(o.name)))
                        continue;
                    // Once any created object is a trigger, the flag stays true; objects are
                    // created in the order of sql::addedSchema.
                    triggersMissing = triggersMissing || std::strcmp(o.type, "trigger") == 0;
                    connection.execute(o.create);
                }
                // Kept figures that may have missed changes while no trigger watched go.
                if (triggersMissing) {
                    // These are cleared only when a trigger was created, since rows may have
                    // changed while no trigger kept these figures.
                    connection.execute(QStringLiteral("DELETE FROM NvSums"));
                    connection.execute(QStringLiteral("DELETE FROM MonthCounts"));
                }
                // Runs on every completion, whether or not the tables were just cleared.
                fillKeptSums(connection);
            },
            lcStore(), "adding the month index and the kept sums:");
        return true;
    } catch (const std::exception& e) {
        // An exception from the name reads or from the transaction ends here: it is logged once
        // per file and reported as false.
        warnOnce(file, e.what());
        return false;
    }
}

} // namespace store
