#pragma once

#include <QListView>
#include <QStringList>

class LogModel;

// The manager's log: one screen line per entry, however long or many-lined
// the entry is. The line shows the entry's start, cut with "…"; its tooltip
// shows more, and copying (Ctrl+C, or the context menu) takes the whole of
// the chosen entries. A line never lays out more than it can show, so a huge
// entry costs no more than a short one.
class LogView : public QListView
{
    Q_OBJECT

public:
    explicit LogView(QWidget *parent = nullptr);

    void appendLine(const QString &entry);
    // Every entry whole, each of its lines apart, as the log file holds them.
    QStringList lines() const;
    // The selected entries whole, one to a line; all of them when none is.
    QString selectedText() const;

    // What a screen line and a tooltip show of an entry.
    static QString shownLine(const QString &entry);
    static QString shownTip(const QString &entry);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void copy() const;
    LogModel *m_model;
    bool m_follow = true;
    bool m_scrollPending = false;
};
