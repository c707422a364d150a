/*
 * Keeps the alarms in memory in list order, changes them by id and announces the changes by
 * signals. m_rows maps an id to its row and has to match m_alarms whenever rows come, go or move.
 * A load runs at once or on a reader thread whose result is taken in later by finishLoad. A save
 * first puts aside the data of an unreadable file, then writes directly or through m_saver; commit
 * waits for pending writes before it commits the file.
 */
#include "alarmbook.h"

#include "alarmsaver.h"

#include "domain/datetimetext.h"
#include "scheduler/duetest.h"
#include "store/keptcopy.h"
#include "store/sortorders.h"

#include <QCoreApplication>

#include <algorithm>
#include <numeric>
#include <vector>

namespace
{
// The window's words: its translations name it.
QString windowText(const char *text)
{
    // The sentences are marked with QT_TRANSLATE_NOOP under this same context; with another one
    // the lookup would return them untranslated.
    return QCoreApplication::translate("TMainForm", text);
}

// Modes that keep the list in order as alarms come and change; "No Way" and
// the two "Activated" orders leave them where they are.
bool SortsAfterSave(int mode)
{
    // Rests on the order of the SortOrders values: the modes that re-sort must stay between these
    // two.
    return mode >= SortOrders::TitleAZ && mode <= SortOrders::DateStopLast;
}

// A kept copy of an unreadable file is named after it: ".MyAlarms.damaged-<when>.xml".
QString keptCopyStem(QLatin1StringView fileName)
{
    // Drops what follows the last dot, so "a.b.xml" gives "a.b".
    return QString(fileName).section(QLatin1Char('.'), 0, -2);
}
} // namespace

AlarmBook::AlarmBook(const QString &appDir, QObject *parent) : QObject(parent), m_appDir(appDir) {}

// A std::thread destroyed while still joinable would also end the program.
AlarmBook::~AlarmBook()
{
    // The reader tells this book when it is done: it must be done first.
    if (m_reader.joinable())
        m_reader.join();
}

bool AlarmBook::anyActive() const
{
    return std::any_of(m_alarms.cbegin(), m_alarms.cend(),
                       [](const TAlarm &alarm) { return alarm.Active(); });
}

// Rows before `row` must already be right. After removing row 2 of five alarms, the entries for
// rows 2 and 3 are written anew.
void AlarmBook::reindexFrom(int row)
{
    for (int i = row; i < size(); ++i)
        m_rows.insert(m_alarms.at(i).Uid(), i);
}

// The three values are filled in by one arg call, so a title containing "%3" is not itself
// replaced.
QString AlarmBook::changeLine(const char *sentence, const TAlarm &alarm, Moment now)
{
    return windowText(sentence).arg(DateTimeToText(now), alarm.Title(), DateTimeToText(alarm.DateStart()));
}

void AlarmBook::setAlarms(AlarmList alarms)
{
    // The index is keyed by id, so the ids must be complete before it is built.
    AssignAlarmUids(alarms, nullptr);
    QHash<QString, int> rows = indexOf(alarms);
    setIndexed(std::move(alarms), std::move(rows));
}

// If two alarms shared an id, the later row would win.
QHash<QString, int> AlarmBook::indexOf(const AlarmList &alarms)
{
    QHash<QString, int> rows;
    rows.reserve(alarms.size());
    for (int i = 0; i < int(alarms.size()); ++i)
        rows.insert(alarms.at(i).Uid(), i);
    return rows;
}

// `rows` must have been built from this same list. Both are replaced between the two signals, so a
// listener to reset finds them in step.
void AlarmBook::setIndexed(AlarmList alarms, QHash<QString, int> rows)
{
    emit aboutToReset();
    m_alarms = std::move(alarms);
    m_rows = std::move(rows);
    emit reset();
}

