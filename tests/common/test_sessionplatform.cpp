/*
 * Checks how a value for QT_QPA_PLATFORM is picked from the program and the kind of session. The
 * choice rows pass the three session flags directly, the session rows derive them from environment
 * variables, and the last test checks that a default is written only where the user has set
 * nothing. The last two tests change the process's own environment, so each row sets the variables
 * it depends on afresh.
 */
#include "sessionplatform.h"

#include <QtTest>

using SessionPlatform::Program;

class TestSessionPlatform : public QObject
{
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
    void session_data();
    void session();
    void userChoiceWins_data();
    void userChoiceWins();

private:
    void setEnvironment(const char *name, const QByteArray &value);
};

void TestSessionPlatform::choice_data()
{
    QTest::addColumn<Program>("program");
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<bool>("x11");
    QTest::addColumn<bool>("layerShell");
    QTest::addColumn<QByteArray>("expected");

    const Program m = Program::Manager;
    const Program a = Program::AlarmWindow;
    // Without Wayland the result is empty for either program, with or without an X11 display.
    QTest::newRow("manager on X11") << m << false << true << false << QByteArray();
    QTest::newRow("manager, Wayland with XWayland")
        << m << true << true << false << QByteArray("xcb;wayland");
    // Layer-shell changes nothing for the manager, which keeps xcb first while X11 is at hand. For
    // the alarm window the same three flags put wayland first.
    QTest::newRow("manager, Wayland with XWayland and layer-shell")
        << m << true << true << true << QByteArray("xcb;wayland");
    QTest::newRow("manager, Wayland alone") << m << true << false << false << QByteArray("wayland;xcb");
    QTest::newRow("alarm on X11") << a << false << true << false << QByteArray();
    QTest::newRow("alarm, wlroots with XWayland") << a << true << true << true << QByteArray("wayland;xcb");
    QTest::newRow("alarm, wlroots alone") << a << true << false << true << QByteArray("wayland;xcb");
    // Without layer-shell the alarm window prefers XWayland. Qt tries the names in the list in
    // order, so wayland remains as the second attempt.
    QTest::newRow("alarm, GNOME with XWayland") << a << true << true << false << QByteArray("xcb;wayland");
    // Wayland leads although layer-shell is missing, because without X11 there is nothing for xcb
    // to connect to.
    QTest::newRow("alarm, Wayland alone without layer-shell")
        << a << true << false << false << QByteArray("wayland;xcb");
    QTest::newRow("alarm, no display at all") << a << false << false << false << QByteArray();
}

void TestSessionPlatform::choice()
{
    QFETCH(Program, program);
    QFETCH(bool, wayland);
    QFETCH(bool, x11);
    QFETCH(bool, layerShell);
    QFETCH(QByteArray, expected);
    QCOMPARE(SessionPlatform::choose(program, {wayland, x11, layerShell}), expected);
}

// Tells null from empty: a null QByteArray removes the variable, while QByteArray("") sets it to
// an empty value. The rows rely on this to test both states.
void TestSessionPlatform::setEnvironment(const char *name, const QByteArray &value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

void TestSessionPlatform::session_data()
{
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<bool>("x11");

    QTest::newRow("X11 session") << QByteArray() << QByteArray("x11") << QByteArray(":0") << false << true;
    QTest::newRow("Wayland with XWayland")
        << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":1") << true << true;
    QTest::newRow("Wayland alone") << QByteArray("wayland-1") << QByteArray() << QByteArray() << true
                                   << false;
    // Either sign is enough: here the session type alone marks Wayland, in the row above the
    // display name alone does.
    QTest::newRow("Wayland session, display name left out")
        << QByteArray() << QByteArray("wayland") << QByteArray() << true << false;
    QTest::newRow("empty values count as unset")
        << QByteArray("") << QByteArray("") << QByteArray("") << false << false;
}

void TestSessionPlatform::session()
{
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, display);
    QFETCH(bool, wayland);
    QFETCH(bool, x11);
    // All three are set or removed for each row; a value left by the desktop that runs the test,
    // or by the row before, would change the result.
    setEnvironment("WAYLAND_DISPLAY", waylandDisplay);
    setEnvironment("XDG_SESSION_TYPE", sessionType);
    setEnvironment("DISPLAY", display);
    const SessionPlatform::Session s = SessionPlatform::fromEnvironment();
    QCOMPARE(s.wayland, wayland);
    QCOMPARE(s.x11, x11);
    QVERIFY(!s.layerShell);
}

void TestSessionPlatform::userChoiceWins_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("setHere");

    QTest::newRow("unset: our default") << QByteArray() << QByteArray("xcb;wayland") << true;
    QTest::newRow("empty: our default") << QByteArray("") << QByteArray("xcb;wayland") << true;
    QTest::newRow("the user's wayland") << QByteArray("wayland") << QByteArray("wayland") << false;
    QTest::newRow("the user's offscreen") << QByteArray("offscreen") << QByteArray("offscreen") << false;
}

void TestSessionPlatform::userChoiceWins()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(bool, setHere);
    setEnvironment("QT_QPA_PLATFORM", before);
    // The session passed has Wayland and X11 but no layer-shell, which for the manager means
    // "xcb;wayland". The result tells whether that default was written: true for an unset or empty
    // variable, false when the user's value stays.
    QCOMPARE(SessionPlatform::applyDefault(Program::Manager, {true, true, false}), setHere);
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), after);
}

QTEST_GUILESS_MAIN(TestSessionPlatform)
#include "test_sessionplatform.moc"
