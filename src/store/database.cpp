/*
 * Wraps query results, the opening of file DSNs and a holder for one connection. Result fetches
 * rows lazily from a RowSource into a RowBuffer: the constructor fetches the first row, next
 * fetches one more when the cursor passes the last buffered row, and last, fetchMore and scanAll
 * pull the rest. openDsn picks SQLite for an embedded driver and ODBC otherwise. ConnectionSet
 * opens a new connection for each statement and drops the previous result and connection first, so
 * a Result it returned stays valid only until its next call.
 */
#include "store/database.h"

#include "common/logging.h"
#include "common/paths.h"
#include "store/dsn_file.h"
#include "store/odbc_connection.h"
#include "store/sql_dialect.h"
#include "store/sqlite_connection.h"

#include <QDir>
#include <QFileInfo>

namespace store {

// ---- Result ----

Result::Result(std::unique_ptr<RowSource> source)
    : source_(std::move(source)), rows_(source_ ? int(source_->columns().size()) : 0)
{
    // rows_ is sized from the source's columns before this check, with 0 columns when there is no
    // source; the throw then rejects the missing source.
    if (!source_)
        throw DatabaseError("result without a row source");
    // With a first row, the cursor sits on it; without one, no rows are buffered, so eof is true
    // at once.
    if (fetchOne())
        current_ = 0;
}

Result::~Result() = default;

bool Result::fetchInto(RowBuffer& rows)
{
    // A row is opened before the fetch and dropped at the end or on failure, so the buffer only
    // ever holds complete rows; exhausted_ is set in both cases so the source is not asked again.
    rows.beginRow();
    bool got = false;
    try {
        got = source_->fetch(rows);
    } catch (...) {
        rows.dropRow();
        exhausted_ = true;
        throw;
    }
    if (!got) {
        rows.dropRow();
        exhausted_ = true;
        return false;
    }
    rows.endRow();
    return true;
}

bool Result::fetchOne()
{
    // Once exhausted, this returns false without calling the source, so calls after the end never
    // re-read it.
    return !exhausted_ && fetchInto(rows_);
}

const QStringList& Result::columns() const
{
    return source_->columns();
}

int Result::columnIndex(const QString& name) const
{
    const QStringList& cols = columns();
    for (int i = 0; i < cols.size(); ++i) {
        // The match is case-insensitive and the first one wins: for columns "NV" and "nv", the
        // name "nv" resolves to index 0.
        if (cols[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool Result::isEmpty() const
{
    // True only when the source ended without giving a single row.
    return rows_.size() == 0 && exhausted_;
}

bool Result::eof() const
{
    // The cursor is past the end when current_ equals the number of buffered rows; next keeps it
    // there once nothing more arrives.
    return rows_.size() == 0 || current_ < 0 || current_ >= rows_.size();
}

void Result::first()
{
    current_ = 0;
}

void Result::next()
{
    // Example: with 3 buffered rows and current_ at 2, next moves to 3 and fetches; a fourth row
    // makes 3 valid, otherwise eof stays true and later calls return here.
    if (current_ >= rows_.size())
        return;
    ++current_;
    if (current_ == rows_.size())
        fetchOne(); // stays past the last row when there is none
}

void Result::last()
{
    // Pulls every remaining row into the buffer, then puts the cursor on the last row; with no
    // rows, current_ 0 still reads as eof.
    while (fetchOne()) {
    }
    current_ = rows_.size() == 0 ? 0 : rows_.size() - 1;
}

int Result::recordNo() const
{
    // The 1-based position of the current row, or 0 when past the end.
    return eof() ? 0 : current_ + 1;
}

int Result::recordCount() const
{
    // Counts buffered rows only; rows the source has not yet given are not included.
    return rows_.size();
}

int Result::checkedColumn(int column) const
{
    if (eof())
        throw DatabaseError("no current row for field " + std::to_string(column));
    // The column is checked against the buffer's column count, after the check for a current row.
    if (column < 0 || column >= rows_.columnCount())
        throw DatabaseError("no field " + std::to_string(column));
    return column;
}

QString Result::field(const QString& name) const
{
    if (eof())
        throw DatabaseError("no current row for field " + name.toStdString());
    const int column = columnIndex(name);
    if (column < 0)
        throw DatabaseError("no field " + name.toStdString());
    return rows_.row(current_).text(column);
}

QString Result::field(int column) const
{
    const int c = checkedColumn(column);
    return rows_.row(current_).text(c);
}

std::string_view Result::fieldBytes(int column) const
{
    const int c = checkedColumn(column);
    return rows_.row(current_).bytes(c);
}

bool Result::fieldIsNull(int column) const
{
    const int c = checkedColumn(column);
    return rows_.row(current_).isNull(c);
}

double Result::fieldNumber(int column, double fallback) const
{
    const int c = checkedColumn(column);
    return rows_.row(current_).number(c).value_or(fallback);
}

RowView Result::currentRow() const
{
    if (eof())
        throw DatabaseError("no current row");
    return rows_.row(current_);
}

RowView Result::fetchedRow(int index) const
{
    if (index < 0 || index >= rows_.size())
        throw DatabaseError("row " + std::to_string(index) + " not fetched");
    return rows_.row(index);
}

QString Result::text(int row, int column) const
{
    // An out-of-range row gives an empty string instead of throwing, unlike fetchedRow; only the
    // row index is checked here.
    if (row < 0 || row >= rows_.size())
        return QString();
    return rows_.row(row).text(column);
}

int Result::fetchMore(int count)
{
    int got = 0;
    // Stops early at the end of the source and returns the rows actually added, for example 2 when
    // 5 were asked for and 2 remained.
    while (got < count && fetchOne())
        ++got;
    return got;
}

int Result::scanAll(const std::function<void(const RowView&)>& visit)
{
    int visited = 0;
    // Buffered rows are visited first; the rest pass through one scratch row and never enter
    // rows_, so recordCount and the cursor do not see them afterwards.
    for (int i = 0; i < rows_.size(); ++i) {
        visit(rows_.row(i));
        ++visited;
    }
    // The rows not fetched yet pass through one row that is written over each time.
    RowBuffer scratch(rows_.columnCount());
    while (!exhausted_) {
        scratch.clear();
        if (!fetchInto(scratch))
            break;
        visit(scratch.row(0));
        ++visited;
    }
    return visited;
}

// ---- opening a file DSN ----

std::unique_ptr<Connection> openDsn(const QString& dsnPath)
{
    const DsnSettings dsn = readDsn(dsnPath);
    // An embedded driver's Database entry is trimmed and resolved against the DSN's folder; an
    // absolute path is kept as it is.
    if (isEmbeddedDriver(dsn.driver)) {
        const QString database = dsn.value(QStringLiteral("Database"));
        if (database.trimmed().isEmpty())
            throw DatabaseError("file DSN " + dsnPath.toStdString() + " names no Database");
        const QString file = QFileInfo(QDir(dsn.folder), database.trimmed()).absoluteFilePath();
        return SqliteConnection::open(file);
    }
    // Any other driver goes through ODBC, which is told whether the driver is a SQLite ODBC
    // driver.
    return std::make_unique<OdbcConnection>(odbcConnectionString(dsn),
                                            dialect::isSqliteOdbcDriver(dsn.driver));
}

DsnConnectionFactory::DsnConnectionFactory() = default;

DsnConnectionFactory::DsnConnectionFactory(QString dsnPath) : dsnPath_(std::move(dsnPath)) {}

std::unique_ptr<Connection> DsnConnectionFactory::open()
{
    // The default DSN is looked up at every connect, like the fixed recipe does.
    return openDsn(dsnPath_.isEmpty() ? paths::inDataFolder(QStringLiteral("HistLine.dsn")) : dsnPath_);
}

// ---- ConnectionSet ----

ConnectionSet::ConnectionSet(ConnectionFactory& factory) : factory_(factory) {}

ConnectionSet::~ConnectionSet()
{
    disconnect();
}

Connection& ConnectionSet::connect()
{
    // Each connect first drops the previous result and connection, so a Result reference from an
    // earlier openDatabase is no longer valid.
    disconnect();
    try {
        connection_ = factory_.open();
    } catch (const std::exception& e) {
        // Logged and rethrown; the set is left with no connection, since the old one was already
        // dropped.
        qCWarning(lcStore) << "cannot connect to the database:" << e.what();
        throw;
    }
    // A factory that returns null counts as a failure rather than leaving an empty connection.
    if (!connection_)
        throw DatabaseError("the connection factory gave no connection");
    return *connection_;
}

Result& ConnectionSet::openDatabase(const QString& sql)
{
    // The fixed text is wrapped in a statement builder that ignores the connection.
    return openDatabase([&sql](const Connection&) { return sql; });
}

void ConnectionSet::executeCommand(const QString& sql)
{
    Connection& c = connect();
    try {
        c.execute(sql);
    } catch (const std::exception& e) {
        qCWarning(lcStore) << "statement failed:" << sql << e.what();
        throw;
    }
}

Result& ConnectionSet::openDatabase(const std::function<QString(const Connection&)>& statement)
{
    Connection& c = connect();
    // The statement is built after connecting, so its text can depend on the open connection.
    const QString sql = statement(c);
    try {
        // On a failed query, result_ holds nothing, since connect already reset it.
        result_ = c.query(sql);
    } catch (const std::exception& e) {
        qCWarning(lcStore) << "statement failed:" << sql << e.what();
        throw;
    }
    return *result_;
}

Result* ConnectionSet::result() const
{
    return result_.get();
}

Connection* ConnectionSet::connection() const
{
    return connection_.get();
}

void ConnectionSet::disconnect() noexcept
{
    // The result first: its statement belongs to the connection.
    result_.reset();
    connection_.reset();
}

} // namespace store
