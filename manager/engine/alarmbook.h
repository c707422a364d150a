#pragma once

#include "cli/alarmcommands.h"
#include "domain/alarm.h"
#include "domain/clock.h"
#include "store/alarmsfile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QScopeGuard>
#include <QString>
#include <QStringList>

#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

class AlarmSaver;

// The alarms of the running manager, in their sort order, each known by an id
// that survives sorting and renaming. Every change goes through here: it is
// logged, told by a signal naming the alarm, and the working copy can be
// written as it stands. The list, the menus, the commands and the launcher
// all change alarms through these entry points, and none keeps its own copy.
class AlarmBook : public QObject
{
    Q_OBJECT

public:
    // appDir: the folder of the alarms file, ending in "/".
    explicit AlarmBook(const QString &appDir = QString(), QObject *parent = nullptr);
    // Waits for the last write.
    ~AlarmBook() override;

    void setAppDir(const QString &appDir) { m_appDir = appDir; }
    const QString &appDir() const { return m_appDir; }

    const AlarmList &alarms() const { return m_alarms; }
    int size() const { return int(m_alarms.size()); }
    bool isEmpty() const { return m_alarms.isEmpty(); }
    const TAlarm &at(int row) const { return m_alarms.at(row); }
    QString uidAt(int row) const { return m_alarms.at(row).Uid(); }
    // The row of an alarm, or -1; constant time.
    int rowOf(const QString &uid) const { return m_rows.value(uid, -1); }
    bool anyActive() const;

    // The sort mode new and changed alarms are put in order by (SortOrders).
    int sortMode() const { return m_sortMode; }
    void setSortMode(int mode) { m_sortMode = mode; }

    // --- the whole list ---
    // Reads the newer of the folder's two files (LoadAlarmsFile) in place of
    // the list, logging the store's own lines. A file read only in part keeps
    // what was read; its bytes hold back every save until a copy is kept.
    AlarmsFileResult load(Moment now);
    // The same read on a thread of its own: the list stays empty and the
    // event loop runs until the alarms are in, told by `loaded`.
    void loadInBackground(Moment now);
    // Waits for a read begun in the background and takes its alarms in at
    // once (loaded is told now); false when none is pending.
    bool finishLoad();
    // A read begun in the background is not in yet.
    bool loading() const { return m_pending.valid(); }
    // The pending read is dropped: its alarms never come in (the manager
    // closed before they were read).
    void dropLoad();
    // Run on the reading thread before it reads: tests hold the read there.
    static void setReadHookForTesting(std::function<void()> hook);
    void setAlarms(AlarmList alarms);
    void clear() { setAlarms({}); }

    // --- one alarm at a time; each logs as the window always did ---
    // Adds at the end, then puts them in order when the sort mode asks it.
    // Answers their ids.
    QStringList add(const QList<TAlarm> &alarms, Moment now);
    // Replaces the alarm's values; false when there is no such alarm.
    bool modify(const QString &uid, const TAlarm &alarm, Moment now);
    bool remove(const QString &uid, Moment now);
    // Switched on, a repeating alarm whose start has passed first moves to
    // its next occurrence.
    bool setActive(const QString &uid, bool on, Moment now);
    // A repeating alarm whose start has passed moves to its first occurrence
    // after now; true when it moved.
    bool catchUp(const QString &uid, Moment now);
    // The alarm rang for its start: a repeating one moves on one period, a
    // one-time one is switched off.
    bool rang(const QString &uid);
    // Any other change of values (the launcher's late and missed alarms):
    // runs change(alarm) and tells of it; answers what change answers.
    template <typename Change> decltype(auto) change(const QString &uid, Change &&change)
    {
        const int row = rowOf(uid);
        const auto tell = qScopeGuard([this, uid, row] { emit changed(uid, row); });
        return change(m_alarms[row]);
    }
    // Imported alarms, added as any others.
    QStringList importAlarms(const QList<TAlarm> &alarms, Moment now) { return add(alarms, now); }
    // Puts the alarms in the order of a sort mode; the mode stays for later changes.
    void sort(int mode);
    // Puts the alarms in the order of their ids, as the list shows them, so the
    // file keeps the shown order; false (nothing moves) unless each alarm is named once.
    bool arrange(const QStringList &uids);