namespace
{
std::function<void()> &readHook()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

// loadInBackground copies the hook when it starts, so a change applies from the next load on. The
// hook runs on the reader thread.
void AlarmBook::setReadHookForTesting(std::function<void()> hook)
{
    readHook() = std::move(hook);
}

// Uses no member of the book, so the reader thread can run it while the book is in use.
AlarmBook::Read AlarmBook::read(const QString &appDir, Moment now)
{
    Read read;
    read.result = LoadAlarmsFile(appDir, read.alarms, now);
    // Written with the next save.
    AssignAlarmUids(read.alarms, &read.result.logLines);
    // Here rather than on the event loop: 100,000 ids take a while.
    read.rows = indexOf(read.alarms);
    return read;
}

void AlarmBook::takeIn(Read read)
{
    setIndexed(std::move(read.alarms), std::move(read.rows));
    // Held until a save or commit has put it aside through keepUnkeptFile.
    m_unkept = read.result.unkeptData;
    for (const QString &line : read.result.logLines)
        log(line);
}

AlarmsFileResult AlarmBook::load(Moment now)
{
    Read loaded = read(m_appDir, now);
    // Copied first, as takeIn is given the whole of `loaded`.
    AlarmsFileResult result = loaded.result;
    takeIn(std::move(loaded));
    return result;
}

void AlarmBook::loadInBackground(Moment now)
{
    // A load already under way goes on, and the second request is ignored.
    if (loading())
        return;
    std::promise<Read> promise;
    m_pending = promise.get_future();
    m_reader = std::thread(
        [this, promise = std::move(promise), appDir = m_appDir, now, hook = readHook()]() mutable {
            if (hook)
                hook();
            // The result is set before the call is queued, so finishLoad finds it ready when it
            // arrives that way.
            promise.set_value(read(appDir, now));
            // Taken in on the event loop; a wait for it may have taken it first.
            QMetaObject::invokeMethod(
                this, [this] { finishLoad(); }, Qt::QueuedConnection);
        });
}

// May be called early to wait for the load, as get() blocks until the result is there. get() also
// empties the future, so the queued call that comes later returns false at the first test.
bool AlarmBook::finishLoad()
{
    if (!m_pending.valid())
        return false;
    Read read = m_pending.get();
    // Joined even for a dropped load: a new thread may not be assigned over one still joinable.
    m_reader.join();
    if (m_dropped)
        return false;
    const AlarmsFileResult result = read.result;
    takeIn(std::move(read));
    emit loaded(result);
    return true;
}

// The reader is not stopped; finishLoad still collects its result, then throws it away. With no
// load under way the mark is cleared.
void AlarmBook::dropLoad()
{
    m_dropped = loading();
}

// Returns the ids in the order given, whatever the sort does afterwards. Two alarms in `alarms`
// with the same id are told apart too: the first is indexed at once, so the second gets a new one.
QStringList AlarmBook::add(const QList<TAlarm> &alarms, Moment now)
{
    QStringList uids;
    for (TAlarm alarm : alarms) {
        // An imported alarm may bring an id of its own; one already here is not taken twice.
        if (alarm.Uid().isEmpty() || m_rows.contains(alarm.Uid()))
            alarm.SetUid(NewAlarmUid());
        const QString uid = alarm.Uid();
        m_alarms.append(alarm);
        m_rows.insert(uid, size() - 1);
        uids << uid;
        emit added(uid, size() - 1);
        log(changeLine(QT_TRANSLATE_NOOP("TMainForm", "° %1: Added alarm \"%2\" Set at: %3."), alarm, now));
    }
    // Sorted once after the whole batch; the rows sent with added are the places before that.
    if (SortsAfterSave(m_sortMode))
        sort(m_sortMode);
    return uids;
}

bool AlarmBook::modify(const QString &uid, const TAlarm &alarm, Moment now)
{
    const int row = rowOf(uid);
    if (row < 0)
        return false;
    m_alarms[row] = alarm;
    // The id stays the one the alarm is known by here, whatever `alarm` brought along, so m_rows
    // needs no change.
    m_alarms[row].SetUid(uid);
    emit changed(uid, row);
    if (SortsAfterSave(m_sortMode))
        sort(m_sortMode);
    log(changeLine(QT_TRANSLATE_NOOP("TMainForm", "° %1: Modified alarm \"%2\" Set at: %3."), alarm, now));
    return true;
}

bool AlarmBook::remove(const QString &uid, Moment now)
{
    const int row = rowOf(uid);
    if (row < 0)
        return false;
    // Logged first, while the alarm's title and start can still be read from its row.
    log(changeLine(QT_TRANSLATE_NOOP("TMainForm", "° %1: Deleted alarm \"%2\" Set at: %3."), m_alarms.at(row),
                   now));
    emit aboutToRemove(uid, row);
    m_alarms.removeAt(row);
    m_rows.remove(uid);
    reindexFrom(row);
    emit removed(uid, row);
    return true;
}

// False means an unknown id or nothing to catch up; only a real change is logged.
bool AlarmBook::catchUp(const QString &uid, Moment now)
{
    const int row = rowOf(uid);
    if (row < 0 || !change(uid, [now](TAlarm &alarm) { return alarm.CatchUp(now); }))
        return false;
    log(windowText(QT_TRANSLATE_NOOP("TMainForm", "° Alarm \"%1\" Updated!")).arg(m_alarms.at(row).Title()));
    return true;
}

bool AlarmBook::setActive(const QString &uid, bool on, Moment now)
{
    if (rowOf(uid) < 0)
        return false;
    // Brought up to date before it is switched on. The result does not matter here, as having
    // nothing to catch up is no failure.
    if (on)
        catchUp(uid, now);
    change(uid, [on](TAlarm &a) { SetAlarmActive(a, on); });
    return true;
}

bool AlarmBook::rang(const QString &uid)
{
    const int row = rowOf(uid);
    if (row < 0)
        return false;
    // A repeating alarm moves on to its next time; a one-time alarm is switched off.
    if (m_alarms.at(row).Repeats()) {
        change(uid, [](TAlarm &a) { a.Advance(); });
        log(AlarmUpdatedLine(m_alarms.at(row).Title()));
    } else {
        change(uid, [](TAlarm &a) { SetAlarmActive(a, false); });
    }
    return true;
}

void AlarmBook::sort(int mode)
{
    // Remembered for add and modify, which sort again by it if SortsAfterSave allows.
    m_sortMode = mode;
    // The order the store's sort gives (stable, same comparison), worked out
    // on row numbers so the rows that moved can be told.
    std::vector<int> order(m_alarms.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this, mode](int a, int b) {
        return SortOrders::lessThan(m_alarms.at(a), m_alarms.at(b), mode);
    });
    reorder(order);
}

