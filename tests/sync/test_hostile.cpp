/*
 * Syncs against a server that misbehaves and checks that the sync ends with the right error while
 * alarms and state stay as they were. One server script, started before the first test, serves the
 * plain http tests, and the path in the address selects its behaviour; the certificate test starts
 * servers of its own with TLS. The script's request log shows which host was sent a password.
 * LoopWatch only reports how long the event loop stood still, and no check depends on its numbers.
 */
#include "syncfixture.h"

#include <QFile>
#include <QTimer>

#include <ctime>

using namespace Sync;

namespace
{
QString python()
{
    // The bare name, used when the fixed path does not exist, is looked up in PATH.
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

QString readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty string. A check that the log lacks something
    // then passes, while a check that it contains something fails.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The longest the event loop went without turning while `run` ran, and how much of it this thread spent
// working: on a busy machine a long turn may be mostly waiting for a core.
struct LoopWatch {
    QElapsedTimer clock;
    QTimer timer;
    // Clock and processor time at the previous tick. They begin at the moment of construction, so
    // the wait for the first tick counts as a turn too.
    qint64 last = 0;
    qint64 lastCpu = 0;
    qint64 longest = 0;
    // Belongs to the turn held in `longest`, while mostCpu is the largest value over the turns
    // seen; the two can come from different turns.
    qint64 longestCpu = 0;
    qint64 mostCpu = 0;
    static qint64 threadCpuMs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        // Whole milliseconds, the rest cut off: 2 s and 345,678,901 ns give 2345.
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    }
    LoopWatch()
    {
        clock.start();
        lastCpu = threadCpuMs();
        // A loop that turns freely ticks about every 5 ms, so a longer gap is time it stood still.
        // Ticks at 5, 10 and 130 ms leave `longest` at 120; if the thread worked for 20 ms of that
        // gap, longestCpu is 20.
        timer.setInterval(5);
        // The lambda keeps `this`, so the object must stay where it was built. The QTimer member
        // rules out copies and ends the ticks when it is destroyed.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.elapsed();
            const qint64 cpu = threadCpuMs();
            if (now - last > longest) {
                longest = now - last;
                longestCpu = cpu - lastCpu;
            }
            mostCpu = std::max(mostCpu, cpu - lastCpu);
            last = now;
            lastCpu = cpu;
        });
        timer.start();
    }
};

struct Certificate {
    QString cert;
    QString key;
    QString fingerprint;
    bool make(const QTemporaryDir &dir, const QString &name)
    {
        cert = dir.filePath(name + QLatin1String(".pem"));
        key = dir.filePath(name + QLatin1String(".key"));
        QProcess p;
        // -nodes leaves the key without a passphrase, so that the server can load it unattended.
        // The certificate is signed with its own key, so no installed authority vouches for it and
        // only its fingerprint can make it accepted.
        p.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                 QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key,
                 QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("2"),
                 QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return false;
        // The same QProcess may be started again because the run above has finished.
        p.start(QStringLiteral("openssl"),
                {QStringLiteral("x509"), QStringLiteral("-noout"), QStringLiteral("-fingerprint"),
                 QStringLiteral("-sha256"), QStringLiteral("-in"), cert});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return false;
        // "sha256 Fingerprint=AB:CD:…"
        fingerprint = QString::fromLatin1(p.readAllStandardOutput()).section(QLatin1Char('='), 1).trimmed();
        // Tests compare this text as it stands with the fingerprint a sync reports, so the form
        // openssl prints, colons included, matters.
        return !fingerprint.isEmpty();
    }
};
} // namespace

class TestHostile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void refusedWithNothingLost_data();
    void refusedWithNothingLost();
    void certificates();
    void oneSyncAtATime();

private:
    // Declared before the server so that it is destroyed after it: the program is stopped before
    // the folder with its logs goes.
    QTemporaryDir m_dir;
    LocalServer m_server;
    quint16 m_port = 0;
};

void TestHostile::initTestCase()
{
    // Runs once, before the other tests. If a check fails here, Qt Test runs none of them, so they
    // can rely on m_port being served.
    m_port = LocalServer::freePort();
    QVERIFY(m_server.start(python(),
                           {QStringLiteral(HOSTILE_SERVER_SCRIPT), QStringLiteral("127.0.0.1"),
                            QString::number(m_port), m_dir.filePath(QStringLiteral("requests.log"))},
                           m_port, m_dir.filePath(QStringLiteral("server.log"))));
}

