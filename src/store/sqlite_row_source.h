#pragma once
// Rows of one prepared SQLite statement, one sqlite3_step per fetch.

#include "store/database.h"

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

class SqliteRowSource final : public RowSource {
public:
    // Takes the statement; keeps the connection alive while the rows are read.
    SqliteRowSource(std::shared_ptr<sqlite3> db, sqlite3_stmt* statement);
    ~SqliteRowSource() override;
    SqliteRowSource(const SqliteRowSource&) = delete;
    SqliteRowSource& operator=(const SqliteRowSource&) = delete;

    const QStringList& columns() const override { return columns_; }
    bool fetch(RowBuffer& row) override;

private:
    std::shared_ptr<sqlite3> db_;
    sqlite3_stmt* statement_;
    QStringList columns_;
    bool done_ = false;
};

} // namespace store
