// The calendar password as the running manager gets it. Run twice: inside with_keyring.sh, with a secret
// store of its own, and with a session bus that leads nowhere, as on a desktop without one.
#include "dialogs/passwordbox.h"
#include "sync/secretstore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QTest>

namespace
{
struct Got {
    bool done = false;
    std::optional<QString> password;
    QString error;
};

Settings account(const QString &user)
{
    Settings s;
    s.SyncAddress = QStringLiteral("http://127.0.0.1:5232/");
    s.SyncUser = user;
    s.SyncCalendar = QStringLiteral("http://127.0.0.1:5232/ann/brevimo/");
    return s;
}

std::shared_ptr<Got> askFor(const Settings &settings)
{
    auto got = std::make_shared<Got>();
    CalendarPasswordFromStoreOrUser(nullptr)(settings, [got](std::optional<QString> p, const QString &e) {
        got->done = true;
        got->password = p;
        got->error = e;
    });
    return got;
}

// The box once it shows, or nothing once the answer came without one.
QInputDialog *boxOrAnswer(const Got &got)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("calendarPasswordBox") && w->isVisible())
                return qobject_cast<QInputDialog *>(w);
        if (got.done)
            return nullptr;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return nullptr;
}

bool hasStore()
{
    return !qEnvironmentVariableIsEmpty("KEYRING_HOME");
}
} // namespace

class TestPasswordBox : public QObject
{
    Q_OBJECT
private slots:
    void withoutStoreAskedOncePerRun();
    void withStoreNeverAsked();
};

void TestPasswordBox::withoutStoreAskedOncePerRun()
{
    if (hasStore())
        QSKIP("needs a desktop without a secret store");
    auto got = askFor(account(QStringLiteral("ann")));
    QInputDialog *box = boxOrAnswer(*got);
    QVERIFY2(box, qPrintable(got->error));
    QCOMPARE(box->textEchoMode(), QLineEdit::Password);
    // Says why it asks, and that the password stays in memory.
    const QString text = box->labelText();
    QVERIFY2(text.contains(QLatin1String("No secret store")) && text.contains(QLatin1String("ann at")) &&
                 text.contains(QLatin1String("memory only")),
             qPrintable(text));
    // The address and the store's error come from outside: markup in them shows as typed.
    const QLabel *label = box->findChild<QLabel *>();
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    box->setTextValue(QStringLiteral("typed once"));
    box->accept();
    QTRY_VERIFY(got->done);
    QCOMPARE(got->password, std::optional<QString>(QStringLiteral("typed once")));

    // The same account again (the settings changed): no box.
    got = askFor(account(QStringLiteral("ann")));
    QVERIFY(!boxOrAnswer(*got));
    QCOMPARE(got->password, std::optional<QString>(QStringLiteral("typed once")));

    // Another account is asked for; a box closed unanswered leaves sync off, with the reason.
    got = askFor(account(QStringLiteral("bob")));
    box = boxOrAnswer(*got);
    QVERIFY(box);
    box->reject();
    QTRY_VERIFY(got->done);
    QVERIFY(!got->password);
    QVERIFY2(got->error.contains(QLatin1String("not typed")), qPrintable(got->error));
}

void TestPasswordBox::withStoreNeverAsked()
{
    if (!hasStore())
        QSKIP("runs inside with_keyring.sh, which gives it a secret store of its own");
    const Settings ann = account(QStringLiteral("ann"));
    Sync::SecretStore store;
    QString written = QStringLiteral("never answered");
    store.write(Sync::SecretStore::keyFor(QUrl(ann.SyncAddress), ann.SyncUser), QStringLiteral("kept"),
                [&](const QString &e) { written = e; });
    QTRY_VERIFY_WITH_TIMEOUT(written != QLatin1String("never answered"), 30000);
    QCOMPARE(written, QString());

    auto got = askFor(ann);
    QVERIFY(!boxOrAnswer(*got));
    QCOMPARE(got->password, std::optional<QString>(QStringLiteral("kept")));
    // None kept for this account: sync stays off, and still no one is asked.
    got = askFor(account(QStringLiteral("bob")));
    QVERIFY(!boxOrAnswer(*got));
    QVERIFY(!got->password);
}

QTEST_MAIN(TestPasswordBox)
#include "test_passwordbox.moc"
