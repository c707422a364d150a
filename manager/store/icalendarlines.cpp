/*
 * Turns iCalendar bytes into a tree of components, and builds the escaped, folded lines for the
 * way back. Reading joins folded physical lines in one buffer; each finished logical line is
 * decoded, split into name, parameters and value, and applied to a stack of open components, where
 * END moves the innermost into its parent or the result list. The first bad line stops the whole
 * read with a message in *error. Values stay raw in the tree, so unescaping and duration parsing
 * are left to the caller. When writing, text has to be escaped before appendLine, which just
 * encodes and folds.
 */
#include "store/icalendarparts.h"

#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace ICalendar::Parts
{
namespace
{
constexpr int kFoldOctets = 75;
// One unfolded line; real notes are far shorter, inline attachments are not wanted.
constexpr qsizetype kMaxLineBytes = 1024 * 1024;
// A calendar holds events holding alarms; time zones go one deeper.
constexpr int kMaxDepth = 8;

// Characters a text value cannot carry, even escaped: controls other than tab and line feed.
bool isUnsayable(char16_t c)
{
    // Carriage return counts as a control here, so "\r\n" in a text shrinks to "\n".
    return (c < 0x20 && c != '\t' && c != '\n') || c == 0x7F;
}

// Folds one content line at 75 octets, never inside a UTF-8 sequence.
void appendFolded(QByteArray &out, const QByteArray &line)
{
    // A 200-byte ASCII line leaves as pieces of 75, 74 and 51 bytes, the later two each behind a
    // space.
    qsizetype pos = 0;
    int room = kFoldOctets;
    // The strict comparison leaves a line of exactly 75 octets whole, and guarantees that the byte
    // at pos + room exists when it is examined below.
    while (line.size() - pos > room) {
        qsizetype cut = pos + room;
        // The byte at cut would open the next piece, so step back while it is a continuation byte
        // (10xxxxxx). With a three-byte character at offsets 74 to 76, cut moves from 75 to 74 and
        // the character goes whole to the next line.
        while (cut > pos && (uchar(line.at(cut)) & 0xC0) == 0x80)
            --cut;
        if (cut == pos) // not UTF-8 at all: any cut keeps the line moving
            cut = pos + room;
        out += line.mid(pos, cut - pos);
        out += "\r\n ";
        pos = cut;
        // The space that marks a continuation uses one of its 75 octets.
        room = kFoldOctets - 1;
    }
    out += line.mid(pos);
    out += "\r\n";
}

bool isNameChar(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
}

// Expects a fresh ContentLine, since parameters are appended to it. On failure *error is set and
// *out may be half filled.
bool parseContentLine(const QString &text, int line, ContentLine *out, QString *error)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto readName = [&]() {
        const qsizetype from = i;
        while (i < n && isNameChar(text.at(i)))
            ++i;
        // Upper-casing here lets the rest of the reader compare names exactly, though files may
        // write them in any case.
        return text.mid(from, i - from).toUpper();
    };
    out->line = line;
    out->name = readName();
    // A group before the name ("ITEM1.X-LABEL"), as some programs write after vCards.
    while (!out->name.isEmpty() && i + 1 < n && text.at(i) == QLatin1Char('.') &&
           isNameChar(text.at(i + 1))) {
        // The group stays part of the name: "item1.summary" becomes "ITEM1.SUMMARY", which matches
        // nothing in kReadProperties and is therefore dropped later.
        ++i;
        out->name += QLatin1Char('.') + readName();
    }
    if (out->name.isEmpty() || i >= n || (text.at(i) != QLatin1Char(';') && text.at(i) != QLatin1Char(':'))) {
        *error =
            QStringLiteral("Line %1 is not a content line (NAME:value); is a fold missing its leading space?")
                .arg(line);
        return false;
    }
    // Indexing without a bounds check relies on the test above and the one closing each round:
    // both leave i on a semicolon or colon.
    while (text.at(i) == QLatin1Char(';')) {
        ++i;
        Param p;
        p.name = readName();
        if (p.name.isEmpty() || i >= n || text.at(i) != QLatin1Char('=')) {
            *error = QStringLiteral("Line %1: a parameter without NAME=value").arg(line);
            return false;
        }
        // On entry i is on the equals sign, on later rounds on a comma, so the first step skips
        // either. An empty value still adds an empty string, which means a parsed parameter has at
        // least one value.
        do {
            ++i;
            if (i < n && text.at(i) == QLatin1Char('"')) {
                // Inside quotes, commas, semicolons and colons are plain text; the next quote ends
                // the value, as there is no escape for it.
                const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
                if (close < 0) {
                    *error = QStringLiteral("Line %1: a quoted parameter value never ends").arg(line);
                    return false;
                }
                p.values << text.mid(i + 1, close - i - 1);
                i = close + 1;
            } else {
                // Stopping at a quote as well makes a value such as ab"c" fail the separator check
                // below.
                const qsizetype from = i;
                while (i < n && text.at(i) != QLatin1Char(',') && text.at(i) != QLatin1Char(';') &&
                       text.at(i) != QLatin1Char(':') && text.at(i) != QLatin1Char('"'))
                    ++i;
                p.values << text.mid(from, i - from);
            }
        } while (i < n && text.at(i) == QLatin1Char(','));
        if (i >= n || (text.at(i) != QLatin1Char(';') && text.at(i) != QLatin1Char(':'))) {
            *error = QStringLiteral("Line %1: a parameter value is followed by neither ; nor :").arg(line);
            return false;
        }
        out->params << p;
    }
    // Here i is on the first colon outside quotes; later colons belong to the value, which is kept
    // exactly as written, escapes included.
    out->value = text.mid(i + 1);
    return true;
}

// A property has to be listed here, in upper case, to reach the component tree. Lines with other
// names are still parsed, so a syntax error in one refuses the file all the same.
const QSet<QString> kReadProperties = {
    QStringLiteral("DTSTART"), QStringLiteral("DTEND"), QStringLiteral("DURATION"), QStringLiteral("SUMMARY"),
    QStringLiteral("DESCRIPTION"), QStringLiteral("RRULE"), QStringLiteral("RDATE"), QStringLiteral("EXDATE"),
    QStringLiteral("RECURRENCE-ID"), QStringLiteral("STATUS"), QStringLiteral("TRIGGER"),
    QStringLiteral("TZID"), QStringLiteral("TZOFFSETFROM"), QStringLiteral("TZOFFSETTO"),
    // Brevimo's own; any other X-BREVIMO- name is dropped like every unknown property.
    QStringLiteral("X-BREVIMO-TITLE"), QStringLiteral("X-BREVIMO-NOTE"), QStringLiteral("X-BREVIMO-ACTIVE"),
    QStringLiteral("X-BREVIMO-SOUND"), QStringLiteral("X-BREVIMO-SOUND-FILE"),
    QStringLiteral("X-BREVIMO-EFFECT"), QStringLiteral("X-BREVIMO-LENGTH"),
    QStringLiteral("X-BREVIMO-FADING"), QStringLiteral("X-BREVIMO-REPEAT"),
    QStringLiteral("X-BREVIMO-PERIOD"), QStringLiteral("X-BREVIMO-WEEKDAYS"),
    QStringLiteral("X-BREVIMO-DAY-NUMBER"), QStringLiteral("X-BREVIMO-NEXT")};

} // namespace

