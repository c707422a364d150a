/*
 * Checks that the sync state survives being written and read back, and that bad input is refused
 * with a reason. roundTrip() and damaged() work on the XML text alone, while files() goes through
 * writeState() and readState() on a path in a temporary folder. The steps of files() build on one
 * another: the same path is first missing, then good, damaged, too large and finally a link.
 * Results are compared as whole State values, so a field that equality covers cannot be lost
 * unnoticed.
 */
#include "sync/syncstate.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Sync;

class TestSyncState : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip();
    void damaged_data();
    void damaged();
    void files();
};

void TestSyncState::roundTrip()
{
    State s;
    s.calendar = QStringLiteral("https://cal.example.org/dav/calendars/ann/brevimo/");
    // The angle brackets, ampersand and quote have to be escaped in XML, and must come back
    // unchanged.
    s.syncToken = QStringLiteral("http://radicale.org/ns/sync/4f<&>\"");
    // The last field holds control characters that XML 1.0 forbids and CR LF pairs that a parser
    // would turn into plain LF. Written as ordinary text it would not survive, so it is kept as
    // base64.
    s.entries.append({QStringLiteral("/dav/ann/brevimo/a b%.ics"),
                      QStringLiteral("5a1f3c1e-0c55-4a8e-9d53-6b0e2d1f7a01"), QStringLiteral("\"1-abc\""),
                      QByteArray("BEGIN:VCALENDAR\r\nSUMMARY:\x01\x1b]0;x\x07 ok\r\n")});
    // An entry with neither a UID nor a stored text has to come back with both still empty.
    s.entries.append(
        {QStringLiteral("/dav/ann/brevimo/phone.ics"), QString(), QStringLiteral("W/\"2\""), QByteArray()});
    // UTC and whole seconds keep local time zones and lost milliseconds out of the comparison.
    s.lastSync = QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5), Qt::UTC);
    s.lastError = QStringLiteral("the server answered 500 <&>");
    State back;
    QString error;
    QVERIFY2(stateFromXml(stateToXml(s), &back, &error), qPrintable(error));
    QCOMPARE(back, s);
}

void TestSyncState::damaged_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("reason");
    // Opens the root element and leaves it open, so a row has to close it unless the missing end
    // is the damage meant.
    const QByteArray head = "<?xml version=\"1.0\"?><CalendarSync version=\"1\">";
    QTest::newRow("empty") << QByteArray() << "empty";
    QTest::newRow("cut short") << head + "<Calendar>https://x/</Cal"
                               << "";
    QTest::newRow("another file") << QByteArray("<Alarms/>") << "not <CalendarSync>";
    QTest::newRow("a later version") << QByteArray("<CalendarSync version=\"2\"/>") << "version 2";
    // The percent sign is not in the base64 alphabet.
    QTest::newRow("text that is not base64")
        << head + "<Resource path=\"/a.ics\" etag=\"1\">%%%</Resource></CalendarSync>"
        << "not base64";
    QTest::newRow("resource without a path") << head + "<Resource etag=\"1\"></Resource></CalendarSync>"
                                             << "without a path";
    QTest::newRow("unknown element") << head + "<Password>x</Password></CalendarSync>"
                                     << "unknown element";
    QTest::newRow("last sync without a time") << head + "<LastSync>x</LastSync></CalendarSync>"
                                              << "last sync";
    QTest::newRow("garbage after the end") << head + "</CalendarSync><x/>"
                                           << "";
    // The loop runs to the limit inclusive, which makes one resource too many: a limit of 3 would
    // give numbers 0 to 3, four resources. The number also makes each path different.
    QByteArray many = head;
    for (int i = 0; i <= kMaxStateEntries; ++i)
        many += "<Resource path=\"/" + QByteArray::number(i) + "\" etag=\"1\"/>";
    QTest::newRow("too many resources") << many + "</CalendarSync>"
                                        << "more than";
}

void TestSyncState::damaged()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, reason);
    State s;
    // Filled beforehand so that the last comparison shows a refused text empties the state, rather
    // than just leaving it untouched.
    s.syncToken = QStringLiteral("left over");
    QString error;
    QVERIFY(!stateFromXml(xml, &s, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(s, State());
}

void TestSyncState::files()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kStateFileName);
    State s;
    QString error;
    // Never synced: no file, no error.
    QVERIFY(readState(path, &s, &error));
    QCOMPARE(s, State());

    s.calendar = QStringLiteral("http://127.0.0.1:5232/ann/cal/");
    s.entries.append({QStringLiteral("/ann/cal/x.ics"), QStringLiteral("u"), QStringLiteral("e"), "text"});
    QVERIFY2(writeState(path, s, &error), qPrintable(error));
    State back;
    QVERIFY(readState(path, &back, &error));
    QCOMPARE(back, s);

    // Damaged: a clear error naming the file, and the file stays as it was for the user to look at.
    QFile file(path);
    // Written past writeState(), to leave a file that breaks off inside a tag.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<CalendarSync version=\"1\"><Resource");
    file.close();
    QVERIFY(!readState(path, &back, &error));
    QVERIFY2(error.contains(kStateFileName) && error.contains(QLatin1String("damaged")), qPrintable(error));
    // back held the good state from the earlier read, so this shows that the failed read cleared
    // it.
    QCOMPARE(back, State());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("<CalendarSync version=\"1\"><Resource"));
    file.close();

    // Too large: refused before it is read.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Growing the file by its size alone puts it one byte over the limit without having to write
    // contents.
    QVERIFY(file.resize(kMaxStateFileBytes + 1));
    file.close();
    QVERIFY(!readState(path, &back, &error));
    QVERIFY2(error.contains(QLatin1String("larger than")), qPrintable(error));

    // A link planted in the folder is replaced, not written through.
    const QString outside = dir.filePath(QStringLiteral("outside"));
    // The old file has to go first, since QFile::link() does not replace an existing one.
    QVERIFY(QFile::remove(path));
    QFile target(outside);
    QVERIFY(target.open(QIODevice::WriteOnly));
    target.write("keep");
    target.close();
    QVERIFY(QFile::link(outside, path));
    QVERIFY2(writeState(path, s, &error), qPrintable(error));
    QVERIFY(target.open(QIODevice::ReadOnly));
    // The link's target is unchanged, and the read below finds the state at the path itself.
    QCOMPARE(target.readAll(), QByteArray("keep"));
    QVERIFY(readState(path, &back, &error));
    QCOMPARE(back, s);
}

QTEST_GUILESS_MAIN(TestSyncState)
#include "test_syncstate.moc"
