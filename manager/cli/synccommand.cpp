/*
 * Sets up, runs, reports on and turns off the calendar sync of one folder of alarms, answering
 * each request with a CommandReply. Setting up goes through FindCalendar, which settles the
 * account, the password and the calendar; then either the settings are saved and a first sync runs
 * here, or the request is filled in for a running manager. SyncOnce does the sync itself: it loads
 * the alarms and the sync state, lets the server's answer change them, and writes the alarms
 * before the state. What ties the runs together is kept in the folder's settings, alarms and state
 * files. Calls to the secret store and the server are asynchronous, and WaitFor makes each finish
 * before the next step begins.
 */
#include "synccommand.h"

#include "folderalarms.h"
#include "language.h"
#include "store/alarmsfile.h"
#include "store/settingsfile.h"
#include "sync/calendarsync.h"
#include "sync/secretstore.h"
#include "sync/syncstate.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <termios.h>
#include <unistd.h>

namespace
{
// Used when the request names no calendar and its address is not a calendar's own; a calendar of
// this name is looked for first and made only when there is none.
const QString kDefaultCalendarName = QStringLiteral("Brevimo");

CommandReply Failure(const QString &why)
{
    return {CliStatus::Failed, QString(), why};
}

// The answer of one asynchronous call, waited for.
template <typename Answer, typename Start> Answer WaitFor(Start start)
{
    // The callback holds references to this loop and to `got`, so it may run only while this
    // function waits. `start` has to answer in the end, also on failure, because there is no time
    // limit here.
    QEventLoop loop;
    std::optional<Answer> got;
    start([&](const Answer &answer) {
        got = answer;
        loop.quit();
    });
    // The answer may come while `start` is still running. A quit() before exec() has no effect, so
    // entering the loop then would wait for an answer that has already been given.
    if (!got)
        loop.exec();
    return *got;
}

QString StatePath(const QString &appDir)
{
    return QDir(appDir).filePath(Sync::kStateFileName);
}

// The settings as they are; a file that cannot be read whole is not overwritten.
bool ReadSettings(const QString &appDir, Settings *settings, QString *error)
{
    // A missing file counts as success: the caller goes on with default settings, and only the
    // language is filled in.
    if (!QFileInfo::exists(QDir(appDir).filePath(QLatin1String(SettingsFileName)))) {
        // The file written here is the first: the manager's first run would have spoken the desktop's
        // language.
        settings->Language = int(StartupLanguage(false, 0, QLocale::system()));
        return true;
    }
    // Messages may hold carriage returns, which are turned into spaces to keep the error on one
    // line.
    const SettingsFileResult read = LoadSettingsFile(appDir, *settings);
    if (!read.ok)
        *error = QStringLiteral("The settings file cannot be read whole (%1). Nothing was changed: start the "
                                "manager, which keeps a copy of it.")
                     .arg(QString(read.message).replace(QLatin1Char('\r'), QLatin1Char(' ')));
    return read.ok;
}

// Names an account for prompts and messages. User info inside the address is left out, so a
// password written into the URL is not shown.
QString AccountText(const QUrl &address, const QString &user)
{
    return QStringLiteral("%1 at %2").arg(user, address.toDisplayString(QUrl::RemoveUserInfo));
}

// Either `value` is set, or `error` says why there is none. An empty string is still a value: the
// checks ask whether there is a password, not whether it has any characters.
struct Password {
    std::optional<QString> value;
    QString error;
    // Typed now: kept in the secret store once the server took it.
    bool typed = false;
    // No store answered, as opposed to a store that holds nothing for this account. FindCalendar
    // then does not try to write the password, and a running manager may be handed it instead.
    bool storeMissing = false;
};

// Asks the secret store first and the prompt only if that gives nothing. `ask` may be an empty
// function, which counts as having no terminal.
Password PasswordFor(Sync::SecretStore &store, const QUrl &address, const QString &user,
                     const PasswordPrompt &ask)
{
    Password p;
    const Sync::SecretStore::Answer stored =
        WaitFor<Sync::SecretStore::Answer>([&](auto done) { store.read(store.keyFor(address, user), done); });
    // `typed` stays false for a password from the store, so it is not written back there.
    if (stored.password)
        return {stored.password, {}, false, false};
    p.storeMissing = stored.noStore;
    p.value = ask ? ask(AccountText(address, user)) : std::nullopt;
    p.typed = p.value.has_value();
    if (!p.value)
        p.error = stored.noStore
                      ? QStringLiteral("No secret store answers on this desktop (%1) and no terminal can ask "
                                       "for the password of %2.")
                            .arg(stored.error, AccountText(address, user))
                      : QStringLiteral("The secret store holds no password for %1, and no terminal can ask "
                                       "for it: run the command on a terminal.")
                            .arg(AccountText(address, user));
    return p;
}

// The alarms file's age: no alarm of the folder changed after it.
QDateTime FolderChanged(const QString &appDir)
{
    const QString path = ChooseAlarmsFile(appDir);
    // A folder without an alarms file gets the present time.
    return path.isEmpty() ? QDateTime::currentDateTimeUtc() : QFileInfo(path).lastModified().toUTC();
}

// Gives every alarm the same time of change, the file's. An alarm edited at 09:00 in a file saved
// again at 10:00 counts as changed at 10:00.
QList<Sync::LocalAlarm> LocalAlarms(const AlarmList &alarms, const QDateTime &changed)
{
    QList<Sync::LocalAlarm> local;
    local.reserve(alarms.size());
    for (const TAlarm &a : alarms)
        local.append({a.Uid(), a, changed});
    return local;
}

// The certificate can be accepted only where its fingerprint is shown.
QString WithCertificateHint(const QString &why, const QString &untrustedFingerprint)
{
    if (untrustedFingerprint.isEmpty())
        return why;
    return why + QStringLiteral(" Accept the certificate in the manager's Calendar sync window once you have "
                                "checked its fingerprint.");
}

// One sync of the folder's alarms with the calendar in the settings.
CommandReply SyncOnce(const QString &appDir, const Settings &settings, Dav::Client &client)
{
    FolderAlarms folder(appDir, Clock::now());
    QString error;
    // A folder that cannot be loaded ends the sync here, before the server is asked; going on with
    // an empty list would look as if the alarms had been deleted.
    if (!folder.load(&error))
        return Failure(error);
    // The state is read for the calendar now in the settings, since what was synced with one
    // calendar says nothing about another.
    Sync::State state;
    if (!Sync::readStateFor(StatePath(appDir), settings.SyncCalendar, &state, &error))
        return Failure(error);

    QList<Sync::LocalAlarm> local = LocalAlarms(folder.alarms(), FolderChanged(appDir));
    Sync::CalendarSync sync(&client);
    const Sync::Outcome outcome = WaitFor<Sync::Outcome>([&](auto done) { sync.run(local, state, done); });

    // Written even without changes: ids given at load to alarms from an older file must stay theirs, or the
    // next sync would take them for new alarms.
    if (!outcome.changes.isEmpty() || !folder.alarms().isEmpty()) {
        // Brings `local` up to date in place; the list to save is then rebuilt from it.
        Sync::applyChanges(local, outcome.changes);
        AlarmList alarms;
        alarms.reserve(local.size());
        for (const Sync::LocalAlarm &l : local) {
            alarms.append(l.alarm);
            // The id kept beside the alarm is the one the sync worked with, so it is written over
            // whatever id the alarm itself carries.
            alarms.last().SetUid(l.uid);
        }
        // Saving and committing are two steps. The commit runs only after a good save, and its
        // result replaces the first, so the one check below covers both.
        AlarmsFileResult saved = SaveAlarmsFile(appDir, alarms);
        if (saved.ok)
            saved = CommitAlarmsFile(appDir);
        // The state stays as it was: the next sync brings the same changes again.
        if (!saved.ok)
            return Failure(QStringLiteral("The calendar's changes could not be written to the alarms file "
                                          "(%1); they come again at the next sync.")
                               .arg(saved.error));
    }
    // Reached also when the sync itself failed, since `outcome.error` is looked at only further
    // down. It must stay after the alarms file: a state that is ahead of the alarms would make the
    // next sync take the calendar's changes as already made here.
    if (!Sync::writeStateAfter(StatePath(appDir), outcome, &error))
        return Failure(QStringLiteral("The sync state could not be written (%1).").arg(error));

    QString text = QStringLiteral("Synced with %1: %2 written and %3 deleted on the calendar, %4 changed "
                                  "here.\n")
                       .arg(settings.SyncCalendar)
                       .arg(outcome.written)
                       .arg(outcome.deleted)
                       .arg(outcome.changes.size());
    for (const QString &line : outcome.conflicts + outcome.problems)
        text += line + QLatin1Char('\n');
    // A sync can fail after some changes have been taken over here. The counts are then given
    // along with the error; with no change here, the error stands alone.
    if (!outcome.error.isEmpty()) {
        return {CliStatus::Failed, outcome.changes.isEmpty() ? QString() : text,
                WithCertificateHint(QStringLiteral("Calendar sync failed: %1.").arg(outcome.error),
                                    outcome.untrustedFingerprint)};
    }
    return {CliStatus::Done, text, QString()};
}

// The permission for plain HTTP and the pinned fingerprint were given for one account, so they
// carry over only if both address and user match the settings. The addresses are compared as text:
// the same server with and without a final slash counts as two, and starts with neither. The
// password is left empty for the caller to fill in.
Dav::Account AccountOf(const Settings &settings, const QUrl &address, const QString &user)
{
    const bool same = settings.SyncAddress == address.toString() && settings.SyncUser == user;
    return {address, user, QString(), same && settings.SyncPlainHttp,
            same ? settings.SyncFingerprint : QString()};
}

// Finds the calendar to use among those found, or makes it.
QUrl ChooseCalendar(Dav::Client &client, const Dav::Discovery &found, const QUrl &address,
                    const QString &wanted, QString *error)
{
    // Servers and users write a calendar's path with or without a final slash. Without the
    // trimming, \"/dav/work/\" would differ from \"/dav/work\", and its last section below would
    // be empty instead of \"work\".
    const auto pathOf = [](const QUrl &url) {
        QString path = url.path();
        while (path.endsWith(QLatin1Char('/')))
            path.chop(1);
        return path;
    };
    // The address given is a calendar's own.
    if (wanted.isEmpty())
        for (const Dav::Calendar &c : found.calendars)
            if (pathOf(c.url) == pathOf(address))
                return c.url;
    // From here on a calendar matches by its shown name or by the last part of its path, whatever
    // the case: \"work\" finds one called \"Work\" as well as one at \"/dav/WORK/\". The first
    // match wins.
    const QString name = wanted.isEmpty() ? kDefaultCalendarName : wanted;
    for (const Dav::Calendar &c : found.calendars)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0 ||
            pathOf(c.url).section(QLatin1Char('/'), -1).compare(name, Qt::CaseInsensitive) == 0)
            return c.url;
    if (!found.home.isValid() || found.home.isEmpty()) {
        *error =
            QStringLiteral("The server shows no calendar named \"%1\" and no place to make one.").arg(name);
        return {};
    }
    QUrl made;
    // makeCalendar answers with two values but WaitFor takes one, so the URL is put aside first.
    // It has to be set before done(), which ends the wait.
    const Dav::Reply reply = WaitFor<Dav::Reply>([&](auto done) {
        client.makeCalendar(found.home, name, [&made, done](const Dav::Reply &r, const QUrl &url) {
            made = url;
            done(r);
        });
    });
    if (!reply.ok()) {
        *error = QStringLiteral("The calendar \"%1\" could not be made: %2.").arg(name, reply.problem());
        return {};
    }
    return made;
}

