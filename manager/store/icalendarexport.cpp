/*
 * Turns a list of alarms into one calendar text, an event per alarm, appended line by line to a
 * single byte array. Each event carries standard properties for other calendar programs, then
 * X-BREVIMO ones for what those cannot say. The repetition rule is read back with the importer's
 * own reader, and the extra repeat properties are written just where that reading differs from the
 * alarm. Some are left out when the importer's default already gives the same value, so defaults
 * here and there must change together.
 */
#include "store/icalendar.h"
#include "store/icalendarparts.h"

#include "domain/calendar.h"
#include "domain/clock.h"

#include <QDateTime>
#include <QUuid>

namespace ICalendar
{
namespace
{
using namespace Parts;

// Any fixed value will do; it only has to stay the same between versions.
const QUuid kUidNamespace = QUuid::fromString(QLatin1String("{6f1c7f4e-2b7a-4c55-9f3e-8a1d2b5c9e70}"));

// Zero padding keeps the fixed width the importer checks: 7 March 2025, 9:05:00 becomes
// 20250307T090500, 15 characters with the T at position 8. Milliseconds are dropped.
QString dateTimeText(const CivilDateTime &c)
{
    return QStringLiteral("%1%2%3T%4%5%6")
        .arg(c.year, 4, 10, QLatin1Char('0'))
        .arg(c.month, 2, 10, QLatin1Char('0'))
        .arg(c.day, 2, 10, QLatin1Char('0'))
        .arg(c.hour, 2, 10, QLatin1Char('0'))
        .arg(c.minute, 2, 10, QLatin1Char('0'))
        .arg(c.second, 2, 10, QLatin1Char('0'));
}

// Has neither a Z nor a TZID, so the importer takes it as a floating time and keeps the wall clock
// unchanged.
QString momentText(Moment m)
{
    return dateTimeText(DecodeMoment(m));
}

// The alarm's own id keeps a renamed alarm the same event in every export.
// An alarm never kept in a list has none: its title, unique in the list, stands in.
QString uidOf(const TAlarm &alarm)
{
    // A version 5 UUID is computed from namespace and title alone, so the same title gives the
    // same id in every run.
    const QString id = alarm.Uid().isEmpty()
                           ? QUuid::createUuidV5(kUidNamespace, alarm.Title()).toString(QUuid::WithoutBraces)
                           : alarm.Uid();
    return id + QLatin1String("@brevimo");
}

QString stampText()
{
    // The clock gives local time; DTSTAMP has to be in UTC, hence the conversion and the Z.
    const CivilDateTime c = DecodeMoment(Clock::now());
    const QDateTime local(QDate(c.year, c.month, c.day), QTime(c.hour, c.minute, c.second));
    const QDateTime utc = local.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    return dateTimeText({d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), 0}) +
           QLatin1Char('Z');
}
} // namespace

