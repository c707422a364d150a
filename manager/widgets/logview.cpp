#include "logview.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace
{
// More than the widest log fits: the view cuts the rest at its width.
constexpr qsizetype kShownLength = 400;
// A tooltip is laid out whole when it shows: kept to a few screens.
constexpr qsizetype kTipLength = 2000;

QString CutAt(const QString &text, qsizetype length, bool firstLineOnly)
{
    qsizetype end = text.size();
    if (firstLineOnly) {
        const qsizetype newline = text.indexOf(QLatin1Char('\n'));
        if (newline >= 0)
            end = newline;
    }
    end = qMin(end, length);
    if (end == text.size())
        return text;
    // Never halfway through a surrogate pair.
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end) + QChar(0x2026);
}
} // namespace

class LogModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_entries.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_entries.size())
            return {};
        const QString &entry = m_entries.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return LogView::shownLine(entry);
        case Qt::ToolTipRole:
            return LogView::shownTip(entry);
        default:
            return {};
        }
    }

    void append(const QString &entry)
    {
        const int row = int(m_entries.size());
        beginInsertRows(QModelIndex(), row, row);
        m_entries.append(entry);
        endInsertRows();
    }

    const QStringList &entries() const { return m_entries; }

private:
    QStringList m_entries;
};

LogView::LogView(QWidget *parent) : QListView(parent), m_model(new LogModel(this))
{
    setModel(m_model);
    // Every line as high as the first: no entry is measured to place the rest.
    setUniformItemSizes(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void LogView::appendLine(const QString &entry)
{
    // Followed while the newest line is in view, as a text box does. A burst
    // of lines is scrolled to, and so laid out, once: each scroll lays out
    // every line.
    if (!m_scrollPending)
        m_follow = verticalScrollBar()->value() == verticalScrollBar()->maximum();
    m_model->append(entry);
    if (m_follow && !m_scrollPending) {
        m_scrollPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_scrollPending = false;
                scrollToBottom();
            },
            Qt::QueuedConnection);
    }
}

QStringList LogView::lines() const
{
    QStringList out;
    out.reserve(m_model->entries().size());
    for (const QString &entry : m_model->entries())
        out += entry.split(QLatin1Char('\n'));
    return out;
}

QString LogView::selectedText() const
{
    QModelIndexList chosen = selectionModel()->selectedRows();
    if (chosen.isEmpty())
        return lines().join(QLatin1Char('\n'));
    std::sort(chosen.begin(), chosen.end());
    QStringList out;
    for (const QModelIndex &index : chosen)
        out << m_model->entries().at(index.row());
    return out.join(QLatin1Char('\n'));
}

QString LogView::shownLine(const QString &entry)
{
    return CutAt(entry, kShownLength, true);
}

QString LogView::shownTip(const QString &entry)
{
    // Shown only when the line does not say it all.
    return shownLine(entry) == entry ? QString() : CutAt(entry, kTipLength, false);
}

void LogView::copy() const
{
    QApplication::clipboard()->setText(selectedText());
}

void LogView::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Copy) {
        copy();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void LogView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(tr("&Copy"), this, &LogView::copy);
    menu.exec(event->globalPos());
}

bool LogView::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QListView::viewportEvent(event);
    // Qt would take a hint that looks like markup for markup: it is shown escaped, as written.
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString tip = index.data(Qt::ToolTipRole).toString();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(),
                           QStringLiteral("<p style='white-space:pre-wrap'>%1</p>").arg(tip.toHtmlEscaped()),
                           viewport(), visualRect(index));
    return true;
}
