/*
 * Edits iCalendar text line by line, so that properties it does not know survive a change. Bytes
 * are unfolded into logical lines, the first event is bounded by its line indexes, and lines are
 * then told apart by name alone. The lookups stop there; merging goes on to weave two events into
 * one and folds the result again for sending. No state is kept between calls, and a text without
 * an event gives an empty or invalid result.
 */
#include "sync/eventtext.h"

#include <QTimeZone>

namespace EventText
{
namespace
{
constexpr int kFoldOctets = 75;

QByteArray stamp(const QDateTime &t)
{
    return t.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
}

// `value` must be given in upper case, because only the line's side is trimmed and raised:
// "begin:vevent " matches "VEVENT".
bool isLine(const QByteArray &line, const char *name, const char *value)
{
    const qsizetype colon = line.indexOf(':');
    return colon > 0 && nameOf(line) == name && line.mid(colon + 1).trimmed().toUpper() == value;
}

// The first VEVENT directly inside the calendar: [begin, end] line indexes.
bool findEvent(const QList<QByteArray> &lines, qsizetype *begin, qsizetype *end)
{
    // Counts the blocks open before the current line. VCALENDAR takes it to 1, so a VEVENT counts
    // only when met at depth 1; an alarm inside the event goes from 2 to 3 and back.
    int depth = 0;
    *begin = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray name = nameOf(lines[i]);
        if (name == "BEGIN") {
            if (depth == 1 && *begin < 0 && isLine(lines[i], "BEGIN", "VEVENT"))
                *begin = i;
            ++depth;
        } else if (name == "END") {
            --depth;
            // Back at depth 1 means a direct child of the calendar has just closed, and with
            // `begin` set that child is the event.
            if (depth == 1 && *begin >= 0) {
                *end = i;
                return true;
            }
        }
    }
    return false;
}
} // namespace

QList<QByteArray> unfold(const QByteArray &text)
{
    QList<QByteArray> lines;
    for (QByteArray physical : text.split('\n')) {
        if (physical.endsWith('\r'))
            physical.chop(1);
        // Exactly one leading blank is dropped, as the rest belongs to the value. Joining happens
        // on bytes, so a UTF-8 character split by another writer's folding is whole again before
        // anything decodes it.
        if (!physical.isEmpty() && (physical.front() == ' ' || physical.front() == '\t') && !lines.isEmpty())
            lines.last() += physical.mid(1);
        else if (!physical.isEmpty())
            lines.append(physical);
    }
    return lines;
}

QByteArray fold(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &line : lines) {
        qsizetype pos = 0;
        int room = kFoldOctets;
        while (line.size() - pos > room) {
            qsizetype cut = pos + room;
            // Bytes of the form 10xxxxxx continue a character, so the cut moves back to its first
            // byte. With a two-byte character at offsets 74 and 75, the cut goes from 75 to 74.
            while (cut > pos && (uchar(line.at(cut)) & 0xC0) == 0x80)
                --cut;
            // A stretch of nothing but continuation bytes has no good cut; taking the full width
            // keeps the loop moving.
            if (cut == pos)
                cut = pos + room;
            out += line.mid(pos, cut - pos);
            out += "\r\n ";
            pos = cut;
            // The blank that starts a continuation counts towards the limit. 160 ASCII bytes come
            // out as pieces of 75, 74 and 11.
            room = kFoldOctets - 1;
        }
        out += line.mid(pos);
        out += "\r\n";
    }
    return out;
}

QByteArray nameOf(const QByteArray &line)
{
    qsizetype i = 0;
    while (i < line.size() && line.at(i) != ';' && line.at(i) != ':')
        ++i;
    return line.left(i).trimmed().toUpper();
}

QString eventProperty(const QByteArray &text, const QByteArray &name)
{
    const QList<QByteArray> lines = unfold(text);
    qsizetype begin = 0;
    qsizetype end = 0;
    if (!findEvent(lines, &begin, &end))
        return {};
    int depth = 0;
    for (qsizetype i = begin + 1; i < end; ++i) {
        const QByteArray n = nameOf(lines[i]);
        // Only depth 0 belongs to the event itself, so a DESCRIPTION inside its VALARM is not
        // returned for the event.
        depth += n == "BEGIN" ? 1 : n == "END" ? -1 : 0;
        if (depth == 0 && n == name) {
            const qsizetype colon = lines[i].indexOf(':');
            return colon < 0 ? QString() : QString::fromUtf8(lines[i].mid(colon + 1)).trimmed();
        }
    }
    return {};
}

QDateTime changedAt(const QByteArray &text)
{
    for (const char *name : {"LAST-MODIFIED", "DTSTAMP"}) {
        const QString value = eventProperty(text, name);
        QDateTime t = QDateTime::fromString(value, QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
        if (t.isValid()) {
            // The parsed value is taken as local time; this relabels it as UTC without moving the
            // clock reading, as the Z demands.
            t.setTimeZone(QTimeZone::utc());
            return t;
        }
    }
    return {};
}

QByteArray merge(const QByteArray &server, const QByteArray &own, const QList<QByteArray> &names,
                 bool reminders, const QString &uid, const QDateTime &changed)
{
    const QList<QByteArray> theirs = unfold(server);
    const QList<QByteArray> ours = unfold(own);
    qsizetype tb = 0, te = 0, ob = 0, oe = 0;
    if (!findEvent(theirs, &tb, &te) || !findEvent(ours, &ob, &oe))
        return {};
    const QList<QByteArray> always = {"UID", "DTSTAMP", "LAST-MODIFIED"};

    QList<QByteArray> event;
    event.append(theirs[tb]);
    event.append("UID:" + uid.toUtf8());
    event.append("DTSTAMP:" + stamp(QDateTime::currentDateTimeUtc()));
    event.append("LAST-MODIFIED:" + stamp(changed));
    // Their lines first, less what is replaced: the other client's order and properties stay.
    int depth = 0;
    bool droppingBlock = false;
    for (qsizetype i = tb + 1; i < te; ++i) {
        const QByteArray n = nameOf(theirs[i]);
        if (n == "BEGIN") {
            // Decided only when an outermost block opens, so anything nested in a dropped reminder
            // goes with it.
            if (depth == 0)
                droppingBlock = reminders && isLine(theirs[i], "BEGIN", "VALARM");
            ++depth;
        }
        // Read after BEGIN has raised the depth and before END lowers it, so both border lines
        // count as part of the block.
        const bool inBlock = depth > 0;
        if (n == "END")
            --depth;
        if (inBlock) {
            if (!droppingBlock)
                event.append(theirs[i]);
            continue;
        }
        if (always.contains(n) || names.contains(n))
            continue;
        event.append(theirs[i]);
    }
    depth = 0;
    bool takingBlock = false;
    for (qsizetype i = ob + 1; i < oe; ++i) {
        const QByteArray n = nameOf(ours[i]);
        if (n == "BEGIN") {
            if (depth == 0)
                takingBlock = reminders && isLine(ours[i], "BEGIN", "VALARM");
            ++depth;
        }
        const bool inBlock = depth > 0;
        if (n == "END")
            --depth;
        if (inBlock) {
            if (takingBlock)
                event.append(ours[i]);
            continue;
        }
        // A listed name that our event lacks was already left out of theirs, so it disappears from
        // the result: that is how a property gets removed.
        if (names.contains(n))
            event.append(ours[i]);
    }
    event.append(theirs[te]);

    QList<QByteArray> out = theirs.mid(0, tb);
    out += event;
    out += theirs.mid(te + 1);
    return fold(out);
}
} // namespace EventText
