#include "store/sqlite_row_source.h"

#include <sqlite3.h>

namespace store {

namespace {

// A REAL goes out as a German number text, like every number the program stores.
QString floatText(double value)
{
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

} // namespace

SqliteRowSource::SqliteRowSource(std::shared_ptr<sqlite3> db, sqlite3_stmt* statement)
    : db_(std::move(db)), statement_(statement)
{
    const int count = sqlite3_column_count(statement_);
    for (int i = 0; i < count; ++i)
        columns_ << QString::fromUtf8(sqlite3_column_name(statement_, i));
}

SqliteRowSource::~SqliteRowSource()
{
    sqlite3_finalize(statement_);
}

bool SqliteRowSource::fetch(QStringList& row)
{
    if (done_)
        return false;
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_DONE) {
        done_ = true;
        sqlite3_reset(statement_); // ends the read snapshot at once
        return false;
    }
    if (rc != SQLITE_ROW) {
        done_ = true;
        throw DatabaseError(std::string("sqlite step: ") + sqlite3_errmsg(db_.get()));
    }
    const int count = int(columns_.size());
    row.clear();
    row.reserve(count);
    for (int i = 0; i < count; ++i) {
        switch (sqlite3_column_type(statement_, i)) {
        case SQLITE_NULL:
            row << QString();
            break;
        case SQLITE_FLOAT:
            row << floatText(sqlite3_column_double(statement_, i));
            break;
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, i));
            const int bytes = sqlite3_column_bytes(statement_, i);
            // Empty text stays a non-null text, unlike SQL NULL.
            row << QString::fromUtf8(text ? text : "", bytes);
            break;
        }
        }
    }
    return true;
}

} // namespace store
