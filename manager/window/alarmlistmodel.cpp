/*
 * Presents the alarms of an AlarmBook as a flat, read-only table for Qt views, with title, enabled
 * state and start date as columns. The book owns the data: its signals are turned here into the
 * begin/end calls Qt demands, and cell texts are read from it on demand. The row count is kept
 * separately in m_rows, so that views see the old count until a change has been announced. While
 * m_listed is false the table shows no rows, though m_rows still follows the book. A language
 * change makes headers and cells be read again.
 */
#include "alarmlistmodel.h"

#include "domain/datetimetext.h"
#include "engine/alarmbook.h"

#include <QCoreApplication>
#include <QEvent>

AlarmListModel::AlarmListModel(AlarmBook *book, QObject *parent) : QAbstractTableModel(parent), m_book(book)
{
    // A translator change is told to the application, and to widgets only.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
    m_rows = m_book->size();
    connectBook();
}

void AlarmListModel::connectBook()
{
    connect(m_book, &AlarmBook::aboutToReset, this, [this] { beginResetModel(); });
    connect(m_book, &AlarmBook::reset, this, [this] {
        m_rows = m_book->size();
        endResetModel();
    });
    // The book already holds the new alarm here, but Qt wants rowCount() unchanged until
    // beginInsertRows(). With 3 alarms and one added at row 1, rowCount() says 3 during that call
    // and 4 before endInsertRows().
    connect(m_book, &AlarmBook::added, this, [this](const QString &, int row) {
        if (!m_listed) {
            m_rows = m_book->size();
            return;
        }
        beginInsertRows(QModelIndex(), row, row);
        m_rows = m_book->size();
        endInsertRows();
    });
    connect(m_book, &AlarmBook::aboutToRemove, this, [this](const QString &, int row) {
        if (m_listed)
            beginRemoveRows(QModelIndex(), row, row);
    });
    connect(m_book, &AlarmBook::removed, this, [this] {
        m_rows = m_book->size();
        if (m_listed)
            endRemoveRows();
    });
    connect(m_book, &AlarmBook::changed, this, [this](const QString &, int row) { rowsChanged(row, row); });
    connect(m_book, &AlarmBook::aboutToSort, this, [this] {
        if (m_listed)
            emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    });
    // newRowOf is indexed by old row: if newRowOf[2] is 0, an index held on row 2 moves to row 0.
    // The indexes must be moved before layoutChanged, or selections would stick to row numbers
    // instead of alarms.
    connect(m_book, &AlarmBook::sorted, this, [this](const QList<int> &newRowOf) {
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex &index : before)
            after << this->index(newRowOf.value(index.row()), index.column());
        changePersistentIndexList(before, after);
        if (m_listed)
            emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    });
}

const ::AlarmList &AlarmListModel::alarms() const
{
    return m_book->alarms();
}

const TAlarm &AlarmListModel::at(int row) const
{
    return m_book->at(row);
}

// Counts the book's alarms even while the table is unlisted, unlike rowCount().
int AlarmListModel::size() const
{
    return m_book->size();
}

// A filter on the application object sees events for other objects too, hence the check of
// watched. The event is passed on, not consumed.
bool AlarmListModel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
        retranslate();
    return QAbstractTableModel::eventFilter(watched, event);
}

bool AlarmListModel::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return true;
    }
    return QAbstractTableModel::event(event);
}

void AlarmListModel::retranslate()
{
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    rowsChanged(0, size() - 1);
}

// The visible row count jumps between 0 and m_rows, so views need a full reset. An unchanged value
// returns early, because a reset drops selections and persistent indexes.
void AlarmListModel::setListed(bool listed)
{
    if (m_listed == listed)
        return;
    beginResetModel();
    m_listed = listed;
    m_rows = m_book->size();
    endResetModel();
}

int AlarmListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_listed ? 0 : m_rows;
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
        return alarm.Active() ? tr("YES") : tr(" NO");
    case DateColumn:
        return DateTimeToText(alarm.DateStart());
    default:
        return {};
    }
}

QVariant AlarmListModel::data(const QModelIndex &index, int role) const
{
    // checkIndex() tests against m_rows, which still counts a removed alarm until the book's
    // removed signal; the second test keeps at() within the book meanwhile.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        index.row() >= m_book->size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(m_book->at(index.row()), index.column());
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
        return tr("Title");
    case EnabledColumn:
        return tr("Enabled");
    case DateColumn:
        return tr("Date & Time");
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
    // An empty book gives the range 0 to -1 from retranslate(), which stops here. Unlisted rows
    // have no valid index to report.
    if (first > last || !m_listed)
        return;
    emit dataChanged(index(first, 0), index(last, ColumnCount - 1), {Qt::DisplayRole});
}
