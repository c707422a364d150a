#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

inline constexpr int DefaultSyncMinutes = 5;
// The longest pause between two calendar syncs: a day.
inline constexpr int MaxSyncMinutes = 1440;

// The manager's options, with their values before any settings file is read.
// SortOrder is the alarm list's sort mode (0 to 8); Language the index of the
// hidden language list (-1 none, 0 English, 1 French, 2 Greek, 3 Italian).
struct Settings {
    int Language = 0;
    bool HideHints = false;
    bool SaveAlarms = true;
    bool SaveLog = false;
    bool WarnMe = true;
    int SortOrder = 0;
    bool RemoveOldAlarms = false;
    // How late, in minutes, an alarm that passed unseen (the computer slept,
    // the manager was not running) still rings; 0: never late.
    int RingLateMinutes = 60;
    // Whether the desktop starts the manager at login.
    bool StartAtLogin = false;
    // Calendar sync: off while the address is empty. The password is never here: it lives in the
    // desktop's secret store.
    QString SyncAddress;
    QString SyncUser;
    // The address of the calendar the alarms go to.
    QString SyncCalendar;
    int SyncMinutes = DefaultSyncMinutes;
    // The SHA-256 of a certificate the system does not trust but the user accepted ("AB:CD:…").
    QString SyncFingerprint;
    // Plain http to a host other than this machine, after a warning.
    bool SyncPlainHttp = false;

    bool syncOn() const { return !SyncAddress.isEmpty(); }
    // The calendar sync's part of `other`; the rest stays.
    void takeSyncFrom(const Settings &other)
    {
        SyncAddress = other.SyncAddress;
        SyncUser = other.SyncUser;
        SyncCalendar = other.SyncCalendar;
        SyncMinutes = other.SyncMinutes;
        SyncFingerprint = other.SyncFingerprint;
        SyncPlainHttp = other.SyncPlainHttp;
    }
    // Calendar sync off; the pace stays for the next time it is set up.
    void turnSyncOff()
    {
        SyncAddress.clear();
        SyncUser.clear();
        SyncCalendar.clear();
        SyncFingerprint.clear();
        SyncPlainHttp = false;
    }
    bool operator==(const Settings &) const = default;
};

// Whether the calendar sync's settings differ: the sync then starts, stops or changes its pace.
inline bool SyncSettingsDiffer(const Settings &a, const Settings &b)
{
    return a.SyncAddress != b.SyncAddress || a.SyncUser != b.SyncUser || a.SyncCalendar != b.SyncCalendar ||
           a.SyncMinutes != b.SyncMinutes || a.SyncFingerprint != b.SyncFingerprint ||
           a.SyncPlainHttp != b.SyncPlainHttp;
}

// The largest late limit: a day.
inline constexpr int MaxRingLateMinutes = 1440;

// Outcome of reading or writing ".Settings.xml": on failure, message is the
// text for the user's box; logLines are the lines the caller appends to the log.
struct SettingsFileResult {
    bool ok = false;
    QString message;
    QStringList logLines;
    // LoadSettingsFile: where an untouched copy of a file read only in part was
    // kept ("" when none was needed), since the shutdown rewrites the file.
    QString keptCopyPath;
    // Why no copy could be kept, when one was needed.
    QString keptCopyError;
    // The file's bytes when no copy could be kept: until one is, the file must
    // not be written, as it holds the only full copy.
    QByteArray unkeptData;
};

inline constexpr const char *SettingsFileName = ".Settings.xml";

// Reads appDir + ".Settings.xml" into s, by position, whatever the element
// names. Seven values are needed; the later ones (the late limit, start at login, then the calendar sync's
// address, user, calendar, minutes, accepted fingerprint and plain http) keep their defaults when absent.
// Stops at the first value it cannot read; the values before it stay applied to s. Each further record
// element is read the same way and wins. A non-empty file that cannot be read completely is first kept,
// untouched, as
// ".Settings.damaged-<yyyyMMdd-hhmmss>.xml" (dated by the clock).
SettingsFileResult LoadSettingsFile(const QString &appDir, Settings &s);

// Why the settings are not being saved while a damaged file waits for its copy.
QString SettingsNotSavedText(const QString &copyError);

// The settings as the file gives them, read quietly (no copy kept, no
// message): for start-up, which needs the late limit before the first show.
Settings PeekSettingsFile(const QString &appDir);

// Replaces appDir + ".Settings.xml" with the values, the seven of old then the
// later ones; the old file stays as it was when writing fails.
SettingsFileResult SaveSettingsFile(const QString &appDir, const Settings &s);