// What setting up finds before it changes anything: the account, the calendar, and the password, kept.
struct Found {
    // The settings as read, not yet changed; SetUp puts the new account and calendar into a copy.
    Settings settings;
    QUrl address;
    QUrl calendar;
    Password password;
    QString note;
    // Null if the search ended before the server was asked. It already holds the password, so
    // SetUp can run the first sync with it.
    std::unique_ptr<Dav::Client> client;
    // Holds the reason only when the search failed. Callers tell by a missing client or an empty
    // calendar: early failures leave the first, later ones the second.
    CommandReply failure;
};

// `forManager`: a running manager takes over, and keeps a password no secret store can for its own run.
Found FindCalendar(const SyncRequest &request, const QString &appDir, const PasswordPrompt &ask,
                   bool forManager)
{
    Found f;
    // Moves `f` out, so each use must return at once.
    const auto fail = [&f](const QString &why) {
        f.failure = Failure(why);
        return std::move(f);
    };
    QString error;
    if (!ReadSettings(appDir, &f.settings, &error))
        return fail(error);
    // A bare host name parses as a path with neither scheme nor host, and is turned down by the
    // check below.
    f.address = QUrl(request.url, QUrl::StrictMode);
    const QString scheme = f.address.scheme().toLower();
    if (!f.address.isValid() || f.address.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return fail(QStringLiteral("\"%1\" is not a calendar server's address like "
                                   "https://dav.example.org/.")
                        .arg(request.url));
    Dav::Account account = AccountOf(f.settings, f.address, request.user);
    // A client without the password, used just to ask whether the address would be refused, so
    // that nobody is asked for a password that could not be used.
    Dav::Client probe(account);
    const QString refused = probe.refusedAddress(f.address);
    if (!refused.isEmpty())
        return fail(refused + QLatin1Char('.'));

    Sync::SecretStore store;
    // Without a user there is no password to look for, and the server is asked without one.
    if (!request.user.isEmpty()) {
        f.password = PasswordFor(store, f.address, request.user, ask);
        if (!f.password.value)
            return fail(f.password.error);
        account.password = *f.password.value;
    }
    f.client = std::make_unique<Dav::Client>(account);
    Dav::Client &client = *f.client;
    const Dav::Discovery found = WaitFor<Dav::Discovery>([&](auto done) { client.discover(done); });
    if (!found.error.isEmpty()) {
        return fail(WithCertificateHint(
            QStringLiteral("No calendar found at %1: %2.").arg(f.address.toDisplayString(), found.error),
            found.untrustedFingerprint));
    }
    f.calendar = ChooseCalendar(client, found, f.address, request.calendar, &error);
    if (f.calendar.isEmpty())
        return fail(error);

    // Comes after the server has answered and the calendar is settled, so a mistyped password does
    // not end up in the store. Failing to keep it is only noted, and the set-up goes on.
    if (f.password.typed) {
        if (f.password.storeMissing) {
            f.note = forManager
                         ? QStringLiteral("No secret store on this desktop: the running manager keeps the "
                                          "password until it ends.\n")
                         : QStringLiteral("No secret store on this desktop: the password is asked for at "
                                          "each sync.\n");
        } else {
            const QString stored = WaitFor<QString>([&](auto done) {
                store.write(store.keyFor(f.address, request.user), account.password, done);
            });
            if (!stored.isEmpty())
                f.note =
                    QStringLiteral("The password could not be kept in the secret store (%1): it is asked "
                                   "for at each sync.\n")
                        .arg(stored);
        }
    }
    return f;
}

// Sets the sync up without a manager: finds the calendar, saves the settings, then syncs once.
CommandReply SetUp(const SyncRequest &request, const QString &appDir, const PasswordPrompt &ask)
{
    Found f = FindCalendar(request, appDir, ask, false);
    if (!f.client || f.calendar.isEmpty())
        return f.failure;
    Settings settings = f.settings;
    const Dav::Account &account = f.client->account();
    // Written in the same form AccountOf compares with, so the next run recognises the account and
    // keeps its fingerprint and plain HTTP permission. For a new account those two are empty and
    // false, which clears the old account's.
    settings.SyncAddress = f.address.toString();
    settings.SyncUser = request.user;
    settings.SyncCalendar = f.calendar.toString();
    settings.SyncFingerprint = account.pinnedFingerprint;
    settings.SyncPlainHttp = account.allowPlainHttp;
    const SettingsFileResult saved = SaveSettingsFile(appDir, settings);
    if (!saved.ok)
        return Failure(QString(saved.message).replace(QLatin1Char('\r'), QLatin1Char(' ')));
    // The settings are already saved, so a failed first sync leaves the sync set up and a later
    // plain sync can try again. The lines put in front below are therefore given in both cases.
    CommandReply reply = SyncOnce(appDir, settings, *f.client);
    reply.output.prepend(
        f.note + QStringLiteral("This folder's alarms now sync with %1.\n").arg(f.calendar.toString()));
    return reply;
}

// Syncs with what the settings hold. The password is not among them, so it comes from the secret
// store or the prompt each time.
CommandReply SyncNow(const QString &appDir, const PasswordPrompt &ask)
{
    Settings settings;
    QString error;
    if (!ReadSettings(appDir, &settings, &error))
        return Failure(error);
    if (!settings.syncOn() || settings.SyncCalendar.isEmpty())
        return Failure(QStringLiteral("Calendar sync is off for this folder: set it up with "
                                      "brevimo sync --url URL."));
    const QUrl address(settings.SyncAddress);
    Dav::Account account = AccountOf(settings, address, settings.SyncUser);
    if (!settings.SyncUser.isEmpty()) {
        Sync::SecretStore store;
        const Password password = PasswordFor(store, address, settings.SyncUser, ask);
        if (!password.value)
            return Failure(password.error);
        account.password = *password.value;
    }
    Dav::Client client(account);
    return SyncOnce(appDir, settings, client);
}

CommandReply TurnOff(const QString &appDir)
{
    Settings settings;
    QString error;
    if (!ReadSettings(appDir, &settings, &error))
        return Failure(error);
    if (!settings.syncOn())
        return {CliStatus::Done, QStringLiteral("Calendar sync is already off.\n"), QString()};
    // The password stays in the secret store: it is the account's, and other folders may sync with it.
    const Settings before = settings;
    settings.turnSyncOff();
    // The settings go first: if they cannot be saved, sync is still on and its state file must
    // still be there.
    const SettingsFileResult saved = SaveSettingsFile(appDir, settings);
    if (!saved.ok)
        return Failure(QString(saved.message).replace(QLatin1Char('\r'), QLatin1Char(' ')));
    // Turned on again later, the first sync merges both sides afresh: nothing is deleted for having
    // been missing meanwhile.
    QFile::remove(StatePath(appDir));
    return {
        CliStatus::Done,
        QStringLiteral("Calendar sync is off. The calendar %1 keeps its events.\n").arg(before.SyncCalendar),
        QString()};
}
} // namespace

