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

TAlarm::TAlarm(const AlarmFields &fields)
{
    UpdateAll(fields);
}

void TAlarm::UpdateAll(const AlarmFields &fields)
{
    m_title = fields.title;
    m_soundString = fields.soundString;
    m_active = fields.active;
    m_sound = fields.sound;
    m_effect = fields.effect;
    SetFrequencyComboBoxIndex(fields.frequencyComboBoxIndex);
    m_alarmDuration = fields.alarmDuration;
    m_fadingDuration = fields.fadingDuration;
    m_comment = fields.comment;
    m_customFrequency = fields.customFrequency;
    m_dayNumber = fields.dayNumber;
    m_weekdays = ValidWeekdays(fields.weekdays);
    m_dates.SetDates(fields.dateStart, fields.nextDateTime, ComputeDateStop(fields.dateStart));
    StartOnChosenDay();
}

AlarmFields TAlarm::Fields() const
{
    return {.title = m_title,
            .soundString = m_soundString,
            .dateStart = m_dates.DateStart(),
            .active = m_active,
            .sound = m_sound,
            .effect = m_effect,
            .nextDateTime = m_dates.NextDateTime(),
            .frequencyComboBoxIndex = m_frequencyComboBoxIndex,
            .alarmDuration = m_alarmDuration,
            .fadingDuration = m_fadingDuration,
            .comment = m_comment,
            .customFrequency = m_customFrequency,
            .dayNumber = m_dayNumber,
            .weekdays = m_weekdays};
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
