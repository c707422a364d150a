#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

class AlarmListModel;

// The list's rows in the order the user chose (SortOrders). It sorts when told
// only: under "No Way" and the "Activated" orders an alarm that changes stays
// where it is shown.
class AlarmSortProxy : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit AlarmSortProxy(AlarmListModel *source, QObject *parent = nullptr);

    // Puts the rows in the order of a sort mode; "No Way" leaves them as shown.
    void sortBy(int mode);
    // The alarms' ids, top to bottom.
    QStringList shownUids() const;
    // The book's row of shown row i, and back; -1 for none.
    int bookRow(int row) const;
    int shownRow(int bookRow) const;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    AlarmListModel *m_source;
    int m_mode = 0;
};