// The first that applies wins: a request with both `status` and `url` only reports and sets
// nothing up. With none of the three, it syncs now.
CommandReply RunSyncCommand(const SyncRequest &request, const QString &appDir, const PasswordPrompt &ask)
{
    if (request.status)
        return SyncStatus(appDir);
    if (request.off)
        return TurnOff(appDir);
    if (!request.url.isEmpty())
        return SetUp(request, appDir, ask);
    return SyncNow(appDir, ask);
}

// Does the part of setting up that may need the terminal, then writes the results into `request`
// for the manager. The settings are not saved and no sync runs here; on failure `request` is left
// as it was.
CommandReply PrepareSetUpForManager(SyncRequest &request, const QString &appDir, const PasswordPrompt &ask)
{
    Found f = FindCalendar(request, appDir, ask, true);
    if (!f.client || f.calendar.isEmpty())
        return f.failure;
    request.url = f.address.toString();
    request.calendarUrl = f.calendar.toString();
    // Only what no secret store keeps travels, in the frame to the manager alone.
    if (f.password.typed && f.password.storeMissing)
        request.password = f.password.value;
    // The output is just the note on where the password is kept, and is empty when there is
    // nothing to tell.
    return {CliStatus::Done, f.note, QString()};
}

// Reports from the settings and the last sync's state, without asking the server or for a
// password. A caller that holds the state in memory passes it as `live`, and the file is then not
// read.
CommandReply SyncStatus(const QString &appDir, const Sync::State *live)
{
    const Settings settings = PeekSettingsFile(appDir);
    if (!settings.syncOn())
        return {CliStatus::Done, QStringLiteral("Calendar sync is off.\n"), QString()};
    QString text =
        QStringLiteral("Calendar: %1\nAccount: %2\nEvery %3 minutes while the manager runs.\n")
            .arg(settings.SyncCalendar, settings.SyncUser.isEmpty()
                                            ? settings.SyncAddress
                                            : AccountText(QUrl(settings.SyncAddress), settings.SyncUser))
            .arg(settings.SyncMinutes);
    Sync::State state;
    QString error;
    if (live)
        state = *live;
    else if (!Sync::readState(StatePath(appDir), &state, &error))
        return {CliStatus::Failed, text, error};
    // A state left from another calendar counts as none, so after a change of calendar the old
    // one's last sync is not shown as this one's.
    if (!state.lastSync.isValid() || state.calendar != settings.SyncCalendar)
        return {CliStatus::Done, text + QStringLiteral("Not synced yet.\n"), QString()};
    const QString when = state.lastSync.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    text += state.lastError.isEmpty()
                ? QStringLiteral("Last sync: %1, went through.\n").arg(when)
                : QStringLiteral("Last sync: %1, failed: %2.\n").arg(when, state.lastError);
    return {CliStatus::Done, text, QString()};
}

// Gives nothing when standard input is no terminal, its echo cannot be turned off, or the input
// ends before a line is read.
std::optional<QString> AskPasswordOnTerminal(const QString &account)
{
    if (!isatty(STDIN_FILENO))
        return std::nullopt;
    termios before{};
    if (tcgetattr(STDIN_FILENO, &before) != 0)
        return std::nullopt;
    // The copy differs only in the echo; `before` stays untouched to put the terminal back. Input
    // is still read line by line.
    termios quiet = before;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    // Goes to stderr, so the prompt stays out of a redirected standard output.
    std::fprintf(stderr, "Password for %s: ", account.toLocal8Bit().constData());
    std::fflush(stderr);
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) != 0)
        return std::nullopt;
    QTextStream in(stdin);
    const QString line = in.readLine();
    // Restored before the line is looked at, so the end of input also leaves the terminal echoing.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &before);
    // The Enter key was not echoed either, so the cursor is still on the prompt's line.
    std::fprintf(stderr, "\n");
    // Null means the input ended; an empty line is not null and is returned as an empty password.
    if (line.isNull())
        return std::nullopt;
    return line;
}
