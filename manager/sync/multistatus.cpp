/*
 * Reads a WebDAV multistatus reply in one pass over the XML tokens, keeping the chain of open
 * elements so that a value is understood by where it stands. Properties gather for the open
 * propstat and move into the current response when that propstat closes with a usable status; the
 * response joins the result when its own element closes. The limits are checked along the way. A
 * failure clears the whole result and gives a reason, so a caller never sees half a reply.
 */
#include "sync/multistatus.h"

#include <QStringList>
#include <QXmlStreamReader>

namespace Dav
{
namespace
{
const QString kDav = QStringLiteral("DAV:");
const QString kCalDav = QStringLiteral("urn:ietf:params:xml:ns:caldav");
const QString kCalendarServer = QStringLiteral("http://calendarserver.org/ns/");

// Short names that keep the element path readable: "d:response", "c:calendar-data".
QString keyOf(const QXmlStreamReader &xml)
{
    // Goes by namespace address and not by prefix, since each server picks its own prefixes.
    // Unknown namespaces share "x:", so a foreign "href" cannot pass for "d:href".
    const QStringView ns = xml.namespaceUri();
    const QString local = xml.name().toString();
    if (ns == kDav)
        return QLatin1String("d:") + local;
    if (ns == kCalDav)
        return QLatin1String("c:") + local;
    if (ns == kCalendarServer)
        return QLatin1String("cs:") + local;
    return QLatin1String("x:") + local;
}

bool isTextElement(const QString &key)
{
    // These elements are read whole, up to and including their end tag, and therefore never enter
    // the element path.
    static const QStringList kText = {QStringLiteral("d:href"),         QStringLiteral("d:status"),
                                      QStringLiteral("d:getetag"),      QStringLiteral("d:displayname"),
                                      QStringLiteral("d:sync-token"),   QStringLiteral("cs:getctag"),
                                      QStringLiteral("c:calendar-data")};
    return kText.contains(key);
}
} // namespace

int statusCode(const QString &statusLine)
{
    // "HTTP/1.1 200 OK"
    const QStringList parts = statusLine.simplified().split(QLatin1Char(' '));
    // "HTTP/1.1 404 Not Found" splits into parts whose second is "404". A single word, a second
    // part that is no number, or a number outside 100 to 599 gives 0, which the parser treats like
    // an absent status.
    if (parts.size() < 2)
        return 0;
    bool ok = false;
    const int code = parts.at(1).toInt(&ok);
    return ok && code >= 100 && code <= 599 ? code : 0;
}

bool parseMultistatus(const QByteArray &body, const MultistatusLimits &limits, Multistatus *out,
                      QString *error)
{
    *out = {};
    if (body.trimmed().isEmpty()) {
        *error = QStringLiteral("The server's reply is empty where a WebDAV multistatus was expected");
        return false;
    }
    QXmlStreamReader xml(body);
    QStringList path;
    Response response;
    Properties props;
    // Stays 0 until a status is read for the open propstat.
    int propstatStatus = 0;
    bool sawRoot = false;

    const auto fail = [&](const QString &why) {
        *error = why;
        *out = {};
        return false;
    };
    // Asks for an ancestor at any depth; the `path.endsWith` tests below ask for the direct
    // parent.
    const auto within = [&](const char *key) { return path.contains(QLatin1String(key)); };

    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Entities are declared in a document type, so stopping here leaves only XML's own and
        // numeric references to be resolved.
        if (token == QXmlStreamReader::DTD)
            return fail(QStringLiteral("The server's reply declares a document type, which is not accepted"));
        if (token == QXmlStreamReader::EndElement) {
            // Cannot run dry: each start tag that was not read whole has pushed its key, and the
            // reader reports an unmatched end tag as an error instead of a token.
            const QString key = path.takeLast();
            if (key == QLatin1String("d:propstat")) {
                // The decision waits for the end tag because the status may follow the properties.
                // A propstat without a status counts as found; one with 404 is discarded with all
                // it held.
                if (propstatStatus == 200 || propstatStatus == 0) {
                    // Each property arrives in one propstat; merge what was found.
                    Properties &f = response.found;
                    // Empty values do not overwrite, so a second propstat without an etag leaves
                    // the first one's in place. The flags below are or-ed for the same reason.
                    if (!props.etag.isEmpty())
                        f.etag = props.etag;
                    if (!props.displayName.isEmpty())
                        f.displayName = props.displayName;
                    f.collection |= props.collection;
                    f.calendar |= props.calendar;
                    f.refusesEvents |= props.refusesEvents;
                    if (!props.principal.isEmpty())
                        f.principal = props.principal;
                    if (!props.calendarHome.isEmpty())
                        f.calendarHome = props.calendarHome;
                    if (!props.syncToken.isEmpty())
                        f.syncToken = props.syncToken;
                    if (!props.ctag.isEmpty())
                        f.ctag = props.ctag;
                    f.offersSyncCollection |= props.offersSyncCollection;
                    // The separate flag tells calendar data that came back empty from data that
                    // was not sent.
                    if (props.hasCalendarData) {
                        f.calendarData = props.calendarData;
                        f.hasCalendarData = true;
                    }
                }
                props = {};
                propstatStatus = 0;
            } else if (key == QLatin1String("d:response")) {
                // Tested before appending: with a limit of 20000 the 20001st entry fails the
                // reply, and exactly 20000 pass.
                if (out->responses.size() >= limits.maxResponses)
                    return fail(QStringLiteral("The server's reply lists more than %1 resources")
                                    .arg(limits.maxResponses));
                if (response.href.isEmpty())
                    return fail(QStringLiteral("The server's reply has an entry without an address (href)"));
                out->responses.append(std::move(response));
                response = {};
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString key = keyOf(xml);
        if (!sawRoot) {
            if (key != QLatin1String("d:multistatus"))
                return fail(QStringLiteral("The server's reply is not a WebDAV multistatus"));
            sawRoot = true;
        }
        // `path` holds the ancestors only, so with a limit of 32 an element at level 33 is
        // refused. Text elements are held to it too, as this comes before they are read.
        if (path.size() >= limits.maxDepth)
            return fail(
                QStringLiteral("The server's reply nests deeper than %1 elements").arg(limits.maxDepth));

        if (isTextElement(key)) {
            // Moves the reader past the end tag, which is why this branch must not push the key.
            // Text inside child elements is skipped. An error leaves the loop and is reported
            // after it.
            const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
            if (xml.hasError())
                break;
            if (text.size() > limits.maxValueBytes)
                return fail(QStringLiteral("The server's reply holds a value longer than %1 bytes")
                                .arg(limits.maxValueBytes));
            const bool inProp = within("d:prop");
            if (key == QLatin1String("d:href")) {
                // An href means three things by place: the user's principal, the calendar home, or
                // the address of the response. Of several homes the first is kept.
                if (within("d:current-user-principal"))
                    props.principal = text.trimmed();
                else if (within("c:calendar-home-set"))
                    props.calendarHome = props.calendarHome.isEmpty() ? text.trimmed() : props.calendarHome;
                else if (!inProp && path.endsWith(QLatin1String("d:response")))
                    response.href = text.trimmed();
            } else if (key == QLatin1String("d:status")) {
                // The parent decides: the status covers either one propstat or the whole resource.
                if (path.endsWith(QLatin1String("d:propstat")))
                    propstatStatus = statusCode(text);
                else if (path.endsWith(QLatin1String("d:response")))
                    response.status = statusCode(text);
            } else if (key == QLatin1String("d:sync-token")) {
                // Inside a prop the token belongs to that resource. With only the root open it is
                // the token of the report itself.
                if (inProp)
                    props.syncToken = text.trimmed();
                else if (path.size() == 1)
                    out->syncToken = text.trimmed();
            } else if (inProp && key == QLatin1String("d:getetag")) {
                props.etag = text.trimmed();
            } else if (inProp && key == QLatin1String("d:displayname")) {
                // Kept with its surrounding blanks, unlike the trimmed values around it.
                props.displayName = text;
            } else if (inProp && key == QLatin1String("cs:getctag")) {
                props.ctag = text.trimmed();
            } else if (inProp && key == QLatin1String("c:calendar-data")) {
                props.calendarData = text.toUtf8();
                props.hasCalendarData = true;
            }
            continue;
        }
        // These elements speak by their presence or attributes. A component set listing only VTODO
        // leaves `refusesEvents` true, one that also lists VEVENT clears it, and with no set at
        // all it stays false.
        if (within("d:prop")) {
            if (key == QLatin1String("d:collection") && path.endsWith(QLatin1String("d:resourcetype")))
                props.collection = true;
            else if (key == QLatin1String("c:calendar") && path.endsWith(QLatin1String("d:resourcetype")))
                props.calendar = true;
            else if (key == QLatin1String("d:sync-collection") && within("d:supported-report-set"))
                props.offersSyncCollection = true;
            else if (key == QLatin1String("c:supported-calendar-component-set"))
                props.refusesEvents = true; // until a VEVENT entry says otherwise
            else if (key == QLatin1String("c:comp") &&
                     path.endsWith(QLatin1String("c:supported-calendar-component-set")) &&
                     xml.attributes()
                             .value(QLatin1String("name"))
                             .compare(QLatin1String("VEVENT"), Qt::CaseInsensitive) == 0)
                props.refusesEvents = false;
        }
        // Drops anything a prop outside a propstat may have left, so it cannot slip into this one.
        if (key == QLatin1String("d:propstat")) {
            props = {};
            propstatStatus = 0;
        }
        // Pushed last, so that the tests above see the parent at the end of the path and not the
        // element itself.
        path.append(key);
    }
    // The loop also ends on a parse error, such as a reply cut off midway; what was read until
    // then is thrown away.
    if (xml.hasError())
        return fail(QStringLiteral("The server's reply is not well-formed XML (line %1: %2)")
                        .arg(xml.lineNumber())
                        .arg(xml.errorString()));
    if (!sawRoot)
        return fail(QStringLiteral("The server's reply is empty where a WebDAV multistatus was expected"));
    return true;
}
} // namespace Dav
