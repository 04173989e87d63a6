#pragma once
// The history grid's view of a result: at most RecCount rows, so that the rows of a range beyond
// the arrays' capacity are neither shown nor fetched while the grid scrolls.

#include <QIdentityProxyModel>

namespace history {

class CappedRowsModel final : public QIdentityProxyModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CappedRowsModel)

public:
    explicit CappedRowsModel(QObject* parent = nullptr);

    // The most rows shown; negative shows every row.
    void setRowLimit(int limit);
    int rowLimit() const { return limit_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    bool atLimit() const;
    int limit_ = -1;
};

} // namespace history
