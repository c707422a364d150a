#pragma once

#include "domain/alarm.h"
#include "domain/clock.h"
#include "domain/weekdays.h"
#include "soundvocabulary.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The jobs the command line gives, and how they are done on a list of alarms,
// whether that list is the running manager's or the folder's file.

enum class CliAction { Show, Add, List, Remove, Enable, Disable, Export, Import, Sync };

// Exit status of the command: what scripts test.
enum class CliStatus : int { Done = 0, Failed = 1, Usage = 2 };

struct SoundChoice {
    qint32 index = 0;
    // The built-in name, or the file's full path.
    QString text;
};

struct AddRequest {
    QString title;
    // Exactly one of the two: a moment, or seconds from now.
    std::optional<Moment> at;
    std::optional<qint64> inSeconds;
    qint32 every = 0; // a RepetitionIndex, never Custom
    quint8 weekdays = kEveryDay;
    qint32 lengthSeconds = 10;
    std::optional<SoundChoice> sound;
    std::optional<qint32> effect;
    QString note = QStringLiteral("Note:");
    bool off = false;
};

// `brevimo sync`: at most one of setting up (url), status and off; none of them syncs once.
struct SyncRequest {
    QString url;
    QString user;
    QString calendar;
    bool status = false;
    bool off = false;
    // Setting up beside a running manager, the command finds the calendar first; the manager takes its
    // address, and the password typed on the terminal when no secret store keeps it. Neither is logged.
    QString calendarUrl;
    std::optional<QString> password;
};

struct CliCommand {
    CliAction action = CliAction::Show;
    AddRequest add;
    // remove, enable, disable
    QString title;
    // export, import: a full path; "-" for export: standard output
    QString file;
    bool json = false;
    SyncRequest sync;
};

struct CommandReply {
    CliStatus status = CliStatus::Done;
    QString output; // for standard output
    QString error;  // for standard error
};

// Where a command takes effect. The running manager passes every change
// through the same steps as its editor and menus (log, list, timer); the
// folder's own copy only changes its list.
class AlarmTarget
{
public:
    virtual ~AlarmTarget() = default;
    virtual const AlarmList &alarms() const = 0;
    virtual void addAlarms(const QList<TAlarm> &alarms) = 0;
    virtual void removeAlarm(int i) = 0;
    virtual void switchAlarm(int i, bool on) = 0;
    // Writes the list; false with the reason.
    virtual bool save(QString *error) = 0;
};

CommandReply PerformCommand(const CliCommand &command, AlarmTarget &target, Moment now);

// --- what the editor would make of the same entry ---
inline constexpr qint32 kSoundNoneIndex = indexOf(SoundEntry::None);
inline constexpr qint32 kSoundApeIndex = indexOf(SoundEntry::Ape);
inline constexpr qint32 kEffectNoneIndex = indexOf(EffectEntry::None);
inline constexpr qint32 kEffectRedAlertIndex = indexOf(EffectEntry::RedAlert);
inline constexpr qint32 kDefaultFadingMs = 1000;
inline constexpr qint32 kDefaultLengthSeconds = 10;
// The editor's length fields stop at 10 minutes 59 seconds.
inline constexpr qint32 kMaxLengthSeconds = 10 * 60 + 59;

// The sound list's names by index (0 "None" .. 11 "Trumpet"); 12 is a file.
const QStringList &BuiltInSoundNames();
// The index of a built-in name typed loosely ("cats-fight", "Bird's chirp");
// nothing when it names no built-in sound.
std::optional<qint32> BuiltInSoundIndex(const QString &name);
// "none", "red-alert", "fade", "phantom" by index.
const QStringList &EffectWords();

// The alarm as the editor's Save would store it: a switched-on alarm with
// neither sound nor effect rings the editor's default sound with its default effect.
TAlarm NewAlarm(const AddRequest &request, Moment start);
// The start the request asks for: --at, or now (whole seconds) plus --in.
Moment RequestedStart(const AddRequest &request, Moment now);

// A one-time alarm ringing `seconds` from now, titled "Timer HH:MM" after its
// ring time, made unique against `alarms` by a suffix.
TAlarm QuickTimer(qint64 seconds, Moment now, const AlarmList &alarms);
// `wanted`, or the first of "wanted (2)", "wanted (3)", ... not in `taken`.
QString UniqueTitle(const QString &wanted, const QStringList &taken);
QStringList Titles(const AlarmList &alarms);

// The log line of an added, changed or removed alarm:
// "° <now>: Added alarm "<title>" Set at: <start>."
QString AlarmLogLine(const QString &what, const TAlarm &alarm, Moment now);

// `brevimo list`: one line per alarm, and its JSON form for scripts. The
// next time is the one a manager started at `now` would show.
Moment ListedStart(const TAlarm &alarm, Moment now);
QString ListText(const AlarmList &alarms, Moment now);
QByteArray ListJson(const AlarmList &alarms, Moment now);
// "once", "hour", "day", "week", "month", "year", "custom"
QString RepetitionWord(qint32 index);
