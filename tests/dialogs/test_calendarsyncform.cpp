/*
 * Drives the calendar sync form through its child widgets, found by object name, and checks the
 * Settings value it hands over in the edited signal. A test fills the form with setSettings(),
 * types or clicks as a user would, and then reads the signal caught by a QSignalSpy. The
 * certificate test runs a local openssl server whose fingerprint must travel from the form's label
 * into the saved settings. The password test goes one step further and asks the password source
 * for what the form has kept.
 */
#include "dialogs/calendarsyncform.h"
#include "dialogs/passwordbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

// Lets a QVariant carry Settings: the spies keep signal arguments as variants, and
// value<Settings>() takes them out again.
Q_DECLARE_METATYPE(Settings)

namespace
{
// A TLS server with a certificate of its own, which no system trusts.
struct UntrustedServer {
    // Holds the key and the certificate. The destructor's body stops the server before this member
    // removes the directory.
    QTemporaryDir dir;
    QProcess process;
    quint16 port = 0;
    // SHA-256 of the certificate as openssl prints it, pairs of hex digits joined by colons. The
    // tests compare it as text, so the form has to use the same notation.
    QString fingerprint;

    // Makes a certificate, reads its fingerprint, picks a free port and starts the server there.
    // True means that a connection has succeeded and the fingerprint is known; the tests need the
    // openssl program on the PATH.
    bool start()
    {
        const QString cert = dir.filePath(QStringLiteral("c.pem"));
        const QString key = dir.filePath(QStringLiteral("c.key"));
        if (QProcess::execute(QStringLiteral("openssl"),
                              {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                               "-days", "2", "-subj", "/CN=127.0.0.1"}) != 0)
            return false;
        QProcess p;
        p.start(QStringLiteral("openssl"), {"x509", "-noout", "-fingerprint", "-sha256", "-in", cert});
        if (!p.waitForFinished(60000))
            return false;
        // The line reads "... Fingerprint=AB:CD:...", so the part after the equals sign, less the
        // newline, is the fingerprint.
        fingerprint = QString::fromLatin1(p.readAllStandardOutput()).section(QLatin1Char('='), 1).trimmed();
        QTcpServer probe;
        // With no port given the system picks a free one. The probe has to close before openssl
        // can listen on the same port.
        probe.listen(QHostAddress::LocalHost);
        port = probe.serverPort();
        probe.close();
        process.start(QStringLiteral("openssl"), {"s_server", "-quiet", "-accept", QString::number(port),
                                                  "-cert", cert, "-key", key, "-www"});
        // The server needs a moment before it listens. Up to 100 tries, each followed by a pause
        // of 100 ms, give it at least ten seconds.
        for (int i = 0; i < 100; ++i) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port);
            if (socket.waitForConnected(100))
                return !fingerprint.isEmpty();
            QTest::qWait(100);
        }
        return false;
    }
    // Runs also when a failed check leaves the test early, so no server process outlives its test.
    ~UntrustedServer()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

// Finds a widget by type and object name. A missing one ends the whole run through qFatal, so
// callers use the pointer without a check.
template <typename T> T *child(QObject *form, const char *name)
{
    T *found = form->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}
} // namespace

class TestCalendarSyncForm : public QObject
{
    Q_OBJECT
private slots:
    void plainHttpWarns();
    void untrustedCertificateShownAndAccepted();
    void turnOffKeepsThePace();
    void passwordSavedWithoutAStore();
};

void TestCalendarSyncForm::plainHttpWarns()
{
    TcalendarSyncForm form;
    // A child of a hidden window counts as not visible. Without this the first check would prove
    // nothing and the later one would fail.
    form.show();
    auto *warning = child<QLabel>(&form, "plainHttpWarning");
    QVERIFY(!warning->isVisible());
    child<QCheckBox>(&form, "plainHttpCheckBox")->click();
    QVERIFY(warning->isVisible());
    QVERIFY(warning->text().contains(QLatin1String("unprotected")));

    // Unticked, a plain address elsewhere is refused before anything is sent.
    child<QCheckBox>(&form, "plainHttpCheckBox")->click();
    child<QLineEdit>(&form, "addressEdit")->setText(QStringLiteral("http://calendar.example.org/"));
    child<QPushButton>(&form, "testButton")->click();
    // Polled, since the answer may arrive only after the event loop has run.
    QTRY_VERIFY(form.resultText().contains(QLatin1String("plain http")));
}

