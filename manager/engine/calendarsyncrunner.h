#pragma once

#include "cli/alarmcommands.h"
#include "engine/alarmbook.h"
#include "store/settingsfile.h"
#include "sync/davclient.h"
#include "sync/syncscheduler.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

// Keeps the book in step with the calendar the settings name, while the
// manager runs: at start, shortly after each change, every few minutes. The
// network work never holds the book: the alarms are taken when a sync starts
// and its changes applied when it ends, except to an alarm changed here in
// between, which the next sync writes instead.
class CalendarSyncRunner : public QObject
{
    Q_OBJECT

public:
    // Answers the account's password: `done(password, error)`, later or at once.
    using PasswordSource =
        std::function<void(const Settings &, std::function<void(std::optional<QString>, const QString &)>)>;

    CalendarSyncRunner(AlarmBook &book, PasswordSource password, QObject *parent = nullptr);
    ~CalendarSyncRunner() override;

    // Told the password the server refused: forgets it and answers true when it was typed this run (it
    // is then asked for again, once), false when it came from the secret store.
    void setForgetTyped(std::function<bool(const Settings &)> forget) { m_forgetTyped = std::move(forget); }

    // Starts, restarts or stops syncing as the settings say.
    void apply(const Settings &settings);
    void syncNow();
    // A sync begun after this call, and `done` told how it went once it ends: `brevimo sync` waits
    // for that.
    void syncNow(std::function<void(const CommandReply &)> done);
    // `brevimo sync --url` (the calendar found already) or `--off` sent to the running manager: the
    // settings' sync part changes through `change`, which keeps it, and `done` hears how the first sync
    // went.
    using ChangeSettings = std::function<void(const Settings &)>;
    void command(const SyncRequest &request, const ChangeSettings &change,
                 std::function<void(const CommandReply &)> done);
    // `brevimo sync --status` sent to the running manager: with how its last sync went.
    CommandReply status() const;
    bool active() const { return m_scheduler && m_scheduler->active(); }
    Sync::Scheduler *scheduler() const { return m_scheduler.get(); }

signals:
    // How the last sync went, one line for the user.
    void synced(const QString &line);

private:
    void askPassword();
    void start(const Settings &settings, const QString &password);
    void passwordRefused();
    // "ann at https://dav.example.org", for the user.
    QString accountText() const;
    QString statePath() const;
    void stop();
    QList<Sync::LocalAlarm> localAlarms() const;
    void applyOutcome(const Sync::Outcome &outcome);
    void touched(const QString &uid);
    QString resultLine(const Sync::Outcome &outcome) const;
    void answerWaiting(QList<std::function<void(const CommandReply &)>> &waiting, const CommandReply &reply);

    AlarmBook &m_book;
    PasswordSource m_password;
    Settings m_settings;
    std::unique_ptr<Dav::Client> m_client;
    std::unique_ptr<Sync::Scheduler> m_scheduler;
    // When each alarm last changed here; alarms not changed this run are as old as the file read.
    QHash<QString, QDateTime> m_changed;
    QDateTime m_loaded;
    // Alarms changed since the running sync took its copy.
    QSet<QString> m_changedDuringSync;
    bool m_applying = false;
    bool m_idsWritten = false;
    // Who waits for a sync not begun yet, and for the one running.
    QList<std::function<void(const CommandReply &)>> m_waitingNext;
    QList<std::function<void(const CommandReply &)>> m_waitingNow;
    // Why syncing is off for this run, when the settings say it is on.
    QString m_offWhy;
    std::function<bool(const Settings &)> m_forgetTyped;
    // A typed password was refused and asked for again since the last sync that went through.
    bool m_askedAgain = false;
    // The stored password was refused: read again before each try, as the user may have set it meanwhile.
    bool m_readAgain = false;
    // How the last sync of this run went: the state file keeps it only when it changed.
    QDateTime m_lastSyncAt;
    QString m_lastError;
    // Answers to an older apply() are dropped.
    int m_generation = 0;
};
