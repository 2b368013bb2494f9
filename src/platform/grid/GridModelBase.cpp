/*
 * Pairs the begin and end of a model reset around bulk changes and holds back cell and geometry
 * signals in between.
 */
#include "platform/grid/GridModelBase.h"

#include "platform/text/WholeCharacters.h"

namespace platform {

void GridModelBase::setSuspended(bool suspended)
{
    // Repeating the current state must do nothing, or beginResetModel and endResetModel would no
    // longer pair up.
    if (suspended == m_suspended)
        return;
    m_suspended = suspended;
    if (suspended)
        beginResetModel();
    else
        endResetModel();
}

QString GridModelBase::displayHead(const QModelIndex &index, qsizetype most) const
{
    return text::leftWhole(data(index, Qt::DisplayRole).toString(), most);
}

void GridModelBase::notifyCells(int row1, int col1, int row2, int col2)
{
    // An inverted range counts as empty and emits nothing.
    if (m_suspended || row1 > row2 || col1 > col2)
        return;
    emit dataChanged(index(row1, col1), index(row2, col2));
}

void GridModelBase::notifyGeometry(int firstRow, int firstCol)
{
    if (!m_suspended)
        emit geometryChanged(firstRow, firstCol);
}

} // namespace platform
