#pragma once
// Database access over the file DSN "HistLine.dsn": the embedded SQLite engine for
// Driver=SQLite3, the ODBC driver manager for every other driver.
// Every failure throws DatabaseError; callers decide what to ignore (and log it).

#include "store/row_buffer.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace store {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Rows of one statement as an engine produces them, one at a time.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual const QStringList& columns() const = 0;
    // Fetches the next row into row: one RowBuffer::addText or addNull per column, in column
    // order (SQL NULL as addNull). Returns false after the last row. Throws DatabaseError.
    virtual bool fetch(RowBuffer& row) = 0;
};

// A statement's result, fetched as it is read: opening it fetches the first row only,
// last() fetches the rest; rows once fetched stay for first(), next() and the grids.
// Rows are kept as UTF-8 bytes (RowBuffer); a QString is made when a field is read as text.
class Result {
public:
    explicit Result(std::unique_ptr<RowSource> source); // fetches the first row
    ~Result();
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;

    const QStringList& columns() const;
    // The index of a column by name (letter case ignored), -1 when there is none.
    int columnIndex(const QString& name) const;
    bool isEmpty() const; // the statement returned no row
    bool eof() const;     // moved past the last row, or empty
    void first();
    void next();             // fetches one more row when needed
    void last();             // fetches every remaining row
    int recordNo() const;    // 1-based number of the current row, 0 when there is none
    int recordCount() const; // rows fetched so far (all of them after last())

    // Fields of the current row. Each throws DatabaseError when there is no current row or
    // no such column.
    // Text of a field by column name (letter case ignored); SQL NULL gives a null QString.
    QString field(const QString& name) const;
    // The same by column index, for callers that looked the column up once.
    QString field(int column) const;
    // The field's UTF-8 bytes, valid while the result lives; empty for SQL NULL.
    std::string_view fieldBytes(int column) const;
    bool fieldIsNull(int column) const;
    // The field as a number in the regional form (decimal comma); fallback for NULL or no number.
    double fieldNumber(int column, double fallback) const;
    RowView currentRow() const;

    // Fetched rows for the grids, 0-based. fetchedRow throws DatabaseError for a row not fetched;
    // text gives a null QString for it.
    RowView fetchedRow(int index) const;
    QString text(int row, int column) const;
    // True once every row has been fetched.
    bool allFetched() const { return exhausted_; }
    // Fetches up to count more rows without moving; returns how many came.
    int fetchMore(int count);
    // For scans of large results: visits the fetched rows, then reads the rows not fetched yet
    // without keeping them. Returns the number of rows visited. The current row does not move;
    // afterwards allFetched() is true and recordCount() still counts the kept rows only.
    int scanAll(const std::function<void(const RowView&)>& visit);

private:
    bool fetchOne();
    bool fetchInto(RowBuffer& rows);
    int checkedColumn(int column) const;
    std::unique_ptr<RowSource> source_;
    RowBuffer rows_;
    bool exhausted_ = false;
    int current_ = -1; // index into rows_, -1 before first / rows_.size() after last
};

class Connection {
public:
    virtual ~Connection() = default;
    // Runs a statement that returns rows. Throws DatabaseError.
    virtual std::unique_ptr<Result> query(const QString& sql) = 0;
    // Runs a statement without rows. Throws DatabaseError.
    virtual void execute(const QString& sql) = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // True when the engine is SQLite with the program's dialect, so that statements may use
    // SQLite's own functions and the indexes and tables the program adds to its databases.
    // Any other engine gets the statements exactly as described.
    virtual bool speaksSqlite() const { return false; }
};

// Opens a connection as the file DSN describes it. Throws DatabaseError.
std::unique_ptr<Connection> openDsn(const QString& dsnPath);

// Why the database of a file DSN cannot be used, in words: a missing DSN, a database file that
// does not exist, is no database or is locked by another program, an ODBC driver that is not
// installed, a missing table. The empty text when the probe statement runs.
QString databaseProblem(const QString& dsnPath);

class ConnectionFactory {
public:
    virtual ~ConnectionFactory() = default;
    virtual std::unique_ptr<Connection> open() = 0; // throws DatabaseError
    // Why the database cannot be used, in words for the user ("Database not available: ...");
    // the empty text when it can or when the factory cannot tell (the default).
    virtual QString problem();
};

// The program's factory: HistLine.dsn in the program folder (or the path given).
class DsnConnectionFactory final : public ConnectionFactory {
public:
    DsnConnectionFactory(); // paths::inDataFolder("HistLine.dsn")
    explicit DsnConnectionFactory(QString dsnPath);
    std::unique_ptr<Connection> open() override;
    QString problem() override; // databaseProblem(the DSN's path)

private:
    QString dsnPath_;
};

// The connection set that one window owns (connection, transaction, query, data source).
// openDatabase() performs the fixed recipe before one statement: disconnect, connect,
// start the transaction, run the statement and open its result.
// The recipe's transaction is the engine's autocommit: each statement commits on its own.
// Work that must be one transaction uses connect() and Connection::begin()/commit().
class ConnectionSet {
public:
    explicit ConnectionSet(ConnectionFactory& factory);
    ~ConnectionSet();

    Result& openDatabase(const QString& sql); // throws DatabaseError
    // The same recipe with a statement chosen for the connection's engine (speaksSqlite()).
    Result& openDatabase(const std::function<QString(const Connection&)>& statement);
    void executeCommand(const QString& sql); // the same recipe for a statement without rows
    Result* result() const;                  // the last opened result, or nullptr
    Connection* connection() const;          // the open connection, or nullptr
    void disconnect() noexcept;              // Connected := false; never throws
    // Disconnects and connects again without a statement, for callers that run their own
    // transaction on connection(). Throws DatabaseError.
    Connection& connect();
    // Why the database cannot be used, in words for the user (the factory's problem()).
    QString problem() { return factory_.problem(); }

private:
    ConnectionFactory& factory_;
    std::unique_ptr<Connection> connection_;
    std::unique_ptr<Result> result_;
};

} // namespace store
