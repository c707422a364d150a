#include "alarm.h"

#include "calendar.h"
#include "period.h"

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
               quint16 dayNumber, quint8 weekdays)
{
    UpdateAll(title, soundString, dateStart, active, sound, effect, nextDateTime, frequencyComboBoxIndex,
              alarmDuration, fadingDuration, comment, customFrequency, dayNumber, weekdays);
}

void TAlarm::UpdateAll(const QString &title, const QString &soundString, Moment dateStart, bool active,
                       qint32 sound, qint32 effect, Moment nextDateTime, qint32 frequencyComboBoxIndex,
                       qint32 alarmDuration, qint32 fadingDuration, const QString &comment,
                       const TCustomFrequency &customFrequency, quint16 dayNumber)
{
    UpdateAll(title, soundString, dateStart, active, sound, effect, nextDateTime, frequencyComboBoxIndex,
              alarmDuration, fadingDuration, comment, customFrequency, dayNumber, m_weekdays);
}

void TAlarm::UpdateAll(const QString &title, const QString &soundString, Moment dateStart, bool active,
                       qint32 sound, qint32 effect, Moment nextDateTime, qint32 frequencyComboBoxIndex,
                       qint32 alarmDuration, qint32 fadingDuration, const QString &comment,
                       const TCustomFrequency &customFrequency, quint16 dayNumber, quint8 weekdays)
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
    m_weekdays = ValidWeekdays(weekdays);
    m_dates.SetDates(dateStart, nextDateTime, ComputeDateStop(dateStart));
    StartOnChosenDay();
}

bool TAlarm::SkipsWeekdays() const
{
    return m_frequencyComboBoxIndex == RepeatDay && m_weekdays != kEveryDay;
}

// The next ring is always DateStart and the one after it NextDateTime (Advance
// takes it over), so both must lie on chosen days, whoever set them.
void TAlarm::StartOnChosenDay()
{
    if (!SkipsWeekdays())
        return;
    const Moment start = FirstChosenDayFrom(m_dates.DateStart(), m_weekdays);
    const Moment next = NextOccurrence(start);
    if (start != m_dates.DateStart() || !SameMoment(next, m_dates.NextDateTime()))
        m_dates.SetDates(start, next, ComputeDateStop(start));
}

void TAlarm::SetFrequencyComboBoxIndex(qint32 index)
{
    m_frequencyComboBoxIndex = index;
    m_repeats = index > 0;
}

Moment TAlarm::NextOccurrence(Moment d) const
{
    return PeriodStep(d, m_frequencyComboBoxIndex, m_customFrequency, m_dayNumber, m_weekdays);
}

Moment TAlarm::ComputeDateStop(Moment d) const
{
    return AddSeconds(d, m_alarmDuration);
}

void TAlarm::Advance()
{
    Reschedule(m_dates.NextDateTime());
}

void TAlarm::Reschedule(Moment d)
{
    m_dates.SetDates(d, NextOccurrence(d), ComputeDateStop(d));
}

Moment TAlarm::CatchUpDate(Moment now) const
{
    return ::CatchUpDate(m_frequencyComboBoxIndex, m_customFrequency, m_dates.DateStart(), m_dayNumber, now,
                         m_weekdays);
}

bool TAlarm::CatchUp(Moment now)
{
    if (!m_repeats || !IsEarlier(m_dates.DateStart(), now))
        return false;
    const Moment d = CatchUpDate(now);
    if (d == m_dates.DateStart())
        return false;
    Reschedule(d);
    return true;
}
