#include "dialogs/aboutform.h"
#include "dialogs/updater.h"
#include "recordingstarter.h"
#include "window/prompter.h"

#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <functional>

namespace
{

// A one-page HTTP server on loopback. The reply can be held back until
// release() is called, to see what the manager does while it waits.
class PageServer : public QObject
{
public:
    QByteArray status = "200 OK";
    QByteArray body;
    bool hold = false;
    QByteArrayList requestLines;

    PageServer()
    {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onRead(s); });
            }
        });
        server.listen(QHostAddress::LocalHost);
    }

    quint16 port() const { return server.serverPort(); }

    void release()
    {
        hold = false;
        for (QTcpSocket *s : std::as_const(waiting))
            answer(s);
        waiting.clear();
    }

private:
    void onRead(QTcpSocket *s)
    {
        buffers[s] += s->readAll();
        const QByteArray &b = buffers[s];
        if (!b.contains("\r\n\r\n"))
            return;
        requestLines << b.left(b.indexOf("\r\n"));
        if (hold)
            waiting << s;
        else
            answer(s);
    }

    void answer(QTcpSocket *s)
    {
        s->write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        s->disconnectFromHost();
    }

    QTcpServer server;
    QHash<QTcpSocket *, QByteArray> buffers;
    QList<QTcpSocket *> waiting;
};

const QString VersionPath = QStringLiteral("VoravuvEvazi/Versions/ZududurAvavuze.html");
const QString Download =
    QStringLiteral("http://maker.test/VoravuvEvazi/RuzazoreDavavez.php?page=DiverodUdadidud");

} // namespace

class TestUpdater : public QObject
{
    Q_OBJECT

private slots:
    void init() { Prompter::setTesting(true); }
    void cleanup()
    {
        QCOMPARE(TUpdater::UpdatersCount(), 0);
        qunsetenv("BREVIMO_VERSION_HOST");
        qunsetenv("BREVIMO_VERSION_PORT");
    }

    void checkVersion_data()
    {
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
        QTest::newRow("line end after the version counts as different")
            << QByteArray("200 OK") << QByteArray("1.1\n")
            << QStringList{"Update Found. Version :1.1\n\rUpdate Now ?"};
        QTest::newRow("markup shown as it is")
            << QByteArray("200 OK") << QByteArray("<b>2.0</b>")
            << QStringList{"Update Found. Version :<b>2.0</b>\rUpdate Now ?"};
        QTest::newRow("empty body says nothing") << QByteArray("200 OK") << QByteArray() << QStringList{};
        QTest::newRow("missing page: server down")
            << QByteArray("404 Not Found") << QByteArray("no such page")
            << QStringList{"Server Down. Retry later. Error : 404 Not Found"};
        QTest::newRow("missing page with odd wording: still server down")
            << QByteArray("404 Gone Fishing") << QByteArray()
            << QStringList{"Server Down. Retry later. Error : 404 Not Found"};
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
        Prompter::queueAnswer(QMessageBox::No);

        qputenv("BREVIMO_VERSION_PORT", QByteArray::number(server.port()));
        auto u = TUpdater::NewUpdater(nullptr);
        QVERIFY(u);
        u->CheckVersion(Download, VersionPath, "127.0.0.1", "1.1");

        QCOMPARE(Prompter::takeShown(), shown);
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
        u->CheckVersion(Download, VersionPath, "127.0.0.1", "1.1");
        QCOMPARE(Prompter::takeShown(), QStringList{"Update Found. Version :1.2\rUpdate Now ?"});
        // Only firefox, even though another browser would do.
        QCOMPARE(starter.tried.size(), 1);
        QCOMPARE(starter.tried[0].program, QStringLiteral("firefox"));
        QCOMPARE(starter.tried[0].args, QStringList{Download});
    }

    void getPageAddress()
    {
        PageServer server;
        server.body = "1.1";
        auto u = TUpdater::NewUpdater(nullptr);
        QCOMPARE(u->GetPage("127.0.0.1", server.port(), "a/b.html"), QStringLiteral("1.1"));
        QCOMPARE(server.requestLines, QByteArrayList{"GET /a/b.html HTTP/1.1"});
    }

    void refusedConnectionIsOffline()
    {
        quint16 port;
        {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            port = closed.serverPort();
        }
        auto u = TUpdater::NewUpdater(nullptr);
        QCOMPARE(u->GetPage("127.0.0.1", port, VersionPath), QString());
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
        RecordingStarter starter;
        qputenv("BREVIMO_VERSION_PORT", QByteArray::number(server.port()));
        Prompter::queueAnswer(QMessageBox::Yes);
        auto u = TUpdater::NewUpdater(nullptr);
        u->CheckVersion(Download, VersionPath, "127.0.0.1", "1.1");
        QCOMPARE(starter.triedPrograms(), QStringList{"firefox"});
        const QStringList shown = Prompter::takeShown();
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
        QVERIFY(TUpdater::NewUpdater(nullptr));
        a.reset();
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
            if (++ticks == 3)
                server.release();
        });
        clock.start();
        auto u = TUpdater::NewUpdater(nullptr);
        QCOMPARE(u->GetPage("127.0.0.1", server.port(), VersionPath), QStringLiteral("1.1"));
        QVERIFY(ticks >= 3);
    }

    // Checks overlapping through the about box's button: the third is refused.
    void overlappingChecksFromTheButton()
    {
        PageServer server;
        server.body = "1.1";
        server.hold = true;
        qputenv("BREVIMO_VERSION_HOST", "127.0.0.1");
        qputenv("BREVIMO_VERSION_PORT", QByteArray::number(server.port()));
        TaboutForm form;
        form.show();
        auto *button = form.findChild<QPushButton *>("checkversionBitBtn");
        QVERIFY(button);
        // Separate timers: a timer does not fire again while its own handler waits.
        QTimer::singleShot(5, this, [&] { button->click(); });
        QTimer::singleShot(10, this, [&] { button->click(); });
        QTimer::singleShot(15, this, [&] { server.release(); });
        button->click();
        const QStringList shown = Prompter::takeShown();
        QCOMPARE(shown, (QStringList{"Max Updaters created", "No updates found.", "No updates found."}));
        QCOMPARE(server.requestLines.size(), 2);
    }
};

QTEST_MAIN(TestUpdater)
#include "test_updater.moc"