void TestHostile::refusedWithNothingLost_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QString>("error");

    // The client's own default. Only the row that needs a larger reply to get through replaces it.
    const qint64 usual = Dav::Limits().maxReplyBytes;
    QTest::newRow("401") << "http://127.0.0.1:%1/unauthorized/" << usual << "user name or password (401)";
    QTest::newRow("403") << "http://127.0.0.1:%1/forbidden/" << usual << "forbids this (403)";
    QTest::newRow("500") << "http://127.0.0.1:%1/broken/" << usual << "answered 500";
    QTest::newRow("redirect loop") << "http://127.0.0.1:%1/loop/" << usual << "redirects in a loop";
    // The 401 is the other host's answer to a request without the password; the log checks in the
    // test show both halves of this.
    QTest::newRow("redirect to another host") << "http://127.0.0.1:%1/away/" << usual << "(401)";
    QTest::newRow("4 MB reply") << "http://127.0.0.1:%1/big/" << usual << "longer than";
    // With no length announced, the limit has to act on the bytes as they arrive.
    QTest::newRow("4 MB reply of no told length")
        << "http://127.0.0.1:%1/bigunsized/" << usual << "longer than";
    QTest::newRow("trickling reply") << "http://127.0.0.1:%1/trickle/" << usual << "no complete answer";
    QTest::newRow("malformed multistatus")
        << "http://127.0.0.1:%1/malformed/" << usual << "not well-formed XML";
    QTest::newRow("100,000 hrefs") << "http://127.0.0.1:%1/hrefs/" << usual << "longer than";
    // The same reply as in the row above. With room for 8 × 1024 × 1024 = 8,388,608 bytes it
    // passes the size limit and meets the limit on the number of resources instead.
    QTest::newRow("100,000 hrefs in a larger reply")
        << "http://127.0.0.1:%1/hrefs/" << qint64(8 * 1024 * 1024) << "more than 20000 resources";
    QTest::newRow("plain http to another machine")
        << "http://calendar.example.org/dav/" << usual << "plain http";
    QTest::newRow("no server there") << "http://127.0.0.1:1/cal/" << usual << "refused";
}

void TestHostile::refusedWithNothingLost()
{
    QFETCH(QString, address);
    QFETCH(qint64, maxBytes);
    QFETCH(QString, error);

    // Lines of earlier rows would otherwise count in the log checks at the end.
    QFile::remove(m_dir.filePath(QStringLiteral("requests.log")));
    const QUrl url(address.contains(QLatin1String("%1")) ? address.arg(m_port) : address);
    Dav::Client client({url, QStringLiteral("ann"), QStringLiteral("s3cret"), false, {}});
    client.limits().maxReplyBytes = maxBytes;
    // Makes the trickling row end after about three seconds.
    client.limits().timeLimit = std::chrono::milliseconds(3000);

    Folder folder;
    folder.state.calendar = url.toString();
    folder.state.syncToken = QString();
    folder.add(makeAlarm(QStringLiteral("Keep me"), EncodeMoment(2030, 1, 1, 9, 0)));
    // The folder looks as if its alarm had been synced before. If a failed answer were taken for
    // an empty calendar, the alarm would count as deleted there and be removed here, which the
    // checks below would catch.
    folder.state.entries.append({url.path() + folder.alarms.first().uid + QLatin1String(".ics"),
                                 folder.alarms.first().uid, QStringLiteral("\"1\""),
                                 eventFor(folder.alarms.first().uid, folder.alarms.first().alarm, {})});
    const QList<LocalAlarm> alarmsBefore = folder.alarms;
    const State stateBefore = folder.state;

    LoopWatch watch;
    const Outcome o = syncFolder(folder, client);
    QVERIFY2(o.error.contains(error), qPrintable(o.error));
    QVERIFY(o.changes.isEmpty());
    QCOMPARE(o.written + o.deleted, 0);
    // syncFolder has written this state to the file and read it back, so the comparison covers the
    // file as well.
    QCOMPARE(folder.state, stateBefore);
    QCOMPARE(folder.alarms.size(), alarmsBefore.size());
    QCOMPARE(folder.alarms.first().alarm, alarmsBefore.first().alarm);
    qInfo("longest turn of the event loop: %lld ms (this thread working %lld ms of it); most work in one "
          "turn: %lld ms",
          watch.longest, watch.longestCpu, watch.mostCpu);

    const QString log = readAll(m_dir.filePath(QStringLiteral("requests.log")));
    if (QTest::currentDataTag() == QLatin1String("redirect to another host")) {
        // Asked there, without the password.
        QVERIFY2(log.contains(QStringLiteral("127.0.0.2:%1/cal/ auth=-").arg(m_port)), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("127.0.0.1:%1/away/ auth=Basic").arg(m_port)), qPrintable(log));
    }
    // Holds for each row, not only for the redirect: the password must not reach 127.0.0.2.
    QVERIFY2(!log.contains(QStringLiteral("127.0.0.2:%1/cal/ auth=Basic").arg(m_port)), qPrintable(log));
}