// One pass over the input, so the backslashes it adds are not escaped again. Other controls pass
// through unchanged; withoutUnsayable is what drops them.
QString escapeText(const QString &text)
{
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

// Works on single UTF-16 units; surrogates lie far above the dropped range, so pairs survive
// intact.
QString withoutUnsayable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!isUnsayable(c.unicode()))
            out += c;
    return out;
}

// Encoding comes first because the fold limit counts octets, not characters. The line must already
// be escaped: a raw line feed would split it in two.
void appendLine(QByteArray &out, const QString &line)
{
    appendFolded(out, line.toUtf8());
}

QString unescapeText(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            // Taking both characters at once keeps an escaped backslash followed by n as a
            // backslash and an n, not a line feed. Any other escaped character stands for itself,
            // and a lone backslash at the end is kept.
            out += next == QLatin1Char('n') || next == QLatin1Char('N') ? QChar(QLatin1Char('\n')) : next;
        } else {
            out += c;
        }
    }
    // Filtering after decoding also catches a control that stood behind a backslash.
    return withoutUnsayable(out);
}

// Reads a fixed-width field: from 4, count 2 in "20240131" gives 1. A text that ends too soon
// gives nothing. Up to nine digits fit an int.
std::optional<int> digits(QStringView text, qsizetype from, qsizetype count)
{
    int v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        // isDigit also accepts the digits of other scripts, which the comparison with '9' rules
        // out.
        if (i >= text.size() || !text.at(i).isDigit() || text.at(i).unicode() > '9')
            return std::nullopt;
        v = v * 10 + (text.at(i).unicode() - '0');
    }
    return v;
}

