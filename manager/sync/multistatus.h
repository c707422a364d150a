#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What a WebDAV multistatus reply says, read with limits: a server is an outside party.
namespace Dav
{
struct MultistatusLimits {
    // More entries than any calendar of alarms holds; a reply past it is refused whole.
    int maxResponses = 20000;
    int maxDepth = 32;
    // One value (an event's text, a name): larger is refused.
    qsizetype maxValueBytes = 1024 * 1024;
};

// The properties of one resource the server reported found (status 200).
struct Properties {
    QString etag;
    QString displayName;
    bool collection = false;
    bool calendar = false;
    // A calendar that says which components it takes and leaves out events.
    bool refusesEvents = false;
    QString principal;
    QString calendarHome;
    QString syncToken;
    QString ctag;
    bool offersSyncCollection = false;
    QByteArray calendarData;
    bool hasCalendarData = false;
};

struct Response {
    // As the server wrote it (still percent-encoded, maybe relative).
    QString href;
    // The status of the response as a whole (a removed member in a sync report), 0 when absent.
    int status = 0;
    Properties found;
};

struct Multistatus {
    QList<Response> responses;
    // The new token of a sync-collection report.
    QString syncToken;
};

// False with a reason when the text is not a well-formed multistatus or breaks a limit.
bool parseMultistatus(const QByteArray &xml, const MultistatusLimits &limits, Multistatus *out,
                      QString *error);

// The numeric code of an "HTTP/1.1 404 Not Found" status line, 0 when it has none.
int statusCode(const QString &statusLine);
} // namespace Dav
