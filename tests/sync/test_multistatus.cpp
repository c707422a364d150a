/*
 * Feeds XML to the multistatus parser and addresses to hrefPath, with no server or network
 * involved. One reply with many features in it is read in full, and a table of bad replies must
 * each be refused with a telling error and no entries. A last table checks that the ways a server
 * can write an address lead to the same decoded path.
 */
#include "sync/davclient.h"
#include "sync/multistatus.h"

#include <QTest>

using namespace Dav;

class TestMultistatus : public QObject
{
    Q_OBJECT
private slots:
    void reads();
    void refuses_data();
    void refuses();
    void paths_data();
    void paths();
};

void TestMultistatus::reads()
{
    // Other prefixes, a property the server did not find, a removed member, the report's token.
    const QByteArray xml = R"(<?xml version="1.0"?>
<A:multistatus xmlns:A="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav" xmlns:S="http://calendarserver.org/ns/">
 <A:response><A:href>/cal/</A:href>
  <A:propstat><A:prop><A:resourcetype><A:collection/><C:calendar/></A:resourcetype>
   <A:displayname>Home &amp; work</A:displayname><S:getctag>c1</S:getctag>
   <A:supported-report-set><A:supported-report><A:report><A:sync-collection/></A:report></A:supported-report></A:supported-report-set>
   <C:supported-calendar-component-set><C:comp name="VTODO"/><C:comp name="VEVENT"/></C:supported-calendar-component-set>
  </A:prop><A:status>HTTP/1.1 200 OK</A:status></A:propstat>
  <A:propstat><A:prop><A:getetag/></A:prop><A:status>HTTP/1.1 404 Not Found</A:status></A:propstat>
 </A:response>
 <A:response><A:href>/cal/a%20b.ics</A:href>
  <A:propstat><A:prop><A:getetag>"7"</A:getetag><C:calendar-data>BEGIN:VCALENDAR&#13;
END:VCALENDAR&#13;
</C:calendar-data></A:prop><A:status>HTTP/1.1 200 OK</A:status></A:propstat></A:response>
 <A:response><A:href>/cal/gone.ics</A:href><A:status>HTTP/1.1 404 Not Found</A:status></A:response>
 <A:sync-token>http://example.org/sync/9</A:sync-token>
</A:multistatus>)";
    Multistatus ms;
    QString error;
    QVERIFY2(parseMultistatus(xml, {}, &ms, &error), qPrintable(error));
    // The calendar itself, one event and one removed member; the removed one still counts as an
    // entry.
    QCOMPARE(ms.responses.size(), 3);
    QCOMPARE(ms.syncToken, QStringLiteral("http://example.org/sync/9"));
    const Properties &cal = ms.responses[0].found;
    // VTODO is listed before VEVENT, so the whole list of components has to be looked at before
    // events count as refused.
    QVERIFY(cal.collection && cal.calendar && cal.offersSyncCollection && !cal.refusesEvents);
    QCOMPARE(cal.displayName, QStringLiteral("Home & work"));
    QCOMPARE(cal.ctag, QStringLiteral("c1"));
    // getetag stands in the propstat with status 404, so it must not count as found although the
    // element is there.
    QVERIFY(cal.etag.isEmpty());
    // The quotes are part of an ETag and are kept.
    QCOMPARE(ms.responses[1].found.etag, QStringLiteral("\"7\""));
    // XML parsers turn literal line ends into a bare \n. The \r survives only because it is
    // written as &#13;, which gives back the \r\n of the calendar text.
    QCOMPARE(ms.responses[1].found.calendarData, QByteArray("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"));
    // This status stands directly in the response and not in a propstat.
    QCOMPARE(ms.responses[2].status, 404);
}

void TestMultistatus::refuses_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("error");
    // A valid beginning, so that the rows built on it fail for the one thing they add.
    const QByteArray open = "<d:multistatus xmlns:d='DAV:'>";
    QTest::newRow("empty") << QByteArray() << "empty";
    QTest::newRow("not a multistatus")
        << QByteArray("<html><body>Login</body></html>") << "not a WebDAV multistatus";
    QTest::newRow("cut short") << open + "<d:response><d:href>/a</d:href>"
                               << "not well-formed";
    QTest::newRow("entity declarations")
        << QByteArray("<!DOCTYPE d [<!ENTITY a 'aaaa'>]><d:multistatus xmlns:d='DAV:'>&a;</d:multistatus>")
        << "document type";
    QTest::newRow("entry without an address")
        << open + "<d:response><d:status>HTTP/1.1 200 OK</d:status></d:response></d:multistatus>"
        << "without an address";
    // 40 elements inside the root make 41 levels. They are never closed, so the expected error
    // also shows that the depth is noticed before the text runs out.
    QByteArray deep = open;
    for (int i = 0; i < 40; ++i)
        deep += "<d:x>";
    QTest::newRow("nested too deep") << deep << "deeper than 32";
    // Well-formed once the closing tag is added, so only the number of entries can be the reason.
    QByteArray many = open;
    for (int i = 0; i < 100000; ++i)
        many += "<d:response><d:href>" + QByteArray::number(i) + "</d:href></d:response>";
    QTest::newRow("100,000 hrefs") << many + "</d:multistatus>"
                                   << "more than 20000 resources";
    // 1024 × 1024 + 1 = 1,048,577 characters in a single href.
    QTest::newRow("a value too long") << open + "<d:response><d:href>" + QByteArray(1024 * 1024 + 1, 'a') +
                                             "</d:href></d:response></d:multistatus>"
                                      << "longer than";
}

void TestMultistatus::refuses()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, error);
    Multistatus ms;
    QString why;
    QVERIFY(!parseMultistatus(xml, {}, &ms, &why));
    QVERIFY2(why.contains(error), qPrintable(why));
    // Also when the fault comes late: in the row of 100,000 hrefs, thousands of good entries
    // precede it and none may be handed out.
    QVERIFY(ms.responses.isEmpty());
}

void TestMultistatus::paths_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("path");
    QTest::newRow("absolute path") << "/dav/cal/x.ics"
                                   << "/dav/cal/x.ics";
    // Resolved against the base in paths(), whose closing slash makes /dav/cal/ the folder the
    // name is added to.
    QTest::newRow("relative") << "x.ics"
                              << "/dav/cal/x.ics";
    QTest::newRow("full address") << "https://cal.example.org/dav/cal/x.ics"
                                  << "/dav/cal/x.ics";
    // %20 becomes a blank and %40 an @, so one resource has one path however the server encodes
    // it.
    QTest::newRow("percent-encoded") << "/dav/cal/a%20b%40c.ics"
                                     << "/dav/cal/a b@c.ics";
}

void TestMultistatus::paths()
{
    QFETCH(QString, href);
    QFETCH(QString, path);
    QCOMPARE(hrefPath(QUrl(QStringLiteral("https://cal.example.org/dav/cal/")), href), path);
}

QTEST_GUILESS_MAIN(TestMultistatus)
#include "test_multistatus.moc"
