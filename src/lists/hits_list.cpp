/*
 * Opens the hits list and tells whether it holds a second row. Both go through the result's
 * incremental fetching, so neither reads more rows than it needs.
 */
#include "lists/hits_list.h"

#include "common/logging.h"
#include "store/sql_texts.h"

namespace store {

std::shared_ptr<Result> openHitsList(ConnectionSet& set)
{
    Connection& connection = set.connect();
    // Only SQLite knows the order switch; a server lists the rows in its own order.
    if (connection.speaksSqlite()) {
        // A failing order switch is only logged; the list still opens, in the engine's own order.
        try {
            connection.execute(sql::unorderedRowsNewestFirst());
        } catch (const std::exception& e) {
            qCInfo(lcStore) << "hits are listed in the engine's own order:" << e.what();
        }
    }
    try {
        return std::shared_ptr<Result>(connection.query(sql::hits()));
    } catch (const std::exception& e) {
        qCWarning(lcStore) << "statement failed:" << sql::hits() << e.what();
        // The exception is logged and then passed on unchanged to the caller.
        throw;
    }
}

bool holdsMoreThanOneRow(Result& result)
{
    try {
        // With one row fetched and more to come, fetchMore(1) brings the second. With two or more
        // fetched, nothing is fetched.
        if (result.recordCount() < 2 && !result.allFetched())
            result.fetchMore(2 - result.recordCount());
    } catch (const std::exception& e) {
        qCWarning(lcStore) << "hits: the second row cannot be fetched:" << e.what();
    }
    return result.recordCount() > 1;
}

} // namespace store
