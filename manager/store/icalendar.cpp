/*
 * Turns alarms into iCalendar text and reads such text back into alarms. On export each alarm
 * becomes an event; its rule is run through readRule at once, and what a reader could not recover
 * from the standard properties is added as X-BREVIMO properties. On import parseCalendars unfolds
 * the lines into a tree of Component, and eventToAlarm turns each event into an alarm or a reason
 * for refusing it. A syntax error ends the whole import, while a refused event only adds a
 * problem. One Titles object is shared by all events of an import, so that no two alarms get the
 * same title.
 */
#include "store/icalendar.h"

#include "domain/calendar.h"
#include "domain/period.h"
#include "numbertext.h"
#include "soundvocabulary.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QTimeZone>
#include <QUuid>

#include <optional>

namespace ICalendar
{
namespace
{
// Counted without the line break. A continuation line spends one octet on its leading space, which
// leaves 74 for content.
constexpr int kFoldOctets = 75;
// One unfolded line; real notes are far shorter, inline attachments are not wanted.
constexpr qsizetype kMaxLineBytes = 1024 * 1024;
// A calendar holds events holding alarms; time zones go one deeper.
constexpr int kMaxDepth = 8;

// What the editor gives a new alarm, for events that say nothing of their own.
constexpr SoundEntry kDefaultSound = SoundEntry::Ape;
constexpr EffectEntry kDefaultEffect = EffectEntry::RedAlert;
constexpr qint32 kDefaultLength = 10;
constexpr qint32 kDefaultFading = 1000;
const QString kUntitled = QStringLiteral("Untitled event");

// Any fixed value will do; it only has to stay the same between versions.
const QUuid kUidNamespace = QUuid::fromString(QLatin1String("{6f1c7f4e-2b7a-4c55-9f3e-8a1d2b5c9e70}"));

// The code of day d is at d - 1, with Monday as day 1. byDayText and dayCode both rely on this
// order.
const char *const kDayCodes[kDaysInWeek] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

// What a repetition rule says in Brevimo's terms.
struct Repetition {
    // The defaults describe an event without a rule: eventToAlarm passes them on when there is no
    // RRULE, and exportAlarms compares the alarm with them when ruleOf gave nothing.
    qint32 index = RepeatOnce;
    TCustomFrequency custom;
    quint8 weekdays = kEveryDay;
    // The day of the month the rule keeps, when it is not the start's.
    std::optional<quint16> dayNumber;
};

// ---- Writing ----

QString escapeText(const QString &text)
{
    // Backslash, semicolon and comma have a meaning of their own in a text value, and a raw line
    // feed would end the content line. "a,b;c" becomes "a\,b\;c"; unescapeText undoes it.
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case ';':
            out += QLatin1String("\\;");
            break;
        case ',':
            out += QLatin1String("\\,");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Characters a text value cannot carry, even escaped: controls other than tab and line feed.
bool isUnsayable(char16_t c)
{
    return (c < 0x20 && c != '\t' && c != '\n') || c == 0x7F;
}

// exportAlarms compares the result with the original and adds a base64 copy when they differ, so
// only other programs see the shortened text.
QString withoutUnsayable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!isUnsayable(c.unicode()))
            out += c;
    return out;
}

// Folds one content line at 75 octets, never inside a UTF-8 sequence.
void appendFolded(QByteArray &out, const QByteArray &line)
{
    // A line of 200 ASCII characters comes out as pieces of 75, 74 and 51, the last two each after
    // a space.
    qsizetype pos = 0;
    int room = kFoldOctets;
    while (line.size() - pos > room) {
        // A byte of the form 10xxxxxx continues a character, so the cut moves back to the
        // character's first byte. With a two-byte character at offsets 74 and 75, the first piece
        // ends after 74 octets.
        qsizetype cut = pos + room;
        while (cut > pos && (uchar(line.at(cut)) & 0xC0) == 0x80)
            --cut;
        if (cut == pos) // not UTF-8 at all: any cut keeps the line moving
            cut = pos + room;
        out += line.mid(pos, cut - pos);
        out += "\r\n ";
        pos = cut;
        room = kFoldOctets - 1;
    }
    out += line.mid(pos);
    out += "\r\n";
}

void appendLine(QByteArray &out, const QString &line)
{
    appendFolded(out, line.toUtf8());
}

// Gives the 15 characters that readMoment takes apart by position, such as 20240305T090700.
// Milliseconds are dropped, and without a zone the value is a floating local time.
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

QString momentText(Moment m)
{
    return dateTimeText(DecodeMoment(m));
}

// Titles are unique in the list and name an alarm for the user, so the same
// title gives the same UID in every export; a renamed alarm is a new event.
QString uidOf(const QString &title)
{
    return QUuid::createUuidV5(kUidNamespace, title).toString(QUuid::WithoutBraces) +
           QLatin1String("@brevimo");
}

// DTSTAMP has to be in UTC, so the clock's fields are taken as local time, converted, and marked
// with Z.
QString stampText()
{
    const CivilDateTime c = DecodeMoment(Clock::now());
    const QDateTime local(QDate(c.year, c.month, c.day), QTime(c.hour, c.minute, c.second));
    const QDateTime utc = local.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    return dateTimeText({d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), 0}) +
           QLatin1Char('Z');
}

