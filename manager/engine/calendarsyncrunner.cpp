/*
 * Ties the alarm book to a calendar server through a client and a scheduler that live only while a
 * password is at hand. apply() stops what runs and asks for the password; the answer leads to
 * start(), whose run copies the alarms, syncs, applies the outcome and answers those who wait.
 * Callers wait in m_waitingNext until a run begins, then in m_waitingNow. stop() raises
 * m_generation, so that a password answer asked for earlier is ignored when it comes. Alarms
 * touched while a sync runs are noted, and applyOutcome() passes over them.
 */
#include "calendarsyncrunner.h"

#include "cli/synccommand.h"
#include "store/alarmsfile.h"
#include "sync/syncstate.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QUrl>

CalendarSyncRunner::CalendarSyncRunner(AlarmBook &book, PasswordSource password, QObject *parent)
    : QObject(parent), m_book(book), m_password(std::move(password))
{
    // Only changes to single alarms count. A reset or a sort of the book is not listened to, so
    // loading the list does not make its alarms look newly changed.
    connect(&m_book, &AlarmBook::added, this, [this](const QString &uid) { touched(uid); });
    connect(&m_book, &AlarmBook::changed, this, [this](const QString &uid) { touched(uid); });
    connect(&m_book, &AlarmBook::removed, this, [this](const QString &uid) { touched(uid); });
}

CalendarSyncRunner::~CalendarSyncRunner() = default;

void CalendarSyncRunner::touched(const QString &uid)
{
    // Changes made by applyOutcome() come back through the same signals. Counted as the user's,
    // they would ask the scheduler for another sync after each one that changed something here.
    if (m_applying)
        return;
    m_changed.insert(uid, QDateTime::currentDateTimeUtc());
    // A removed alarm's id is noted too, so an outcome worked out from the older copy does not add
    // it again.
    if (m_scheduler && m_scheduler->syncing())
        m_changedDuringSync.insert(uid);
    if (m_scheduler)
        m_scheduler->alarmsChanged();
}

QString CalendarSyncRunner::statePath() const
{
    return m_book.appDir() + Sync::kStateFileName;
}

void CalendarSyncRunner::apply(const Settings &settings)
{
    // Without a scheduler, equal settings still go on: syncing may be off for want of a password,
    // and this asks for it anew. Both flags compare with the old m_settings, so they are worked
    // out before it is replaced.
    const bool same = m_scheduler && !SyncSettingsDiffer(settings, m_settings);
    const bool turnedOff = m_settings.syncOn() && !settings.syncOn();
    m_settings = settings;
    if (same)
        return;
    stop();
    m_askedAgain = m_readAgain = false;
    m_lastSyncAt = {};
    m_lastError.clear();
    // Turned on again later, the first sync merges both sides afresh: nothing is deleted for having been
    // missing meanwhile.
    if (turnedOff)
        QFile::remove(statePath());
    if (!settings.syncOn() || settings.SyncCalendar.isEmpty())
        return;
    askPassword();
}

void CalendarSyncRunner::askPassword()
{
    // The answer may come at once or much later. By then this object may be gone or a newer start
    // may have asked again; the guarded pointer and the number catch both.
    const int generation = ++m_generation;
    const Settings settings = m_settings;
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
            // The reason without the two leading characters that mark a log line, as it is also
            // used as a command's error text.
            self->m_offWhy = line.mid(2);
            emit self->synced(line);
            self->answerWaiting(self->m_waitingNext, {CliStatus::Failed, QString(), self->m_offWhy});
            return;
        }
        self->m_offWhy.clear();
        self->start(settings, *password);
    });
}

