#pragma once
// Rows of one executed ODBC statement, one SQLFetch per fetch.

#include "store/database.h"
#include "store/odbc_support.h"

#include <memory>
#include <vector>

namespace store {

class OdbcRowSource final : public RowSource {
public:
    // Takes the executed statement handle; keeps the connection alive while the rows are read.
    // describedNames: the engine folded the program's column names to lower case; they get
    // their spelling back (dialect::describedColumnName).
    OdbcRowSource(std::shared_ptr<odbc::Handles> handles, SQLHSTMT statement, bool describedNames = false);
    ~OdbcRowSource() override;
    OdbcRowSource(const OdbcRowSource&) = delete;
    OdbcRowSource& operator=(const OdbcRowSource&) = delete;

    const QStringList& columns() const override { return columns_; }
    bool fetch(RowBuffer& row) override;

private:
    std::shared_ptr<odbc::Handles> handles_;
    SQLHSTMT statement_;
    QStringList columns_;
    std::vector<bool> decimal_; // numeric columns: the driver's '.' becomes ','
    bool done_ = false;
};

} // namespace store