void TestHostile::certificates()
{
    QTemporaryDir dir;
    Certificate first, second;
    QVERIFY(first.make(dir, QStringLiteral("first")));
    QVERIFY(second.make(dir, QStringLiteral("second")));
    // Shared by both servers below, because the address has to stay the same while the certificate
    // behind it changes.
    const quint16 port = LocalServer::freePort();
    const QUrl url(QStringLiteral("https://127.0.0.1:%1/ok/").arg(port));
    const auto serve = [&](LocalServer &server, const Certificate &c) {
        return server.start(python(),
                            {QStringLiteral(HOSTILE_SERVER_SCRIPT), QStringLiteral("127.0.0.1"),
                             QString::number(port), dir.filePath(QStringLiteral("requests.log")), c.cert,
                             c.key},
                            port, dir.filePath(QStringLiteral("server.log")));
    };
    Folder folder;
    folder.state.calendar = url.toString();
    {
        // Lives only in this block. Its destructor ends the program, which frees the port for the
        // second server.
        LocalServer server;
        QVERIFY(serve(server, first));
        // Not trusted: refused, with the fingerprint for the user to compare.
        Dav::Client unknown({url, QStringLiteral("ann"), QStringLiteral("s3cret"), false, {}});
        Outcome o = syncFolder(folder, unknown);
        QVERIFY2(o.error.contains(QLatin1String("not trusted")), qPrintable(o.error));
        QCOMPARE(o.untrustedFingerprint, first.fingerprint);
        // The connection has to be given up before a request is sent, so neither a password nor a
        // line without one may be logged.
        QVERIFY(!readAll(dir.filePath(QStringLiteral("requests.log"))).contains(QLatin1String("auth=")));
        // Accepted: pinned, and used.
        Dav::Client pinned({url, QStringLiteral("ann"), QStringLiteral("s3cret"), false, first.fingerprint});
        o = syncFolder(folder, pinned);
        QVERIFY2(o.error.isEmpty(), qPrintable(o.error));
        QCOMPARE(folder.state.syncToken, QStringLiteral("t1"));
    }
    // The server's certificate changes: refused again, with the new fingerprint.
    LocalServer server;
    QVERIFY(serve(server, second));
    Dav::Client pinned({url, QStringLiteral("ann"), QStringLiteral("s3cret"), false, first.fingerprint});
    // Holds the token from the successful sync above, which the refusal must not lose.
    const State before = folder.state;
    const Outcome o = syncFolder(folder, pinned);
    QVERIFY2(o.error.contains(QLatin1String("not trusted")), qPrintable(o.error));
    QCOMPARE(o.untrustedFingerprint, second.fingerprint);
    QCOMPARE(folder.state, before);
}

void TestHostile::oneSyncAtATime()
{
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/trickle/").arg(m_port));
    Dav::Client client({url, QStringLiteral("ann"), QStringLiteral("s3cret"), false, {}});
    client.limits().timeLimit = std::chrono::milliseconds(1000);
    State state;
    state.calendar = url.toString();
    state.syncToken = QStringLiteral("kept");

    // A second sync while one runs is refused, and says the state is as it was.
    auto *sync = new CalendarSync(&client);
    int answers = 0;
    // Stays unanswered for now: the trickling reply keeps it busy until the client's limit of 1000
    // ms.
    sync->run({}, state, [&](const Outcome &) { ++answers; });
    Outcome second;
    sync->run({}, state, [&](const Outcome &o) { second = o; });
    // Tries again while the event loop turns, so the refusal may arrive at once or in a later
    // turn.
    QTRY_VERIFY(!second.error.isEmpty());
    QVERIFY2(second.error.contains(QLatin1String("already running")), qPrintable(second.error));
    // A caller that stores the state of each outcome, as syncFolder does, keeps its token even
    // after this refusal.
    QCOMPARE(second.state, state);

    // Ended while the server still trickles: the client's late answer goes nowhere.
    delete sync;
    // Longer than the time limit of 1000 ms, so the client gives up within this wait, when the
    // sync that asked no longer exists.
    QTest::qWait(1500);
    QCOMPARE(answers, 0);
}

QTEST_GUILESS_MAIN(TestHostile)
#include "test_hostile.moc"
