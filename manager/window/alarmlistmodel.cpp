#include "alarmlistmodel.h"

#include "domain/datetimetext.h"
#include "store/sortorders.h"

#include <algorithm>
#include <numeric>
#include <vector>

void AlarmListModel::setAlarms(::AlarmList alarms, bool listed)
{
    beginResetModel();
    m_alarms = std::move(alarms);
    m_listed = listed;
    endResetModel();
}

void AlarmListModel::listAll()
{
    if (m_listed)
        return;
    beginResetModel();
    m_listed = true;
    endResetModel();
}

void AlarmListModel::append(const TAlarm &alarm)
{
    if (!m_listed) {
        m_alarms.append(alarm);
        return;
    }
    beginInsertRows(QModelIndex(), size(), size());
    m_alarms.append(alarm);
    endInsertRows();
}

void AlarmListModel::removeAt(int row)
{
    if (!m_listed) {
        m_alarms.removeAt(row);
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    m_alarms.removeAt(row);
    endRemoveRows();
}

void AlarmListModel::sortBy(int mode)
{
    // The order the store's sort gives (stable, same comparison), worked out
    // on row numbers so the rows that moved can be told to the view.
    std::vector<int> order(m_alarms.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this, mode](int a, int b) {
        return SortOrders::lessThan(m_alarms.at(a), m_alarms.at(b), mode);
    });
    if (std::is_sorted(order.begin(), order.end()))
        return;

    if (m_listed)
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    ::AlarmList sorted;
    sorted.reserve(m_alarms.size());
    std::vector<int> newRow(order.size());
    for (int row = 0; row < int(order.size()); ++row) {
        sorted.append(m_alarms.at(order[row]));
        newRow[order[row]] = row;
    }
    m_alarms = std::move(sorted);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after << this->index(newRow[index.row()], index.column());
    changePersistentIndexList(before, after);
    if (m_listed)
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int AlarmListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_listed ? 0 : size();
}

int AlarmListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString AlarmListModel::cellText(const TAlarm &alarm, int column)
{
    switch (column) {
    case TitleColumn:
        return alarm.Title();
    case EnabledColumn:
        return alarm.Active() ? QStringLiteral("YES") : QStringLiteral(" NO");
    case DateColumn:
        return DateTimeToText(alarm.DateStart());
    default:
        return {};
    }
}

QVariant AlarmListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(m_alarms.at(index.row()), index.column());
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant AlarmListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case TitleColumn:
        return QStringLiteral("Title");
    case EnabledColumn:
        return QStringLiteral("Enabled");
    case DateColumn:
        return QStringLiteral("Date & Time");
    default:
        return {};
    }
}

Qt::ItemFlags AlarmListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Read-only, and flat: the tree view need not ask each row for children.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void AlarmListModel::rowsChanged(int first, int last)
{
    if (first > last || !m_listed)
        return;
    emit dataChanged(index(first, 0), index(last, ColumnCount - 1), {Qt::DisplayRole});
}
