/*
 * Turns the sync state into XML and back, and keeps that XML in one file. stateToXml and
 * stateFromXml must stay in step, because the reader refuses elements it does not know. Reading is
 * all or nothing: the result is collected in a local State and handed over only when the whole
 * document has been accepted. readState puts a size limit and messages for the user around the
 * parser and leaves a damaged file alone; writeState replaces the file with a freshly built
 * document.
 */
#include "sync/syncstate.h"

#include "store/filewrite.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Sync
{
namespace
{
const QString kRoot = QStringLiteral("CalendarSync");
const QString kResource = QStringLiteral("Resource");
// The reader takes this number alone: raising it makes existing files unreadable unless
// stateFromXml is taught the old form too.
constexpr int kVersion = 1;
// Paths, ids, tokens and ETags are short; an event's text has its own, larger limit.
constexpr qsizetype kMaxNameChars = 8 * 1024;
// Counted in base64 characters, four for three bytes, so an event may have up to 3 MiB of text.
constexpr qsizetype kMaxTextChars = 4 * 1024 * 1024;
} // namespace

QByteArray stateToXml(const State &state)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(kRoot);
    xml.writeAttribute(QStringLiteral("version"), QString::number(kVersion));
    xml.writeTextElement(QStringLiteral("Calendar"), state.calendar);
    xml.writeTextElement(QStringLiteral("SyncToken"), state.syncToken);
    // Left out before the first sync, as the reader refuses a LastSync without a valid time.
    if (state.lastSync.isValid()) {
        xml.writeStartElement(QStringLiteral("LastSync"));
        xml.writeAttribute(QStringLiteral("at"), state.lastSync.toUTC().toString(Qt::ISODate));
        xml.writeCharacters(state.lastError);
        xml.writeEndElement();
    }
    for (const Entry &e : state.entries) {
        xml.writeStartElement(kResource);
        xml.writeAttribute(QStringLiteral("path"), e.path);
        // A missing attribute reads back as an empty uid.
        if (!e.uid.isEmpty())
            xml.writeAttribute(QStringLiteral("uid"), e.uid);
        xml.writeAttribute(QStringLiteral("etag"), e.etag);
        // Base64: a server's text may hold characters XML cannot carry.
        xml.writeCharacters(QString::fromLatin1(e.text.toBase64()));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

bool stateFromXml(const QByteArray &data, State *state, QString *error)
{
    *state = {};
    State read;
    QXmlStreamReader xml(data);
    const auto fail = [&](const QString &why) {
        *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(why);
        return false;
    };
    // A read error can pass as short text here; it ends the element loop, and the check after the
    // loop reports it.
    const auto shortText = [&](QString *out) {
        *out = xml.readElementText();
        return out->size() <= kMaxNameChars;
    };
    if (data.trimmed().isEmpty())
        return fail(QStringLiteral("the file is empty"));
    if (!xml.readNextStartElement())
        return fail(xml.hasError() ? xml.errorString() : QStringLiteral("no root element"));
    if (xml.name() != kRoot)
        return fail(QStringLiteral("the root element is <%1>, not <%2>").arg(xml.name().toString(), kRoot));
    // A missing version reads as 0 and is refused as well.
    if (xml.attributes().value(QLatin1String("version")).toInt() != kVersion)
        return fail(QStringLiteral("version %1 is not known")
                        .arg(xml.attributes().value(QLatin1String("version")).toString()));
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Calendar")) {
            if (!shortText(&read.calendar))
                return fail(QStringLiteral("the calendar's address is too long"));
        } else if (xml.name() == QLatin1String("SyncToken")) {
            if (!shortText(&read.syncToken))
                return fail(QStringLiteral("the sync token is too long"));
        } else if (xml.name() == QLatin1String("LastSync")) {
            // The attribute is taken before shortText, which moves the reader past the start tag
            // and its attributes.
            read.lastSync =
                QDateTime::fromString(xml.attributes().value(QLatin1String("at")).toString(), Qt::ISODate);
            if (!shortText(&read.lastError) || !read.lastSync.isValid())
                return fail(QStringLiteral("the last sync's time or line is not readable"));
        } else if (xml.name() == kResource) {
            // Checked before adding, so exactly kMaxStateEntries are accepted and the next is
            // refused.
            if (read.entries.size() >= kMaxStateEntries)
                return fail(QStringLiteral("more than %1 resources").arg(kMaxStateEntries));
            Entry e;
            const QXmlStreamAttributes a = xml.attributes();
            e.path = a.value(QLatin1String("path")).toString();
            e.uid = a.value(QLatin1String("uid")).toString();
            e.etag = a.value(QLatin1String("etag")).toString();
            if (e.path.isEmpty() || e.path.size() > kMaxNameChars || e.uid.size() > kMaxNameChars ||
                e.etag.size() > kMaxNameChars)
                return fail(QStringLiteral("a resource without a path, or with a value too long"));
            const QString text = xml.readElementText();
            // Leaves it to the common check below, so that the XML error is told and not a base64
            // one.
            if (xml.hasError())
                break;
            if (text.size() > kMaxTextChars)
                return fail(QStringLiteral("an event's text is too long"));
            // Strict decoding: the default skips invalid characters, and a damaged text would come
            // back silently altered.
            const auto decoded =
                QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                return fail(QStringLiteral("an event's text is not base64"));
            e.text = *decoded;
            read.entries.append(std::move(e));
        } else {
            return fail(QStringLiteral("unknown element <%1>").arg(xml.name().toString()));
        }
    }
    if (!xml.hasError()) {
        while (!xml.atEnd())
            xml.readNext(); // trailing garbage is an error too
    }
    // Catches a file cut off midway, a broken element and stray content after the root alike.
    if (xml.hasError())
        return fail(xml.errorString());
    *state = std::move(read);
    return true;
}

bool readState(const QString &path, State *state, QString *error)
{
    *state = {};
    const QFileInfo info(path);
    // A link whose target is missing does not count as a calendar never synced: it goes on to
    // open(), which fails and is reported.
    if (!info.exists() && !info.isSymLink())
        return true;
    const QString name = info.fileName();
    if (info.size() > kMaxStateFileBytes) {
        *error = QStringLiteral("The sync state file %1 is larger than %2 MiB; it is left as it is")
                     .arg(name)
                     .arg(kMaxStateFileBytes / (1024 * 1024));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The sync state file %1 cannot be read: %2").arg(name, file.errorString());
        return false;
    }
    // The size seen earlier may be out of date; one byte over the limit is enough to notice a file
    // that has grown.
    const QByteArray data = file.read(kMaxStateFileBytes + 1);
    if (data.size() > kMaxStateFileBytes) {
        *error = QStringLiteral("The sync state file %1 is larger than %2 MiB; it is left as it is")
                     .arg(name)
                     .arg(kMaxStateFileBytes / (1024 * 1024));
        return false;
    }
    QString why;
    if (!stateFromXml(data, state, &why)) {
        *error =
            QStringLiteral("The sync state file %1 is damaged (%2); it is left as it is and the calendar is "
                           "not synced until it is repaired or removed")
                .arg(name, why);
        return false;
    }
    return true;
}

bool writeState(const QString &path, const State &state, QString *error)
{
    // The document is complete in memory before the file is touched.
    return ReplaceWholeFile(path, stateToXml(state), error);
}
} // namespace Sync
