#pragma once
// A RowSource over given rows that can fail after a number of them, as a broken connection does.
#include "store/database.h"

#include <memory>
#include <utility>
#include <vector>

class FixedRows final : public store::RowSource {
public:
    // failAfter: rows handed out before fetch throws; -1 never fails.
    FixedRows(QStringList columns, std::vector<QStringList> rows, int failAfter = -1)
        : columns_(std::move(columns)), rows_(std::move(rows)), failAfter_(failAfter)
    {
    }
    const QStringList& columns() const override { return columns_; }
    bool fetch(store::RowBuffer& row) override
    {
        if (failAfter_ >= 0 && next_ >= size_t(failAfter_))
            throw store::DatabaseError("the connection went away");
        if (next_ >= rows_.size())
            return false;
        for (const QString& field : rows_[next_++]) {
            if (field.isNull())
                row.addNull();
            else
                row.addText(field);
        }
        return true;
    }

    static std::unique_ptr<store::Result> result(QStringList columns, std::vector<QStringList> rows,
                                                 int failAfter = -1)
    {
        return std::make_unique<store::Result>(
            std::make_unique<FixedRows>(std::move(columns), std::move(rows), failAfter));
    }

private:
    QStringList columns_;
    std::vector<QStringList> rows_;
    int failAfter_;
    size_t next_ = 0;
};