// A period of one unit counted a positive number of times; iCalendar says nothing else.
std::optional<std::pair<const char *, qint32>> singleUnit(const TCustomFrequency &c)
{
    // Fields that are zero are skipped. Two units in use, such as 1 month and 2 days, or a
    // negative count give nothing, and so does a period of all zeros, because found is then still
    // empty.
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

// The codes come out from Monday to Sunday, so Monday and Wednesday give "MO,WE".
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
    // There are three results: an empty text when the plain rule is enough, the extra parts when
    // the kept day needs them, and no value when no rule would be exact.
    const CivilDateTime s = DecodeMoment(a.DateStart());
    const int day = a.DayNumber();
    // Of a year's months only February is ever short of the kept day.
    const bool shortens = yearly ? s.month == 2 && day == 29 : day >= 29 && day <= 31;
    if (!shortens)
        return day == s.day ? std::optional<QString>(QString()) : std::nullopt;
    // The start has to be the kept day or, in a shorter month, the last day. A kept 31 agrees with
    // a start on 30 April, since min(31, 30) is 30, but not with one on 29 April.
    if (s.day != std::min(day, DaysInMonth(s.year, s.month)))
        return std::nullopt;
    if (day == 31)
        return QStringLiteral(";BYMONTHDAY=-1");
    // A kept day 30 gives BYMONTHDAY=28,29,30 with BYSETPOS=-1: the last of these that the month
    // has, so the 30th in April and the 28th in a February of 28 days. The yearly case adds
    // BYMONTH=2 because the list alone would apply to the whole year.
    QStringList days;
    for (int d = 28; d <= day; ++d)
        days << QString::number(d);
    return (yearly ? QStringLiteral(";BYMONTH=2") : QString()) + QStringLiteral(";BYMONTHDAY=") +
           days.join(QLatin1Char(',')) + QStringLiteral(";BYSETPOS=-1");
}

// The rule of an alarm, when a calendar can say exactly when it rings; empty otherwise.
QString ruleOf(const TAlarm &a)
{
    // A refusal by monthDays turns into an empty rule. exportAlarms then writes no RRULE, and
    // X-BREVIMO-REPEAT carries the repetition instead.
    const auto withDays = [&](const QString &rule, bool yearly) {
        const std::optional<QString> days = monthDays(a, yearly);
        return days ? rule + *days : QString();
    };
    switch (a.FrequencyComboBoxIndex()) {
    case RepeatHour:
        return QStringLiteral("FREQ=HOURLY");
    case RepeatDay: {
        // readRule takes both forms back to RepeatDay, with one exception: a single chosen day
        // that is also the start's weekday reads back as a plain weekly rule. exportAlarms notices
        // the difference and writes the index and the weekdays beside it.
        const quint8 days = ValidWeekdays(a.Weekdays());
        return days == kEveryDay ? QStringLiteral("FREQ=DAILY")
                                 : QStringLiteral("FREQ=WEEKLY;BYDAY=") + byDayText(days);
    }
    case RepeatWeek:
        return QStringLiteral("FREQ=WEEKLY");
    case RepeatMonth:
        return withDays(QStringLiteral("FREQ=MONTHLY"), false);
    case RepeatYear:
        return withDays(QStringLiteral("FREQ=YEARLY"), true);
    default:
        break;
    }
    // Only indexes from RepeatCustom on use the custom period; a lower one without a case above
    // gets no rule.
    if (a.FrequencyComboBoxIndex() < RepeatCustom)
        return {};
    const auto unit = singleUnit(a.CustomFrequency());
    if (!unit)
        return {};
    QString rule = QStringLiteral("FREQ=") + QLatin1String(unit->first);
    // A missing INTERVAL means 1, so one week is just FREQ=WEEKLY and three weeks are
    // FREQ=WEEKLY;INTERVAL=3.
    if (unit->second != 1)
        rule += QStringLiteral(";INTERVAL=%1").arg(unit->second);
    // The month part of a custom period comes back to the kept day; its year
    // part does not, so a start on 29 February stays on the 28th afterwards.
    if (a.CustomFrequency().Months != 0)
        return withDays(rule, false);
    const CivilDateTime s = DecodeMoment(a.DateStart());
    if (a.CustomFrequency().Years != 0 && s.month == 2 && s.day == 29)
        return {};
    return rule;
}

// Years come first and seconds last, the order in which eventToAlarm fills the period again. Two
// weeks are "0,0,2,0,0,0,0".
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

