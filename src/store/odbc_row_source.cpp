/*
 * Reads the rows of one executed statement. The constructor asks the driver once for the column
 * count and for each column's name and SQL type, and marks the numeric columns. Each fetch() then
 * advances the cursor by one row and copies every column's text into the caller's RowBuffer. The
 * shared handles keep the connection open until the destructor frees the statement.
 */
#include "store/odbc_row_source.h"

#include "store/sql_dialect.h"

namespace store {

OdbcRowSource::OdbcRowSource(std::shared_ptr<odbc::Handles> handles, SQLHSTMT statement, bool describedNames)
    : handles_(std::move(handles)), statement_(statement)
{
    SQLSMALLINT count = 0;
    odbc::check(SQLNumResultCols(statement_, &count), SQL_HANDLE_STMT, statement_, "SQLNumResultCols");
    if (count == 0)
        done_ = true; // a statement without a result set
    for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(count); ++i) {
        QString name;
        SQLSMALLINT type = 0;
        odbc::describeColumn(statement_, i, name, type);
        columns_ << (describedNames ? dialect::describedColumnName(name) : name);
        decimal_.push_back(type == SQL_DECIMAL || type == SQL_NUMERIC || type == SQL_REAL ||
                           type == SQL_FLOAT || type == SQL_DOUBLE);
    }
}

OdbcRowSource::~OdbcRowSource()
{
    SQLFreeHandle(SQL_HANDLE_STMT, statement_);
}

bool OdbcRowSource::fetch(RowBuffer& row)
{
    if (done_)
        return false;
    const SQLRETURN rc = SQLFetch(statement_);
    if (rc == SQL_NO_DATA) {
        done_ = true;
        SQLCloseCursor(statement_);
        return false;
    }
    if (!odbc::succeeded(rc)) {
        // done_ is set before check() throws, so a later fetch() returns false instead of fetching
        // again.
        done_ = true;
        odbc::check(rc, SQL_HANDLE_STMT, statement_, "SQLFetch");
    }
    for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(columns_.size()); ++i) {
        QString text = odbc::columnText(statement_, i);
        if (decimal_[i - 1])
            text.replace(QLatin1Char('.'), QLatin1Char(','));
        row.addText(text); // a null text is SQL NULL
    }
    return true;
}

} // namespace store