// A DURATION value in seconds: [+-]P[nW][nD][T[nH][nM][nS]].
std::optional<qint64> readDuration(const QString &text)
{
    QStringView v = QStringView(text).trimmed();
    qint64 sign = 1;
    bool signSaid = false;
    if (v.startsWith(QLatin1Char('+')) || v.startsWith(QLatin1Char('-'))) {
        sign = v.front() == QLatin1Char('-') ? -1 : 1;
        signSaid = true;
        v = v.mid(1);
    }
    // The shortest duration is P, one digit and a unit, so a bare "P" or "PT" is refused here.
    if (!v.startsWith(QLatin1Char('P'), Qt::CaseInsensitive) || v.size() < 3)
        return std::nullopt;
    // Checking against this after each digit and each sum also prevents overflow: 2^40 weeks in
    // seconds is about 6.6e17, well inside a qint64.
    constexpr qint64 kLimit = qint64(1) << 40; // far beyond the calendar's span
    qint64 total = 0;
    // -1 means no digits are waiting, which tells "PT0S", a valid zero, from "PTS", an error.
    qint64 number = -1;
    bool inTime = false;
    QChar previous = v.front();
    for (const QChar c : v.mid(1)) {
        const QChar before = std::exchange(previous, c);
        // Some programs write the sign after the P or the T ("PT-2H"); it means the same.
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && !signSaid &&
            (before.toUpper() == QLatin1Char('P') || before.toUpper() == QLatin1Char('T'))) {
            sign = c == QLatin1Char('-') ? -1 : 1;
            signSaid = true;
            continue;
        }
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            number = (number < 0 ? 0 : number) * 10 + (c.unicode() - '0');
            if (number > kLimit)
                return std::nullopt;
            continue;
        }
        const char u = char(c.toUpper().unicode());
        if (u == 'T' && number < 0 && !inTime) {
            inTime = true;
            continue;
        }
        if (number < 0)
            return std::nullopt;
        // M counts only after the T, as minutes; "P1M" is refused, since a month has no fixed
        // length in seconds. The order of units is not checked: "PT5M1H" gives 3900.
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
    // Digits left without a unit, as in "PT15", make the value invalid.
    if (number >= 0)
        return std::nullopt;
    // "-P1DT2H" adds 86400 and 7200 and returns -93600.
    return sign * total;
}

