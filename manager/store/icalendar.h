#pragma once

#include "domain/alarm.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Alarms to and from iCalendar text, so they can travel to and from calendar programs.
namespace ICalendar
{
// Larger input is refused before it is read in full.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
// An import that would take the list past this many alarms is refused.
constexpr qsizetype kMaxListAlarms = 100000;

// The whole .ics text (CRLF lines, folded at 75 octets) for these alarms.
QByteArray exportAlarms(const QList<TAlarm> &alarms);

// An event that could not be represented.
struct Problem {
    int line;
    QString reason;
};

struct ImportResult {
    // The whole input refused (nothing imported) when not empty.
    QString error;
    // The importable events, titles made unique against takenTitles and each other.
    QList<TAlarm> alarms;
    // The events skipped, each with its line and reason.
    QList<Problem> problems;
    // Events imported with a difference worth telling (29 February in other years,
    // a zone whose clock changes on other days than here).
    QList<Problem> notes;
};

// takenTitles are all the titles of the list the alarms go to.
ImportResult importAlarms(const QByteArray &data, const QStringList &takenTitles);
} // namespace ICalendar