void CalendarSyncRunner::start(const Settings &settings, const QString &password)
{
    m_client =
        std::make_unique<Dav::Client>(Dav::Account{QUrl(settings.SyncAddress), settings.SyncUser, password,
                                                   settings.SyncPlainHttp, settings.SyncFingerprint});
    const QString file = ChooseAlarmsFile(m_book.appDir());
    // The age given to alarms not changed in this run: the time the alarms file was last written,
    // or now when there is no file.
    m_loaded = file.isEmpty() ? QDateTime::currentDateTimeUtc() : QFileInfo(file).lastModified().toUTC();
    auto sync = Sync::syncRun(
        m_client.get(), settings.SyncCalendar, statePath(),
        [this] {
            // Emptied at the moment the copy is taken: changes made before it are in the copy, and
            // only later ones must hold back the outcome.
            m_changedDuringSync.clear();
            return localAlarms();
        },
        [this](const Sync::Outcome &outcome) { applyOutcome(outcome); });
    // Those who asked before this sync began hear how it went.
    auto run = [this, sync = std::move(sync)](std::function<void(const Sync::Outcome &)> done) {
        // Who asks from here on lands in m_waitingNext again and is answered by the next run,
        // since this one may already have taken its copy of the alarms.
        m_waitingNow += std::exchange(m_waitingNext, {});
        auto go = [this, sync, done = std::move(done)] {
            sync([this, done](const Sync::Outcome &outcome) {
                Sync::Outcome told = outcome;
                // True only when the refused password was typed in this run and has now been
                // forgotten. Otherwise the stored one was refused, and it is read again before the
                // next try.
                const bool typed = outcome.passwordRefused && m_forgetTyped && m_forgetTyped(m_settings);
                if (outcome.passwordRefused && !typed) {
                    m_readAgain = true;
                    told.error = tr("the server refused the password of %1 (set the right one in Settings, "
                                    "Calendar sync…)")
                                     .arg(accountText());
                }
                // A sync that went through clears both flags, so a later refusal of a typed
                // password is again followed by one new question.
                if (told.error.isEmpty())
                    m_askedAgain = m_readAgain = false;
                m_lastSyncAt = QDateTime::currentDateTimeUtc();
                m_lastError = told.error;
                done(told);
                const QString line = resultLine(told);
                emit synced(line);
                answerWaiting(m_waitingNow,
                              told.error.isEmpty()
                                  ? CommandReply{CliStatus::Done, line + QLatin1Char('\n'), QString()}
                                  : CommandReply{CliStatus::Failed, QString(), line});
                // Once this sync has ended wholly: a new start replaces its client.
                if (typed)
                    QTimer::singleShot(0, this, &CalendarSyncRunner::passwordRefused);
            });
        };
        if (!m_readAgain)
            return go();
        // The password may have been set right since the server refused it.
        const int generation = m_generation;
        QPointer<CalendarSyncRunner> self(this);
        // With no password read, the run goes on with the one the client already has. After a stop
        // or restart meanwhile, go() must not run, as its client is gone.
        m_password(m_settings, [self, generation, go](std::optional<QString> password, const QString &) {
            if (!self || generation != self->m_generation)
                return;
            if (password && self->m_client)
                self->m_client->setPassword(*password);
            go();
        });
    };
    m_scheduler = std::make_unique<Sync::Scheduler>(
        std::move(run), [this](const QString &line) { m_book.log(line); }, Sync::Scheduler::Now{});
    Sync::Scheduler::Timing timing = m_scheduler->timing();
    // At least one minute: a setting of 0 gives 1, while 15 stays 15.
    timing.interval = std::chrono::minutes(qMax(1, settings.SyncMinutes));
    m_scheduler->setTiming(timing);
    m_scheduler->start();
}

// A password typed this run and refused: asked for once more; refused again, or not typed, the sync waits
// for the user's "Sync now".
void CalendarSyncRunner::passwordRefused()
{
    // The first refusal finds m_askedAgain false and asks once more. The second finds it true and
    // leaves syncing off until syncNow() asks again.
    const bool askAgain = !m_askedAgain;
    m_askedAgain = true;
    stop();
    if (askAgain) {
        m_book.log(
            tr("° The server refused the password typed for %1; it is asked for again.").arg(accountText()));
        askPassword();
        return;
    }
    const QString line = tr("° Calendar sync is off for this run: the server refused the password typed "
                            "for %1 again. Choose Sync now in Calendar sync… to type it once more.")
                             .arg(accountText());
    m_book.log(line);
    // Set after stop(), which clears it.
    m_offWhy = line.mid(2);
    emit synced(line);
}

QString CalendarSyncRunner::accountText() const
{
    // A user name or password written into the address itself is left out, as this text goes to
    // the log and to messages.
    return tr("%1 at %2")
        .arg(m_settings.SyncUser, QUrl(m_settings.SyncAddress).toDisplayString(QUrl::RemoveUserInfo));
}