void TestCalendarSyncForm::untrustedCertificateShownAndAccepted()
{
    UntrustedServer server;
    QVERIFY(server.start());
    TcalendarSyncForm form;
    Settings s;
    // Set beforehand, and expected back unchanged after the certificate is accepted and the form
    // saved.
    const QString calendar = QStringLiteral("https://127.0.0.1:%1/cal/").arg(server.port);
    s.SyncCalendar = calendar;
    form.setSettings(s);
    form.show();
    QSignalSpy edited(&form, &TcalendarSyncForm::edited);
    child<QLineEdit>(&form, "addressEdit")->setText(QStringLiteral("https://127.0.0.1:%1/").arg(server.port));
    child<QPushButton>(&form, "testButton")->click();
    auto *box = child<QGroupBox>(&form, "certificateBox");
    QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), 30000);
    QVERIFY2(child<QLabel>(&form, "certificateText")->text().contains(server.fingerprint),
             qPrintable(child<QLabel>(&form, "certificateText")->text()));
    // Showing the certificate hands nothing over; that waits for the save button.
    QVERIFY(edited.isEmpty());

    child<QPushButton>(&form, "acceptButton")->click();
    QVERIFY(!box->isVisible());
    child<QSpinBox>(&form, "minutesSpinBox")->setValue(12);
    child<QPushButton>(&form, "saveButton")->click();
    QTRY_COMPARE(edited.size(), 1);
    const Settings saved = edited.first().first().value<Settings>();
    QCOMPARE(saved.SyncFingerprint, server.fingerprint);
    QCOMPARE(saved.SyncCalendar, calendar);
    QCOMPARE(saved.SyncMinutes, 12);
    QVERIFY(saved.syncOn());
}

// Turning sync off clears the calendar and the accepted fingerprint but leaves the 30 minutes, so
// the interval is still there when sync is turned on again.
void TestCalendarSyncForm::turnOffKeepsThePace()
{
    TcalendarSyncForm form;
    Settings s;
    s.SyncAddress = QStringLiteral("https://dav.example.org/");
    s.SyncCalendar = QStringLiteral("https://dav.example.org/ann/b/");
    s.SyncFingerprint = QStringLiteral("AB:CD");
    s.SyncMinutes = 30;
    form.setSettings(s);
    QSignalSpy edited(&form, &TcalendarSyncForm::edited);
    child<QPushButton>(&form, "offButton")->click();
    // Compared at once, not polled: the change has to be handed over within the click itself.
    QCOMPARE(edited.size(), 1);
    const Settings off = edited.first().first().value<Settings>();
    QVERIFY(!off.syncOn());
    QVERIFY(off.SyncCalendar.isEmpty() && off.SyncFingerprint.isEmpty());
    QCOMPARE(off.SyncMinutes, 30);
    QVERIFY(!child<QPushButton>(&form, "syncNowButton")->isEnabled());
}

// On a desktop without a secret store, a password typed and saved here is kept for the run, as if typed in
// the manager's own box, and with nothing else changed the sync is asked to try it at once: how a password
// the server refused is set right.
void TestCalendarSyncForm::passwordSavedWithoutAStore()
{
    // A session bus that leads nowhere: no secret store.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    TcalendarSyncForm form;
    Settings s;
    s.SyncAddress = QStringLiteral("http://127.0.0.1:9/");
    s.SyncUser = QStringLiteral("ann");
    s.SyncCalendar = QStringLiteral("http://127.0.0.1:9/ann/b/");
    form.setSettings(s);
    form.show();
    QSignalSpy edited(&form, &TcalendarSyncForm::edited);
    QSignalSpy syncNow(&form, &TcalendarSyncForm::syncNowRequested);
    child<QLineEdit>(&form, "passwordEdit")->setText(QStringLiteral("new pass"));
    child<QPushButton>(&form, "saveButton")->click();
    QTRY_COMPARE_WITH_TIMEOUT(edited.size(), 1, 30000);
    QCOMPARE(syncNow.size(), 1);
    // The settings are equal before and after, so the sync request above came from the password
    // alone.
    QVERIFY(!SyncSettingsDiffer(edited.first().first().value<Settings>(), s));

    // Kept apart from the password, because an empty optional is also a possible answer and would
    // look like no answer yet.
    bool answered = false;
    std::optional<QString> password;
    CalendarPasswordFromStoreOrUser(nullptr)(s, [&](std::optional<QString> p, const QString &) {
        answered = true;
        password = p;
    });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 30000);
    QCOMPARE(password, std::optional<QString>(QStringLiteral("new pass")));
}

QTEST_MAIN(TestCalendarSyncForm)
#include "test_calendarsyncform.moc"
