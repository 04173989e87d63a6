/*
 * Exposes a Result to Qt views. rows_ counts the rows already announced, and setResult() resets
 * the model to the result's current record count. fetchMore() asks the result for another batch
 * and announces only the rows that became available.
 */
#include "store/result_table_model.h"

#include "common/logging.h"

namespace store {

ResultTableModel::ResultTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ResultTableModel::setResult(Result* result)
{
    beginResetModel();
    result_ = result;
    rows_ = result_ ? result_->recordCount() : 0;
    endResetModel();
}

void ResultTableModel::refresh()
{
    setResult(result_);
}

int ResultTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int ResultTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !result_ ? 0 : int(result_->columns().size());
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const
{
    // Other roles, and cells past the announced rows or the result's columns, give an empty
    // QVariant.
    if (!result_ || !index.isValid() || index.row() >= rows_ || index.column() >= result_->columns().size() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // The text is made here, when the grid paints the cell.
    return QVariant(result_->text(index.row(), index.column()));
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (!result_ || section < 0 || section >= result_->columns().size())
        return {};
    return result_->columns()[section];
}

bool ResultTableModel::canFetchMore(const QModelIndex& parent) const
{
    // More can be fetched while the result holds rows not yet announced or has not read all of its
    // rows.
    return !parent.isValid() && result_ && (rows_ < result_->recordCount() || !result_->allFetched());
}

void ResultTableModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || !result_)
        return;
    try {
        result_->fetchMore(kFetchBatch);
    } catch (const std::exception& e) {
        qCWarning(lcStore) << "grid rows cannot be fetched:" << e.what();
    }
    const int available = result_->recordCount();
    if (available <= rows_)
        return;
    beginInsertRows({}, rows_, available - 1);
    rows_ = available;
    endInsertRows();
}

} // namespace store
