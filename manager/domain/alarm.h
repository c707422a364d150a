#pragma once

#include "clock.h"
#include "customfrequency.h"
#include "weekdays.h"

#include <QList>
#include <QString>

// The three moments of an alarm.
class TMyDate
{
public:
    TMyDate() = default;
    TMyDate(Moment dateStart, Moment nextDateTime, Moment dateStop);

    void SetDates(Moment dateStart, Moment nextDateTime, Moment dateStop);

    Moment DateStart() const { return m_dateStart; }
    Moment NextDateTime() const { return m_nextDateTime; }
    Moment DateStop() const { return m_dateStop; }
    void SetDateStart(Moment m) { m_dateStart = m; }
    void SetNextDateTime(Moment m) { m_nextDateTime = m; }
    void SetDateStop(Moment m) { m_dateStop = m; }

    bool operator==(const TMyDate &) const = default;

private:
    Moment m_dateStart = 0;
    Moment m_nextDateTime = 0;
    Moment m_dateStop = 0;
};

// Every value of an alarm that a user or a file sets, without its Uid.
struct AlarmFields {
    QString title;
    QString soundString;
    Moment dateStart = 0;
    bool active = false;
    qint32 sound = 0;
    qint32 effect = 0;
    Moment nextDateTime = 0;
    qint32 frequencyComboBoxIndex = 0;
    qint32 alarmDuration = 0;
    qint32 fadingDuration = 0;
    QString comment;
    TCustomFrequency customFrequency;
    quint16 dayNumber = 0;
    quint8 weekdays = kEveryDay;
};

// One alarm, a copyable value. Its Uid names it for good: sorting, renaming,
// saving and restarting keep it, so a command or a calendar can find it again.
// Kept true by every operation: Repeats() == (FrequencyComboBoxIndex() > 0) and
// DateStop() == DateStart() + AlarmDuration() seconds.
// A daily alarm on some weekdays only starts on a chosen day, and its
// NextDateTime is the chosen day after that.
class TAlarm
{
public:
    // A one-time alarm with empty texts at the epoch.
    TAlarm();
    explicit TAlarm(const AlarmFields &fields);

    // Replaces every stored value in place but the Uid; DateStop follows the
    // new start and duration, and a start on a day left out moves to the first
    // chosen day after it.
    void UpdateAll(const AlarmFields &fields);
    AlarmFields Fields() const;

    QString Title() const { return m_title; }
    QString SoundString() const { return m_soundString; }
    QString Comment() const { return m_comment; }
    qint32 AlarmDuration() const { return m_alarmDuration; }
    qint32 FrequencyComboBoxIndex() const { return m_frequencyComboBoxIndex; }
    qint32 Effect() const { return m_effect; }
    qint32 FadingDuration() const { return m_fadingDuration; }
    qint32 Sound() const { return m_sound; }
    bool Active() const { return m_active; }
    bool Repeats() const { return m_repeats; }
    TCustomFrequency CustomFrequency() const { return m_customFrequency; }
    quint16 DayNumber() const { return m_dayNumber; }
    // The days a daily alarm rings on (kEveryDay for all seven); other repetitions keep it unread.
    quint8 Weekdays() const { return m_weekdays; }
    // A daily alarm that skips some days.
    bool SkipsWeekdays() const;
    // A UUID without braces; empty until the alarm is first kept in a list.
    QString Uid() const { return m_uid; }
    void SetUid(const QString &uid) { m_uid = uid; }
    const TMyDate &Dates() const { return m_dates; }
    Moment DateStart() const { return m_dates.DateStart(); }
    Moment NextDateTime() const { return m_dates.NextDateTime(); }
    Moment DateStop() const { return m_dates.DateStop(); }

    // The occurrence after d under this alarm's repetition; reads no clock.
    Moment NextOccurrence(Moment d) const;
    // d plus AlarmDuration seconds.
    Moment ComputeDateStop(Moment d) const;
    // After firing: the former NextDateTime becomes DateStart.
    void Advance();
    // Restarts the schedule at d.
    void Reschedule(Moment d);
    // The first occurrence of this alarm later than now (see CatchUpDate in period.h).
    Moment CatchUpDate(Moment now) const;
    // Catching up one alarm, without the file write and the log line: when the
    // alarm repeats and its start is earlier than now, reschedules it to its
    // first occurrence after now. True when the alarm changed, so the caller
    // saves the file and logs "° Alarm \"<title>\" Updated!".
    bool CatchUp(Moment now);

    bool operator==(const TAlarm &) const = default;

private:
    void SetFrequencyComboBoxIndex(qint32 index);
    void StartOnChosenDay();

    QString m_title;
    QString m_soundString;
    QString m_comment;
    qint32 m_alarmDuration = 0;
    qint32 m_frequencyComboBoxIndex = 0;
    qint32 m_effect = 0;
    qint32 m_fadingDuration = 0;
    qint32 m_sound = 0;
    bool m_active = false;
    bool m_repeats = false;
    TMyDate m_dates;
    TCustomFrequency m_customFrequency;
    quint16 m_dayNumber = 0;
    quint8 m_weekdays = kEveryDay;
    QString m_uid;
};

// All alarms, in the order of the list's rows.
using AlarmList = QList<TAlarm>;
