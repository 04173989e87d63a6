#pragma once
// A table model over a Result for the data grids: headers are the column names, rows are the
// fetched rows; the grid's fetchMore() fetches more rows of the result as it scrolls. Cell texts
// are made from the result's bytes when a cell is painted.

#include "store/database.h"

#include <QAbstractTableModel>

namespace store {

class ResultTableModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResultTableModel)

public:
    explicit ResultTableModel(QObject* parent = nullptr);

    // Rows fetched at a time as the grid scrolls.
    static constexpr int kFetchBatch = 256;

    // Shows the result (not owned; nullptr empties the model). Call it again, or refresh(),
    // whenever the result was replaced or moved (last()) outside the model.
    void setResult(Result* result);
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    Result* result_ = nullptr;
    int rows_ = 0; // rows announced to the views
};

} // namespace store
