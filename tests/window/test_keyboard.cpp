/*
 * Drives a real main window with synthetic key presses and checks what can be done from the
 * keyboard alone. QtTest runs init() before and cleanup() after each data row, so a row starts
 * with its own window, built by open(), and with the tray's presence forced by the test. One test
 * collects the Alt keys of the buttons in each language and looks for a key claimed twice. The
 * other gives the alarm list the focus, sends it a shortcut and waits for what the window does.
 */
#include "support/windowfixture.h"
#include "widgets/prompter.h"
#include "window/mainform.h"

#include "domain/calendar.h"

#include <QAbstractButton>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace
{

// Fixed, so that the alarm used below, set for 1 April, is more than two weeks off and does not
// come due.
const Moment Now = EncodeMoment(2024, 3, 15, 12, 0, 0);

} // namespace

// What a keyboard user reaches in the main window: every button by its own Alt key, the
// list's menu, and the tray icon's Hide and Exit.
class TestKeyboard : public QObject, private WindowFixture
{
    Q_OBJECT

    void open()
    {
        writeSettings(quietSettings());
        form = std::make_unique<TMainForm>(appDir());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        // Only an active window can hold the application's focus widget. Without this wait the
        // focus check in keysReachTheActions() could fail on a slow desktop.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        Prompter::takeShown();
    }

    QMenu *listMenu() const { return form->findChild<QMenu *>(QStringLiteral("listviewPopupMenu")); }

private slots:
    void init()
    {
        setUp(Now);
        // Forced, so that the result does not depend on the desktop the test runs on.
        TMainForm::setTrayAvailableForTesting(true);
    }
    void cleanup()
    {
        // The window goes first, while the forced tray answer and the fixture are still in place.
        form.reset();
        TMainForm::setTrayAvailableForTesting(std::nullopt);
        tearDown();
    }

    // A letter two buttons share only moves the focus between them: each button's is its own,
    // in every language, the editor's buttons included.
    void buttonKeysAreTheirOwn_data()
    {
        QTest::addColumn<int>("language"); // index of the language list
        QTest::newRow("English") << 0;
        QTest::newRow("French") << 1;
        QTest::newRow("Greek") << 2;
        QTest::newRow("Italian") << 3;
    }
    void buttonKeysAreTheirOwn()
    {
        QFETCH(int, language);
        open();
        form->ChangeLanguage(language);
        // Qt posts LanguageChange to the windows; delivering it now makes sure the buttons carry
        // their new texts when they are read below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QMap<QString, QStringList> owners;
        QStringList without;
        for (QAbstractButton *button : form->findChildren<QAbstractButton *>()) {
            // findChildren() also descends into child dialogs, whose Alt keys do not compete with
            // those of the main window.
            if (button->window() != form.get() || button->text().trimmed().isEmpty())
                continue;
            // For example " &Add" gives Alt+A, so another button with an underlined A lands in the
            // same entry of owners.
            const QKeySequence key = QKeySequence::mnemonic(button->text());
            if (!key.isEmpty())
                owners[key.toString().toUpper()] << button->text();
            else if (qobject_cast<QPushButton *>(button))
                without << button->text();
        }
        // Back to English before the checks: a failing QVERIFY2 returns at once and would leave
        // the other language installed.
        form->ChangeLanguage(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QVERIFY2(without.isEmpty(), qPrintable(without.join(QStringLiteral(", "))));
        for (auto it = owners.cbegin(); it != owners.cend(); ++it)
            QVERIFY2(it.value().size() == 1,
                     qPrintable(it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "))));
        // Keeps the loop above from passing merely because hardly a button was found.
        QVERIFY(owners.size() >= 8);
    }

    // Keys from the list for what the pointer and the tray icon do.
    void keysReachTheActions_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<bool>("tray");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("Shift+F10: the list's menu")
            << QKeySequence(Qt::SHIFT | Qt::Key_F10) << true << "menu";
        QTest::newRow("Ctrl+W: hidden to the tray") << QKeySequence(Qt::CTRL | Qt::Key_W) << true << "hidden";
        QTest::newRow("Ctrl+W without a tray: only minimised")
            << QKeySequence(Qt::CTRL | Qt::Key_W) << false << "minimised";
        QTest::newRow("Ctrl+Q: Exit") << QKeySequence(Qt::CTRL | Qt::Key_Q) << true << "closed";
    }
    void keysReachTheActions()
    {
        QFETCH(QKeySequence, key);
        QFETCH(bool, tray);
        QFETCH(QString, outcome);
        // Replaces the true from init(), before the window exists, so that it meets one answer
        // throughout.
        TMainForm::setTrayAvailableForTesting(tray);
        const Moment start = EncodeMoment(2024, 4, 1, 8, 0, 0);
        writeAlarms({TAlarm({.title = QStringLiteral("one"),
                             .soundString = QStringLiteral("Ape"),
                             .dateStart = start,
                             .active = true,
                             .sound = 1,
                             .nextDateTime = start,
                             .alarmDuration = 30,
                             .comment = QStringLiteral("Note:")})});
        open();
        // The spy must be there before the key is sent, or the signal would be missed.
        QSignalSpy closed(form.get(), &TMainForm::closed);
        select(QStringLiteral("one"));
        list()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list()));
        QTest::keySequence(list(), key);
        QCoreApplication::sendPostedEvents();
        if (outcome == QLatin1String("menu")) {
            QTRY_VERIFY(listMenu()->isVisible());
            // Beside the row it is about.
            const QRect row = list()->visualRect(list()->currentIndex());
            // Either the menu covers the middle of the row or it opens no higher than the row's
            // top edge.
            QVERIFY(listMenu()->geometry().contains(list()->viewport()->mapToGlobal(row.center())) ||
                    listMenu()->geometry().top() >= list()->viewport()->mapToGlobal(row.topLeft()).y());
            listMenu()->hide();
        } else if (outcome == QLatin1String("hidden")) {
            QTRY_VERIFY(!form->isVisible());
        } else if (outcome == QLatin1String("minimised")) {
            QTRY_VERIFY(form->isMinimized());
            // Qt still counts a minimised window as visible, which tells this outcome from
            // "hidden".
            QVERIFY(form->isVisible());
        } else {
            QTRY_COMPARE(closed.size(), 1);
        }
    }
};

// QTEST_MAIN supplies main() and the application object; the moc include below it is needed
// because the Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