// Equal length, known ids and no repeats together make `uids` a full rearrangement. With alarms a,
// b, c the list a, a, b is refused at its second a, before anything has moved.
bool AlarmBook::arrange(const QStringList &uids)
{
    // Every alarm once, or the order is not taken.
    if (uids.size() != m_alarms.size())
        return false;
    std::vector<int> order;
    order.reserve(uids.size());
    std::vector<bool> taken(m_alarms.size(), false);
    for (const QString &uid : uids) {
        const int row = rowOf(uid);
        if (row < 0 || taken[row])
            return false;
        taken[row] = true;
        order.push_back(row);
    }
    reorder(order);
    return true;
}

// `order` holds, for each new row, the old row it comes from, and must name every row once.
// newRowOf is the reverse: order 2, 0, 1 gives 1, 2, 0, so old row 0 is now row 1.
void AlarmBook::reorder(const std::vector<int> &order)
{
    // Ascending order means no row moves, so no signals are sent.
    if (std::is_sorted(order.begin(), order.end()))
        return;
    emit aboutToSort();
    AlarmList alarms;
    alarms.reserve(m_alarms.size());
    QList<int> newRowOf(qsizetype(order.size()));
    for (int row = 0; row < int(order.size()); ++row) {
        alarms.append(m_alarms.at(order[row]));
        newRowOf[order[row]] = row;
    }
    m_alarms = std::move(alarms);
    reindexFrom(0);
    emit sorted(newRowOf);
}

// True also when there is nothing to keep. On failure m_unkept stays, so the next save tries
// again, and the caller must not write over the file.
bool AlarmBook::keepUnkeptFile(AlarmsFileResult *refused)
{
    if (m_unkept.isEmpty())
        return true;
    QString error;
    const QString name =
        KeepUnreadableCopy(m_appDir, keptCopyStem(kAlarmsFileName), m_unkept, Clock::now(), &error);
    if (name.isEmpty()) {
        refused->ok = false;
        refused->error = AlarmsNotSavedText(error);
        refused->message =
            refused->error + windowText(QT_TRANSLATE_NOOP("TMainForm", "\rImpossible to save alarms!"));
        return false;
    }
    m_unkept.clear();
    log(windowText(QT_TRANSLATE_NOOP("TMainForm", "° Unreadable alarms file kept as %1")).arg(name));
    return true;
}

AlarmsFileResult AlarmBook::save()
{
    AlarmsFileResult refused;
    if (!keepUnkeptFile(&refused))
        return refused;
    if (!m_saver)
        return SaveAlarmsFile(m_appDir, m_alarms);
    // With a saver, ok means only that the write was asked for; a failure shows later through
    // saveFailed or waitForSaves.
    m_saver->request(m_appDir, m_alarms);
    AlarmsFileResult asked;
    asked.ok = true;
    return asked;
}

AlarmsFileResult AlarmBook::commit()
{
    AlarmsFileResult committed;
    if (!keepUnkeptFile(&committed))
        return committed;
    // The working copy on disk is the last state asked for, or, when its
    // write failed, that failure is what the user hears.
    if (const AlarmsFileResult saved = waitForSaves(); !saved.ok)
        return saved;
    return CommitAlarmsFile(m_appDir);
}

void AlarmBook::saveInBackground()
{
    // Once made, the saver stays, and a second call does not connect the signal twice.
    if (m_saver)
        return;
    m_saver = std::make_unique<AlarmSaver>();
    connect(m_saver.get(), &AlarmSaver::writeFailed, this, &AlarmBook::saveFailed);
}

AlarmsFileResult AlarmBook::waitForSaves()
{
    // Without a saver there is nothing to wait for: save() has already written and returned its
    // own result.
    if (m_saver)
        return m_saver->wait();
    AlarmsFileResult none;
    none.ok = true;
    return none;
}

void AlarmBook::log(const QString &line)
{
    m_log << line;
    emit logged(line);
}

bool AlarmBookTarget::save(QString *error)
{
    // The command's reply says whether its change is on disk.
    AlarmsFileResult saved = m_book.save();
    // save() may only have queued the write, so its outcome is awaited here. `error` is set on
    // failure alone.
    if (saved.ok)
        saved = m_commits ? m_book.commit() : m_book.waitForSaves();
    if (!saved.ok)
        *error = saved.error;
    return saved.ok;
}
