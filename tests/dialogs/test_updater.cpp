/*
 * Checks the updater and the About box's button against a small HTTP server living in the test
 * process. Tests either call the updater directly or click the button, then compare the messages
 * recorded by Prompter, the request lines the server saw and the programs RecordingStarter was
 * asked to run. Server and client share one thread, so waiting has to keep the event loop turning
 * for either side to progress. Environment variables point the check at the server's port, and the
 * static updater count tells when a check started by the button has ended. Cleanup expects that
 * count to be back at zero.
 */
#include "dialogs/aboutform.h"
#include "dialogs/updater.h"
#include "support/recordingstarter.h"
#include "widgets/prompter.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

namespace
{

// A one-page HTTP server on loopback. The reply can be held back until
// release() is called, to see what the manager does while it waits; it can
// also come a byte at a time, leave out its length or stop short of it.
class PageServer : public QObject
{
public:
    QByteArray status = "200 OK";
    QByteArray body;
    bool hold = false;
    bool sendLength = true;
    // Body bytes sent before the connection is closed; -1: all of them.
    qsizetype cutAfter = -1;
    // A body byte every trickleMs; 0: all at once.
    int trickleMs = 0;
    // Counts body bytes handed to the socket, not those the client has read. All connections share
    // the counter, so finishedSending() is meaningful for one reply at a time.
    qsizetype bytesSent = 0;
    QByteArrayList requestLines;

    PageServer()
    {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, hence the loop. The sockets
            // become children of this object and are not deleted after a reply, so their addresses
            // stay unique as keys of buffers and answered.
            while (QTcpSocket *s = server.nextPendingConnection()) {
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onRead(s); });
            }
        });
        // Without a port argument the system picks a free one, which port() then reports; test
        // runs side by side do not collide.
        server.listen(QHostAddress::LocalHost);
    }

    quint16 port() const { return server.serverPort(); }

    void release()
    {
        // Cleared first, so a request that arrives after this call is answered at once rather than
        // held.
        hold = false;
        for (QTcpSocket *s : std::as_const(waiting))
            answer(s);
        waiting.clear();
    }

    bool finishedSending() const { return bytesSent == (cutAfter < 0 ? body.size() : cutAfter); }

private:
    void onRead(QTcpSocket *s)
    {
        // A request may come in several pieces, so they are collected until the blank line that
        // ends the headers. The answered set keeps data arriving later from causing a second
        // reply.
        buffers[s] += s->readAll();
        const QByteArray &b = buffers[s];
        if (!b.contains("\r\n\r\n") || answered.contains(s))
            return;
        answered.insert(s);
        // Recorded before the hold is looked at, so a test can wait for the request to arrive
        // while its reply is still held back.
        requestLines << b.left(b.indexOf("\r\n"));
        if (hold)
            waiting << s;
        else
            answer(s);
    }

    void answer(QTcpSocket *s)
    {
        QByteArray head = "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\n";
        // The length announced is that of the whole body even when cutAfter shortens it. With 100
        // bytes and cutAfter 10, the client is promised 100, receives 10 and sees the connection
        // close, which is a broken transfer. With no length given, the close is what marks the end
        // of the body.
        if (sendLength)
            head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        s->write(head + "Connection: close\r\n\r\n");
        const QByteArray sent = cutAfter < 0 ? body : body.left(cutAfter);
        if (trickleMs <= 0) {
            s->write(sent);
            bytesSent = sent.size();
            // Bytes still waiting to be written are sent before the connection closes.
            s->disconnectFromHost();
            return;
        }
        // The socket owns the timer, so it cannot fire for a socket that is gone.
        auto *drip = new QTimer(s);
        connect(drip, &QTimer::timeout, s, [this, s, drip, sent] {
            // When the client hangs up, sending stops without raising bytesSent, so
            // finishedSending() stays false for a reply that was abandoned.
            if (bytesSent < sent.size() && s->state() == QAbstractSocket::ConnectedState) {
                s->write(sent.mid(bytesSent++, 1));
                return;
            }
            drip->stop();
            s->disconnectFromHost();
        });
        drip->start(trickleMs);
    }

    QTcpServer server;
    QHash<QTcpSocket *, QByteArray> buffers;
    QSet<QTcpSocket *> answered;
    QList<QTcpSocket *> waiting;
};

