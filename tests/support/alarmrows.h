#pragma once

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QTreeView>
#include <QWidget>

#include <algorithm>

// The main window's alarm list as the user sees it: rows of cells, read
// through the view, whatever holds the data behind it.
namespace AlarmRows
{
inline QTreeView *of(const QWidget *form)
{
    return form->findChild<QTreeView *>(QStringLiteral("alarmsListView"));
}

inline int count(const QTreeView *list)
{
    return list->model()->rowCount();
}

// The text a cell shows: column 0 title, 1 "YES"/" NO", 2 the start.
inline QString text(const QTreeView *list, int row, int column)
{
    return list->model()->index(row, column).data().toString();
}

inline QStringList titles(const QTreeView *list)
{
    QStringList out;
    for (int row = 0; row < count(list); ++row)
        out << text(list, row, 0);
    return out;
}

// The row showing this title, -1 when none or several do.
inline int find(const QTreeView *list, const QString &title)
{
    const QStringList all = titles(list);
    return all.count(title) == 1 ? int(all.indexOf(title)) : -1;
}

inline QList<int> selected(const QTreeView *list)
{
    QList<int> out;
    for (const QModelIndex &index : list->selectionModel()->selectedRows())
        out << index.row();
    std::sort(out.begin(), out.end());
    return out;
}

inline int current(const QTreeView *list)
{
    return list->currentIndex().isValid() ? list->currentIndex().row() : -1;
}

// Makes the row current and selected, as a click on it does.
inline void setCurrent(QTreeView *list, int row)
{
    list->setCurrentIndex(list->model()->index(row, 0));
}

// Where the row's first cell is, in the viewport.
inline QRect rect(const QTreeView *list, int row)
{
    return list->visualRect(list->model()->index(row, 0));
}
} // namespace AlarmRows
