/*
 * Checks how a running manager answers requests on its local socket. Before each test, init()
 * builds a SingleInstance as the manager, with fresh temporary folders and handlers that record in
 * `performed` and `calls` what reached them. Tests then speak to it in two ways: exchange() writes
 * raw bytes and decoded() reads the answer, or caller() runs a second SingleInstance as client in
 * a worker thread. The manager lives in the test's own thread, so that thread has to keep
 * processing events while it waits, or nothing gets answered.
 */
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
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <memory>

namespace
{
// Milliseconds. Mostly an upper limit: a wait ends once its condition holds, so a large value
// costs time only when a test fails.
constexpr int Wait = 20000; // generous: the machine is shared

CliCommand Command(CliAction action, const QString &title = QString())
{
    CliCommand command;
    command.action = action;
    command.title = title;
    return command;
}

// Gives the payload alone; the test wraps it with Frame(). The deadline is sent as a wall-clock
// moment in milliseconds since the epoch, so a negative `deadlineFromNow` makes a request that is
// already too late when it arrives.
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
    // Declared after both folders, so that members destroyed in reverse order would end the
    // manager before its folders are deleted, as cleanup() does too.
    std::unique_ptr<SingleInstance> manager;
    // Filled by the handler set in init(). Sync requests go to the sync handler instead and leave
    // this empty.
    QList<CliCommand> performed;
    int calls = 0;
    // How long a job holds the manager's event loop, as a large import does.
    int jobMs = 0;

    // Filled in by the caller's thread while the test thread serves the channel. It needs no lock
    // because the tests read it only after serveUntilDone() has joined that thread. It must
    // outlive the thread, which holds a bare pointer to it.
    struct Answer {
        std::optional<CommandReply> reply;
        QString error;
        bool begun = false;
        int progress = 0;
    };

    // A command as the command line sends it, after `delayMs`, from another
    // thread: this one's event loop serves the channel meanwhile.
    QThread *caller(const CliCommand &command, int timeoutMs, int delayMs, Answer *answer)
    {
        // The capture copies the command itself, although it came in as a reference, but `runtime`
        // and `folder` are reached through `this` and must stay in place until the thread ends.
        QThread *thread = QThread::create([=, this] {
            QThread::msleep(ulong(delayMs));
            SingleInstance client(QStringLiteral("channeltest"), runtime->path(), folder->path());
            // The result is dropped: the manager already holds this folder, so the client is only
            // expected to find it running, as secondStartComesForward() checks.
            client.tryAcquireFolder();
            CommandChannel::Waiting waiting;
            waiting.progress = [answer](qint64) { ++answer->progress; };
            answer->reply = client.sendCommand(command, timeoutMs, &answer->error, &waiting);
            answer->begun = waiting.begun;
        });
        // The running thread now belongs to whoever called; serveUntilDone() waits for it and
        // deletes it.
        thread->start();
        return thread;
    }

    static void serveUntilDone(const QList<QThread *> &callers)
    {
        QElapsedTimer timer;
        timer.start();
        const auto done = [&callers] {
            return std::all_of(callers.begin(), callers.end(), [](QThread *t) { return t->isFinished(); });
        };
        // The manager's sockets and timers are served only from here, so a plain wait() on the
        // callers would leave them without an answer.
        while (!done() && timer.elapsed() < 3 * Wait)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (QThread *t : callers) {
            // A QThread must not be destroyed while it runs, so it is joined before the delete.
            t->wait();
            delete t;
        }
    }

    // Sends the bytes and collects what comes back until the manager closes.
    QByteArray exchange(const QByteArray &bytes, bool *closed = nullptr)
    {
        QLocalSocket socket;
        // Connecting may block here, since the listening socket queues the connection before the
        // manager accepts it. Waiting for the answer may not block, hence the event loop below.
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
        // Picks up bytes still buffered when the loop ended, for instance because the manager
        // closed right after writing.
        reply += socket.readAll();
        // The manager closes after its answer, or once the caller goes.
        socket.disconnectFromServer();
        if (closed)
            *closed = reader.state() == CommandChannel::FrameReader::State::Complete ||
                      socket.state() != QLocalSocket::ConnectedState;
        return reply;
    }