// Has no leading slash; the updater adds it, as the expected request lines show.
const QString VersionPath = QStringLiteral("VoravuvEvazi/Versions/ZududurAvavuze.html");
const QString Download =
    QStringLiteral("http://maker.test/VoravuvEvazi/RuzazoreDavavez.php?page=DiverodUdadidud");
const QString Offline = QStringLiteral("You are Offline. Connect to internet and retry. Error : ");

// Runs u's check to its end, as the button would; false if it never ends.
bool runCheck(TUpdater &u, const QString &host, const QString &version)
{
    bool over = false;
    u.CheckVersion(Download, VersionPath, host, version, [&over] { over = true; });
    // The wait processes events, which the server in this same thread needs in order to answer.
    // Blocking here would stall both sides.
    return QTest::qWaitFor([&over] { return over; }, 20000);
}

// The page GetPage delivers; "(never)" when it does not come.
QString fetch(TUpdater &u, const QString &host, int port, const QString &path)
{
    // The optional tells a callback that delivered an empty page from one that has not run; a
    // plain empty string could mean either.
    std::optional<QString> page;
    u.GetPage(host, port, path, [&page](const QString &body) { page = body; });
    if (!QTest::qWaitFor([&page] { return page.has_value(); }, 20000))
        return QStringLiteral("(never)");
    return *page;
}

// One check as the About box's button runs it, against server; what it showed.
QStringList checkFromAbout(PageServer &server)
{
    qputenv("BREVIMO_VERSION_HOST", "127.0.0.1");
    qputenv("BREVIMO_VERSION_PORT", QByteArray::number(server.port()));
    TaboutForm form;
    form.show();
    auto *button = form.findChild<QPushButton *>("checkversionBitBtn");
    button->click();
    // The button offers no callback, so the count falling to zero is the sign that the check is
    // over. The click registers the updater before it returns, so the count is not zero too early.
    if (!QTest::qWaitFor([] { return TUpdater::UpdatersCount() == 0; }, 20000))
        return {"the check did not end"};
    return Prompter::takeShown();
}

} // namespace

class TestUpdater : public QObject
{
    Q_OBJECT

private slots:
    void init() { Prompter::setTesting(true); }
    void cleanup()
    {
        // The limit is static and would carry over from a test that shortened it. A leftover
        // updater would likewise use up one of the two places in the next test.
        TUpdater::setTimeLimit(std::chrono::seconds(30));
        QCOMPARE(TUpdater::UpdatersCount(), 0);
        qunsetenv("BREVIMO_VERSION_HOST");
        qunsetenv("BREVIMO_VERSION_PORT");
    }

    void checkVersion_data()
    {
        // Each row must supply its values in this column order, and QFETCH finds them by the names
        // given here.
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("same version")
            << QByteArray("200 OK") << QByteArray("1.1") << QStringList{"No updates found."};
        QTest::newRow("newer version") << QByteArray("200 OK") << QByteArray("1.2")
                                       << QStringList{"Update Found. Version :1.2\rUpdate Now ?"};
        QTest::newRow("older version is offered too")
            << QByteArray("200 OK") << QByteArray("1.0")
            << QStringList{"Update Found. Version :1.0\rUpdate Now ?"};
        // The comparison uses the body as received, so "1.1\n" differs from "1.1". The message
        // shows the first line only, and the ellipsis marks that something was cut off.
        QTest::newRow("line end after the version counts as different")
            << QByteArray("200 OK") << QByteArray("1.1\n")
            << QStringList{QStringLiteral("Update Found. Version :1.1\u2026\rUpdate Now ?")};
        QTest::newRow("markup shown as it is")
            << QByteArray("200 OK") << QByteArray("<b>2.0</b>")
            << QStringList{"Update Found. Version :<b>2.0</b>\rUpdate Now ?"};
        QTest::newRow("empty body says nothing") << QByteArray("200 OK") << QByteArray() << QStringList{};
        QTest::newRow("missing page: server down")
            << QByteArray("404 Not Found") << QByteArray("no such page")
            << QStringList{"Server Down. Retry later. Error : 404 Not Found"};
        // The expected text is the same as in the row above, so the wording after the code does
        // not come from the server.
        QTest::newRow("missing page with odd wording: still server down")
            << QByteArray("404 Gone Fishing") << QByteArray()
            << QStringList{"Server Down. Retry later. Error : 404 Not Found"};
        // The body equals the installed version on purpose: were an error page's body compared,
        // this row would show "No updates found." instead.
        QTest::newRow("server error: offline")
            << QByteArray("500 Internal Server Error") << QByteArray("1.1")
            << QStringList{
                   "You are Offline. Connect to internet and retry. Error : 500 Internal Server Error"};
    }

