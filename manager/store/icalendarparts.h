#pragma once

// The pieces the iCalendar reader and writer share: content lines, the
// component tree and repetition rules. Not for use outside the store.

#include "domain/alarm.h"
#include "domain/period.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace ICalendar::Parts
{
// What a repetition rule says in Brevimo's terms.
struct Repetition {
    qint32 index = RepeatOnce;
    TCustomFrequency custom;
    quint8 weekdays = kEveryDay;
    // The day of the month the rule keeps, when it is not the start's.
    std::optional<quint16> dayNumber;
};

struct Param {
    QString name;
    QStringList values;
};

struct ContentLine {
    int line = 0;
    QString name;
    QList<Param> params;
    QString value;

    QString param(const char *key) const
    {
        for (const Param &p : params)
            if (p.name == QLatin1String(key))
                return p.values.value(0);
        return {};
    }
};

struct Component {
    QString name;
    int line = 0;
    // The first of each property read, and how many rules there were.
    QList<ContentLine> props;
    int rrules = 0;
    QList<Component> children;

    const ContentLine *first(const char *name) const
    {
        for (const ContentLine &p : props)
            if (p.name == QLatin1String(name))
                return &p;
        return nullptr;
    }
};

// ---- Content lines ----

// Text value escapes (backslash, semicolon, comma, line feed).
QString escapeText(const QString &text);
QString unescapeText(const QString &value);
// Drops the controls a text value cannot carry, even escaped.
QString withoutUnsayable(const QString &text);
// Appends one content line, folded at 75 octets.
void appendLine(QByteArray &out, const QString &line);
std::optional<int> digits(QStringView text, qsizetype from, qsizetype count);
// A DURATION value in seconds.
std::optional<qint64> readDuration(const QString &text);
// Splits the input into unfolded, decoded lines and builds the component tree.
bool parseCalendars(const QByteArray &data, QList<Component> *calendars, QString *error);

// ---- Rules ----

// The rule of an alarm, when a calendar can say exactly when it rings; empty otherwise.
QString ruleOf(const TAlarm &a);
QString periodText(const TCustomFrequency &c);
bool readRule(const QString &rule, Moment start, Repetition *rep, QString *reason);
// Whether the alarm's own steps give the dates a calendar gives a rule on day
// `kept` of every `months` months from firstYear/firstMonth ("the last of the
// 28th to `kept`" past the 28th), moved by `shift` days, over the coming years.
bool stepsMatchCalendar(const TAlarm &a, int firstYear, int firstMonth, int kept, int months, qint64 shift);
// The ring after the start, as the editor sets it when the alarm is saved.
Moment plainNext(const TAlarm &a);

// ---- Time zones ----

// A zone of the system by its name, an old alias of it, or its Windows name; invalid otherwise.
QTimeZone zoneOf(const QString &tzid);
// Seconds east of UTC at a wall time, by a VTIMEZONE the file defines.
std::optional<qint64> fileZoneOffset(const Component &zone, qint64 wallMs, QString *reason);
} // namespace ICalendar::Parts
