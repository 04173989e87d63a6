#pragma once
// A Result over fixed rows of the nine history columns, newest first, for the series rules.
#include "store/database.h"

#include <memory>
#include <utility>
#include <vector>

struct HistoryRow {
    QString nv;
    QString nvProcAvg = QStringLiteral("0,00");
};

class HistoryRowsSource final : public store::RowSource {
public:
    explicit HistoryRowsSource(std::vector<HistoryRow> rows) : rows_(std::move(rows)) {}
    const QStringList& columns() const override { return columns_; }
    bool fetch(store::RowBuffer& row) override
    {
        if (next_ >= rows_.size())
            return false;
        const HistoryRow& r = rows_[next_++];
        for (const QString& field :
             {QStringLiteral("BASF"), QStringLiteral("45,20"), QStringLiteral("200,00"), r.nv,
              QStringLiteral("50,00"), QStringLiteral("10"), QStringLiteral("15.01.2026"),
              QStringLiteral("10:00:00"), r.nvProcAvg})
            row.addText(field);
        return true;
    }

private:
    QStringList columns_{QStringLiteral("Name1"), QStringLiteral("OAP"),   QStringLiteral("P2S"),
                         QStringLiteral("NV"),    QStringLiteral("P2B"),   QStringLiteral("OSNUM"),
                         QStringLiteral("Date1"), QStringLiteral("Time1"), QStringLiteral("NVPROCAVG")};
    std::vector<HistoryRow> rows_;
    std::size_t next_ = 0;
};

// The result of a statement that returned rows (record 1 = the first row), all of them fetched.
inline std::unique_ptr<store::Result> historyResult(std::vector<HistoryRow> rows)
{
    auto result = std::make_unique<store::Result>(std::make_unique<HistoryRowsSource>(std::move(rows)));
    result->last();
    result->first();
    return result;
}
