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

Result::Result(std::unique_ptr<RowSource> source) : source_(std::move(source))
{
    if (!source_)
        throw DatabaseError("result without a row source");
    if (fetchOne())
        current_ = 0;
}

Result::~Result() = default;

bool Result::fetchOne()
{
    if (exhausted_)
        return false;
    QStringList row;
    if (!source_->fetch(row)) {
        exhausted_ = true;
        return false;
    }
    rows_.push_back(std::move(row));
    return true;
}

const QStringList& Result::columns() const
{
    return source_->columns();
}

bool Result::isEmpty() const
{
    return rows_.empty() && exhausted_;
}

bool Result::eof() const
{
    return rows_.empty() || current_ < 0 || current_ >= int(rows_.size());
}

void Result::first()
{
    current_ = 0;
}

void Result::next()
{
    if (current_ >= int(rows_.size()))
        return;
    ++current_;
    if (current_ == int(rows_.size()))
        fetchOne(); // stays past the last row when there is none
}

void Result::last()
{
    while (fetchOne()) {
    }
    current_ = rows_.empty() ? 0 : int(rows_.size()) - 1;
}

int Result::recordNo() const
{
    return eof() ? 0 : current_ + 1;
}

int Result::recordCount() const
{
    return int(rows_.size());
}

QString Result::field(const QString& name) const
{
    if (eof())
        throw DatabaseError("no current row for field " + name.toStdString());
    const QStringList& cols = columns();
    for (int i = 0; i < cols.size(); ++i) {
        if (cols[i].compare(name, Qt::CaseInsensitive) == 0)
            return rows_[size_t(current_)].value(i);
    }
    throw DatabaseError("no field " + name.toStdString());
}

const QStringList& Result::fetchedRow(int index) const
{
    if (index < 0 || index >= int(rows_.size()))
        throw DatabaseError("row " + std::to_string(index) + " not fetched");
    return rows_[size_t(index)];
}

int Result::fetchMore(int count)
{
    int got = 0;
    while (got < count && fetchOne())
        ++got;
    return got;
}

int Result::scanAll(const std::function<void(const QStringList&)>& visit)
{
    int visited = 0;
    for (const QStringList& row : rows_) {
        visit(row);
        ++visited;
    }
    QStringList row;
    while (!exhausted_) {
        if (!source_->fetch(row)) {
            exhausted_ = true;
            break;
        }
        visit(row);
        ++visited;
    }
    return visited;
}

// ---- opening a file DSN ----

std::unique_ptr<Connection> openDsn(const QString& dsnPath)
{
    const DsnSettings dsn = readDsn(dsnPath);
    if (isEmbeddedDriver(dsn.driver)) {
        const QString database = dsn.value(QStringLiteral("Database"));
        if (database.trimmed().isEmpty())
            throw DatabaseError("file DSN " + dsnPath.toStdString() + " names no Database");
        const QString file = QFileInfo(QDir(dsn.folder), database.trimmed()).absoluteFilePath();
        return SqliteConnection::open(file);
    }
    return std::make_unique<OdbcConnection>(odbcConnectionString(dsn),
                                            dialect::isSqliteOdbcDriver(dsn.driver));
}

DsnConnectionFactory::DsnConnectionFactory() = default;

DsnConnectionFactory::DsnConnectionFactory(QString dsnPath) : dsnPath_(std::move(dsnPath)) {}

std::unique_ptr<Connection> DsnConnectionFactory::open()
{
    // The default DSN is looked up at every connect, like the fixed recipe does.
    return openDsn(dsnPath_.isEmpty() ? paths::inProgramFolder(QStringLiteral("HistLine.dsn")) : dsnPath_);
}

// ---- ConnectionSet ----

ConnectionSet::ConnectionSet(ConnectionFactory& factory) : factory_(factory) {}

ConnectionSet::~ConnectionSet()
{
    disconnect();
}

Connection& ConnectionSet::connect()
{
    disconnect();
    try {
        connection_ = factory_.open();
    } catch (const std::exception& e) {
        qCWarning(lcStore) << "cannot connect to the database:" << e.what();
        throw;
    }
    if (!connection_)
        throw DatabaseError("the connection factory gave no connection");
    return *connection_;
}

Result& ConnectionSet::openDatabase(const QString& sql)
{
    Connection& c = connect();
    try {
        result_ = c.query(sql);
    } catch (const std::exception& e) {
        qCWarning(lcStore) << "statement failed:" << sql << e.what();
        throw;
    }
    return *result_;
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
