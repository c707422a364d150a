#include "store/icalendarparts.h"

#include "domain/calendar.h"
#include "domain/period.h"
#include "numbertext.h"

#include <QDate>
#include <QHash>
#include <QStringList>

namespace ICalendar::Parts
{
namespace
{
const char *const kDayCodes[kDaysInWeek] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

// A period of one unit counted a positive number of times; iCalendar says nothing else.
std::optional<std::pair<const char *, qint32>> singleUnit(const TCustomFrequency &c)
{
    const std::pair<const char *, qint32> units[] = {
        {"YEARLY", c.Years}, {"MONTHLY", c.Months},   {"WEEKLY", c.Weeks},    {"DAILY", c.Days},
        {"HOURLY", c.Hours}, {"MINUTELY", c.Minutes}, {"SECONDLY", c.Seconds}};
    std::optional<std::pair<const char *, qint32>> found;
    for (const auto &unit : units) {
        if (unit.second == 0)
            continue;
        if (unit.second < 0 || found)
            return std::nullopt;
        found = unit;
    }
    return found;
}

QString byDayText(quint8 weekdays)
{
    QStringList days;
    for (int day = 1; day <= kDaysInWeek; ++day)
        if (weekdays & WeekdayBit(day))
            days << QLatin1String(kDayCodes[day - 1]);
    return days.join(QLatin1Char(','));
}

// The days a month-based rule ends with, when a calendar can say them: a kept
// day up to the 28th is the start's own; one on the 29th to 31st rings on the
// last day of shorter months, "the last of the 28th to the 31st" in a
// calendar's words. Nothing when the kept day and the start disagree, as only
// a hand-edited file makes them.
std::optional<QString> monthDays(const TAlarm &a, bool yearly)
{
    const CivilDateTime s = DecodeMoment(a.DateStart());
    const int day = a.DayNumber();
    // Of a year's months only February is ever short of the kept day.
    const bool shortens = yearly ? s.month == 2 && day == 29 : day >= 29 && day <= 31;
    if (!shortens)
        return day == s.day ? std::optional<QString>(QString()) : std::nullopt;
    if (s.day != std::min(day, DaysInMonth(s.year, s.month)))
        return std::nullopt;
    if (day == 31)
        return QStringLiteral(";BYMONTHDAY=-1");
    QStringList days;
    for (int d = 28; d <= day; ++d)
        days << QString::number(d);
    return (yearly ? QStringLiteral(";BYMONTH=2") : QString()) + QStringLiteral(";BYMONTHDAY=") +
           days.join(QLatin1Char(',')) + QStringLiteral(";BYSETPOS=-1");
}

int dayCode(QStringView code)
{
    for (int i = 0; i < kDaysInWeek; ++i)
        if (code.compare(QLatin1String(kDayCodes[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}
} // namespace

bool stepsMatchCalendar(const TAlarm &a, int firstYear, int firstMonth, int kept, int months, qint64 shift)
{
    // Four years of monthly steps see every month length; yearly ones see leap years twice over.
    const int count = months >= 12 ? 9 : 49;
    Moment m = a.DateStart();
    const qint64 first = qint64(firstYear) * 12 + (firstMonth - 1);
    for (int i = 0; i < count; ++i) {
        const qint64 index = first + qint64(i) * months;
        const int year = int(index / 12);
        const int month = int(index % 12) + 1;
        if (year > 9999)
            return true;
        const QDate expected = QDate(year, month, std::min(kept, DaysInMonth(year, month))).addDays(shift);
        const CivilDateTime c = DecodeMoment(m);
        if (QDate(c.year, c.month, c.day) != expected)
            return false;
        m = a.NextOccurrence(m);
    }
    return true;
}

// The rule of an alarm, when a calendar can say exactly when it rings; empty otherwise.
QString ruleOf(const TAlarm &a)
{
    // A rule is written only when the calendar's dates are the alarm's own over
    // the coming years: a step of several months can end on other days.
    const auto withDays = [&](const QString &rule, bool yearly, int months) {
        const std::optional<QString> days = monthDays(a, yearly);
        if (!days)
            return QString();
        const CivilDateTime s = DecodeMoment(a.DateStart());
        const int kept = days->isEmpty() ? s.day : a.DayNumber();
        return stepsMatchCalendar(a, s.year, s.month, kept, months, 0) ? rule + *days : QString();
    };
    switch (a.FrequencyComboBoxIndex()) {
    case RepeatHour:
        return QStringLiteral("FREQ=HOURLY");
    case RepeatDay: {
        const quint8 days = ValidWeekdays(a.Weekdays());
        return days == kEveryDay ? QStringLiteral("FREQ=DAILY")
                                 : QStringLiteral("FREQ=WEEKLY;BYDAY=") + byDayText(days);
    }
    case RepeatWeek:
        return QStringLiteral("FREQ=WEEKLY");
    case RepeatMonth:
        return withDays(QStringLiteral("FREQ=MONTHLY"), false, 1);
    case RepeatYear:
        return withDays(QStringLiteral("FREQ=YEARLY"), true, 12);
    default:
        break;
    }
    if (a.FrequencyComboBoxIndex() < RepeatCustom)
        return {};
    const auto unit = singleUnit(a.CustomFrequency());
    if (!unit)
        return {};
    QString rule = QStringLiteral("FREQ=") + QLatin1String(unit->first);
    if (unit->second != 1)
        rule += QStringLiteral(";INTERVAL=%1").arg(unit->second);
    // The month part of a custom period comes back to the kept day; its year
    // part does not, so a start on 29 February stays on the 28th afterwards.
    if (a.CustomFrequency().Months != 0)
        return withDays(rule, false, a.CustomFrequency().Months);
    const CivilDateTime s = DecodeMoment(a.DateStart());
    if (a.CustomFrequency().Years != 0 && s.month == 2 && s.day == 29)
        return {};
    return rule;
}

QString periodText(const TCustomFrequency &c)
{
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
        .arg(c.Years)
        .arg(c.Months)
        .arg(c.Weeks)
        .arg(c.Days)
        .arg(c.Hours)
        .arg(c.Minutes)
        .arg(c.Seconds);
}

// ---- Reading a rule (shared by both directions, so export knows what import will make of it) ----

bool readRule(const QString &rule, Moment start, Repetition *rep, QString *reason)
{
    QHash<QString, QString> parts;
    for (const QString &part : rule.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            *reason = QStringLiteral("RRULE part \"%1\" is not NAME=VALUE").arg(part);
            return false;
        }
        const QString name = part.left(eq).toUpper();
        if (parts.contains(name)) {
            *reason = QStringLiteral("RRULE names %1 twice").arg(name);
            return false;
        }
        parts.insert(name, part.mid(eq + 1));
    }
    static const QStringList kUnits = {QStringLiteral("SECONDLY"), QStringLiteral("MINUTELY"),
                                       QStringLiteral("HOURLY"),   QStringLiteral("DAILY"),
                                       QStringLiteral("WEEKLY"),   QStringLiteral("MONTHLY"),
                                       QStringLiteral("YEARLY")};
    const QString freq = parts.take(QStringLiteral("FREQ")).toUpper();
    if (!kUnits.contains(freq)) {
        *reason = freq.isEmpty() ? QStringLiteral("RRULE has no FREQ")
                                 : QStringLiteral("RRULE frequency \"%1\" is unknown").arg(freq);
        return false;
    }
    qint32 interval = 1;
    if (parts.contains(QStringLiteral("INTERVAL"))) {
        const QString text = parts.take(QStringLiteral("INTERVAL"));
        const std::optional<qint32> n = NumberText::readInt32(text);
        if (!n || *n < 1) {
            *reason = QStringLiteral("RRULE INTERVAL=%1 is not a positive whole number").arg(text);
            return false;
        }
        interval = *n;
    }
    bool once = false;
    if (parts.contains(QStringLiteral("COUNT"))) {
        const QString count = parts.take(QStringLiteral("COUNT"));
        if (NumberText::readInt64(count) != 1) {
            *reason =
                QStringLiteral("repeats a limited number of times (COUNT=%1); alarms repeat without end")
                    .arg(count);
            return false;
        }
        once = true;
    }
    if (parts.contains(QStringLiteral("UNTIL"))) {
        *reason = QStringLiteral("repeats until a date (UNTIL); alarms repeat without end");
        return false;
    }
    parts.remove(QStringLiteral("WKST")); // changes nothing for the rules read below
    const CivilDateTime s = DecodeMoment(start);
    // Parts that only restate the start are common and change nothing.
    const auto restates = [&](const QString &name, int value, bool allowed) {
        if (!parts.contains(name))
            return true;
        if (!allowed || NumberText::readInt64(parts.value(name)) != value)
            return false;
        parts.remove(name);
        return true;
    };
    const bool monthly = freq == QLatin1String("MONTHLY");
    const bool yearly = freq == QLatin1String("YEARLY");
    if (!restates(QStringLiteral("BYMONTH"), s.month, yearly)) {
        *reason = QStringLiteral("RRULE with BYMONTH other than the start's cannot be represented");
        return false;
    }
    std::optional<quint16> dayNumber;
    if (parts.contains(QStringLiteral("BYMONTHDAY"))) {
        QList<qint64> days;
        for (const QString &text : parts.take(QStringLiteral("BYMONTHDAY")).split(QLatin1Char(',')))
            days << NumberText::readInt64(text).value_or(0);
        std::sort(days.begin(), days.end());
        const QString setPos = parts.take(QStringLiteral("BYSETPOS"));
        const int monthLength = DaysInMonth(s.year, s.month);
        const qint64 kept = days.last();
        bool consecutive = days.first() == 28 && days.size() == kept - 27;
        for (qsizetype i = 0; consecutive && i < days.size(); ++i)
            consecutive = days[i] == 28 + i;
        if (setPos.isEmpty() && days.size() == 1 && days.first() == s.day && (monthly || yearly)) {
            // only restates the start
        } else if (setPos.isEmpty() && days.size() == 1 && days.first() == -1 && monthly &&
                   s.day == monthLength) {
            dayNumber = 31;
        } else if (setPos.trimmed() == QLatin1String("-1") && consecutive && kept >= 29 && kept <= 31 &&
                   s.day == std::min<qint64>(kept, monthLength) &&
                   (monthly || (yearly && interval == 1 && s.month == 2 && kept == 29))) {
            dayNumber = quint16(kept);
        } else {
            QStringList texts;
            for (qint64 d : days)
                texts << QString::number(d);
            *reason = QStringLiteral("RRULE with BYMONTHDAY=%1%2 cannot be represented for a start on day %3")
                          .arg(texts.join(QLatin1Char(',')),
                               setPos.isEmpty() ? QString() : QStringLiteral(";BYSETPOS=") + setPos)
                          .arg(s.day);
            return false;
        }
    }
    std::optional<quint8> days;
    if (parts.contains(QStringLiteral("BYDAY"))) {
        quint8 mask = 0;
        for (const QString &code : parts.take(QStringLiteral("BYDAY")).split(QLatin1Char(','))) {
            const int day = dayCode(code);
            if (!day) {
                *reason = QStringLiteral("RRULE day \"%1\" cannot be represented").arg(code);
                return false;
            }
            mask |= WeekdayBit(day);
        }
        days = mask;
    }
    if (!parts.isEmpty()) {
        QStringList names = parts.keys();
        names.sort();
        *reason = QStringLiteral("RRULE part %1 cannot be represented").arg(names.join(QLatin1String(", ")));
        return false;
    }

    *rep = Repetition{};
    if (once)
        return true;
    rep->dayNumber = dayNumber;
    if (days && freq == QLatin1String("WEEKLY") && *days == WeekdayBit(DayOfWeek(start)))
        days.reset(); // the start's own day each week: a plain weekly rule
    if (days) {
        const bool daily = freq == QLatin1String("DAILY") || freq == QLatin1String("WEEKLY");
        if (!daily || interval != 1) {
            *reason = QStringLiteral("RRULE FREQ=%1 with INTERVAL=%2 and BYDAY cannot be represented")
                          .arg(freq)
                          .arg(interval);
            return false;
        }
        rep->index = RepeatDay;
        rep->weekdays = *days;
        return true;
    }
    if (interval == 1) {
        static const QHash<QString, qint32> kPresets = {{QStringLiteral("HOURLY"), RepeatHour},
                                                        {QStringLiteral("DAILY"), RepeatDay},
                                                        {QStringLiteral("WEEKLY"), RepeatWeek},
                                                        {QStringLiteral("MONTHLY"), RepeatMonth},
                                                        {QStringLiteral("YEARLY"), RepeatYear}};
        if (kPresets.contains(freq)) {
            rep->index = kPresets.value(freq);
            return true;
        }
    }
    if (yearly && s.month == 2 && s.day == 29) {
        // A period of years does not come back to the 29th: it would stay on the 28th.
        *reason =
            QStringLiteral("repeats every %1 years on 29 February, which an alarm cannot").arg(interval);
        return false;
    }
    rep->index = RepeatCustom;
    qint32 *const counts[] = {&rep->custom.Seconds, &rep->custom.Minutes, &rep->custom.Hours,
                              &rep->custom.Days,    &rep->custom.Weeks,   &rep->custom.Months,
                              &rep->custom.Years};
    *counts[kUnits.indexOf(freq)] = interval;
    return true;
}

// The ring after the start, as the editor sets it when the alarm is saved.
Moment plainNext(const TAlarm &a)
{
    return a.FrequencyComboBoxIndex() >= RepeatHour ? a.NextOccurrence(a.DateStart()) : a.DateStart();
}
} // namespace ICalendar::Parts