    // A broken or undecodable answer becomes a Usage reply with the cause in `error`, so it can't
    // pass for Done. A test that expects a refusal must therefore check the text too, not just
    // that the status isn't Done.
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
        jobMs = 0;
        // The sleep runs on the manager's own thread, so nothing else there is served for `jobMs`.
        // The value is read at each call, which lets a test set it after init().
        manager->setCommandHandler([this](const CliCommand &command) {
            QThread::msleep(ulong(jobMs));
            performed << command;
            return CommandReply{CliStatus::Done, QStringLiteral("done"), QString()};
        });
    }
    void cleanup()
    {
        // The manager goes first, while the folders it works in still exist.
        manager.reset();
        folder.reset();
        runtime.reset();
    }

    // Qt Test calls this before init(), when `folder` isn't made yet; that is why the rows carry a
    // placeholder.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // @FOLDER@ stands for the manager's folder
        QTest::addColumn<QString>("why");
        const QString ours = QStringLiteral("@FOLDER@");
        QTest::newRow("stranger") << QByteArray("GET / HTTP/1.0\r\n\r\n") << "not a Brevimo message";
        QTest::newRow("newer version")
            << CommandChannel::Frame(Request(Command(CliAction::List), ours), CommandChannel::kVersion + 1)
            << QStringLiteral("protocol version %1").arg(CommandChannel::kVersion + 1);
        // One byte above the limit, the smallest payload that is too large.
        QTest::newRow("oversized") << CommandChannel::Frame(
                                          QByteArray(CommandChannel::kMaxRequestBytes + 1, ' '))
                                   << "at most";
        QTest::newRow("not JSON") << CommandChannel::Frame("list") << "malformed";
        // Here `command` is a string where an object is expected. The deadline, 1e15 ms against a
        // present of about 1.7e12, lies far ahead, so lateness can't be the reason for the
        // refusal.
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
        // Drops the old header, puts in the real path and frames the payload anew. The version,
        // two big-endian bytes at offset 4, is carried over; otherwise the "newer version" row
        // would turn into a request of the current version.
        if (bytes.contains("@FOLDER@"))
            bytes = CommandChannel::Frame(bytes.mid(CommandChannel::kHeaderSize).replace("@FOLDER@", ours),
                                          qFromBigEndian<quint16>(bytes.constData() + 4));
        bool closed = false;
        const CommandReply reply = decoded(exchange(bytes, &closed));
        QVERIFY(reply.status != CliStatus::Done);
        QVERIFY2(reply.error.contains(why), qPrintable(reply.error));
        QVERIFY(closed);
        // A refused request leaves no trace: no command ran, and it wasn't taken for a bare call
        // to come forward either.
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

    // The caller gave up and told its user nothing was done: so it stays,
    // and a caller still there hears so.
    void lateRequestIsRefused()
    {
        const QString ours = QFileInfo(folder->path()).canonicalFilePath();
        bool closed = false;
        const CommandReply reply = decoded(exchange(
            CommandChannel::Frame(Request(Command(CliAction::Remove, QStringLiteral("Tea")), ours, -1000)),
            &closed));
        // Failed can only be the manager's own answer, since decoded() reports a broken one as
        // Usage.
        QCOMPARE(reply.status, CliStatus::Failed);
        QVERIFY2(reply.error.contains("Nothing was changed"), qPrintable(reply.error));
        QVERIFY(closed);
        QVERIFY(performed.isEmpty());
    }

    // A job begun before the deadline is waited for to its end, with word of
    // its progress: the answer is the job's own, never a false failure.
    void longJobIsWaitedFor()
    {
        // The job ends about 3000 ms after the caller's 500 ms limit, so a caller that stopped at
        // its deadline would come back without the answer.
        jobMs = 3500;
        Answer answer;
        serveUntilDone({caller(Command(CliAction::Remove, QStringLiteral("Tea")), 500, 0, &answer)});
        QVERIFY2(answer.reply.has_value(), qPrintable(answer.error));
        QCOMPARE(answer.reply->status, CliStatus::Done);
        QCOMPARE(answer.reply->output, QStringLiteral("done"));
        QVERIFY(answer.begun);
        // Word of progress has to arrive although the job's sleep is holding the manager's event
        // loop.
        QVERIFY(answer.progress >= 2);
        QCOMPARE(performed.size(), 1);
    }

    // A command queued behind a long job past its own deadline is not done,
    // and its caller says nothing was.
    void commandBehindALongJobPastItsDeadlineIsNotDone()
    {
        // The second caller starts at 800 ms and its time is up at about 1300 ms, while the first
        // job runs until about 4000 ms.
        jobMs = 4000;
        Answer first, second;
        // The second asks while the first's job holds the manager.
        serveUntilDone({caller(Command(CliAction::Remove, QStringLiteral("Tea")), Wait, 0, &first),
                        caller(Command(CliAction::Remove, QStringLiteral("Cake")), 500, 800, &second)});
        QVERIFY2(first.reply.has_value(), qPrintable(first.error));
        QCOMPARE(first.reply->status, CliStatus::Done);
        QVERIFY(!second.begun);
        // Both endings are accepted: the caller gave up without a reply, or it received the
        // manager's refusal.
        QVERIFY(!second.reply || second.reply->status == CliStatus::Failed);
        QCOMPARE(performed.size(), 1);
        QCOMPARE(performed.first().title, QStringLiteral("Tea"));
    }

    // `brevimo sync` is answered when the sync ends; the manager's event loop
    // runs meanwhile, and the caller hears that the job goes on.
    void syncIsAnsweredWhenItEnds()
    {
        int ticks = 0;
        QTimer clock;
        connect(&clock, &QTimer::timeout, [&ticks] { ++ticks; });
        clock.start(100);
        // The handler returns at once and keeps a copy of `done`, which the timer calls 2500 ms
        // later from the event loop.
        manager->setSyncHandler([](const SyncRequest &, const SingleInstance::Answer &done) {
            QTimer::singleShot(2500, [done] {
                done({CliStatus::Done, QStringLiteral("Synced: 1 written"), QString()});
            });
        });
        Answer answer;
        serveUntilDone({caller(Command(CliAction::Sync), 500, 0, &answer)});
        QVERIFY2(answer.reply.has_value(), qPrintable(answer.error));
        QCOMPARE(answer.reply->status, CliStatus::Done);
        QCOMPARE(answer.reply->output, QStringLiteral("Synced: 1 written"));
        QVERIFY(answer.begun);
        QVERIFY(answer.progress >= 2);
        // A 100 ms clock ticks about 25 times in 2500 ms. Asking for 15 leaves room for a slow
        // machine, yet fails if the sync blocked the loop.
        QVERIFY2(ticks >= 15, qPrintable(QString::number(ticks)));
        QVERIFY(performed.isEmpty());
    }

    // Setting up beside the running manager: what the command found, and a password no secret store
    // keeps, reach the manager's sync as sent.
    void syncSetUpReachesTheManager()
    {
        std::optional<SyncRequest> got;
        // Answers before it returns, unlike the delayed sync above; `got` keeps a copy of the
        // request for the checks.
        manager->setSyncHandler([&got](const SyncRequest &request, const SingleInstance::Answer &done) {
            got = request;
            done({CliStatus::Done, QStringLiteral("now sync"), QString()});
        });
        CliCommand command = Command(CliAction::Sync);
        command.sync.url = QStringLiteral("http://127.0.0.1:5232/");
        command.sync.user = QStringLiteral("ann");
        command.sync.calendarUrl = QStringLiteral("http://127.0.0.1:5232/ann/b/");
        command.sync.password = QStringLiteral("pass word");
        Answer answer;
        serveUntilDone({caller(command, 500, 0, &answer)});
        QVERIFY2(answer.reply.has_value(), qPrintable(answer.error));
        QCOMPARE(answer.reply->output, QStringLiteral("now sync"));
        QVERIFY(got.has_value());
        QCOMPARE(got->url, command.sync.url);
        QCOMPARE(got->user, command.sync.user);
        QCOMPARE(got->calendarUrl, command.sync.calendarUrl);
        QCOMPARE(got->password, command.sync.password);
        QVERIFY(!got->off);
        QVERIFY(performed.isEmpty());
    }

    // A connection that closes without sending a byte counts as a call to come forward, not as a
    // malformed request.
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
            // No command at all: the manager runs its called handler and still answers Done.
            reply = client.sendCommand(std::nullopt, Wait, &error);
        });
        caller->start();
        // The macro processes events between its checks, and that is what lets the manager answer
        // the waiting thread.
        QTRY_VERIFY_WITH_TIMEOUT(caller->isFinished(), Wait);
        delete caller;
        QVERIFY2(reply.has_value(), qPrintable(error));
        QCOMPARE(reply->status, CliStatus::Done);
        QCOMPARE(calls, 1);
    }
};

// Creates a QCoreApplication, enough for sockets and timers, so the tests run without a display.
QTEST_GUILESS_MAIN(TestCommandChannel)
#include "test_commandchannel.moc"
