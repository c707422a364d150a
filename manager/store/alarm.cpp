/*
 * Keeps an alarm's start, next and stop moments in step as it repeats. Reschedule derives the next
 * and stop moments from a new start; Advance feeds it the stored next moment, and CatchUp a start
 * worked out from the current time. The period arithmetic itself is left to PeriodStep and the
 * free CatchUpDate.
 */
#include "alarm.h"

#include "scheduler/calendar.h"
#include "scheduler/period.h"

TMyDate::TMyDate(Moment dateStart, Moment nextDateTime, Moment dateStop)
    : m_dateStart(dateStart), m_nextDateTime(nextDateTime), m_dateStop(dateStop)
{
}

void TMyDate::SetDates(Moment dateStart, Moment nextDateTime, Moment dateStop)
{
    m_dateStart = dateStart;
    m_nextDateTime = nextDateTime;
    m_dateStop = dateStop;
}

TAlarm::TAlarm()
{
    m_dates.SetDateStop(ComputeDateStop(m_dates.DateStart()));
}

TAlarm::TAlarm(const QString &title, const QString &soundString, Moment dateStart, bool active, qint32 sound,
               qint32 effect, Moment nextDateTime, qint32 frequencyComboBoxIndex, qint32 alarmDuration,
               qint32 fadingDuration, const QString &comment, const TCustomFrequency &customFrequency,
               quint16 dayNumber)
{
    UpdateAll(title, soundString, dateStart, active, sound, effect, nextDateTime, frequencyComboBoxIndex,
              alarmDuration, fadingDuration, comment, customFrequency, dayNumber);
}

void TAlarm::UpdateAll(const QString &title, const QString &soundString, Moment dateStart, bool active,
                       qint32 sound, qint32 effect, Moment nextDateTime, qint32 frequencyComboBoxIndex,
                       qint32 alarmDuration, qint32 fadingDuration, const QString &comment,
                       const TCustomFrequency &customFrequency, quint16 dayNumber)
{
    m_title = title;
    m_soundString = soundString;
    m_active = active;
    m_sound = sound;
    m_effect = effect;
    SetFrequencyComboBoxIndex(frequencyComboBoxIndex);
    m_alarmDuration = alarmDuration;
    m_fadingDuration = fadingDuration;
    m_comment = comment;
    m_customFrequency = customFrequency;
    m_dayNumber = dayNumber;
    // Comes after the duration is set, as the stop moment is computed from it. The next moment is
    // stored as given, not derived from the period.
    m_dates.SetDates(dateStart, nextDateTime, ComputeDateStop(dateStart));
}

void TAlarm::SetFrequencyComboBoxIndex(qint32 index)
{
    m_frequencyComboBoxIndex = index;
    // Index 0 or below means the alarm does not repeat, and CatchUp then leaves it alone. The
    // stored next moment is not recomputed here.
    m_repeats = index > 0;
}

Moment TAlarm::NextOccurrence(Moment d) const
{
    return PeriodStep(d, m_frequencyComboBoxIndex, m_customFrequency, m_dayNumber);
}

Moment TAlarm::ComputeDateStop(Moment d) const
{
    return AddSeconds(d, m_alarmDuration);
}

void TAlarm::Advance()
{
    // With an hourly period and a 60-second duration, start 10:00 and next 11:00 become start
    // 11:00, next 12:00 and stop 11:01.
    Reschedule(m_dates.NextDateTime());
}

void TAlarm::Reschedule(Moment d)
{
    m_dates.SetDates(d, NextOccurrence(d), ComputeDateStop(d));
}

Moment TAlarm::CatchUpDate(Moment now) const
{
    // The leading :: is needed: inside the class the plain name finds this method, which takes one
    // argument.
    return ::CatchUpDate(m_frequencyComboBoxIndex, m_customFrequency, m_dates.DateStart(), m_dayNumber, now);
}

bool TAlarm::CatchUp(Moment now)
{
    if (!m_repeats || !IsEarlier(m_dates.DateStart(), now))
        return false;
    const Moment d = CatchUpDate(now);
    // An unchanged start means nothing to catch up, so true is returned only when the dates were
    // moved.
    if (d == m_dates.DateStart())
        return false;
    Reschedule(d);
    return true;
}
