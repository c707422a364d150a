#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The lines of one calendar resource, for changing some properties of an event and keeping every other.
namespace EventText
{
// Unfolded content lines, as bytes (a line's bytes are not touched, only joined).
QList<QByteArray> unfold(const QByteArray &text);
// CRLF lines folded at 75 octets, never inside a UTF-8 sequence.
QByteArray fold(const QList<QByteArray> &lines);
// The upper-case name of a content line ("DTSTART" of "DTSTART;TZID=…:…").
QByteArray nameOf(const QByteArray &line);
// The value of the first such property of the first event, empty when absent.
QString eventProperty(const QByteArray &text, const QByteArray &name);
// LAST-MODIFIED, else DTSTAMP, of the first event; invalid when neither reads.
QDateTime changedAt(const QByteArray &text);

// The first event's properties in `names` (and its reminders, when `reminders`) taken from `own`,
// the rest of `server` left as it was; UID, DTSTAMP and LAST-MODIFIED set. Empty when either text
// holds no event.
QByteArray merge(const QByteArray &server, const QByteArray &own, const QList<QByteArray> &names,
                 bool reminders, const QString &uid, const QDateTime &changed);
} // namespace EventText
