#pragma once

#include "domain/alarm.h"

#include <QAbstractTableModel>
#include <QScopeGuard>

// The alarms and the rows of the list in one: row i is alarm i because the
// rows are read from the alarms themselves. Every change goes through here, so
// the view hears of it and repaints only what changed.
class AlarmListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { TitleColumn, EnabledColumn, DateColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    const ::AlarmList &alarms() const { return m_alarms; }
    const TAlarm &at(int row) const { return m_alarms.at(row); }
    int size() const { return int(m_alarms.size()); }
    bool isEmpty() const { return m_alarms.isEmpty(); }

    // A new list (a file read, the shutdown): the view starts over. Alarms
    // not `listed` (those of a file read only in part) get their rows at the
    // next listAll(); until then the list shows none.
    void setAlarms(::AlarmList alarms, bool listed = true);
    void listAll();
    bool listed() const { return m_listed; }
    void clear() { setAlarms({}); }
    void append(const TAlarm &alarm);
    void removeAt(int row);
    // Runs change(alarm) on alarm `row` and repaints its row; returns what change returns.
    template <typename Change> decltype(auto) change(int row, Change &&change)
    {
        const auto repaint = qScopeGuard([this, row] { rowsChanged(row, row); });
        return change(m_alarms[row]);
    }
    // The same for every alarm, with one repaint for the whole list.
    template <typename Change> void changeEach(Change &&change)
    {
        for (int row = 0; row < size(); ++row)
            change(row, m_alarms[row]);
        rowsChanged(0, size() - 1);
    }
    // Puts the alarms in the order of a sort mode (SortOrders); the selection
    // and the current row move with their alarms.
    void sortBy(int mode);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // What a cell shows.
    static QString cellText(const TAlarm &alarm, int column);

private:
    void rowsChanged(int first, int last);

    ::AlarmList m_alarms;
    bool m_listed = true;
};
