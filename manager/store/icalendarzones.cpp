/*
 * Works out how far a calendar file's time zone lies from UTC, through a zone the system knows or
 * from the rules in the file itself. zoneOf tries a name in several ways and returns an invalid
 * QTimeZone when none fits. fileZoneOffset has onsetsOf turn the STANDARD and DAYLIGHT parts into
 * dated changes, with ruleDay finding the day of a yearly rule, then picks the change in force.
 * Wall times are milliseconds with no offset applied; offsets are seconds east of UTC.
 */
#include "store/icalendarparts.h"

#include "domain/calendar.h"
#include "numbertext.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace ICalendar::Parts
{
namespace
{
constexpr qint64 kMsPerDay = 86400000;

// A name the system's zone folder may hold: words joined by slashes, nothing that climbs out.
bool isZoneName(const QByteArray &id)
{
    // systemZone puts the name into a path, so dots are refused and a slash needs a name on both
    // sides.
    static const QRegularExpression kShape(QStringLiteral("^[A-Za-z][A-Za-z0-9_+-]*(/[A-Za-z0-9_+-]+)*$"));
    return id.size() < 64 && kShape.match(QString::fromLatin1(id)).hasMatch();
}

// The system's zone by a name its database has, aliases too ("US/Eastern", "Japan").
QTimeZone systemZone(const QByteArray &id)
{
    if (QTimeZone::isTimeZoneIdAvailable(id))
        return QTimeZone(id);
    if (!isZoneName(id))
        return {};
    // Old names are files in the database without being in its list.
    const QFileInfo file(QStringLiteral("/usr/share/zoneinfo/") + QString::fromLatin1(id));
    if (!file.isFile())
        return {};
    const QTimeZone zone(id);
    return zone.isValid() ? zone : QTimeZone();
}

// "+0100", "-0530", "+013015" as seconds east of UTC.
std::optional<qint64> readOffset(const QString &text)
{
    const QString v = text.trimmed();
    if ((v.size() != 5 && v.size() != 7) || (v.at(0) != QLatin1Char('+') && v.at(0) != QLatin1Char('-')))
        return std::nullopt;
    // The sign covers hours, minutes and seconds together: "-0530" gives -(5 * 3600 + 30 * 60) =
    // -19800. The short form has 0 seconds.
    const std::optional<int> h = digits(v, 1, 2);
    const std::optional<int> m = digits(v, 3, 2);
    const std::optional<int> s = v.size() == 7 ? digits(v, 5, 2) : 0;
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59)
        return std::nullopt;
    return (v.at(0) == QLatin1Char('-') ? -1 : 1) * (*h * 3600 + *m * 60 + *s);
}

// Reads "20240331T020000", or "20240331" as midnight, into wall-clock milliseconds. A "Z" at the
// end changes nothing, so a UTC time comes back as its own clock reading and the caller has to
// allow for that.
std::optional<qint64> civilMs(const QString &text)
{
    const QString v = text.trimmed();
    const std::optional<int> f[6] = {digits(v, 0, 4),
                                     digits(v, 4, 2),
                                     digits(v, 6, 2),
                                     v.size() >= 15 ? digits(v, 9, 2) : 0,
                                     v.size() >= 15 ? digits(v, 11, 2) : 0,
                                     v.size() >= 15 ? digits(v, 13, 2) : 0};
    for (const std::optional<int> &x : f)
        if (!x)
            return std::nullopt;
    const std::optional<Moment> m = TryEncodeMoment(*f[0], *f[1], *f[2], *f[3], *f[4], *f[5]);
    return m ? std::optional<qint64>(MomentToMs(*m)) : std::nullopt;
}

// The day of a yearly rule in one year: BYMONTHDAY, BYDAY as "2SU" or "-1SU",
// or a weekday among listed days ("SU" on the 21st to the 27th).
std::optional<int> ruleDay(int year, int month, const QString &byDay, const QString &byMonthDay, int startDay)
{
    const int length = DaysInMonth(year, month);
    static const char *const kCodes[7] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    // The smallest listed day on that weekday wins, whatever the order of the list: "SU" among 21
    // to 27 in March 2024 gives 24.
    if (!byMonthDay.isEmpty() && byDay.size() == 2) {
        std::optional<int> found;
        for (const QString &listed : byMonthDay.split(QLatin1Char(','))) {
            const std::optional<qint64> d = NumberText::readInt64(listed);
            if (!d || *d < 1 || *d > length)
                continue;
            if (byDay.toUpper() == QLatin1String(kCodes[DayOfWeek(EncodeMoment(year, month, int(*d))) - 1]) &&
                (!found || *d < *found))
                found = int(*d);
        }
        return found;
    }
    if (!byMonthDay.isEmpty()) {
        const std::optional<qint64> d = NumberText::readInt64(byMonthDay);
        // A negative day counts back from the month's end: -1 in a month of 30 days is 30 + 1 - 1
        // = 30.
        if (!d || *d == 0 || *d > length || *d < -length)
            return std::nullopt;
        return int(*d > 0 ? *d : length + 1 + *d);
    }
    if (byDay.isEmpty())
        return std::min(startDay, length);
    if (byDay.size() < 3)
        return std::nullopt; // a change on every such weekday is no time zone's
    const QString code = byDay.right(2).toUpper();
    int weekday = 0;
    for (int i = 0; i < 7; ++i)
        if (code == QLatin1String(kCodes[i]))
            weekday = i + 1;
    const std::optional<qint64> n = NumberText::readInt64(byDay.chopped(2));
    if (!weekday || !n || *n == 0 || *n > 5 || *n < -5)
        return std::nullopt;
    if (*n > 0) {
        const int first = DayOfWeek(EncodeMoment(year, month, 1));
        // Goes from the 1st to the first such weekday, then on by whole weeks. "2SU" in March
        // 2024: the 1st is a Friday (5), so 1 + (7 - 5 + 7) % 7 + 7 = 10. A fifth weekday the
        // month lacks gives no day.
        const int day = 1 + (weekday - first + 7) % 7 + 7 * int(*n - 1);
        return day <= length ? std::optional<int>(day) : std::nullopt;
    }
    const int last = DayOfWeek(EncodeMoment(year, month, length));
    // The same, backwards from the last day. "-1SU" in October 2024: the 31st is a Thursday (4),
    // so 31 - (4 - 7 + 7) % 7 = 27.
    const int day = length - (last - weekday + 7) % 7 - 7 * int(-*n - 1);
    return day >= 1 ? std::optional<int>(day) : std::nullopt;
}

struct Onset {
    qint64 wallMs; // in the offset before it
    // Seconds east of UTC, before and after the change.
    qint64 from;
    qint64 to;
};

// The onsets of one STANDARD or DAYLIGHT part in the years around a wall time.
bool onsetsOf(const Component &part, int year, QList<Onset> *out, QString *reason)
{
    const ContentLine *start = part.first("DTSTART");
    const ContentLine *from = part.first("TZOFFSETFROM");
    const ContentLine *to = part.first("TZOFFSETTO");
    const std::optional<qint64> startMs = start ? civilMs(start->value) : std::nullopt;
    const std::optional<qint64> fromS = from ? readOffset(from->value) : std::nullopt;
    const std::optional<qint64> toS = to ? readOffset(to->value) : std::nullopt;
    if (!startMs || !fromS || !toS) {
        *reason =
            QStringLiteral("its %1 part lacks a readable DTSTART, TZOFFSETFROM or TZOFFSETTO").arg(part.name);
        return false;
    }
    // Plain values from here on (GCC cannot tell the optionals are all set).
    const qint64 startAt = startMs.value_or(0);
    const qint64 before = fromS.value_or(0);
    const qint64 after = toS.value_or(0);
    // DTSTART is a change in its own right, with or without a rule. The rule may yield the same
    // moment again; fileZoneOffset compares strictly, so the repeat changes nothing.
    out->append({startAt, before, after});
    if (const ContentLine *rdate = part.first("RDATE")) {
        for (const QString &v : rdate->value.split(QLatin1Char(','))) {
            const std::optional<qint64> ms = civilMs(v);
            if (!ms) {
                *reason = QStringLiteral("its RDATE \"%1\" is not a date").arg(v);
                return false;
            }
            out->append({*ms, before, after});
        }
    }
    const ContentLine *rrule = part.first("RRULE");
    if (!rrule)
        return true;
    // Keys that are understood are taken out of this map. Whatever is left, such as INTERVAL or
    // COUNT, gets the rule refused instead of half obeyed.
    QHash<QString, QString> parts;
    for (const QString &p : rrule->value.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        parts.insert(p.section(QLatin1Char('='), 0, 0).toUpper(), p.section(QLatin1Char('='), 1));
    const CivilDateTime s = DecodeMoment(MsToMoment(startAt));
    const std::optional<qint64> month = parts.contains(QStringLiteral("BYMONTH"))
                                            ? NumberText::readInt64(parts.value(QStringLiteral("BYMONTH")))
                                            : std::optional<qint64>(s.month);
    // civilMs reads UNTIL's UTC clock as if it were local. A last change at 02:00 in +0100 may
    // have UNTIL at 01:00Z, an hour less, and would be dropped without the day added below.
    const std::optional<qint64> until = parts.contains(QStringLiteral("UNTIL"))
                                            ? civilMs(parts.value(QStringLiteral("UNTIL")))
                                            : std::nullopt;
    const bool yearly = parts.take(QStringLiteral("FREQ")).toUpper() == QLatin1String("YEARLY");
    for (const char *known : {"BYMONTH", "BYDAY", "BYMONTHDAY", "UNTIL", "WKST"})
        parts.remove(QLatin1String(known));
    if (!yearly || !parts.isEmpty() || !month || *month < 1 || *month > 12) {
        *reason =
            QStringLiteral("its rule \"%1\" is not a yearly change a time zone makes").arg(rrule->value);
        return false;
    }
    // The map above has lost BYDAY and BYMONTHDAY by now, so the rule is split again to look them
    // up.
    QHash<QString, QString> all;
    for (const QString &p : rrule->value.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        all.insert(p.section(QLatin1Char('='), 0, 0).toUpper(), p.section(QLatin1Char('='), 1));
    // The year before is needed because the change in force in January usually came the autumn
    // before: a wall time in January 2024 looks at 2023 and 2024.
    for (int y = std::max(s.year, year - 1); y <= year; ++y) {
        const std::optional<int> day = ruleDay(y, int(*month), all.value(QStringLiteral("BYDAY")),
                                               all.value(QStringLiteral("BYMONTHDAY")), s.day);
        if (!day) {
            *reason = QStringLiteral("its rule \"%1\" cannot be read").arg(rrule->value);
            return false;
        }
        const qint64 ms = MomentToMs(EncodeMoment(y, int(*month), *day, s.hour, s.minute, s.second));
        // UNTIL is in UTC; a day's leeway cannot reach the next year's change.
        if (ms >= startAt && (!until || ms <= *until + kMsPerDay))
            out->append({ms, before, after});
    }
    return true;
}
} // namespace

QTimeZone zoneOf(const QString &tzid)
{
    const QByteArray id = tzid.toUtf8();
    if (const QTimeZone zone = systemZone(id); zone.isValid())
        return zone;
    const QByteArray windows = QTimeZone::windowsIdToDefaultIanaId(id);
    if (!windows.isEmpty())
        if (const QTimeZone zone = systemZone(windows); zone.isValid())
            return zone;
    // Some programs put a path before the zone's name ("/example.org/2019_1/Europe/Berlin").
    for (qsizetype slash = id.indexOf('/'); slash >= 0; slash = id.indexOf('/', slash + 1)) {
        // Longer tails come first, so "Europe/Berlin" is found before "Berlin" is tried. Only
        // listed names count here, not the aliases systemZone accepts.
        const QByteArray tail = id.mid(slash + 1);
        if (!tail.isEmpty() && QTimeZone::isTimeZoneIdAvailable(tail))
            return QTimeZone(tail);
    }
    return {};
}

std::optional<qint64> fileZoneOffset(const Component &zone, qint64 wallMs, QString *reason)
{
    const int year = DecodeMoment(MsToMoment(wallMs)).year;
    QList<Onset> onsets;
    for (const Component &part : zone.children) {
        if (part.name != QLatin1String("STANDARD") && part.name != QLatin1String("DAYLIGHT"))
            continue;
        // One unreadable part fails the whole zone, since the other parts alone could give the
        // wrong offset.
        if (!onsetsOf(part, year, &onsets, reason))
            return std::nullopt;
    }
    if (onsets.isEmpty()) {
        *reason = QStringLiteral("it has neither STANDARD nor DAYLIGHT");
        return std::nullopt;
    }
    // The latest change at or before the wall time is in force. When clocks go from 02:00 to
    // 03:00, 02:30 already gets the new offset; when they go from 03:00 back to 02:00, 02:30 still
    // gets the old one. These pointers hold only while onsets is not added to.
    const Onset *latest = nullptr;
    const Onset *earliest = &onsets.first();
    for (const Onset &o : onsets) {
        if (o.wallMs <= wallMs && (!latest || o.wallMs > latest->wallMs))
            latest = &o;
        if (o.wallMs < earliest->wallMs)
            earliest = &o;
    }
    // A time before the earliest change has the offset that change starts from.
    return latest ? latest->to : earliest->from;
}
} // namespace ICalendar::Parts