    // --- the files ---
    // Writes the working copy; the result carries the user's message.
    AlarmsFileResult save();
    // Makes the working copy the committed one, once every write asked for is done.
    AlarmsFileResult commit();
    // From now on save() takes a snapshot of the list and returns at once: a
    // thread of its own writes it, and a failed write is told by saveFailed.
    // save() then fails only when it cannot even ask (a damaged file waiting
    // for its copy).
    void saveInBackground();
    // Waits for every write asked for and answers the last one's result,
    // which saveFailed then does not tell.
    AlarmsFileResult waitForSaves();
    // The bytes of a damaged file of which no copy could be kept at load: no
    // write happens until one is.
    bool holdsUnkeptFile() const { return !m_unkept.isEmpty(); }

    // --- the log ---
    void log(const QString &line);
    const QStringList &logLines() const { return m_log; }

signals:
    void logged(const QString &line);
    void added(const QString &uid, int row);
    void aboutToRemove(const QString &uid, int row);
    void removed(const QString &uid, int row);
    void changed(const QString &uid, int row);
    // The order changed: newRowOf[old row] is each alarm's row now.
    void aboutToSort();
    void sorted(const QList<int> &newRowOf);
    // A new list; alarms without a valid id of their own get one.
    void aboutToReset();
    void reset();
    // A read begun in the background is in the book, its lines logged.
    void loaded(const AlarmsFileResult &result);
    // A write asked for in the background failed; message is for the user.
    void saveFailed(const AlarmsFileResult &result);

private:
    void reindexFrom(int row);
    // order[new row] is the old row of the alarm put there.
    void reorder(const std::vector<int> &order);
    bool keepUnkeptFile(AlarmsFileResult *refused);
    // The line of an added, changed or removed alarm, in the window's words.
    static QString changeLine(const char *sentence, const TAlarm &alarm, Moment now);

    QString m_appDir;
    AlarmList m_alarms;
    QHash<QString, int> m_rows;
    int m_sortMode = 0;
    QByteArray m_unkept;
    QStringList m_log;
    // A read in the background: its alarms with the store's result.
    struct Read {
        AlarmList alarms;
        QHash<QString, int> rows;
        AlarmsFileResult result;
    };
    static QHash<QString, int> indexOf(const AlarmList &alarms);
    // The list and the row of each id in it, ids valid and unique.
    void setIndexed(AlarmList alarms, QHash<QString, int> rows);
    static Read read(const QString &appDir, Moment now);
    void takeIn(Read read);
    std::future<Read> m_pending;
    std::thread m_reader;
    bool m_dropped = false;
    // Last, so that it is gone, its writes done, before anything else is.
    std::unique_ptr<AlarmSaver> m_saver;
};

// The book as a command from the command line sees it: the row a command
// picks is taken back to its alarm's id at once, so nothing moves under it.
// commits: the book is a folder no manager runs on, committed at each save as
// a manager's shutdown commits it, so the next start reads it.
class AlarmBookTarget : public AlarmTarget
{
public:
    AlarmBookTarget(AlarmBook &book, Moment now, bool commits = false)
        : m_book(book), m_now(now), m_commits(commits)
    {
    }
    const AlarmList &alarms() const override { return m_book.alarms(); }
    void addAlarms(const QList<TAlarm> &alarms) override { m_book.add(alarms, m_now); }
    void removeAlarm(int i) override { m_book.remove(m_book.uidAt(i), m_now); }
    void switchAlarm(int i, bool on) override { m_book.setActive(m_book.uidAt(i), on, m_now); }
    bool save(QString *error) override;

private:
    AlarmBook &m_book;
    Moment m_now;
    bool m_commits;
};
