#include "store/icalendar.h"
#include "store/icalendarparts.h"

#include "domain/calendar.h"
#include "domain/clock.h"
#include "domain/textlimits.h"
#include "numbertext.h"
#include "soundvocabulary.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace ICalendar
{
namespace
{
using namespace Parts;

// What the editor gives a new alarm, for events that say nothing of their own.
constexpr SoundEntry kDefaultSound = SoundEntry::Ape;
constexpr EffectEntry kDefaultEffect = EffectEntry::RedAlert;
constexpr qint32 kDefaultLength = 10;
constexpr qint32 kDefaultFading = 1000;
const QString kUntitled = QStringLiteral("Untitled event");

TAlarm makeAlarm(const QString &title, const QString &soundString, Moment start, bool active, qint32 sound,
                 qint32 effect, std::optional<Moment> next, const Repetition &rep, qint32 length,
                 qint32 fading, const QString &comment, quint16 dayNumber)
{
    AlarmFields fields{.title = title,
                       .soundString = soundString,
                       .dateStart = start,
                       .active = active,
                       .sound = sound,
                       .effect = effect,
                       .nextDateTime = start,
                       .frequencyComboBoxIndex = rep.index,
                       .alarmDuration = length,
                       .fadingDuration = fading,
                       .comment = comment,
                       .customFrequency = rep.custom,
                       .dayNumber = dayNumber,
                       .weekdays = rep.weekdays};
    TAlarm a(fields);
    // The constructor may move a start to a chosen day; the next ring follows from there.
    fields.dateStart = a.DateStart();
    fields.nextDateTime = next.value_or(plainNext(a));
    a.UpdateAll(fields);
    return a;
}

Moment wholeSecond(Moment m)
{
    const qint64 ms = MomentToMs(m);
    return MsToMoment(ms - ((ms % 1000) + 1000) % 1000);
}

std::optional<Moment> momentFromLocal(const QDateTime &local)
{
    if (!local.isValid())
        return std::nullopt;
    const QDate d = local.date();
    const QTime t = local.time();
    return TryEncodeMoment(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

// The time zones a calendar defines for itself, by TZID.
using FileZones = QHash<QString, const Component *>;

// The clock a date and time is written in: UTC, a zone of the system or one the file defines.
struct WrittenZone {
    QString name;
    QTimeZone system;
    const Component *own = nullptr;
};

// A DATE or DATE-TIME value as a local moment: floating times as they are,
// UTC and zoned times converted, dates at midnight.
// The wall time as written is left in *wall, for rules that speak of its days.
std::optional<Moment> readMoment(const ContentLine &p, const FileZones &zones, QString *reason,
                                 Moment *wall = nullptr, std::optional<WrittenZone> *written = nullptr)
{
    const QString v = p.value.trimmed();
    const bool dateOnly = v.size() == 8 || p.param("VALUE").toUpper() == QLatin1String("DATE");
    const bool utc = !dateOnly && v.size() == 16 && v.at(15).toUpper() == QLatin1Char('Z');
    const bool shaped =
        dateOnly ? v.size() == 8 : (v.size() == 15 || utc) && v.at(8).toUpper() == QLatin1Char('T');
    const std::optional<int> fields[6] = {digits(v, 0, 4),
                                          digits(v, 4, 2),
                                          digits(v, 6, 2),
                                          dateOnly ? 0 : digits(v, 9, 2),
                                          dateOnly ? 0 : digits(v, 11, 2),
                                          dateOnly ? 0 : digits(v, 13, 2)};
    std::optional<Moment> floating;
    if (shaped && fields[0] && fields[1] && fields[2] && fields[3] && fields[4] && fields[5])
        floating = TryEncodeMoment(*fields[0], *fields[1], *fields[2], *fields[3], *fields[4], *fields[5]);
    const auto bad = [&]() {
        *reason = QStringLiteral("%1 \"%2\" is not a date or date and time").arg(p.name, v);
        return std::nullopt;
    };
    if (!floating)
        return bad();
    if (wall)
        *wall = *floating;
    const QString tzid = p.param("TZID");
    if (dateOnly || (!utc && tzid.isEmpty()))
        return floating;
    const QDate date(*fields[0], *fields[1], *fields[2]);
    const QTime time(*fields[3], *fields[4], *fields[5]);
    QDateTime at(date, time, QTimeZone::utc());
    if (written)
        *written = WrittenZone{QStringLiteral("UTC"), QTimeZone::utc(), nullptr};
    if (!utc) {
        if (const QTimeZone zone = zoneOf(tzid); zone.isValid()) {
            at = QDateTime(date, time, zone);
            // A wall time the clock skips is read with the offset before the change (RFC 5545).
            if (!at.isValid())
                at = QDateTime(date, time, QTimeZone::utc())
                         .addSecs(
                             -zone.offsetFromUtc(QDateTime(date, time, QTimeZone::utc()).addSecs(-6 * 3600)));
            if (written)
                *written = WrittenZone{tzid, zone, nullptr};
        } else if (const Component *own = zones.value(tzid)) {
            if (written)
                *written = WrittenZone{tzid, QTimeZone(), own};
            QString why;
            const std::optional<qint64> offset = fileZoneOffset(*own, MomentToMs(*floating), &why);
            if (!offset) {
                *reason = QStringLiteral("%1 names the time zone \"%2\" the file defines, but %3")
                              .arg(p.name, tzid, why);
                return std::nullopt;
            }
            at = at.addSecs(-*offset);
        } else {
            *reason = QStringLiteral("%1 names the unknown time zone \"%2\"").arg(p.name, tzid);
            return std::nullopt;
        }
    }
    const std::optional<Moment> local = momentFromLocal(at.toLocalTime());
    if (!local)
        return bad();
    return local;
}

// Seconds east of UTC of a zone at a wall time written in it (a QDateTime
// holding the wall fields as UTC).
std::optional<qint64> offsetAt(const WrittenZone &zone, const QDateTime &wall)
{
    if (zone.own) {
        QString why;
        const std::optional<Moment> m = momentFromLocal(wall);
        return m ? fileZoneOffset(*zone.own, MomentToMs(*m), &why) : std::nullopt;
    }
    return QDateTime(wall.date(), wall.time(), zone.system).offsetFromUtc();
}

// How far a zone's clock is from the local one over the coming year: the days
// each distance (in seconds) holds, the hours around a clock change left out,
// where wall times themselves are ambiguous.
struct ZoneYear {
    QHash<qint64, int> daysByDistance;
    int days = 0;
};

// The zones an import has looked at. A hostile file could name thousands, so only so many are followed.
struct Distances {
    static constexpr int kMaxZones = 100;
    QHash<QString, std::optional<ZoneYear>> byZone;
};

// Nothing when the zone cannot be followed over the year.
std::optional<ZoneYear> distancesOverYear(const WrittenZone &zone)
{
    ZoneYear year;
    if (!zone.own && zone.system.id() == QTimeZone::systemTimeZoneId()) {
        year.daysByDistance.insert(0, 1);
        year.days = 1;
        return year;
    }
    constexpr qint64 kAround = 3 * 3600;
    const QTimeZone here = QTimeZone::systemTimeZone();
    const CivilDateTime today = DecodeMoment(Clock::now());
    const QDate first(today.year, today.month, today.day);
    for (int day = 0; day <= 366; ++day) {
        const QDateTime noon(first.addDays(day), QTime(12, 0), QTimeZone::utc());
        const std::optional<qint64> offset = offsetAt(zone, noon);
        const std::optional<qint64> before = offsetAt(zone, noon.addSecs(-kAround));
        const std::optional<qint64> after = offsetAt(zone, noon.addSecs(kAround));
        if (!offset || !before || !after)
            return std::nullopt;
        const QDateTime instant = noon.addSecs(-*offset);
        if (*before != *after ||
            here.offsetFromUtc(instant.addSecs(-kAround)) != here.offsetFromUtc(instant.addSecs(kAround)))
            continue;
        ++year.daysByDistance[here.offsetFromUtc(instant) - *offset];
        ++year.days;
    }
    if (year.days == 0)
        return std::nullopt;
    return year;
}

// "an hour", "2 hours", "30 minutes", "1 hour 30 minutes".
QString spanText(qint64 seconds)
{
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    if (minutes == 0)
        return hours == 1 ? QStringLiteral("an hour") : QStringLiteral("%1 hours").arg(hours);
    const QString rest = QStringLiteral("%1 minutes").arg(minutes);
    if (hours == 0)
        return rest;
    return (hours == 1 ? QStringLiteral("1 hour ") : QStringLiteral("%1 hours ").arg(hours)) + rest;
}

// What an alarm that keeps the local time of the start tells about an event
// whose own zone changes its clock on other days than here; nothing when a step
// under a day (step seconds) fits into every change, so the rings are the event's.
QString otherClockNote(const QString &zone, const ZoneYear &year, qint64 distance, Moment ring, qint64 step)
{
    int days = 0;
    qint64 least = 0;
    qint64 most = 0;
    bool fits = true;
    for (auto it = year.daysByDistance.cbegin(); it != year.daysByDistance.cend(); ++it) {
        if (it.key() == distance)
            continue;
        const qint64 off = std::abs(it.key() - distance);
        days += it.value();
        least = least == 0 ? off : std::min(least, off);
        most = std::max(most, off);
        fits = fits && step > 0 && off % step == 0;
    }
    if (fits)
        return QString();
    const int weeks = std::max(1, int(std::lround(days / 7.0)));
    const CivilDateTime r = DecodeMoment(ring);
    return QStringLiteral("repeats in the time zone \"%1\": the alarm rings %8 %2:%3 here; summer time "
                          "does not start and end on the same days there as here, so for about %4 %5 a year "
                          "the event is %6%7 earlier or later than the alarm")
        .arg(zone)
        .arg(r.hour, 2, 10, QLatin1Char('0'))
        .arg(r.minute, 2, 10, QLatin1Char('0'))
        .arg(weeks)
        .arg(weeks == 1 ? QStringLiteral("week") : QStringLiteral("weeks"))
        .arg(least == most ? QString() : QStringLiteral("up to "))
        .arg(spanText(most))
        .arg(step > 0 ? QStringLiteral("from") : QStringLiteral("at"));
}

// The number of seconds the earliest reminder comes before (negative) or after the start.
std::optional<qint64> reminderOffset(const Component &event, Moment start, bool repeats,
                                     const FileZones &zones, QString *reason, int *line)
{
    std::optional<qint64> earliest;
    for (const Component &alarm : event.children) {
        if (alarm.name != QLatin1String("VALARM"))
            continue;
        const ContentLine *trigger = alarm.first("TRIGGER");
        if (!trigger)
            continue;
        *line = trigger->line;
        qint64 offset = 0;
        if (trigger->param("VALUE").toUpper() == QLatin1String("DATE-TIME")) {
            if (repeats) {
                *reason =
                    QStringLiteral("has a reminder at a fixed moment, which rings once: a repeating alarm "
                                   "would ring that far before every occurrence");
                return std::nullopt;
            }
            const std::optional<Moment> at = readMoment(*trigger, zones, reason);
            if (!at)
                return std::nullopt;
            offset = (MomentToMs(*at) - MomentToMs(start)) / 1000;
        } else {
            const std::optional<qint64> d = readDuration(trigger->value);
            if (!d) {
                *reason = QStringLiteral("TRIGGER \"%1\" is not a duration").arg(trigger->value);
                return std::nullopt;
            }
            offset = *d;
            if (trigger->param("RELATED").toUpper() == QLatin1String("END")) {
                if (const ContentLine *end = event.first("DTEND")) {
                    const std::optional<Moment> e = readMoment(*end, zones, reason);
                    if (!e)
                        return std::nullopt;
                    offset += (MomentToMs(*e) - MomentToMs(start)) / 1000;
                } else if (const ContentLine *length = event.first("DURATION")) {
                    offset += readDuration(length->value).value_or(0);
                }
            }
        }
        // A year is as far as any calendar reminds; more is a damaged or hostile value.
        constexpr qint64 kYear = 366 * 86400;
        if (offset < -kYear || offset > kYear) {
            *reason = QStringLiteral("TRIGGER is more than a year from the start");
            return std::nullopt;
        }
        if (!earliest || offset < *earliest)
            earliest = offset;
    }
    return earliest.value_or(0);
}

// Titles in use, and for each title the first suffix worth trying: a file of
// many events of one name costs one look per event, not one per earlier twin.
struct Titles {
    QSet<QString> taken;
    QHash<QString, int> nextSuffix;

    QString unique(const QString &title)
    {
        QString candidate = title;
        if (taken.contains(candidate)) {
            int n = nextSuffix.value(title, 2);
            do
                candidate = QStringLiteral("%1 (%2)").arg(title).arg(n++);
            while (taken.contains(candidate));
            nextSuffix.insert(title, n);
        }
        taken.insert(candidate);
        return candidate;
    }
};

// A whole number of an X-BREVIMO property, or the default when it is absent.
bool readNumber(const Component &event, const char *name, qint64 low, qint64 high, qint64 *value,
                QString *reason, int *line)
{
    const ContentLine *p = event.first(name);
    if (!p)
        return true;
    const std::optional<qint64> v = NumberText::readInt64(unescapeText(p->value).trimmed());
    if (!v || *v < low || *v > high) {
        *reason = QStringLiteral("%1 \"%2\" is not a whole number from %3 to %4")
                      .arg(QLatin1String(name), p->value)
                      .arg(low)
                      .arg(high);
        *line = p->line;
        return false;
    }
    *value = *v;
    return true;
}

// Title and note exactly as they were, when they held characters a text value cannot.
QString exactText(const Component &event, const char *exactName, const char *name, bool *present)
{
    if (const ContentLine *exact = event.first(exactName)) {
        *present = true;
        return QString::fromUtf8(QByteArray::fromBase64(unescapeText(exact->value).trimmed().toLatin1()));
    }
    const ContentLine *p = event.first(name);
    *present = p != nullptr;
    return p ? unescapeText(p->value) : QString();
}

std::optional<TAlarm> eventToAlarm(const Component &event, const FileZones &zones, Titles &titles,
                                   Distances *distances, QString *reason, int *line, QList<Problem> *notes)
{
    *line = event.line;
    const auto refuse = [&](const char *prop, const QString &why) {
        if (const ContentLine *p = event.first(prop))
            *line = p->line;
        *reason = why;
        return std::nullopt;
    };
    if (event.first("RECURRENCE-ID"))
        return refuse("RECURRENCE-ID", QStringLiteral("changes one occurrence of a repeating event"));
    if (const ContentLine *status = event.first("STATUS");
        status && status->value.trimmed().toUpper() == QLatin1String("CANCELLED"))
        return refuse("STATUS", QStringLiteral("the event is cancelled"));
    if (event.rrules > 1)
        return refuse("RRULE", QStringLiteral("several RRULEs cannot be represented"));
    if (event.first("RDATE"))
        return refuse("RDATE", QStringLiteral("extra dates (RDATE) cannot be represented"));
    if (event.first("EXDATE"))
        return refuse("EXDATE", QStringLiteral("skipped dates (EXDATE) cannot be represented"));
    const ContentLine *dtstart = event.first("DTSTART");
    if (!dtstart)
        return refuse("DTSTART", QStringLiteral("the event has no DTSTART"));
    Moment wall = 0;
    std::optional<WrittenZone> written;
    std::optional<Moment> start = readMoment(*dtstart, zones, reason, &wall, &written);
    if (!start) {
        *line = dtstart->line;
        return std::nullopt;
    }

    // The rule speaks of days in the event's own zone: it is read against the start as written.
    Repetition rep;
    const ContentLine *rrule = event.first("RRULE");
    if (rrule && !readRule(rrule->value, wall, &rep, reason)) {
        *line = rrule->line;
        return std::nullopt;
    }
    // An alarm repeats on the local clock; where the event's own zone keeps no
    // fixed distance to it, the alarm keeps the local time of the start and says so.
    std::optional<ZoneYear> otherClock;
    qint64 distance = 0;
    if (rrule && written) {
        auto known = distances->byZone.find(written->name);
        if (known == distances->byZone.end()) {
            if (distances->byZone.size() >= Distances::kMaxZones) {
                *line = dtstart->line;
                *reason =
                    QStringLiteral("the file names more than %1 time zones for repeating events; no more "
                                   "are followed")
                        .arg(Distances::kMaxZones);
                return std::nullopt;
            }
            known = distances->byZone.insert(written->name, distancesOverYear(*written));
        }
        if (!*known) {
            *line = dtstart->line;
            *reason = QStringLiteral("repeats in the time zone \"%1\", which cannot be followed over the "
                                     "coming year")
                          .arg(written->name);
            return std::nullopt;
        }
        if ((*known)->daysByDistance.size() == 1) {
            // Every later occurrence is that far from its wall time, even when the start
            // itself falls in the hour a clock change skips or repeats.
            start = MsToMoment(MomentToMs(wall) + (*known)->daysByDistance.cbegin().key() * 1000);
        } else {
            otherClock = **known;
            distance = (MomentToMs(*start) - MomentToMs(wall)) / 1000;
        }
    }
    int triggerLine = event.line;
    const std::optional<qint64> offset =
        reminderOffset(event, *start, rep.index != RepeatOnce, zones, reason, &triggerLine);
    if (!offset) {
        *line = triggerLine;
        return std::nullopt;
    }
    // Near the calendar's ends a step stops at its last millisecond; times here are whole seconds.
    const Moment ring = wholeSecond(AddSeconds(*start, *offset));
    // The zone and the reminder together may move the ring to another day than the event's.
    const CivilDateTime w = DecodeMoment(wall);
    const CivilDateTime r = DecodeMoment(ring);
    const qint64 shift =
        QDate(r.year, r.month, r.day).toJulianDay() - QDate(w.year, w.month, w.day).toJulianDay();
    if (rep.index == RepeatDay && rep.weekdays != kEveryDay) {
        const int by = int(((shift % kDaysInWeek) + kDaysInWeek) % kDaysInWeek);
        rep.weekdays = quint8(((rep.weekdays << by) | (rep.weekdays >> (kDaysInWeek - by))) & kEveryDay);
    }
    // Month-based rules keep a day of the month; a moved day is kept only where it stays one.
    const qint32 months = rep.index == RepeatMonth    ? 1
                          : rep.index == RepeatYear   ? 12
                          : rep.index == RepeatCustom ? rep.custom.Months + 12 * rep.custom.Years
                                                      : 0;
    quint16 keptDay = rep.dayNumber.value_or(quint16(r.day));
    if (months != 0 && shift != 0) {
        const int kept = rep.dayNumber.value_or(quint16(w.day));
        std::optional<quint16> found;
        for (const int candidate : {int(r.day), 31, 30, 29}) {
            const TAlarm probe = makeAlarm(QString(), QString(), ring, true, 0, 0, std::nullopt, rep, 0, 0,
                                           QString(), quint16(candidate));
            if (stepsMatchCalendar(probe, w.year, w.month, kept, months, shift)) {
                found = quint16(candidate);
                break;
            }
        }
        if (!found) {
            *line = rrule ? rrule->line : dtstart->line;
            *reason = QStringLiteral("rings on day %1 of the month in its own time zone, and that moves to "
                                     "other days of the month here, which an alarm cannot follow")
                          .arg(kept);
            return std::nullopt;
        }
        keptDay = *found;
    }
    if (rrule && months % 12 == 0 && months != 0 && w.month == 2 && w.day == 29)
        notes->append({rrule->line, QStringLiteral("repeats on 29 February: the alarm rings on 28 February "
                                                   "in other years, where calendars skip the year")});
    if (otherClock) {
        const bool subDaily = rep.index == RepeatHour ||
                              (rep.index == RepeatCustom && rep.custom.Years == 0 && rep.custom.Months == 0 &&
                               rep.custom.Weeks == 0 && rep.custom.Days == 0);
        const qint64 step = rep.index == RepeatHour ? 3600
                            : subDaily ? rep.custom.Hours * qint64(3600) + rep.custom.Minutes * qint64(60) +
                                             rep.custom.Seconds
                                       : 0;
        if (const QString told = otherClockNote(written->name, *otherClock, distance, ring, step);
            !told.isEmpty())
            notes->append({dtstart->line, told});
    }

    bool hasTitle = false;
    bool hasNote = false;
    QString title = exactText(event, "X-BREVIMO-TITLE", "SUMMARY", &hasTitle);
    // An empty title is kept only from our own files, where it was chosen.
    if (!hasTitle || (title.isEmpty() && !event.first("X-BREVIMO-ACTIVE")))
        title = kUntitled;
    const QString comment = exactText(event, "X-BREVIMO-NOTE", "DESCRIPTION", &hasNote);

    constexpr qint64 kMin32 = std::numeric_limits<qint32>::min();
    constexpr qint64 kMax32 = std::numeric_limits<qint32>::max();
    qint64 sound = indexOf(kDefaultSound);
    qint64 effect = indexOf(kDefaultEffect);
    qint64 length = kDefaultLength;
    qint64 fading = kDefaultFading;
    qint64 index = rep.index;
    qint64 weekdays = rep.weekdays;
    qint64 dayNumber = keptDay;
    if (!readNumber(event, "X-BREVIMO-SOUND", kMin32, kMax32, &sound, reason, line) ||
        !readNumber(event, "X-BREVIMO-EFFECT", kMin32, kMax32, &effect, reason, line) ||
        !readNumber(event, "X-BREVIMO-LENGTH", kMin32, kMax32, &length, reason, line) ||
        !readNumber(event, "X-BREVIMO-FADING", kMin32, kMax32, &fading, reason, line) ||
        !readNumber(event, "X-BREVIMO-REPEAT", kMin32, kMax32, &index, reason, line) ||
        !readNumber(event, "X-BREVIMO-WEEKDAYS", 1, kEveryDay, &weekdays, reason, line) ||
        !readNumber(event, "X-BREVIMO-DAY-NUMBER", 0, 65535, &dayNumber, reason, line))
        return std::nullopt;
    rep.index = qint32(index);
    rep.weekdays = quint8(weekdays);
    QString soundString = QString::fromUtf8(builtinSound(indexOf(kDefaultSound))->caption.data(),
                                            qsizetype(builtinSound(indexOf(kDefaultSound))->caption.size()));
    if (const ContentLine *p = event.first("X-BREVIMO-SOUND-FILE"))
        soundString = unescapeText(p->value);
    else if (event.first("X-BREVIMO-SOUND"))
        soundString.clear();
    bool active = true;
    if (const ContentLine *p = event.first("X-BREVIMO-ACTIVE")) {
        const std::optional<bool> on = NumberText::readBoolean(unescapeText(p->value).trimmed());
        if (!on)
            return refuse("X-BREVIMO-ACTIVE",
                          QStringLiteral("X-BREVIMO-ACTIVE \"%1\" is not TRUE or FALSE").arg(p->value));
        active = *on;
    }
    if (const ContentLine *p = event.first("X-BREVIMO-PERIOD")) {
        // Other programs write the commas of a text value escaped.
        const QStringList counts = unescapeText(p->value).trimmed().split(QLatin1Char(','));
        std::optional<qint32> v[7];
        for (int i = 0; i < 7 && counts.size() == 7; ++i)
            v[i] = NumberText::readInt32(counts[i]);
        if (counts.size() != 7 || !v[0] || !v[1] || !v[2] || !v[3] || !v[4] || !v[5] || !v[6])
            return refuse("X-BREVIMO-PERIOD",
                          QStringLiteral("X-BREVIMO-PERIOD \"%1\" is not seven whole numbers").arg(p->value));
        rep.custom = {*v[0], *v[1], *v[2], *v[3], *v[4], *v[5], *v[6]};
    }
    std::optional<Moment> next;
    if (const ContentLine *p = event.first("X-BREVIMO-NEXT")) {
        ContentLine plain = *p;
        plain.value = unescapeText(p->value);
        next = readMoment(plain, zones, reason);
        if (!next) {
            *line = p->line;
            return std::nullopt;
        }
    }
    if (title.size() > kMaxAlarmTextLength)
        return refuse(event.first("X-BREVIMO-TITLE") ? "X-BREVIMO-TITLE" : "SUMMARY",
                      QStringLiteral("the title is longer than %1 characters").arg(kMaxAlarmTextLength));
    if (comment.size() > kMaxAlarmTextLength)
        return refuse(event.first("X-BREVIMO-NOTE") ? "X-BREVIMO-NOTE" : "DESCRIPTION",
                      QStringLiteral("the note is longer than %1 characters").arg(kMaxAlarmTextLength));
    return makeAlarm(titles.unique(title), soundString, ring, active, qint32(sound), qint32(effect), next,
                     rep, qint32(length), qint32(fading), comment, quint16(dayNumber));
}
} // namespace

ImportResult importAlarms(const QByteArray &data, const QStringList &takenTitles)
{
    ImportResult result;
    if (data.size() > kMaxFileBytes) {
        result.error = QStringLiteral("The file is larger than %1 MiB").arg(kMaxFileBytes / (1024 * 1024));
        return result;
    }
    QList<Component> calendars;
    if (!parseCalendars(data, &calendars, &result.error))
        return result;
    Titles titles{QSet<QString>(takenTitles.cbegin(), takenTitles.cend()), {}};
    Distances distances;
    // Texts from the file go into messages cut short: a megabyte title must not reach a window.
    const auto shortened = [](const QString &text) {
        constexpr qsizetype kShown = 200;
        return text.size() <= kShown ? text : text.left(kShown) + QStringLiteral("…");
    };
    for (const Component &calendar : calendars) {
        FileZones zones;
        for (const Component &zone : calendar.children)
            if (zone.name == QLatin1String("VTIMEZONE"))
                if (const ContentLine *id = zone.first("TZID"))
                    zones.insert(id->value, &zone);
        for (const Component &event : calendar.children) {
            if (event.name != QLatin1String("VEVENT"))
                continue;
            QString reason;
            QList<Problem> notes;
            int line = event.line;
            std::optional<TAlarm> alarm =
                eventToAlarm(event, zones, titles, &distances, &reason, &line, &notes);
            const ContentLine *summary = event.first("SUMMARY");
            const QString title = shortened(summary ? unescapeText(summary->value) : QString());
            const auto named = [&](const QString &why) {
                return title.isEmpty() ? why : QStringLiteral("\"%1\": %2").arg(title, why);
            };
            if (!alarm) {
                result.problems.append({line, named(shortened(reason))});
                continue;
            }
            for (const Problem &note : notes)
                result.notes.append({note.line, named(note.reason)});
            result.alarms.append(*alarm);
        }
    }
    const qsizetype total = takenTitles.size() + result.alarms.size();
    if (total > kMaxListAlarms) {
        result.error = QStringLiteral("The list holds %1 alarms and the file %2: together more than %3")
                           .arg(takenTitles.size())
                           .arg(result.alarms.size())
                           .arg(kMaxListAlarms);
        result.alarms.clear();
        result.problems.clear();
        result.notes.clear();
    }
    return result;
}
} // namespace ICalendar