void CalendarSyncRunner::command(const SyncRequest &request, const ChangeSettings &change,
                                 std::function<void(const CommandReply &)> done)
{
    Settings next = m_settings;
    if (request.off) {
        if (!m_settings.syncOn()) {
            done({CliStatus::Done, tr("Calendar sync is already off.") + QLatin1Char('\n'), QString()});
            return;
        }
        // Copied first, because change() may lead to apply(), which replaces m_settings, and the
        // reply still has to name the old calendar.
        const QString calendar = m_settings.SyncCalendar;
        next.turnSyncOff();
        change(next);
        done({CliStatus::Done,
              tr("Calendar sync is off. The calendar %1 keeps its events.").arg(calendar) + QLatin1Char('\n'),
              QString()});
        return;
    }
    // What was accepted for this server and account stays; another starts with neither.
    const bool same = next.SyncAddress == request.url && next.SyncUser == request.user;
    next.SyncAddress = request.url;
    next.SyncUser = request.user;
    next.SyncCalendar = request.calendarUrl;
    if (!same) {
        next.SyncFingerprint.clear();
        next.SyncPlainHttp = false;
    }
    const QString note = tr("This folder's alarms now sync with %1.").arg(request.calendarUrl);
    m_waitingNext.append([note, done = std::move(done)](CommandReply reply) {
        reply.output.prepend(note + QLatin1Char('\n'));
        done(reply);
    });
    // With nothing to change there would be no restart to answer the caller, so a sync is asked
    // for directly.
    if (!SyncSettingsDiffer(next, m_settings)) {
        syncNow();
        return;
    }
    // Answered by the new start's first sync, not by the stop of the old one.
    const QList<std::function<void(const CommandReply &)>> waiting = std::exchange(m_waitingNext, {});
    change(next);
    m_waitingNext += waiting;
    // The password source may have failed at once, inside change(), when the waiting list was
    // still set aside. Those callers are answered here, or they would wait for a sync that does
    // not come.
    if (!m_scheduler && !m_offWhy.isEmpty())
        answerWaiting(m_waitingNext, {CliStatus::Failed, QString(), m_offWhy});
}

void CalendarSyncRunner::stop()
{
    // Makes every password answer still under way out of date, including one that a run waits for
    // before it syncs.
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

CommandReply CalendarSyncRunner::status() const
{
    // Before the first sync of this run, or with syncing off, there is nothing newer than what the
    // state file tells.
    if (!m_lastSyncAt.isValid() || !m_settings.syncOn())
        return SyncStatus(m_book.appDir());
    const Sync::State live{m_settings.SyncCalendar, {}, {}, m_lastSyncAt, m_lastError};
    return SyncStatus(m_book.appDir(), &live);
}

void CalendarSyncRunner::syncNow()
{
    if (m_scheduler) {
        // The user may have just set the password right.
        m_readAgain = true;
        m_scheduler->syncNow();
    } else if (m_settings.syncOn() && !m_settings.SyncCalendar.isEmpty())
        askPassword(); // the user asks: the password may be typed now
    else
        emit synced(tr("Calendar sync is not set up."));
}

void CalendarSyncRunner::syncNow(std::function<void(const CommandReply &)> done)
{
    if (!m_scheduler) {
        // Three cases: not set up, the password not answered yet, or off for this run with a known
        // reason. The caller gets that reason at once, and no password is asked for here.
        const QString why = !m_settings.syncOn() || m_settings.SyncCalendar.isEmpty()
                                ? tr("Calendar sync is off for this folder: set it up in Settings, Calendar "
                                     "sync….")
                            : m_offWhy.isEmpty() ? tr("Calendar sync waits for its password.")
                                                 : m_offWhy;
        done({CliStatus::Failed, QString(), why});
        return;
    }
    // Added before the scheduler is told, so that a run beginning at once already takes this
    // caller along.
    m_waitingNext.append(std::move(done));
    m_scheduler->syncNow();
}

void CalendarSyncRunner::answerWaiting(QList<std::function<void(const CommandReply &)>> &waiting,
                                       const CommandReply &reply)
{
    // The list is emptied before the first call, so a callback that asks for another sync adds to
    // a fresh list and not to the one being walked.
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
    // Makes touched() ignore the book's signals until the loop is done.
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
        // The id decides: one still in the book is modified in its place, one it does not know is
        // added.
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
        // When the first save fails, m_idsWritten stays false, and the next outcome saves again
        // even if it changes nothing.
        const AlarmsFileResult saved = m_book.save();
        if (saved.ok)
            m_idsWritten = true;
        else
            m_book.log(QStringLiteral("° ") + saved.error);
    }
}
