#include "cli/protocol.h"
#include "engine/singleinstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <memory>

namespace
{
constexpr int Wait = 20000; // generous: the machine is shared

CliCommand Command(CliAction action, const QString &title = QString())
{
    CliCommand command;
    command.action = action;
    command.title = title;
    return command;
}

QByteArray Request(const CliCommand &command, const QString &folder, qint64 deadlineFromNow = 60000)
{
    return CommandChannel::EncodeRequest(
        {command, folder, QDateTime::currentMSecsSinceEpoch() + deadlineFromNow});
}
} // namespace

// The running manager's side of the channel, spoken to byte by byte.
class TestCommandChannel : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> runtime;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<SingleInstance> manager;
    QList<CliCommand> performed;
    int calls = 0;

    // Sends the bytes and collects what comes back until the manager closes.
    QByteArray exchange(const QByteArray &bytes, bool *closed = nullptr)
    {
        QLocalSocket socket;
        socket.connectToServer(manager->socketPath());
        if (!socket.waitForConnected(Wait))
            return "not connected";
        socket.write(bytes);
        QByteArray reply;
        QElapsedTimer timer;
        timer.start();
        CommandChannel::FrameReader reader(CommandChannel::kMaxReplyBytes);
        while (socket.state() == QLocalSocket::ConnectedState && timer.elapsed() < Wait &&
               reader.state() == CommandChannel::FrameReader::State::Incomplete) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            const QByteArray bytes = socket.readAll();
            reader.feed(bytes);
            reply += bytes;
        }
        reply += socket.readAll();
        // The manager closes after its answer, or once the caller goes.
        socket.disconnectFromServer();
        if (closed)
            *closed = reader.state() == CommandChannel::FrameReader::State::Complete ||
                      socket.state() != QLocalSocket::ConnectedState;
        return reply;
    }

    static CommandReply decoded(const QByteArray &bytes)
    {
        CommandChannel::FrameReader reader(CommandChannel::kMaxReplyBytes);
        if (reader.feed(bytes) != CommandChannel::FrameReader::State::Complete)
            return {CliStatus::Usage, QString(), QStringLiteral("no whole reply: ") + reader.error()};
        QString error;
        return CommandChannel::DecodeReply(reader.payload(), &error)
            .value_or(CommandReply{CliStatus::Usage, QString(), error});
    }

private slots:
    void init()
    {
        runtime = std::make_unique<QTemporaryDir>();
        folder = std::make_unique<QTemporaryDir>();
        QFile::setPermissions(runtime->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        manager =
            std::make_unique<SingleInstance>(QStringLiteral("channeltest"), runtime->path(), folder->path());
        QCOMPARE(manager->tryAcquire(), SingleInstance::Result::Acquired);
        performed.clear();
        calls = 0;
        manager->setCalledHandler([this] { ++calls; });
        manager->setCommandHandler([this](const CliCommand &command) {
            performed << command;
            return CommandReply{CliStatus::Done, QStringLiteral("done"), QString()};
        });
    }
    void cleanup()
    {
        manager.reset();
        folder.reset();
        runtime.reset();
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // @FOLDER@ stands for the manager's folder
        QTest::addColumn<QString>("why");
        const QString ours = QStringLiteral("@FOLDER@");
        QTest::newRow("stranger") << QByteArray("GET / HTTP/1.0\r\n\r\n") << "not a Brevimo message";
        QTest::newRow("newer version")
            << CommandChannel::Frame(Request(Command(CliAction::List), ours), CommandChannel::kVersion + 1)
            << QStringLiteral("protocol version %1").arg(CommandChannel::kVersion + 1);
        QTest::newRow("oversized") << CommandChannel::Frame(
                                          QByteArray(CommandChannel::kMaxRequestBytes + 1, ' '))
                                   << "at most";
        QTest::newRow("not JSON") << CommandChannel::Frame("list") << "malformed";
        QTest::newRow("command not an object")
            << CommandChannel::Frame(R"({"folder":"/","command":"list","deadline":1e15})") << "malformed";
        QTest::newRow("another folder")
            << CommandChannel::Frame(Request(Command(CliAction::List), QDir::rootPath()))
            << "works on the folder";
        // What the command line refuses, the channel refuses too.
        CliCommand noTime = Command(CliAction::Add);
        noTime.add.title = QStringLiteral("T");
        QTest::newRow("add without a time")
            << CommandChannel::Frame(Request(noTime, ours)) << "either a moment";
    }
    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        // The frame's length changes with the folder's: framed again.
        const QByteArray ours = QFileInfo(folder->path()).canonicalFilePath().toUtf8();
        if (bytes.contains("@FOLDER@"))
            bytes = CommandChannel::Frame(bytes.mid(CommandChannel::kHeaderSize).replace("@FOLDER@", ours),
                                          qFromBigEndian<quint16>(bytes.constData() + 4));
        bool closed = false;
        const CommandReply reply = decoded(exchange(bytes, &closed));
        QVERIFY(reply.status != CliStatus::Done);
        QVERIFY2(reply.error.contains(why), qPrintable(reply.error));
        QVERIFY(closed);
        QVERIFY(performed.isEmpty());
        QCOMPARE(calls, 0);
    }

    void commandIsPerformed()
    {
        const QString ours = QFileInfo(folder->path()).canonicalFilePath();
        const CommandReply reply = decoded(exchange(
            CommandChannel::Frame(Request(Command(CliAction::Remove, QStringLiteral("Tea")), ours))));
        QCOMPARE(reply.status, CliStatus::Done);
        QCOMPARE(reply.output, QStringLiteral("done"));
        QCOMPARE(performed.size(), 1);
        QCOMPARE(performed.first().action, CliAction::Remove);
        QCOMPARE(performed.first().title, QStringLiteral("Tea"));
    }

    // The caller gave up and told its user nothing was done: so it stays.
    void lateRequestIsDropped()
    {
        const QString ours = QFileInfo(folder->path()).canonicalFilePath();
        bool closed = false;
        const QByteArray reply = exchange(
            CommandChannel::Frame(Request(Command(CliAction::Remove, QStringLiteral("Tea")), ours, -1000)),
            &closed);
        QVERIFY(reply.isEmpty());
        QVERIFY(closed);
        QVERIFY(performed.isEmpty());
    }

    void silentConnectionComesForward()
    {
        QLocalSocket socket;
        socket.connectToServer(manager->socketPath());
        QVERIFY(socket.waitForConnected(Wait));
        socket.disconnectFromServer();
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, Wait);
        QVERIFY(performed.isEmpty());
    }

    void secondStartComesForward()
    {
        SingleInstance second(QStringLiteral("channeltest"), runtime->path(), folder->path());
        QCOMPARE(second.tryAcquireFolder(), SingleInstance::Result::AlreadyRunning);
        QString error;
        std::optional<CommandReply> reply;
        // Served by this thread's event loop while the caller waits in another.
        auto *caller = QThread::create([&] {
            SingleInstance client(QStringLiteral("channeltest"), runtime->path(), folder->path());
            client.tryAcquireFolder();
            reply = client.sendCommand(std::nullopt, Wait, &error);
        });
        caller->start();
        QTRY_VERIFY_WITH_TIMEOUT(caller->isFinished(), Wait);
        delete caller;
        QVERIFY2(reply.has_value(), qPrintable(error));
        QCOMPARE(reply->status, CliStatus::Done);
        QCOMPARE(calls, 1);
    }
};

QTEST_GUILESS_MAIN(TestCommandChannel)
#include "test_commandchannel.moc"
