#include "processstarter.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

class TestProcessStarter : public QObject
{
    Q_OBJECT

private slots:
    void startsDetached_data();
    void startsDetached();
    void refusesAsQtWould_data();
    void refusesAsQtWould();
};

void TestProcessStarter::startsDetached_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("workingDir");

    QTest::newRow("path") << "/bin/sh" << QString();
    QTest::newRow("name on PATH") << "sh" << QString();
    QTest::newRow("working folder") << "/bin/sh"
                                    << "/";
}

// The program gets its arguments as they are, runs in a session of its own
// and is no child left waiting in the manager once it ends.
void TestProcessStarter::startsDetached()
{
    QFETCH(QString, program);
    QFETCH(QString, workingDir);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out"));
    // Ignored here, as the manager may: the started program must not inherit it.
    const auto oldPipe = std::signal(SIGPIPE, SIG_IGN);
    const QString script = QStringLiteral("read -r _ _ _ _ _ session _ < /proc/$$/stat; "
                                          "sigign=$(sed -n 's/^SigIgn:\\t//p' /proc/$$/status); "
                                          "printf '%s\\n' \"$$\" \"$session\" \"$sigign\" \"$(pwd)\" \"$@\" "
                                          "> \"$0.part\" && mv \"$0.part\" \"$0\"");
    QString error;
    const bool started = ProcessStarter::instance().startDetached(
        program,
        {QStringLiteral("-c"), script, out, QStringLiteral("two words"), QStringLiteral("\"quoted\" $HOME")},
        workingDir, &error);
    std::signal(SIGPIPE, oldPipe);
    QVERIFY2(started, qPrintable(error));
    QTRY_VERIFY(QFileInfo::exists(out));
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(4, 2), (QStringList{QStringLiteral("two words"), QStringLiteral("\"quoted\" $HOME")}));
    const QString pid = lines.value(0);
    QVERIFY(!lines.value(1).isEmpty());
    QVERIFY(lines.value(1) != QString::number(::getsid(0)));
    const quint64 ignored = lines.value(2).toULongLong(nullptr, 16);
    QVERIFY2(!(ignored & (quint64(1) << (SIGPIPE - 1))), qPrintable(lines.value(2)));
    if (!workingDir.isEmpty())
        QCOMPARE(lines.value(3), workingDir);
    // Once it ends it is no child of the manager's, not even a zombie: asked
    // without taking it back, so only the starter's own reaping can pass.
    const auto ours = [&pid] {
        siginfo_t info{};
        return ::waitid(P_PID, id_t(pid.toLongLong()), &info, WEXITED | WNOHANG | WNOWAIT) == 0;
    };
    QTRY_VERIFY2(!ours(), qPrintable(pid));
}

void TestProcessStarter::refusesAsQtWould_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("workingDir");

    QTest::newRow("missing") << "/nonexistent/BVOalarm" << QStringList() << QString();
    QTest::newRow("missing name") << "brevimo-no-such-program" << QStringList() << QString();
    QTest::newRow("not executable") << "/etc/hostname" << QStringList() << QString();
    QTest::newRow("a folder") << "/tmp" << QStringList() << QString();
    QTest::newRow("too long") << "/bin/true" << QStringList{QString(3 << 20, QLatin1Char('x'))} << QString();
    QTest::newRow("missing working folder") << "/bin/true" << QStringList() << "/nonexistent";
}

// A start that cannot be made says what Qt's own start says: the log and
// the box show the same words as ever.
void TestProcessStarter::refusesAsQtWould()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QString, workingDir);
    QProcess qt;
    qt.setProgram(program);
    qt.setArguments(args);
    qt.setWorkingDirectory(workingDir);
    QVERIFY(!qt.startDetached());
    QString error;
    QVERIFY(!ProcessStarter::instance().startDetached(program, args, workingDir, &error));
    QCOMPARE(error, qt.errorString());
}

QTEST_GUILESS_MAIN(TestProcessStarter)
#include "test_processstarter.moc"
