#pragma once

#include "domain/alarm.h"

#include <QAbstractTableModel>

class AlarmBook;

// The rows of the list: row i shows the book's alarm i, and every change the
// book tells of repaints, adds or removes just its row, so a selection stays
// on its alarm.
class AlarmListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { TitleColumn, EnabledColumn, DateColumn, ColumnCount };

    explicit AlarmListModel(AlarmBook *book, QObject *parent = nullptr);

    AlarmBook *book() const { return m_book; }
    const ::AlarmList &alarms() const;
    const TAlarm &at(int row) const;
    int size() const;
    bool isEmpty() const { return size() == 0; }

    // Alarms not listed (those of a file read only in part) get their rows at
    // the next listAll(); until then the list shows none.
    void setListed(bool listed);
    void listAll() { setListed(true); }
    bool listed() const { return m_listed; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // What a cell shows.
    static QString cellText(const TAlarm &alarm, int column);

protected:
    // A new language: the headers and cells are read again.
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void retranslate();
    void rowsChanged(int first, int last);
    void connectBook();

    AlarmBook *m_book;
    // The rows the view knows of: the book tells of a change after making it.
    int m_rows = 0;
    bool m_listed = true;
};