    void checkVersion()
    {
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, shown);
        PageServer server;
        server.status = status;
        server.body = body;
        RecordingStarter starter({"firefox"});
        // Queued for every row, though it matters only in those that ask whether to update.
        Prompter::queueAnswer(QMessageBox::No);

        // CheckVersion takes a host but no port, so the port has to come through the environment.
        qputenv("BREVIMO_VERSION_PORT", QByteArray::number(server.port()));
        auto u = TUpdater::NewUpdater(nullptr);
        QVERIFY(u);
        QVERIFY(runCheck(*u, "127.0.0.1", "1.1"));

        QCOMPARE(Prompter::takeShown(), shown);
        // Comparing the whole list also proves that the check made exactly one request.
        QCOMPARE(server.requestLines, QByteArrayList{"GET /" + VersionPath.toUtf8() + " HTTP/1.1"});
        QVERIFY(starter.tried.isEmpty());
    }

    void yesStartsFirefoxWithTheDownloadPage()
    {
        PageServer server;
        server.body = "1.2";
        RecordingStarter starter({"firefox", "xdg-open"});
        qputenv("BREVIMO_VERSION_PORT", QByteArray::number(server.port()));
        Prompter::queueAnswer(QMessageBox::Yes);
        auto u = TUpdater::NewUpdater(nullptr);
        QVERIFY(runCheck(*u, "127.0.0.1", "1.1"));
        QCOMPARE(Prompter::takeShown(), QStringList{"Update Found. Version :1.2\rUpdate Now ?"});
        // Only firefox, even though another browser would do.
        QCOMPARE(starter.tried.size(), 1);
        QCOMPARE(starter.tried[0].program, QStringLiteral("firefox"));
        // The address travels as a single argument, query part included.
        QCOMPARE(starter.tried[0].args, QStringList{Download});
    }

    void getPageAddress()
    {
        PageServer server;
        server.body = "1.1";
        auto u = TUpdater::NewUpdater(nullptr);
        // The path is passed without a leading slash and must be requested as "/a/b.html".
        QCOMPARE(fetch(*u, "127.0.0.1", server.port(), "a/b.html"), QStringLiteral("1.1"));
        QCOMPARE(server.requestLines, QByteArrayList{"GET /a/b.html HTTP/1.1"});
    }

    void refusedConnectionIsOffline()
    {
        quint16 port;
        {
            // Listening briefly finds a port that was free; the server closes at the end of the
            // block, so a connection to that port is refused.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            port = closed.serverPort();
        }
        auto u = TUpdater::NewUpdater(nullptr);
        // The callback still runs after a failure, with an empty page. Had it not run, fetch would
        // return "(never)".
        QCOMPARE(fetch(*u, "127.0.0.1", port, VersionPath), QString());
        const QStringList shown = Prompter::takeShown();
        QCOMPARE(shown.size(), 1);
        const QString prefix = QStringLiteral("You are Offline. Connect to internet and retry. Error : ");
        QVERIFY2(shown[0].startsWith(prefix), qPrintable(shown[0]));
        QVERIFY2(shown[0].size() > prefix.size(), "the client's error text follows");
    }

    void firefoxMissingIsReported()
    {
        PageServer server;
        server.body = "1.2";
        // No program is listed as available, so starting firefox fails.
        RecordingStarter starter;
        qputenv("BREVIMO_VERSION_PORT", QByteArray::number(server.port()));
        Prompter::queueAnswer(QMessageBox::Yes);
        auto u = TUpdater::NewUpdater(nullptr);
        QVERIFY(runCheck(*u, "127.0.0.1", "1.1"));
        QCOMPARE(starter.triedPrograms(), QStringList{"firefox"});
        const QStringList shown = Prompter::takeShown();
        // The question comes first and the failure report second, so index 1 below is the report.
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[1].endsWith("\rUnable to start firefox"));
    }

    void atMostTwoUpdaters()
    {
        auto a = TUpdater::NewUpdater(nullptr);
        auto b = TUpdater::NewUpdater(nullptr);
        QVERIFY(a && b);
        QCOMPARE(TUpdater::UpdatersCount(), 2);
        QVERIFY(!TUpdater::NewUpdater(nullptr));
        QCOMPARE(Prompter::takeShown(), QStringList{"Max Updaters created"});
        b.reset();
        // This updater is a temporary that ends with the statement, so it proves the place was
        // freed without keeping it.
        QVERIFY(TUpdater::NewUpdater(nullptr));
        a.reset();
    }

    // Whatever the server sends, the manager reads little of it and shows one
    // short line of what it read.
    void replyLimits_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("sendLength");
        QTest::addColumn<qsizetype>("cutAfter");
        QTest::addColumn<QStringList>("shown");

        const QString found = QStringLiteral("Update Found. Version :");
        const QString now = QStringLiteral("\rUpdate Now ?");
        const QString ellipsis(QChar(0x2026));
        // 4 << 20 is 4194304 bytes, far over the 4096 accepted. The next two rows announce no
        // length, so the limit must also hold for bytes counted as they arrive.
        QTest::newRow("4 MB reply") << QByteArray(4 << 20, 'x') << true << qsizetype(-1)
                                    << QStringList{Offline + "Reply too long"};
        QTest::newRow("4 MB reply without a length")
            << QByteArray(4 << 20, 'x') << false << qsizetype(-1) << QStringList{Offline + "Reply too long"};
        QTest::newRow("one byte over 4 KB")
            << QByteArray(4097, '1') << false << qsizetype(-1) << QStringList{Offline + "Reply too long"};
        // 4 * 1024 = 4096 bytes is the largest reply accepted; of its single line, 40 characters
        // are shown.
        QTest::newRow("4 KB is read, its line cut short")
            << QByteArray(4096, '1') << true << qsizetype(-1)
            << QStringList{found + QString(40, '1') + ellipsis + now};
        QTest::newRow("HTML page: its first line, as plain text")
            << QByteArray("<!DOCTYPE html>\n<html><body><h1>Moved</h1></body></html>\n") << true
            << qsizetype(-1) << QStringList{found + "<!DOCTYPE html>" + ellipsis + now};
        // The literal is split because "\x7f2" would be read as one longer escape. Its 10 bytes
        // are three control characters, "[2J", one more control character and "2.0"; each control
        // character becomes a replacement character, and nothing is cut, so no ellipsis follows.
        QTest::newRow("binary: no control characters")
            << QByteArray("\x01\x02\x1b[2J\x7f"
                          "2.0",
                          10)
            << true << qsizetype(-1)
            << QStringList{found + QString(3, QChar::ReplacementCharacter) + "[2J" +
                           QChar(QChar::ReplacementCharacter) + "2.0" + now};
        QTest::newRow("40 characters shown whole")
            << QByteArray(40, '2') << true << qsizetype(-1) << QStringList{found + QString(40, '2') + now};
        // The four bytes form one character that takes two QChars. 39 + 2 = 41 exceeds 40, and
        // cutting at 40 would split the pair, so the cut falls at 39.
        QTest::newRow("never half a character at the cut")
            << QByteArray(39, 'a') + QByteArray("\xf0\x9f\x98\x80"
                                                "b")
            << true << qsizetype(-1) << QStringList{found + QString(39, 'a') + ellipsis + now};
        QTest::newRow("carriage return ends the line too")
            << QByteArray("1.2\rsecret") << true << qsizetype(-1)
            << QStringList{found + "1.2" + ellipsis + now};
        // The list stays empty because the error's wording belongs to the network library;
        // replyLimits tests this row by its cutAfter value instead.
        QTest::newRow("reply cut short: the transfer's error, not the status")
            << QByteArray(100, '1') << true << qsizetype(10) << QStringList{};
    }

    void replyLimits()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, sendLength);
        QFETCH(qsizetype, cutAfter);
        QFETCH(QStringList, shown);
        PageServer server;
        server.body = body;
        server.sendLength = sendLength;
        server.cutAfter = cutAfter;
        Prompter::queueAnswer(QMessageBox::No);
        const QStringList got = checkFromAbout(server);
        if (cutAfter >= 0) {
            QCOMPARE(got.size(), 1);
            QVERIFY2(got[0].startsWith(Offline), qPrintable(got[0]));
            QVERIFY2(got[0].size() > Offline.size(), "the transfer's error follows");
            // The status line arrived intact, so showing it would report "200 OK" as the reason
            // for a failure.
            QVERIFY2(!got[0].contains("200") && !got[0].contains("OK"), qPrintable(got[0]));
            return;
        }
        QCOMPARE(got, shown);
    }

    // About answers while the server takes its time: closed and pressed again,
    // it opens as usual and the check still ends with its message.
    void aboutOpensWhileACheckIsPending()
    {
        PageServer server;
        server.body = "1.1";
        server.hold = true;
        qputenv("BREVIMO_VERSION_HOST", "127.0.0.1");
        qputenv("BREVIMO_VERSION_PORT", QByteArray::number(server.port()));
        TaboutForm form;
        auto *button = form.findChild<QPushButton *>("checkversionBitBtn");
        bool pendingWhenClosed = false;
        // exec() blocks, so what happens inside the dialog is queued beforehand. The inner timer
        // lets the click return before the form is closed.
        QTimer::singleShot(0, &form, [&] {
            button->click();
            QTimer::singleShot(0, &form, [&] {
                pendingWhenClosed = TUpdater::UpdatersCount() == 1;
                form.reject();
            });
        });
        QElapsedTimer watch;
        watch.start();
        // Should the first showing be stuck behind the check, the server lets go
        // in the end so the test can fail instead of hanging.
        QTimer::singleShot(8000, &server, [&] { server.release(); });
        QCOMPARE(form.exec(), int(QDialog::Rejected));
        QVERIFY(pendingWhenClosed);
        // The check outlives the closed dialog and is not cancelled by it.
        QCOMPARE(TUpdater::UpdatersCount(), 1);

        bool shownAgain = false;
        QTimer::singleShot(0, &form, [&] {
            shownAgain = form.isVisible();
            form.reject();
        });
        QCOMPARE(form.exec(), int(QDialog::Rejected));
        QVERIFY(shownAgain);
        QCOMPARE(TUpdater::UpdatersCount(), 1);

        // Waiting for the request first shows that reopening the dialog did not send another one.
        QTRY_COMPARE(server.requestLines.size(), 1);
        server.release();
        QTRY_COMPARE(TUpdater::UpdatersCount(), 0);
        QCOMPARE(Prompter::takeShown(), QStringList{"No updates found."});
    }

    // The manager's clock keeps ticking while the server takes its time: the
    // reply is only sent after the timer has fired a few times.
    void waitingKeepsTheEventLoopRunning()
    {
        PageServer server;
        server.body = "1.1";
        server.hold = true;
        int ticks = 0;
        QTimer clock;
        clock.setInterval(5);
        connect(&clock, &QTimer::timeout, this, [&] {
            // The reply depends on the third tick, after about 15 ms. If waiting stopped the event
            // loop, the clock would not get there and no reply would be sent. Testing for equality
            // releases the server once.
            if (++ticks == 3)
                server.release();
        });
        clock.start();
        auto u = TUpdater::NewUpdater(nullptr);
        QCOMPARE(fetch(*u, "127.0.0.1", server.port(), VersionPath), QStringLiteral("1.1"));
        QVERIFY(ticks >= 3);
    }

    // A server that sends a byte now and then cannot stretch the check: the
    // whole request has one time limit (shortened here).
    void trickleHitsTheTimeLimit()
    {
        PageServer server;
        server.body = "1.2";
        // Makes the body 3 + 97 = 100 bytes. At one byte every 50 ms it needs about 5 seconds, ten
        // times the limit set below, while data keeps arriving so often that a limit on silence
        // alone would not end it.
        server.body += QByteArray(97, ' ');
        server.trickleMs = 50;
        TUpdater::setTimeLimit(std::chrono::milliseconds(500));
        const QStringList shown = checkFromAbout(server);
        QCOMPARE(shown, QStringList{Offline + "No complete answer from the server within 0.5 seconds"});
        QVERIFY2(!server.finishedSending(), "the limit came before the last byte");
    }

    // While a check runs, whatever the server sends, the manager's clock goes
    // on: a timer standing in for its tick keeps firing.
    void ticksGoOnDuringACheck_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("trickleMs");
        // The rows end in different ways. 4 MB is over the size limit; 200 bytes at 20 ms need
        // about 4 seconds and meet the 2-second limit; 500 * 7 = 3500 and 4 * 1000 = 4000 bytes
        // fit within 4096 and are read in full.
        QTest::newRow("4 MB") << QByteArray(4 << 20, '1') << 0;
        QTest::newRow("trickling") << QByteArray(200, '1') << 20;
        QTest::newRow("HTML") << QByteArray("<html>\n").repeated(500) << 0;
        QTest::newRow("binary") << QByteArray("\0\xff\x01\x80", 4).repeated(1000) << 0;
    }

    void ticksGoOnDuringACheck()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, trickleMs);
        PageServer server;
        server.body = body;
        server.trickleMs = trickleMs;
        TUpdater::setTimeLimit(std::chrono::seconds(2));
        qputenv("BREVIMO_VERSION_HOST", "127.0.0.1");
        qputenv("BREVIMO_VERSION_PORT", QByteArray::number(server.port()));
        Prompter::queueAnswer(QMessageBox::No);

        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longestGap = 0;
        int ticks = 0;
        QTimer tick;
        // Qt's default coarse timers may drift by some percent, which would blur the gaps measured
        // here.
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(50);
        connect(&tick, &QTimer::timeout, this, [&] {
            const qint64 now = clock.elapsed();
            // last starts at 0, the moment the clock starts, so a delay before the first tick
            // counts as a gap too.
            longestGap = std::max(longestGap, now - last);
            last = now;
            ++ticks;
        });

        TaboutForm form;
        form.show();
        auto *button = form.findChild<QPushButton *>("checkversionBitBtn");
        clock.start();
        tick.start();
        button->click();
        const int ticksAtReturn = ticks;
        // A quick check can be over before the first tick, so this also waits for three ticks to
        // have gaps worth judging.
        QTRY_VERIFY_WITH_TIMEOUT(TUpdater::UpdatersCount() == 0 && ticks >= 3, 20000);
        // The button hands the check over and returns before the next tick.
        QCOMPARE(ticksAtReturn, 0);
        qInfo("ticks of 50 ms during the check: %d, longest gap %lld ms", ticks, longestGap);
        // A blocked loop would show as one gap the length of the whole check.
        QVERIFY2(longestGap < 1000, qPrintable(QString::number(longestGap)));
        const QStringList shown = Prompter::takeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].size() < 200, qPrintable(shown[0]));
    }

    // Checks overlapping through the about box's button: the third is refused.
    void overlappingChecksFromTheButton()
    {
        PageServer server;
        server.body = "1.1";
        // Held replies keep the first two checks pending, so the third click meets a full count.
        server.hold = true;
        qputenv("BREVIMO_VERSION_HOST", "127.0.0.1");
        qputenv("BREVIMO_VERSION_PORT", QByteArray::number(server.port()));
        TaboutForm form;
        form.show();
        auto *button = form.findChild<QPushButton *>("checkversionBitBtn");
        QVERIFY(button);
        button->click();
        button->click();
        QCOMPARE(TUpdater::UpdatersCount(), 2);
        button->click();
        QCOMPARE(Prompter::takeShown(), QStringList{"Max Updaters created"});
        // Both requests must have reached the server before the release, so that the final
        // comparison can show the refused click sent none.
        QTRY_COMPARE(server.requestLines.size(), 2);
        server.release();
        QTRY_COMPARE(TUpdater::UpdatersCount(), 0);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments. The refusal is absent because takeShown() already removed it above.
        QCOMPARE(Prompter::takeShown(), (QStringList{"No updates found.", "No updates found."}));
        QCOMPARE(server.requestLines.size(), 2);
    }
};

// The About box is a widget, so unlike a test without windows this one needs a full application
// object.
QTEST_MAIN(TestUpdater)
#include "test_updater.moc"
