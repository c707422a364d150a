#pragma once

#include "domain/alarm.h"
#include "domain/clock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

inline constexpr QLatin1StringView kAlarmsFileName{".MyAlarms.xml"};
inline constexpr QLatin1StringView kAlarmsTempFileName{".MyAlarmsTemp.xml"};

// What a file operation did. The window shows `message` (plain text) in a
// message box when it is not empty and appends `logLines` to the log in order;
// it needs to decide nothing else.
struct AlarmsFileResult {
    bool ok = false;
    // The reason of a failure alone, e.g. the file system's error text.
    QString error;
    // For the message box: "Saves file not found" for a read, error + "\r" +
    // "Impossible to save alarms!" for a write. Empty when all went well.
    QString message;
    // Whole log lines ("° ..."): the "changed to Panther" repairs, the kept copy
    // of an unreadable file.
    QStringList logLines;
    // LoadAlarmsFile: the file chosen (full path), empty when there was none.
    QString readPath;
    // LoadAlarmsFile: whether .MyAlarms.xml was there, whichever file was read.
    bool committedExists = false;
    // LoadAlarmsFile: where an untouched copy of a file read only in part was
    // kept, empty when none was needed.
    QString keptCopyPath;
    // LoadAlarmsFile: the bytes of a file read only in part when no copy of
    // them could be kept. Until one is, the folder's alarms file must not be
    // written: it holds the only full copy.
    QByteArray unkeptData;
};

// Writes every alarm to AppDir + ".MyAlarmsTemp.xml" (never .MyAlarms.xml), as
// a whole new document replacing the old one only once complete: a failed write
// leaves the previous working copy as it was. `now` places two-digit years.
AlarmsFileResult SaveAlarmsFile(const QString &appDir, const AlarmList &alarms, Moment now = Clock::now());

// Appends the alarms of the newer of the two files to `alarms`. ok is false
// when no file could be read completely; the alarms before an error stay.
// A file read only in part is first copied, untouched, beside it as
// ".MyAlarms.damaged-<yyyyMMdd-hhmmss>.xml", so a later save cannot lose it;
// when that fails, unkeptData holds the bytes and the message says so.
// `now` places two-digit years.
AlarmsFileResult LoadAlarmsFile(const QString &appDir, AlarmList &alarms, Moment now = Clock::now());

// Starts reading appDir's alarms file on a thread of its own, so that the
// reading overlaps the building of the window. The next LoadAlarmsFile waits
// for it and takes what it read when that is the file it would read, unchanged
// since; otherwise (another folder, a file changed or damaged) it reads as
// always. Reads only: a damaged file is kept and reported by LoadAlarmsFile.
void PreloadAlarmsFile(const QString &appDir, Moment now = Clock::now());
// Waits until a preload started has read its file (for tests: the file is
// then changed after the read, not before).
void WaitForAlarmsPreload();

// Why the alarms are not being saved while a damaged file waits for its copy.
QString AlarmsNotSavedText(const QString &copyError);

// Makes the working copy the committed copy, by one rename that replaces
// .MyAlarms.xml: the folder always holds a readable copy.
AlarmsFileResult CommitAlarmsFile(const QString &appDir);

// The document itself, for tests and fuzzing. Appends the alarms read to
// `alarms` and repair lines to *logLines; false with the reason in *error at the
// first thing that cannot be read.
bool ReadAlarmsDocument(const QByteArray &data, Moment now, AlarmList &alarms, QStringList *logLines,
                        QString *error);
// Dates are written with two-digit years, except years 40 or more from the
// clock's (`now`), which are written in full so that they read back the same.
QByteArray WriteAlarmsDocument(const AlarmList &alarms, Moment now = Clock::now());

// A fresh alarm id: a UUID without braces.
QString NewAlarmUid();
// Gives every alarm without a valid id of its own a fresh one: a file from before
// ids quietly, a malformed or repeated id (the later alarm's) with a log line.
// True when any id changed, so the list wants saving.
bool AssignAlarmUids(AlarmList &alarms, QStringList *logLines);

// Which file LoadAlarmsFile reads: the working copy unless its modification
// time is earlier at two-second precision; empty when neither exists. A tie
// goes to the working copy: committing renames it away, so one that exists was
// written after the last commit, and a change saved within two seconds of the
// previous run's last save would otherwise come back lost after a crash.
QString ChooseAlarmsFile(const QString &appDir);