int dayCode(QStringView code)
{
    // Returns 1 for Monday to 7 for Sunday and 0 for anything else. A code with a number in front,
    // such as "2MO" for the second Monday, is among the latter, so readRule refuses it.
    for (int i = 0; i < kDaysInWeek; ++i)
        if (code.compare(QLatin1String(kDayCodes[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

// Each part of the rule is taken out of a table once it has been understood, and a part left over
// refuses the rule, so that no limit or exception is lost silently. The start is needed because
// many parts are acceptable only when they agree with it. When the result is false, *reason is set
// and *rep is not meant for use.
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
        // The table holds one value per name, so a second one would replace the first unnoticed.
        if (parts.contains(name)) {
            *reason = QStringLiteral("RRULE names %1 twice").arg(name);
            return false;
        }
        parts.insert(name, part.mid(eq + 1));
    }
    // The order matters: the position of freq in this list picks the field in counts at the end,
    // which runs from seconds to years as well.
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
        // COUNT=1 is the one limit an alarm can keep, as it rings once. A count that is not a
        // number compares unequal to 1 and is refused here too.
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
        // True when the part is absent, or when it says the same as the start and can be removed.
        // FREQ=YEARLY;BYMONTH=5 with a start in May passes; with a start in June it does not, and
        // neither does BYMONTH with another frequency than YEARLY.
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
        // A value that cannot be read becomes 0. None of the accepted forms below contains 0, so
        // such a list ends in the refusal.
        QList<qint64> days;
        for (const QString &text : parts.take(QStringLiteral("BYMONTHDAY")).split(QLatin1Char(',')))
            days << NumberText::readInt64(text).value_or(0);
        std::sort(days.begin(), days.end());
        // Taken out together with the days because it only means something beside them. A BYSETPOS
        // without BYMONTHDAY stays in the table and is refused as a part left over.
        const QString setPos = parts.take(QStringLiteral("BYSETPOS"));
        const int monthLength = DaysInMonth(s.year, s.month);
        const qint64 kept = days.last();
        // True for 28 up to the largest day without a gap: 28,29,30 has 3 entries and 30 - 27 is
        // 3. The loop checks every entry because 28,28,30 has the right length as well.
        bool consecutive = days.first() == 28 && days.size() == kept - 27;
        for (qsizetype i = 0; consecutive && i < days.size(); ++i)
            consecutive = days[i] == 28 + i;
        if (setPos.isEmpty() && days.size() == 1 && days.first() == s.day && (monthly || yearly)) {
            // only restates the start
        } else if (setPos.isEmpty() && days.size() == 1 && days.first() == -1 && monthly &&
                   s.day == monthLength) {
            // Day -1 is the last of each month, which an alarm expresses by keeping the 31st. A
            // start on 30 April therefore rings next on 31 May.
            dayNumber = 31;
        } else if (setPos.trimmed() == QLatin1String("-1") && consecutive && kept >= 29 && kept <= 31 &&
                   s.day == std::min<qint64>(kept, monthLength) &&
                   (monthly || (yearly && interval == 1 && s.month == 2 && kept == 29))) {
            // The inverse of monthDays. With 28,29,30 and a start on 28 February 2023, min(30, 28)
            // is 28, so the start fits and the alarm keeps day 30 for the longer months.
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
    // What is still in the table has not been understood. The names are sorted because a hash
    // returns them in no fixed order, and the message should stay the same from run to run.
    if (!parts.isEmpty()) {
        QStringList names = parts.keys();
        names.sort();
        *reason = QStringLiteral("RRULE part %1 cannot be represented").arg(names.join(QLatin1String(", ")));
        return false;
    }

    *rep = Repetition{};
    // For COUNT=1 the other parts have been checked all the same; the frequency then no longer
    // matters and the defaults stand for a single ring.
    if (once)
        return true;
    rep->dayNumber = dayNumber;
    if (days && freq == QLatin1String("WEEKLY") && *days == WeekdayBit(DayOfWeek(start)))
        days.reset(); // the start's own day each week: a plain weekly rule
    if (days) {
        // Without an interval, a daily rule limited to some weekdays and a weekly rule on those
        // weekdays name the same dates, so both become RepeatDay with a mask. An interval of 2
        // would skip days or weeks, which a mask cannot express.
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
    // The presets stand for exactly one unit. MINUTELY and SECONDLY have none, so even with an
    // interval of 1 they go on to a custom period.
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
    // A yearly rule with an interval of 1 has already returned as a preset, so this concerns
    // longer intervals only.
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
    // A one-off alarm has no later ring, so its start is the answer. makeAlarm falls back on this
    // when the file names no next ring, and exportAlarms writes X-BREVIMO-NEXT only when the alarm
    // differs from it; the two have to use the same calculation.
    return a.FrequencyComboBoxIndex() >= RepeatHour ? a.NextOccurrence(a.DateStart()) : a.DateStart();
}

// An empty next means that the file did not say when the alarm rings next. It is then worked out
// from the finished alarm, which is why the object is constructed first and updated afterwards.
TAlarm makeAlarm(const QString &title, const QString &soundString, Moment start, bool active, qint32 sound,
                 qint32 effect, std::optional<Moment> next, const Repetition &rep, qint32 length,
                 qint32 fading, const QString &comment, quint16 dayNumber)
{
    TAlarm a(title, soundString, start, active, sound, effect, start, rep.index, length, fading, comment,
             rep.custom, dayNumber, rep.weekdays);
    // The constructor may move a start to a chosen day; the next ring follows from there.
    a.UpdateAll(title, soundString, a.DateStart(), active, sound, effect, next.value_or(plainNext(a)),
                rep.index, length, fading, comment, rep.custom, dayNumber, rep.weekdays);
    return a;
}

// Rounds down, also before the zero point, where % gives a negative remainder: 1500 ms becomes
// 1000, and -1500 ms has the remainder -500, which turns into 500 and gives -2000.
Moment wholeSecond(Moment m)
{
    const qint64 ms = MomentToMs(m);
    return MsToMoment(ms - ((ms % 1000) + 1000) % 1000);
}

// ---- Reading the text ----

struct Param {
    // A parameter can have several values separated by commas; they are kept in order, without
    // their quotes.
    QString name;
    QStringList values;
};

// line is the number of the physical line where the unfolded line began, so that messages point to
// a place the user can find in the file.
struct ContentLine {
    int line = 0;
    QString name;
    QList<Param> params;
    QString value;

    // Gives the first value of the first parameter of that name, or an empty text. Names were put
    // in upper case when read, so the key has to be in upper case too.
    QString param(const char *key) const
    {
        for (const Param &p : params)
            if (p.name == QLatin1String(key))
                return p.values.value(0);
        return {};
    }
};

// Limited to ASCII on purpose: QChar's own letter test would accept letters of every script.
bool isNameChar(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
}

// Reads from left to right with i as the only position. In
// DTSTART;TZID=Europe/Berlin:20240305T090000 the name ends at the semicolon, one parameter
// follows, and the rest after the colon is the value. Parameters are appended, so *out has to be
// fresh.
bool parseContentLine(const QString &text, int line, ContentLine *out, QString *error)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto readName = [&]() {
        const qsizetype from = i;
        while (i < n && isNameChar(text.at(i)))
            ++i;
        return text.mid(from, i - from).toUpper();
    };
    out->line = line;
    out->name = readName();
    if (out->name.isEmpty() || i >= n || (text.at(i) != QLatin1Char(';') && text.at(i) != QLatin1Char(':'))) {
        *error =
            QStringLiteral("Line %1 is not a content line (NAME:value); is a fold missing its leading space?")
                .arg(line);
        return false;
    }
    // The checks before the loop and at its end make sure that i is inside the text and stands on
    // a semicolon or a colon.
    while (text.at(i) == QLatin1Char(';')) {
        ++i;
        Param p;
        p.name = readName();
        if (p.name.isEmpty() || i >= n || text.at(i) != QLatin1Char('=')) {
            *error = QStringLiteral("Line %1: a parameter without NAME=value").arg(line);
            return false;
        }
        // At the start of each round i stands on the = or on a comma, hence the step forward
        // first. An empty value is kept as an empty text.
        do {
            ++i;
            if (i < n && text.at(i) == QLatin1Char('"')) {
                // Inside quotes a comma, semicolon or colon belongs to the value, so the search
                // goes straight to the closing quote.
                const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
                if (close < 0) {
                    *error = QStringLiteral("Line %1: a quoted parameter value never ends").arg(line);
                    return false;
                }
                p.values << text.mid(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const qsizetype from = i;
                while (i < n && text.at(i) != QLatin1Char(',') && text.at(i) != QLatin1Char(';') &&
                       text.at(i) != QLatin1Char(':') && text.at(i) != QLatin1Char('"'))
                    ++i;
                p.values << text.mid(from, i - from);
            }
        } while (i < n && text.at(i) == QLatin1Char(','));
        // This also catches a quote in the middle of an unquoted value, since the scan above stops
        // there.
        if (i >= n || (text.at(i) != QLatin1Char(';') && text.at(i) != QLatin1Char(':'))) {
            *error = QStringLiteral("Line %1: a parameter value is followed by neither ; nor :").arg(line);
            return false;
        }
        out->params << p;
    }
    // The value stays escaped because only text properties use backslashes; whoever reads such a
    // property calls unescapeText.
    out->value = text.mid(i + 1);
    return true;
}

QString unescapeText(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // Both \n and \N mean a line feed, and any other escaped character stands for itself. A
        // lone backslash at the very end has nothing to escape and is kept.
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            out += next == QLatin1Char('n') || next == QLatin1Char('N') ? QChar(QLatin1Char('\n')) : next;
        } else {
            out += c;
        }
    }
    // Control characters are removed after the unescaping, so an escaped one does not get through
    // either.
    return withoutUnsayable(out);
}

// Empty when the text is too short, so readMoment may ask for all its fields before it knows the
// length is right. isDigit() also accepts digits of other scripts; the comparison with '9' keeps
// those out.
std::optional<int> digits(QStringView text, qsizetype from, qsizetype count)
{
    int v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (i >= text.size() || !text.at(i).isDigit() || text.at(i).unicode() > '9')
            return std::nullopt;
        v = v * 10 + (text.at(i).unicode() - '0');
    }
    return v;
}

std::optional<Moment> momentFromLocal(const QDateTime &local)
{
    if (!local.isValid())
        return std::nullopt;
    const QDate d = local.date();
    const QTime t = local.time();
    return TryEncodeMoment(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

// Tries the name as it stands, then as a Windows zone name, then without leading path parts. An
// invalid zone tells readMoment that nothing matched.
QTimeZone zoneOf(const QString &tzid)
{
    const QByteArray id = tzid.toUtf8();
    // Only names in the system's list are looked up: a name is never taken for a path.
    if (QTimeZone::isTimeZoneIdAvailable(id))
        return QTimeZone(id);
    const QByteArray windows = QTimeZone::windowsIdToDefaultIanaId(id);
    if (!windows.isEmpty() && QTimeZone::isTimeZoneIdAvailable(windows))
        return QTimeZone(windows);
    // Some programs put a path before the zone's name ("/example.org/2019_1/Europe/Berlin").
    for (qsizetype slash = id.indexOf('/'); slash >= 0; slash = id.indexOf('/', slash + 1)) {
        // The longest remainder is tried first: 2019_1/Europe/Berlin, then Europe/Berlin, and only
        // after that Berlin.
        const QByteArray tail = id.mid(slash + 1);
        if (!tail.isEmpty() && QTimeZone::isTimeZoneIdAvailable(tail))
            return QTimeZone(tail);
    }
    return {};
}

// A DATE or DATE-TIME value as a local moment: floating times as they are,
// UTC and zoned times converted, dates at midnight.
std::optional<Moment> readMoment(const ContentLine &p, QString *reason)
{
    // Works by length and position: 8 characters are a date, 15 a date and time, 16 the same with
    // a closing Z. Empty with the reason in *reason when the text has another shape, the date does
    // not exist, or the zone is unknown.
    const QString v = p.value.trimmed();
    // Eight characters count as a date even without VALUE=DATE. The reverse does not hold: a
    // longer value marked as a date fails the check of its shape.
    const bool dateOnly = v.size() == 8 || p.param("VALUE").toUpper() == QLatin1String("DATE");
    const bool utc = !dateOnly && v.size() == 16 && v.at(15).toUpper() == QLatin1Char('Z');
    const bool shaped =
        dateOnly ? v.size() == 8 : (v.size() == 15 || utc) && v.at(8).toUpper() == QLatin1Char('T');
    // In 20240305T090700 the year starts at 0, the month at 4, the day at 6, the T is at 8, and
    // the hour, minute and second start at 9, 11 and 13.
    const std::optional<int> fields[6] = {digits(v, 0, 4),
                                          digits(v, 4, 2),
                                          digits(v, 6, 2),
                                          dateOnly ? 0 : digits(v, 9, 2),
                                          dateOnly ? 0 : digits(v, 11, 2),
                                          dateOnly ? 0 : digits(v, 13, 2)};
    std::optional<Moment> floating;
    // The fields are checked as a date even when a conversion follows, so an impossible one is
    // refused before it reaches QDateTime.
    if (shaped && fields[0] && fields[1] && fields[2] && fields[3] && fields[4] && fields[5])
        floating = TryEncodeMoment(*fields[0], *fields[1], *fields[2], *fields[3], *fields[4], *fields[5]);
    const auto bad = [&]() {
        *reason = QStringLiteral("%1 \"%2\" is not a date or date and time").arg(p.name, v);
        return std::nullopt;
    };
    if (!floating)
        return bad();
    const QString tzid = p.param("TZID");
    // Dates and floating times mean the same clock time wherever they are read, so nothing is
    // converted. A closing Z takes precedence over a TZID.
    if (dateOnly || (!utc && tzid.isEmpty()))
        return floating;
    QTimeZone zone = QTimeZone::utc();
    if (!utc) {
        zone = zoneOf(tzid);
        if (!zone.isValid()) {
            *reason = QStringLiteral("%1 names the unknown time zone \"%2\"").arg(p.name, tzid);
            return std::nullopt;
        }
    }
    // Alarms hold local time. On a computer one hour ahead of UTC, 20240305T090000Z becomes 10:00
    // on the same day.
    const std::optional<Moment> local = momentFromLocal(
        QDateTime(QDate(*fields[0], *fields[1], *fields[2]), QTime(*fields[3], *fields[4], *fields[5]), zone)
            .toLocalTime());
    if (!local)
        return bad();
    return local;
}

// A DURATION value in seconds: [+-]P[nW][nD][T[nH][nM][nS]].
std::optional<qint64> readDuration(const QString &text)
{
    // Adds up number by number and puts the sign on at the end. "-P1DT2H30M" is 86400 + 7200 +
    // 1800 = 95400 seconds, so the result is -95400. Empty for anything malformed or out of range.
    QStringView v = QStringView(text).trimmed();
    qint64 sign = 1;
    if (v.startsWith(QLatin1Char('+')) || v.startsWith(QLatin1Char('-'))) {
        sign = v.front() == QLatin1Char('-') ? -1 : 1;
        v = v.mid(1);
    }
    if (!v.startsWith(QLatin1Char('P'), Qt::CaseInsensitive) || v.size() < 3)
        return std::nullopt;
    constexpr qint64 kLimit = qint64(1) << 40; // far beyond the calendar's span
    qint64 total = 0;
    // -1 means that no digit has been seen since the last unit. That tells a missing number, as in
    // "PD", from a written 0.
    qint64 number = -1;
    bool inTime = false;
    for (const QChar c : v.mid(1)) {
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            number = (number < 0 ? 0 : number) * 10 + (c.unicode() - '0');
            // Checked after every digit, so the multiplication by 10 cannot overflow. A number
            // within the limit times the seconds of a week also fits in 64 bits.
            if (number > kLimit)
                return std::nullopt;
            continue;
        }
        const char u = char(c.toUpper().unicode());
        // The T may come once and not directly after a number. From there on M means minutes;
        // before it, weeks and days are the only units accepted.
        if (u == 'T' && number < 0 && !inTime) {
            inTime = true;
            continue;
        }
        if (number < 0)
            return std::nullopt;
        qint64 unit = 0;
        if (!inTime && u == 'W')
            unit = 7 * 86400;
        else if (!inTime && u == 'D')
            unit = 86400;
        else if (inTime && u == 'H')
            unit = 3600;
        else if (inTime && u == 'M')
            unit = 60;
        else if (inTime && u == 'S')
            unit = 1;
        else
            return std::nullopt;
        total += number * unit;
        if (total > kLimit)
            return std::nullopt;
        number = -1;
    }
    // A number without a unit at the end, as in "P1DT5", makes the whole text invalid.
    if (number >= 0)
        return std::nullopt;
    return sign * total;
}

// A BEGIN/END block with what was kept of it; line is that of its BEGIN, for messages.
struct Component {
    QString name;
    int line = 0;
    // The first of each property read, and how many rules there were.
    QList<ContentLine> props;
    int rrules = 0;
    QList<Component> children;

    // The pointer leads into props, so it is good only until that list changes. Null when the
    // property is absent, which is how callers tell absent from empty.
    const ContentLine *first(const char *name) const
    {
        for (const ContentLine &p : props)
            if (p.name == QLatin1String(name))
                return &p;
        return nullptr;
    }
};

// The number of seconds the earliest reminder comes before (negative) or after the start.
std::optional<qint64> reminderOffset(const Component &event, Moment start, QString *reason, int *line)
{
    // An alarm rings at one time only, so of several reminders the earliest is used: -PT15M and
    // -PT1H give -3600. An event without a usable reminder rings at its start.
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
            const std::optional<Moment> at = readMoment(*trigger, reason);
            if (!at)
                return std::nullopt;
            // A trigger with a fixed time becomes a distance from the start, so that it can be
            // compared with the relative ones.
            offset = (MomentToMs(*at) - MomentToMs(start)) / 1000;
        } else {
            const std::optional<qint64> d = readDuration(trigger->value);
            if (!d) {
                *reason = QStringLiteral("TRIGGER \"%1\" is not a duration").arg(trigger->value);
                return std::nullopt;
            }
            offset = *d;
            // The duration counts from the end here, so the event's length is added. For an event
            // from 9:00 to 10:00, -PT15M gives -900 + 3600 = 2700, which is 9:45. Without DTEND or
            // DURATION the end is taken to be the start.
            if (trigger->param("RELATED").toUpper() == QLatin1String("END")) {
                if (const ContentLine *end = event.first("DTEND")) {
                    const std::optional<Moment> e = readMoment(*end, reason);
                    if (!e)
                        return std::nullopt;
                    offset += (MomentToMs(*e) - MomentToMs(start)) / 1000;
                } else if (const ContentLine *length = event.first("DURATION")) {
                    offset += readDuration(length->value).value_or(0);
                }
            }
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
        // If "Call" is taken, the next one becomes "Call (2)" and the one after it "Call (3)". The
        // loop is needed because a title with such a suffix may itself be in the list already.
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
    // An absent property leaves *value as it was, so the caller puts the default there before the
    // call. False only for a property that is there and wrong.
    const ContentLine *p = event.first(name);
    if (!p)
        return true;
    const std::optional<qint64> v = NumberText::readInt64(p->value.trimmed());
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
    // The base64 copy wins over the readable property, which has lost the control characters.
    // *present tells an empty text from a missing one, which matters for the title.
    if (const ContentLine *exact = event.first(exactName)) {
        *present = true;
        return QString::fromUtf8(QByteArray::fromBase64(exact->value.trimmed().toLatin1()));
    }
    const ContentLine *p = event.first(name);
    *present = p != nullptr;
    return p ? unescapeText(p->value) : QString();
}

// Refuses first what an alarm cannot express, then reads the start, the rule and the reminder, and
// lets the X-BREVIMO properties override the result. The order is needed: the rule is judged
// against the start, and the ring time depends on both the start and the reminder. On failure
// *reason and *line say what was wrong and where.
std::optional<TAlarm> eventToAlarm(const Component &event, Titles &titles, QString *reason, int *line)
{
    *line = event.line;
    // Points *line to the property at fault when it is there; otherwise the line of the event
    // remains.
    const auto refuse = [&](const char *prop, const QString &why) {
        if (const ContentLine *p = event.first(prop))
            *line = p->line;
        *reason = why;
        return std::nullopt;
    };
    // Such an event stands for a single changed date of another event. Read on its own, it would
    // become an additional alarm.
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
    const std::optional<Moment> start = readMoment(*dtstart, reason);
    if (!start) {
        *line = dtstart->line;
        return std::nullopt;
    }

    Repetition rep;
    if (const ContentLine *rrule = event.first("RRULE");
        rrule && !readRule(rrule->value, *start, &rep, reason)) {
        *line = rrule->line;
        return std::nullopt;
    }
    // reminderOffset changes its line for every trigger it looks at. The separate variable keeps
    // later messages on the line of the event.
    int triggerLine = event.line;
    const std::optional<qint64> offset = reminderOffset(event, *start, reason, &triggerLine);
    if (!offset) {
        *line = triggerLine;
        return std::nullopt;
    }
    // Near the calendar's ends a step stops at its last millisecond; times here are whole seconds.
    const Moment ring = wholeSecond(AddSeconds(*start, *offset));
    if (rep.index == RepeatDay && rep.weekdays != kEveryDay) {
        // A reminder across midnight rings on the days before (or after) the chosen ones.
        const int by = (DayOfWeek(ring) - DayOfWeek(*start) + kDaysInWeek) % kDaysInWeek;
        // Turns the mask like a ring of seven bits. With a start on Tuesday at 0:10 and a reminder
        // 30 minutes before, the ring is on Monday at 23:40: by is (1 - 2 + 7) % 7 = 6, and a turn
        // of 6 to the left moves each day back by one.
        rep.weekdays = quint8(((rep.weekdays << by) | (rep.weekdays >> (kDaysInWeek - by))) & kEveryDay);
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
    // These are 64 bits wide so that readNumber can check the range before the values are narrowed
    // to the alarm's types.
    qint64 sound = indexOf(kDefaultSound);
    qint64 effect = indexOf(kDefaultEffect);
    qint64 length = kDefaultLength;
    qint64 fading = kDefaultFading;
    // The repetition and the weekdays start from what the RRULE said, so a file without X-BREVIMO
    // properties keeps its rule.
    qint64 index = rep.index;
    qint64 weekdays = rep.weekdays;
    // A reminder on another day than the start keeps to its own day.
    const bool sameDay = DecodeMoment(ring).day == DecodeMoment(*start).day;
    // With a start on 1 May and a reminder one day earlier, the alarm rings on 30 April and keeps
    // day 30; the day taken from the rule would belong to the start.
    qint64 dayNumber = sameDay && rep.dayNumber ? *rep.dayNumber : DecodeMoment(ring).day;
    // The chain stops at the first wrong property, whose reason and line are then the ones
    // reported.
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
    // exportAlarms always writes X-BREVIMO-SOUND but leaves out an empty sound text. A file with
    // the first and without the second therefore means an empty text, not the default caption.
    if (const ContentLine *p = event.first("X-BREVIMO-SOUND-FILE"))
        soundString = unescapeText(p->value);
    else if (event.first("X-BREVIMO-SOUND"))
        soundString.clear();
    bool active = true;
    if (const ContentLine *p = event.first("X-BREVIMO-ACTIVE")) {
        const std::optional<bool> on = NumberText::readBoolean(p->value.trimmed());
        if (!on)
            return refuse("X-BREVIMO-ACTIVE",
                          QStringLiteral("X-BREVIMO-ACTIVE \"%1\" is not TRUE or FALSE").arg(p->value));
        active = *on;
    }
    // This can hold what no RRULE says, such as 1 month and 2 days. The count is checked before
    // the numbers are read, since the loop goes by position.
    if (const ContentLine *p = event.first("X-BREVIMO-PERIOD")) {
        const QStringList counts = p->value.trimmed().split(QLatin1Char(','));
        std::optional<qint32> v[7];
        for (int i = 0; i < 7 && counts.size() == 7; ++i)
            v[i] = NumberText::readInt32(counts[i]);
        if (counts.size() != 7 || !v[0] || !v[1] || !v[2] || !v[3] || !v[4] || !v[5] || !v[6])
            return refuse("X-BREVIMO-PERIOD",
                          QStringLiteral("X-BREVIMO-PERIOD \"%1\" is not seven whole numbers").arg(p->value));
        rep.custom = {*v[0], *v[1], *v[2], *v[3], *v[4], *v[5], *v[6]};
    }
    // Stays empty when the file does not name the next ring; makeAlarm then works it out.
    std::optional<Moment> next;
    if (const ContentLine *p = event.first("X-BREVIMO-NEXT")) {
        next = readMoment(*p, reason);
        if (!next) {
            *line = p->line;
            return std::nullopt;
        }
    }
    // The title is reserved only here, after the last refusal, so a refused event does not use up
    // a name or a suffix.
    return makeAlarm(titles.unique(title), soundString, ring, active, qint32(sound), qint32(effect), next,
                     rep, qint32(length), qint32(fading), comment, quint16(dayNumber));
}

// parseCalendars drops a property that is neither in this set nor named X-BREVIMO-..., so code
// that reads another one has to add its name here first.
const QSet<QString> kReadProperties = {
    QStringLiteral("DTSTART"), QStringLiteral("DTEND"),       QStringLiteral("DURATION"),
    QStringLiteral("SUMMARY"), QStringLiteral("DESCRIPTION"), QStringLiteral("RRULE"),
    QStringLiteral("RDATE"),   QStringLiteral("EXDATE"),      QStringLiteral("RECURRENCE-ID"),
    QStringLiteral("STATUS"),  QStringLiteral("TRIGGER")};

// Splits the input into unfolded, decoded lines and builds the component tree.
bool parseCalendars(const QByteArray &data, QList<Component> *calendars, QString *error)
{
    // The stack holds the components still open, the innermost last. logicalLine is the number of
    // the line being collected, and 0 means that there is none.
    QList<Component> stack;
    QByteArray logical;
    int logicalLine = 0;
    bool sawCalendar = false;

    // Handles a collected line once it is known to be complete, which is when the next unfolded
    // line, an empty line or the end of the data comes.
    const auto finishLine = [&]() -> bool {
        if (logicalLine == 0)
            return true;
        const int line = logicalLine;
        logicalLine = 0;
        // Decoded only after unfolding, because a program may fold in the middle of a UTF-8
        // character and the separate pieces would then be invalid.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder(logical);
        if (decoder.hasError()) {
            *error = QStringLiteral("Line %1 is not valid UTF-8").arg(line);
            return false;
        }
        if (!sawCalendar) {
            if (text.trimmed().compare(QLatin1String("BEGIN:VCALENDAR"), Qt::CaseInsensitive) != 0) {
                *error = QStringLiteral("Not an iCalendar file: it does not start with BEGIN:VCALENDAR");
                return false;
            }
            sawCalendar = true;
        }
        ContentLine cl;
        if (!parseContentLine(text, line, &cl, error))
            return false;
        if (cl.name == QLatin1String("BEGIN")) {
            const QString name = cl.value.trimmed().toUpper();
            if (stack.isEmpty() && name != QLatin1String("VCALENDAR")) {
                *error = QStringLiteral("Line %1: BEGIN:%2 outside a calendar").arg(line).arg(name);
                return false;
            }
            // Checked before the new component is added, which bounds the stack whatever the file
            // holds.
            if (stack.size() >= kMaxDepth) {
                *error = QStringLiteral("Line %1: components nested deeper than %2").arg(line).arg(kMaxDepth);
                return false;
            }
            stack.append(Component{name, line, {}, 0, {}});
            return true;
        }
        if (stack.isEmpty()) {
            *error = QStringLiteral("Line %1: %2 outside a calendar").arg(line).arg(cl.name);
            return false;
        }
        if (cl.name == QLatin1String("END")) {
            const QString name = cl.value.trimmed().toUpper();
            if (name != stack.last().name) {
                *error = QStringLiteral("Line %1: END:%2 does not close BEGIN:%3 of line %4")
                             .arg(line)
                             .arg(name, stack.last().name)
                             .arg(stack.last().line);
                return false;
            }
            Component done = stack.takeLast();
            // A finished component moves into the one around it. With 1 still open that parent is
            // a calendar and with 2 an event or the like; anything deeper is dropped.
            if (stack.isEmpty())
                calendars->append(std::move(done));
            else if (stack.size() <= 2) // only events and their reminders are read
                stack.last().children.append(std::move(done));
            return true;
        }
        // Only what is read is kept, once: a hostile file cannot make memory grow with its lines.
        Component &owner = stack.last();
        // Levels 1 to 3 are the calendar, the event and its reminder, the only ones from which
        // properties are needed.
        if (stack.size() <= 3 &&
            (kReadProperties.contains(cl.name) || cl.name.startsWith(QLatin1String("X-BREVIMO-")))) {
            // Counted even though only the first rule is stored, so that eventToAlarm can refuse
            // an event with several instead of quietly using one.
            owner.rrules += cl.name == QLatin1String("RRULE");
            if (!owner.first(cl.name.toLatin1().constData()))
                owner.props.append(std::move(cl));
        }
        return true;
    };

    qsizetype pos = 0;
    int lineNumber = 0;
    // A UTF-8 byte order mark would otherwise become part of the first name and make the file look
    // like something else.
    if (data.startsWith("\xEF\xBB\xBF"))
        pos = 3;
    while (pos < data.size()) {
        qsizetype end = data.indexOf('\n', pos);
        if (end < 0)
            end = data.size();
        ++lineNumber;
        qsizetype stop = end;
        // Lines may end in CRLF or in a plain line feed, and the last one may have no ending at
        // all.
        if (stop > pos && data.at(stop - 1) == '\r')
            --stop;
        const QByteArrayView physical(data.constData() + pos, stop - pos);
        pos = end + 1;
        if (physical.contains('\0')) {
            *error = QStringLiteral("Line %1 holds a NUL byte: not a text file").arg(lineNumber);
            return false;
        }
        if (!physical.isEmpty() && (physical.front() == ' ' || physical.front() == '\t')) {
            // This is also the case after an empty line, which closes the line before it.
            if (logicalLine == 0) {
                *error = QStringLiteral("Line %1 continues a line that is not there (broken folding)")
                             .arg(lineNumber);
                return false;
            }
            // Only the one character that marks the fold is removed; further spaces belong to the
            // value.
            logical += physical.sliced(1);
        } else {
            if (!finishLine())
                return false;
            logical.clear();
            if (physical.isEmpty())
                continue;
            logical += physical;
            logicalLine = lineNumber;
        }
        // Checked after every physical line, so a value folded into very many short lines is
        // stopped as well.
        if (logical.size() > kMaxLineBytes) {
            *error = QStringLiteral("Line %1 is longer than %2 bytes").arg(logicalLine).arg(kMaxLineBytes);
            return false;
        }
    }
    // The last line has no successor to complete it, so it is handled here.
    if (!finishLine())
        return false;
    if (!sawCalendar) {
        *error = QStringLiteral("Not an iCalendar file: it does not start with BEGIN:VCALENDAR");
        return false;
    }
    // The innermost open component is named, as it is the first whose END is missing.
    if (!stack.isEmpty()) {
        *error = QStringLiteral("BEGIN:%1 of line %2 is never ended")
                     .arg(stack.last().name)
                     .arg(stack.last().line);
        return false;
    }
    return true;
}

} // namespace

QByteArray exportAlarms(const QList<TAlarm> &alarms)
{
    QByteArray out;
    appendLine(out, QStringLiteral("BEGIN:VCALENDAR"));
    appendLine(out, QStringLiteral("VERSION:2.0"));
    appendLine(out, QStringLiteral("PRODID:-//Brevimo//Brevimo alarms//EN"));
    appendLine(out, QStringLiteral("CALSCALE:GREGORIAN"));
    // Taken once, so all events of one export carry the same stamp.
    const QString stamp = stampText();
    for (const TAlarm &a : alarms) {
        const QString rule = ruleOf(a);
        Repetition told;
        QString unused;
        // Shows what an import would make of the rule. The properties below are compared with told
        // and not with the alarm's own repetition type, so each difference is written out. A
        // custom period of one week, for example, reads back as the weekly preset and therefore
        // gets X-BREVIMO-REPEAT and X-BREVIMO-PERIOD.
        if (!rule.isEmpty())
            readRule(rule, a.DateStart(), &told, &unused);

        appendLine(out, QStringLiteral("BEGIN:VEVENT"));
        appendLine(out, QStringLiteral("UID:") + uidOf(a.Title()));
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
        appendLine(out, QStringLiteral("X-BREVIMO-LENGTH:%1").arg(a.AlarmDuration()));
        appendLine(out, QStringLiteral("X-BREVIMO-FADING:%1").arg(a.FadingDuration()));
        if (told.index != a.FrequencyComboBoxIndex())
            appendLine(out, QStringLiteral("X-BREVIMO-REPEAT:%1").arg(a.FrequencyComboBoxIndex()));
        if (told.custom != a.CustomFrequency())
            appendLine(out, QStringLiteral("X-BREVIMO-PERIOD:") + periodText(a.CustomFrequency()));
        if (told.weekdays != a.Weekdays())
            appendLine(out, QStringLiteral("X-BREVIMO-WEEKDAYS:%1").arg(a.Weekdays()));
        // Without a day from the rule, eventToAlarm takes the day of the ring. The exported
        // reminder is at the start itself, so that is the day compared with here.
        if (a.DayNumber() != told.dayNumber.value_or(quint16(DecodeMoment(a.DateStart()).day)))
            appendLine(out, QStringLiteral("X-BREVIMO-DAY-NUMBER:%1").arg(a.DayNumber()));
        // An alarm whose next ring is no longer the one that follows from its start would fall
        // back to that one when read.
        if (MomentToMs(a.NextDateTime()) != MomentToMs(plainNext(a)))
            appendLine(out, QStringLiteral("X-BREVIMO-NEXT:") + momentText(a.NextDateTime()));

        // A calendar program reminds of a switched-off alarm no more than Brevimo does.
        if (a.Active()) {
            appendLine(out, QStringLiteral("BEGIN:VALARM"));
            appendLine(out, QStringLiteral("ACTION:DISPLAY"));
            appendLine(out, QStringLiteral("DESCRIPTION:") + escapeText(title));
            // Zero seconds from the start: on import the ring time is then DTSTART itself, and
            // weekdays and day number need no shift.
            appendLine(out, QStringLiteral("TRIGGER:PT0S"));
            appendLine(out, QStringLiteral("END:VALARM"));
        }
        appendLine(out, QStringLiteral("END:VEVENT"));
    }
    appendLine(out, QStringLiteral("END:VCALENDAR"));
    return out;
}

ImportResult importAlarms(const QByteArray &data, const QStringList &takenTitles)
{
    ImportResult result;
    // Checked before parsing, which makes copies of the lines it reads.
    if (data.size() > kMaxFileBytes) {
        result.error = QStringLiteral("The file is larger than %1 MiB").arg(kMaxFileBytes / (1024 * 1024));
        return result;
    }
    QList<Component> calendars;
    if (!parseCalendars(data, &calendars, &result.error))
        return result;
    // Starts with the titles of the existing alarms, so an imported one gets a suffix instead of
    // the name of an alarm already in the list.
    Titles titles{QSet<QString>(takenTitles.cbegin(), takenTitles.cend()), {}};
    for (const Component &calendar : calendars) {
        for (const Component &event : calendar.children) {
            // Other components are passed over. Time zone definitions are among them: zoneOf goes
            // by the system's zones, not by the rules in the file.
            if (event.name != QLatin1String("VEVENT"))
                continue;
            QString reason;
            int line = event.line;
            std::optional<TAlarm> alarm = eventToAlarm(event, titles, &reason, &line);
            // One event that cannot be represented does not stop the others. The title in front of
            // the reason helps to find it, and is left out when the event has none.
            if (!alarm) {
                const ContentLine *summary = event.first("SUMMARY");
                const QString title = summary ? unescapeText(summary->value) : QString();
                result.problems.append(
                    {line, title.isEmpty() ? reason : QStringLiteral("\"%1\": %2").arg(title, reason)});
                continue;
            }
            result.alarms.append(*alarm);
        }
    }
    return result;
}
} // namespace ICalendar