// Splits the input into unfolded, decoded lines and builds the component tree.
bool parseCalendars(const QByteArray &data, QList<Component> *calendars, QString *error)
{
    // The open components, outermost first. Each is owned here until its END moves it out.
    QList<Component> stack;
    QByteArray logical;
    // Number of the physical line where the pending logical line began, used in messages; 0 means
    // nothing is pending.
    int logicalLine = 0;
    bool sawCalendar = false;

    // Handles the pending logical line, if there is one. Runs when a physical line that is not a
    // continuation arrives, and once more after the last.
    const auto finishLine = [&]() -> bool {
        if (logicalLine == 0)
            return true;
        const int line = logicalLine;
        logicalLine = 0;
        // Decoding waits for the whole unfolded line because a fold may fall inside a UTF-8
        // sequence, whose halves would each be invalid alone.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder(logical);
        if (decoder.hasError()) {
            *error = QStringLiteral("Line %1 is not valid UTF-8").arg(line);
            return false;
        }
        // Tested before the line is parsed, so a file of another kind gets this message and not
        // one about content lines.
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
            // With the finished component off the stack, its size is the parent's depth: an alarm
            // in an event in a calendar leaves 2 and is kept, anything deeper is checked for
            // matching BEGIN and END but dropped. Calendars already closed stay in the list even
            // if a later line fails.
            Component done = stack.takeLast();
            if (stack.isEmpty())
                calendars->append(std::move(done));
            else if (stack.size() <= 2) // only events and their reminders are read
                stack.last().children.append(std::move(done));
            return true;
        }
        // Only what is read is kept, once: a hostile file cannot make memory grow with its lines.
        Component &owner = stack.last();
        // The set is small and fixed, so looking up what is kept stays cheap.
        if (stack.size() <= 3 && kReadProperties.contains(cl.name)) {
            // Counts repeated rules too, although only the first is stored, so the caller can tell
            // that an event had several.
            owner.rrules += cl.name == QLatin1String("RRULE");
            if (!owner.first(cl.name.toLatin1().constData()))
                owner.props.append(std::move(cl));
        }
        return true;
    };

    qsizetype pos = 0;
    int lineNumber = 0;
    if (data.startsWith("\xEF\xBB\xBF"))
        pos = 3;
    // Windows programs save "Unicode" text as UTF-16: a byte-order mark, or a NUL after every ASCII letter.
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF") ||
        (data.size() >= 2 && (data.at(0) == '\0') != (data.at(1) == '\0'))) {
        *error = QStringLiteral("The file is UTF-16: save it as UTF-8");
        return false;
    }
    const char *const begin = data.constData();
    const char *const dataEnd = begin + data.size();
    while (pos < data.size()) {
        // CRLF, LF or a lone CR ends a line; old Mac programs write the last.
        const char *const from = begin + pos;
        const char *const stop = std::find_if(from, dataEnd, [](char c) { return c == '\n' || c == '\r'; });
        ++lineNumber;
        const QByteArrayView physical(from, stop - from);
        // A last line without a terminator puts pos one past the size, which ends the loop.
        pos = stop - begin + 1;
        // Taking the line feed of a CRLF now keeps it from counting as an empty line, which would
        // throw off the line numbers and cut every fold from its start.
        if (stop < dataEnd && *stop == '\r' && stop + 1 < dataEnd && stop[1] == '\n')
            ++pos;
        if (physical.contains('\0')) {
            *error = QStringLiteral("Line %1 holds a NUL byte: not a text file").arg(lineNumber);
            return false;
        }
        if (!physical.isEmpty() && (physical.front() == ' ' || physical.front() == '\t')) {
            if (logicalLine == 0) {
                *error = QStringLiteral("Line %1 continues a line that is not there (broken folding)")
                             .arg(lineNumber);
                return false;
            }
            // Only one character marks the fold; further spaces belong to the content.
            logical += physical.sliced(1);
        } else {
            // Only now is it certain that the pending line has no more continuations. It must be
            // handled before the buffer is cleared for the new one.
            if (!finishLine())
                return false;
            logical.clear();
            // An empty line leaves nothing pending, so a continuation right after it is refused.
            if (physical.isEmpty())
                continue;
            logical += physical;
            logicalLine = lineNumber;
        }
        if (logical.size() > kMaxLineBytes) {
            *error = QStringLiteral("Line %1 is longer than %2 bytes").arg(logicalLine).arg(kMaxLineBytes);
            return false;
        }
    }
    // No further line follows to trigger the handling of the last one.
    if (!finishLine())
        return false;
    // Reached only by input that is empty or all blank lines; any other wrong start has failed in
    // finishLine.
    if (!sawCalendar) {
        *error = QStringLiteral("Not an iCalendar file: it does not start with BEGIN:VCALENDAR");
        return false;
    }
    if (!stack.isEmpty()) {
        *error = QStringLiteral("BEGIN:%1 of line %2 is never ended")
                     .arg(stack.last().name)
                     .arg(stack.last().line);
        return false;
    }
    return true;
}
} // namespace ICalendar::Parts
