/*
 * Passes the source model through unchanged, except that its top level is cut to limit_ rows and
 * further fetching stops once the source already holds that many rows.
 */
#include "history/capped_rows_model.h"

namespace history {

CappedRowsModel::CappedRowsModel(QObject* parent) : QIdentityProxyModel(parent) {}

void CappedRowsModel::setRowLimit(int limit)
{
    beginResetModel();
    limit_ = limit;
    endResetModel();
}

int CappedRowsModel::rowCount(const QModelIndex& parent) const
{
    const int rows = QIdentityProxyModel::rowCount(parent);
    // Child rows are never capped; with 350 source rows and a limit of 200 the view reports 200.
    return parent.isValid() || limit_ < 0 ? rows : std::min(rows, limit_);
}

bool CappedRowsModel::atLimit() const
{
    return limit_ >= 0 && sourceModel() && sourceModel()->rowCount() >= limit_;
}

bool CappedRowsModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !atLimit() && QIdentityProxyModel::canFetchMore(parent);
}

void CappedRowsModel::fetchMore(const QModelIndex& parent)
{
    if (!atLimit())
        QIdentityProxyModel::fetchMore(parent);
}

} // namespace history
