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

bool SqliteRowSource::fetch(RowBuffer& row)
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
    for (int i = 0; i < count; ++i) {
        // One call for the field, then its type and bytes from the value itself: the connection
        // belongs to this thread (multi-thread mode), so the value needs no protection.
        sqlite3_value* value = sqlite3_column_value(statement_, i);
        switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            row.addNull();
            break;
        case SQLITE_FLOAT:
            row.addText(floatText(sqlite3_value_double(value)));
            break;
        default: {
            // The engine's bytes go into the row as they are; an empty text stays non-NULL.
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            if (!text && sqlite3_errcode(db_.get()) == SQLITE_NOMEM)
                throw DatabaseError("sqlite: out of memory reading a field");
            row.addText(text ? text : "", text ? size_t(sqlite3_value_bytes(value)) : 0);
            break;
        }
        }
    }
    return true;
}

} // namespace store
