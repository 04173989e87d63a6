#pragma once
// Work that must be one transaction on a connection: all of it is committed or none of it.

#include "store/database.h"

#include <QLoggingCategory>
#include <exception>

namespace store {

// Runs work() between begin() and commit(). When work or commit throws, the transaction is
// rolled back and the exception goes on to the caller. A rollback that fails as well is logged
// under category, after who, and does not hide the first failure.
template <typename Work>
void runInTransaction(Connection& connection, Work&& work, const QLoggingCategory& category, const char* who)
{
    connection.begin();
    try {
        work();
        connection.commit();
    } catch (...) {
        try {
            connection.rollback();
        } catch (const std::exception& e) {
            qCWarning(category) << who << "rollback failed:" << e.what();
        }
        throw;
    }
}

} // namespace store
