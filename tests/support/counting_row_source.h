#pragma once
// A RowSource over fixed rows that counts how often it was asked for one.
#include "store/database.h"

#include <memory>

class CountingRowSource final : public store::RowSource {
public:
    // Rows "1".."n" in column NV (column Name1 holds "S").
    CountingRowSource(int rows, int* fetchCalls) : rows_(rows), calls_(fetchCalls) {}
    const QStringList& columns() const override { return columns_; }
    bool fetch(store::RowBuffer& row) override
    {
        ++*calls_;
        if (next_ > rows_)
            return false;
        row.addText(QStringLiteral("S"));
        row.addText(QString::number(next_++));
        return true;
    }

private:
    QStringList columns_{QStringLiteral("Name1"), QStringLiteral("NV")};
    int rows_;
    int next_ = 1;
    int* calls_;
};
