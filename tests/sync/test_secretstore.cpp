/*
 * Checks how account keys are built and that passwords survive a round trip through SecretStore.
 * The store answers through callbacks, so readNow and writeNow start a request and then process
 * events in waitUntil until the callback has run or 30 seconds have passed. The key rows need no
 * store. The round trip is skipped unless KEYRING_HOME is set; it writes, replaces and removes
 * entries in one store, so its steps depend on their order.
 */
#include "sync/secretstore.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using namespace Sync;

namespace
{
// Returns on timeout as well as on success, without telling which, so callers judge by their own
// result. Sleeping here instead would keep back callbacks that arrive through this thread's event
// loop.
void waitUntil(const std::function<bool()> &ready)
{
    QElapsedTimer t;
    t.start();
    while (!ready() && t.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
}

// A separate flag marks the end because an answer without password or error is a valid result, and
// it looks the same as an untouched Answer.
SecretStore::Answer readNow(SecretStore &store, const QString &key)
{
    SecretStore::Answer answer;
    bool done = false;
    store.read(key, [&](const SecretStore::Answer &a) {
        answer = a;
        done = true;
    });
    waitUntil([&] { return done; });
    return answer;
}

// An empty string means success, so the error starts as a marker text. A timeout returns the
// marker, which then fails the caller's comparison with QString().
QString writeNow(SecretStore &store, const QString &key, const QString &password)
{
    QString error = QStringLiteral("never answered");
    store.write(key, password, [&](const QString &e) { error = e; });
    waitUntil([&] { return error != QLatin1String("never answered"); });
    return error;
}

bool fileHolds(const QString &path, const QByteArray &text)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains(text);
}
} // namespace

class TestSecretStore : public QObject
{
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void keptInTheStore();
};

void TestSecretStore::keys_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("key");
    // The host is lower-cased, the default port of https is written out as 443, and the path is
    // dropped.
    QTest::newRow("https") << "https://Cal.Example.org/dav/"
                           << "ann"
                           << "ann@https://cal.example.org:443";
    QTest::newRow("port") << "http://127.0.0.1:5232/ann/"
                          << "ann"
                          << "ann@http://127.0.0.1:5232";
    QTest::newRow("another path, the same account") << "https://cal.example.org/other/"
                                                    << "ann"
                                                    << "ann@https://cal.example.org:443";
}

void TestSecretStore::keys()
{
    QFETCH(QString, address);
    QFETCH(QString, user);
    QFETCH(QString, key);
    QCOMPARE(SecretStore::keyFor(QUrl(address), user), key);
}

void TestSecretStore::keptInTheStore()
{
    if (qEnvironmentVariableIsEmpty("KEYRING_HOME"))
        QSKIP("runs inside with_keyring.sh, which gives it a secret store of its own");
    const QString password = QStringLiteral("correct horse %1").arg(QCoreApplication::applicationPid());
    const QString key =
        SecretStore::keyFor(QUrl(QStringLiteral("https://cal.example.org/")), QStringLiteral("ann"));
    // The same server with another user: the two keys differ only in the part before the @.
    const QString other =
        SecretStore::keyFor(QUrl(QStringLiteral("https://cal.example.org/")), QStringLiteral("bob"));
    SecretStore store;

    // Nothing stored under a key is not an error: no password, an empty error and noStore unset.
    SecretStore::Answer a = readNow(store, key);
    QVERIFY2(!a.password && a.error.isEmpty() && !a.noStore, qPrintable(a.error));
    QCOMPARE(writeNow(store, key, password), QString());
    QCOMPARE(writeNow(store, other, QStringLiteral("bob's")), QString());
    a = readNow(store, key);
    QCOMPARE(a.password, std::optional<QString>(password));
    // A new password replaces the old one.
    QCOMPARE(writeNow(store, key, password + QLatin1String("!")), QString());
    QCOMPARE(readNow(store, key).password, std::optional<QString>(password + QLatin1String("!")));
    // Replacing ann's password must leave bob's entry alone.
    QCOMPARE(readNow(store, other).password, std::optional<QString>(QStringLiteral("bob's")));

    // Nowhere in plain text: not in any file of the home (the keyring is encrypted), the environment or
    // the command line.
    const QByteArray plain = password.toUtf8();
    QDirIterator files(qEnvironmentVariable("KEYRING_HOME"), QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QVERIFY2(!fileHolds(path, plain), qPrintable(path));
    }
    QVERIFY(!fileHolds(QStringLiteral("/proc/self/environ"), plain));
    QVERIFY(!fileHolds(QStringLiteral("/proc/self/cmdline"), plain));

    // Stays false if the removal reports an error, so a failure shows up as QTRY_VERIFY running
    // out of time.
    bool removed = false;
    store.remove(key, [&](const QString &e) { removed = e.isEmpty(); });
    QTRY_VERIFY(removed);
    a = readNow(store, key);
    QVERIFY(!a.password && a.error.isEmpty());
}

QTEST_GUILESS_MAIN(TestSecretStore)
#include "test_secretstore.moc"
