/*
 * Shows the book's alarms in a chosen order while the book's own order stays untouched. sortBy
 * stores the mode, the sort compares source rows through lessThan, and bookRow and shownRow
 * translate between the two numberings.
 */
#include "alarmsortproxy.h"

#include "alarmlistmodel.h"
#include "store/sortorders.h"

AlarmSortProxy::AlarmSortProxy(AlarmListModel *source, QObject *parent)
    : QSortFilterProxyModel(parent), m_source(source)
{
    setDynamicSortFilter(false);
    setSourceModel(source);
}

void AlarmSortProxy::sortBy(int mode)
{
    if (mode == SortOrders::NoWay)
        return;
    // Stored before sort(), as lessThan reads it for each comparison.
    m_mode = mode;
    // Stable: alarms equal under the mode keep the order they are shown in.
    sort(AlarmListModel::TitleColumn, Qt::AscendingOrder);
}

QStringList AlarmSortProxy::shownUids() const
{
    QStringList uids;
    uids.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row)
        uids << m_source->at(bookRow(row)).Uid();
    return uids;
}

int AlarmSortProxy::bookRow(int row) const
{
    // A row out of range gives an invalid index, which maps to an invalid one, hence -1.
    const QModelIndex source = mapToSource(index(row, 0));
    return source.isValid() ? source.row() : -1;
}

int AlarmSortProxy::shownRow(int bookRow) const
{
    const QModelIndex shown = mapFromSource(m_source->index(bookRow, 0));
    return shown.isValid() ? shown.row() : -1;
}

bool AlarmSortProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return SortOrders::lessThan(m_source->at(left.row()), m_source->at(right.row()), m_mode);
}