QByteArray exportAlarms(const QList<TAlarm> &alarms)
{
    QByteArray out;
    appendLine(out, QStringLiteral("BEGIN:VCALENDAR"));
    appendLine(out, QStringLiteral("VERSION:2.0"));
    appendLine(out, QStringLiteral("PRODID:-//Brevimo//Brevimo alarms//EN"));
    appendLine(out, QStringLiteral("CALSCALE:GREGORIAN"));
    // Taken once before the loop, so all events of one export share the same stamp.
    const QString stamp = stampText();
    for (const TAlarm &a : alarms) {
        const QString rule = ruleOf(a);
        // Stays at its defaults when there is no rule, so the comparisons below then write
        // whatever differs from a plain Repetition.
        Repetition told;
        QString unused;
        if (!rule.isEmpty())
            readRule(rule, a.DateStart(), &told, &unused);

        appendLine(out, QStringLiteral("BEGIN:VEVENT"));
        appendLine(out, QStringLiteral("UID:") + uidOf(a));
        appendLine(out, QStringLiteral("DTSTAMP:") + stamp);
        appendLine(out, QStringLiteral("DTSTART:") + momentText(a.DateStart()));
        if (a.AlarmDuration() > 0)
            appendLine(out, QStringLiteral("DURATION:PT%1S").arg(a.AlarmDuration()));
        const QString title = withoutUnsayable(a.Title());
        const QString note = withoutUnsayable(a.Comment());
        appendLine(out, QStringLiteral("SUMMARY:") + escapeText(title));
        if (!a.Comment().isEmpty())
            appendLine(out, QStringLiteral("DESCRIPTION:") + escapeText(note));
        if (!rule.isEmpty())
            appendLine(out, QStringLiteral("RRULE:") + rule);

        // What only Brevimo knows, so that reading the file back loses nothing.
        if (title != a.Title())
            appendLine(out, QStringLiteral("X-BREVIMO-TITLE:") +
                                QString::fromLatin1(a.Title().toUtf8().toBase64()));
        if (note != a.Comment())
            appendLine(out, QStringLiteral("X-BREVIMO-NOTE:") +
                                QString::fromLatin1(a.Comment().toUtf8().toBase64()));
        appendLine(out, QStringLiteral("X-BREVIMO-ACTIVE:") +
                            (a.Active() ? QLatin1String("TRUE") : QLatin1String("FALSE")));
        appendLine(out, QStringLiteral("X-BREVIMO-SOUND:%1").arg(a.Sound()));
        if (!a.SoundString().isEmpty())
            appendLine(out, QStringLiteral("X-BREVIMO-SOUND-FILE:") + escapeText(a.SoundString()));
        appendLine(out, QStringLiteral("X-BREVIMO-EFFECT:%1").arg(a.Effect()));
        // Written even when zero or negative, where DURATION is left out; the importer takes the
        // alarm's length from here.
        appendLine(out, QStringLiteral("X-BREVIMO-LENGTH:%1").arg(a.AlarmDuration()));
        appendLine(out, QStringLiteral("X-BREVIMO-FADING:%1").arg(a.FadingDuration()));
        // The importer applies these after RRULE, so they override what the rule alone would give.
        if (told.index != a.FrequencyComboBoxIndex())
            appendLine(out, QStringLiteral("X-BREVIMO-REPEAT:%1").arg(a.FrequencyComboBoxIndex()));
        if (told.custom != a.CustomFrequency())
            appendLine(out, QStringLiteral("X-BREVIMO-PERIOD:") + periodText(a.CustomFrequency()));
        if (told.weekdays != a.Weekdays())
            appendLine(out, QStringLiteral("X-BREVIMO-WEEKDAYS:%1").arg(a.Weekdays()));
        // Without a day in the rule the importer falls back to the start's day: for a start on the
        // 15th, 15 is left out and 31 is written.
        if (a.DayNumber() != told.dayNumber.value_or(quint16(DecodeMoment(a.DateStart()).day)))
            appendLine(out, QStringLiteral("X-BREVIMO-DAY-NUMBER:%1").arg(a.DayNumber()));
        // Left out when it equals plainNext, which the importer computes itself if the property is
        // absent.
        if (MomentToMs(a.NextDateTime()) != MomentToMs(plainNext(a)))
            appendLine(out, QStringLiteral("X-BREVIMO-NEXT:") + momentText(a.NextDateTime()));

        // A calendar program reminds of a switched-off alarm no more than Brevimo does.
        if (a.Active()) {
            appendLine(out, QStringLiteral("BEGIN:VALARM"));
            appendLine(out, QStringLiteral("ACTION:DISPLAY"));
            appendLine(out, QStringLiteral("DESCRIPTION:") + escapeText(title));
            // A zero offset rings at DTSTART itself, so reading the event back does not move the
            // alarm.
            appendLine(out, QStringLiteral("TRIGGER:PT0S"));
            appendLine(out, QStringLiteral("END:VALARM"));
        }
        appendLine(out, QStringLiteral("END:VEVENT"));
    }
    appendLine(out, QStringLiteral("END:VCALENDAR"));
    return out;
}
} // namespace ICalendar
