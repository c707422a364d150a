#include "calendarsyncrunner.h"

#include "store/alarmsfile.h"
#include "sync/syncstate.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

CalendarSyncRunner::CalendarSyncRunner(AlarmBook &book, PasswordSource password, QObject *parent)
    : QObject(parent), m_book(book), m_password(std::move(password))
{
    connect(&m_book, &AlarmBook::added, this, [this](const QString &uid) { touched(uid); });
    connect(&m_book, &AlarmBook::changed, this, [this](const QString &uid) { touched(uid); });
    connect(&m_book, &AlarmBook::removed, this, [this](const QString &uid) { touched(uid); });
}

CalendarSyncRunner::~CalendarSyncRunner() = default;

void CalendarSyncRunner::touched(const QString &uid)
{
    if (m_applying)
        return;
    m_changed.insert(uid, QDateTime::currentDateTimeUtc());
    if (m_scheduler && m_scheduler->syncing())
        m_changedDuringSync.insert(uid);
    if (m_scheduler)
        m_scheduler->alarmsChanged();
}

void CalendarSyncRunner::apply(const Settings &settings)
{
    const bool same = m_scheduler && !SyncSettingsDiffer(settings, m_settings);
    m_settings = settings;
    if (same)
        return;
    stop();
    if (!settings.syncOn() || settings.SyncCalendar.isEmpty())
        return;
    const int generation = ++m_generation;
    QPointer<CalendarSyncRunner> self(this);
    m_password(settings, [self, generation, settings](std::optional<QString> password, const QString &error) {
        if (!self || generation != self->m_generation)
            return;
        if (!password) {
            const QString why = error.isEmpty() ? tr("it holds none for this account") : error;
            const QString line =
                tr("° Calendar sync is off for this run: the password could not be read from "
                   "the desktop's secret store (%1). Set it in Calendar sync….")
                    .arg(why);
            self->m_book.log(line);
            self->m_offWhy = line.mid(2);
            emit self->synced(line);
            return;
        }
        self->start(settings, *password);
    });
}

void CalendarSyncRunner::start(const Settings &settings, const QString &password)
{
    m_client =
        std::make_unique<Dav::Client>(Dav::Account{QUrl(settings.SyncAddress), settings.SyncUser, password,
                                                   settings.SyncPlainHttp, settings.SyncFingerprint});
    const QString statePath = m_book.appDir() + Sync::kStateFileName;
    const QString file = ChooseAlarmsFile(m_book.appDir());
    m_loaded = file.isEmpty() ? QDateTime::currentDateTimeUtc() : QFileInfo(file).lastModified().toUTC();
    auto sync = Sync::syncRun(
        m_client.get(), settings.SyncCalendar, statePath,
        [this] {
            m_changedDuringSync.clear();
            return localAlarms();
        },
        [this](const Sync::Outcome &outcome) { applyOutcome(outcome); });
    // Those who asked before this sync began hear how it went.
    auto run = [this, sync = std::move(sync)](std::function<void(const Sync::Outcome &)> done) {
        m_waitingNow += std::exchange(m_waitingNext, {});
        sync([this, done = std::move(done)](const Sync::Outcome &outcome) {
            done(outcome);
            const QString line = resultLine(outcome);
            answerWaiting(m_waitingNow,
                          outcome.error.isEmpty()
                              ? CommandReply{CliStatus::Done, line + QLatin1Char('\n'), QString()}
                              : CommandReply{CliStatus::Failed, QString(), line});
        });
    };
    m_scheduler = std::make_unique<Sync::Scheduler>(
        std::move(run), [this](const QString &line) { m_book.log(line); }, Sync::Scheduler::Now{});
    Sync::Scheduler::Timing timing = m_scheduler->timing();
    timing.interval = std::chrono::minutes(qMax(1, settings.SyncMinutes));
    m_scheduler->setTiming(timing);
    m_scheduler->start();
}

void CalendarSyncRunner::stop()
{
    ++m_generation;
    m_offWhy.clear();
    const CommandReply stopped{CliStatus::Failed, QString(),
                               tr("Calendar sync stopped before it ended: its settings changed.")};
    answerWaiting(m_waitingNext, stopped);
    answerWaiting(m_waitingNow, stopped);
    if (m_scheduler)
        m_scheduler->stop();
    // A sync still running answers into a client that is gone: its outcome is dropped, and the next
    // start merges afresh from the state file.
    m_scheduler.reset();
    m_client.reset();
}

void CalendarSyncRunner::syncNow()
{
    if (m_scheduler)
        m_scheduler->syncNow();
    else
        emit synced(tr("Calendar sync is not set up."));
}

void CalendarSyncRunner::syncNow(std::function<void(const CommandReply &)> done)
{
    if (!m_scheduler) {
        const QString why = !m_settings.syncOn() || m_settings.SyncCalendar.isEmpty()
                                ? tr("Calendar sync is off for this folder: set it up in Settings, Calendar "
                                     "sync….")
                            : m_offWhy.isEmpty() ? tr("Calendar sync waits for its password.")
                                                 : m_offWhy;
        done({CliStatus::Failed, QString(), why});
        return;
    }
    m_waitingNext.append(std::move(done));
    m_scheduler->syncNow();
}

void CalendarSyncRunner::answerWaiting(QList<std::function<void(const CommandReply &)>> &waiting,
                                       const CommandReply &reply)
{
    for (const auto &done : std::exchange(waiting, {}))
        done(reply);
}

QString CalendarSyncRunner::resultLine(const Sync::Outcome &outcome) const
{
    return outcome.error.isEmpty() ? tr("Synced: %1 written and %2 deleted on the calendar, %3 changed here.")
                                         .arg(outcome.written)
                                         .arg(outcome.deleted)
                                         .arg(outcome.changes.size())
                                   : tr("Calendar sync failed: %1.").arg(outcome.error);
}

QList<Sync::LocalAlarm> CalendarSyncRunner::localAlarms() const
{
    QList<Sync::LocalAlarm> local;
    local.reserve(m_book.size());
    for (const TAlarm &a : m_book.alarms())
        local.append({a.Uid(), a, m_changed.value(a.Uid(), m_loaded)});
    return local;
}

void CalendarSyncRunner::applyOutcome(const Sync::Outcome &outcome)
{
    const Moment now = Clock::now();
    m_applying = true;
    bool any = false;
    for (const Sync::LocalChange &c : outcome.changes) {
        // Changed here meanwhile: this side wins for now, and the next sync writes it.
        if (m_changedDuringSync.contains(c.uid))
            continue;
        if (c.kind == Sync::LocalChange::Remove) {
            any |= m_book.remove(c.uid, now);
            continue;
        }
        TAlarm alarm = c.alarm;
        alarm.SetUid(c.uid);
        if (m_book.rowOf(c.uid) >= 0)
            any |= m_book.modify(c.uid, alarm, now);
        else
            any |= !m_book.add({alarm}, now).isEmpty();
    }
    m_applying = false;
    for (const QString &line : outcome.conflicts + outcome.problems)
        m_book.log(QStringLiteral("° ") + line);
    // Ids given at load stay the alarms' own only once written: the first sync of a run writes them,
    // later ones only what they changed.
    if (any || (!m_idsWritten && !m_book.isEmpty())) {
        const AlarmsFileResult saved = m_book.save();
        if (saved.ok)
            m_idsWritten = true;
        else
            m_book.log(QStringLiteral("° ") + saved.error);
    }
    emit synced(resultLine(outcome));
}
