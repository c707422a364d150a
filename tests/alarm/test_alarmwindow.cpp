/*
 * Tests the alarm window from its command-line arguments to its close: layout, place in the
 * corner, effects, sound files, menu, keys and snoozing. Each test builds an Alarm, which hands
 * the form timers fired by hand and a made-up screen, frame and window manager read from its own
 * fields. A test sets those fields, calls create(), then fires timers or sends events and looks at
 * the form's state. Little waits on a real clock, so a test decides how many seconds or steps have
 * passed. Windows that should see each other's corner places are given the same folder.
 */
#include "effects/fadeeffect.h"
#include "effects/phantomeffect.h"
#include "language.h"
#include "placement/cornerslots.h"
#include "playback/playthread.h"
#include "playback/soundfile.h"
#include "support/standinplayers.h"
#include "window/alarmform.h"
#include "window/snooze.h"
#include "window/snoozemenu.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

#include <optional>

namespace
{

// The work area unless a test sets another. A window 210 wide and 78 tall without a frame stands
// at 1024 - 210 = 814, 768 - 78 = 690 in it; most expected places below come from this sum.
const QRect kScreen(0, 0, 1024, 768);
// The bar's hints: what a click does, and where the menu is.
const QString kStopHint = QStringLiteral("Click to stop\nRight-click to snooze");
// Shown once the alarm has stopped: the same click that stopped it now closes the window.
const QString kCloseHint = QStringLiteral("Click to close\nRight-click to snooze");

// Lists the files by which windows hold their places in the corner, one for each place held, so a
// test can count the places taken in a folder.
QStringList slotFiles(const QString &dir)
{
    // The names begin with a dot, so without QDir::Hidden the list would come out empty and a
    // check for no files left would prove nothing.
    return QDir(dir).entryList({".CornerSlot*"}, QDir::Files | QDir::Hidden | QDir::System);
}

// A timer the test fires by hand.
class ManualTimer : public StepTimer
{
public:
    using StepTimer::StepTimer;
    // Notes the interval and starts no clock: time passes only through fire(). A second start
    // replaces the interval, as with a real timer.
    void start(int ms) override
    {
        active = true;
        ms_ = ms;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    // Keeps the last interval after stop(), and is 0 until the first start.
    int interval() const override { return ms_; }
    // Looks at active before each shot, so a handler that stops the timer ends the run at once,
    // and firing a stopped timer does nothing. Tests lean on this: fire(78) on a fade with fewer
    // steps left ends with the fade.
    void fire(int times = 1)
    {
        for (int i = 0; i < times && active; ++i)
            emit timeout();
    }

private:
    bool active = false;
    int ms_ = 0;
};

// One alarm window on hand-fired timers, its program "living" in a temp folder.
struct Alarm {
    // An empty dir means this alarm's own temp folder. Windows meant to stack, or to compete for a
    // file name, get one shared path instead.
    explicit Alarm(const QStringList &args, const QString &dir = {}, bool layerSurface = false)
    {
        AlarmEnvironment env;
        env.layerSurface = layerSurface;
        // The form asks for its timers by name, and the map lets a test reach them by the same
        // name. The map holds plain pointers and frees nothing.
        env.timers = [this](QObject *parent, const QString &name) {
            auto *t = new ManualTimer(parent);
            t->setObjectName(name);
            timers[name] = t;
            return t;
        };
        // These lambdas read the fields at each call, so a test may change the screen or frame
        // after the window is built. They keep this, so an Alarm must stay at its address: tests
        // that hand one around hold it by pointer.
        env.workArea = [this] { return workArea; };
        env.frame = [this] { return frame; };
        // With no place set, the window manager is taken to have obeyed. The argument of value_or
        // is worked out even when placed is set, so form must already be assigned; it is still
        // null while the form's constructor runs.
        env.placedAt = [this] { return placed.value_or(form->geometry().topLeft()); };
        env.taken = [this] { return taken; };
        // No program stands at this path. Only its folder counts: sound files and corner files are
        // written beside it.
        form = std::make_unique<TalarmForm>(
            args, QDir(dir.isEmpty() ? folder.path() : dir).filePath("BVOalarm"), env);
    }
    // Must come before looking at the layout. On false, error holds the reason.
    bool create() { return form->FormCreate(&error); }
    QProgressBar *bar() const { return form->findChild<QProgressBar *>("alarmProgressBar"); }
    QLabel *label() const { return form->findChild<QLabel *>("commentLabel"); }
    // Null for a name the form never asked for, which tick() and watch() would then dereference.
    ManualTimer *timer(const QString &name) const { return timers.value(name); }
    // One shot is one second of ringing, since the form runs this timer at 1000 ms.
    void tick(int times = 1) { timer("alarmTimer")->fire(times); }
    // The place checks the window runs over ms.
    void watch(int ms)
    {
        // Turns a time into a number of shots, rounded down. The form must have started this timer
        // before, as it does on being shown; until then the interval is 0 and the division fails.
        ManualTimer *t = timer("frameWatch");
        t->fire(ms / t->interval());
    }
    // Where the window manager put the window; empty: where it asked.
    std::optional<QPoint> placed;
    // Whether the window manager has taken the window in hand.
    bool taken = true;
    // Sends press and release straight to the bar, so it also works on a window that was not
    // shown. The first click stops a ringing alarm; on a stopped one it closes the window.
    void clickBar()
    {
        const QPointF at(bar()->width() / 2.0, bar()->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, bar()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // The last button argument is what is still held down: nothing, once the left button is
        // let go.
        QMouseEvent release(QEvent::MouseButtonRelease, at, bar()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar(), &press);
        QCoreApplication::sendEvent(bar(), &release);
    }
    // A right-click on `on` (the bar, the note or the window itself).
    SnoozeMenu *openMenu(QWidget *on)
    {
        // The menu is returned even when it stayed shut, as on a layer surface. Whether it opened
        // is for the caller to check.
        const QPoint at = on->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, on->mapToGlobal(at));
        QCoreApplication::sendEvent(on, &event);
        return form->snoozeMenu();
    }
    // The entries the menu shows, "-" for a separator.
    QStringList menuEntries(QWidget *on)
    {
        // Opens the menu and leaves it open: the caller hides it, or uses it further while it
        // shows. Hidden entries are left out, which is how a missing Stop is noticed.
        QStringList out;
        for (const QAction *action : openMenu(on)->actions())
            if (action->isVisible())
                out << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return out;
    }
    // A click on one of the menu's entries.
    bool pick(const QString &entry)
    {
        // Opens the menu on the window itself. False means that it did not open or shows no such
        // entry; hidden entries do not count.
        SnoozeMenu *menu = openMenu(form.get());
        if (!menu->isVisible())
            return false;
        for (QAction *action : menu->actions()) {
            if (action->isVisible() && action->text() == entry) {
                // Hidden before the action runs, so that closing or snoozing the window does not
                // happen under an open pop-up.
                menu->hide();
                action->trigger();
                return true;
            }
        }
        return false;
    }

    // Members are destroyed from the last to the first. The form, declared below, goes first,
    // while the folder it cleans up in and the fields its lambdas read still exist.
    QTemporaryDir folder;
    QRect workArea = kScreen;
    QMargins frame;
    QMap<QString, ManualTimer *> timers;
    std::unique_ptr<TalarmForm> form;
    QString error;
};

// Arguments of an alarm with no sound, in the order the program takes them: length in seconds,
// title, sound file, sound number, effect, fading time, hide hints, note. The effects tested are 1
// Red alert, 2 Fade and 3 Phantom; 0 is none. The default note makes the window 78 tall, an empty
// one 60.
QStringList silent(const QString &length, const QString &effect = "0", const QString &fading = "1000",
                   const QString &note = "A note")
{
    return {length, "Title", "", "0", effect, fading, "0", note};
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the test of the same name, which then runs once for each row.
class TestAlarmWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void titleAndNoteArePlainText();
    void cornerPlacement_data();
    void cornerPlacement();
    void windowsRingingTogetherStack();
    void drawnCaption_data();
    void drawnCaption();
    void largeFontNoLineCut_data();
    void largeFontNoLineCut();
    void longNote_data();
    void longNote();
    void framelessWindowsStack();
    void screenReaderActions_data();
    void screenReaderActions();
    void layerSurfaceHasNoPopups();
    void frameKnownOnlyAfterShowing();
    void placeRefused_data();
    void placeRefused();
    void slowMoveIsNoRefusal();
    void fadeRisesInItsOwnSlot();
    void startupFailures_data();
    void startupFailures();
    void hideHints_data();
    void hideHints();
    void barFillsThenStops_data();
    void barFillsThenStops();
    void clickStopsThenCloses();
    void closeBoxStopsFirst();
    void redAlertColours();
    void otherEffectsArePlain_data();
    void otherEffectsArePlain();
    void fadeSteps_data();
    void fadeSteps();
    void stopDuringFadeGoesToCorner();
    void fadeNeedsFadingTime_data();
    void fadeNeedsFadingTime();
    void phantomPulses();
    void phantomNeedsFadingTime();
    void builtinSoundFile_data();
    void builtinSoundFile();
    void usersFileIsPlayedInPlace();
    void twoWindowsSameSoundKeepTheirFiles();
    void existingLinkIsNotFollowed();
    void menuEntries_data();
    void menuEntries();
    void menuStopAndClose_data();
    void menuStopAndClose();
    void keys_data();
    void keys();
    void heldKeyActsOnce();
    void snoozeAndComeBack_data();
    void snoozeAndComeBack();
    void snoozeAfterStopping();
    void snoozedWindowLeavesTheCorner();
    void effectsStartOver_data();
    void effectsStartOver();
    void closeWhileSnoozed();

private:
    QByteArray savedPath;
    // An empty folder that PATH points to. As a member it lasts as long as the test object.
    QTemporaryDir noPlayers;
};

// Runs once before the other tests. The change to PATH holds for the whole process, so a test that
// needs players sets its own PATH and puts this one back.
void TestAlarmWindow::initTestCase()
{
    // No player can start here: sound tests look at files, not at players.
    qputenv("PATH", noPlayers.path().toLocal8Bit());
}

// The note line adds 18 to both the height and the bar's top: 60 and 32 without it, 78 and 50 with
// it. From the bar's top to the foot it is 28 either way.
void TestAlarmWindow::layout_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("noteShown");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("barTop");

    // The seven arguments before the note. On their own they make the row with no eighth argument
    // at all, which must look the same as an empty one.
    const QStringList seven{"5", "T", "", "0", "0", "1000", "0"};
    QTest::newRow("note given") << seven + QStringList{"Buy milk"} << true << "Buy milk" << 78 << 50;
    QTest::newRow("note absent") << seven << false << "" << 60 << 32;
    QTest::newRow("note empty") << seven + QStringList{""} << false << "" << 60 << 32;
    // Exactly this text counts as no note. The next row shows that the match minds upper and lower
    // case.
    QTest::newRow("note exactly Note:") << seven + QStringList{"Note:"} << false << "" << 60 << 32;
    QTest::newRow("lower-case note: is a note")
        << seven + QStringList{"note:"} << true << "note:" << 78 << 50;
    // The marker stands for a double quote inside an argument, and the window must turn it back.
    QTest::newRow("marker in note") << seven + QStringList{"Say <<<<#34<<<<hi<<<<#34<<<<"} << true
                                    << "Say \"hi\"" << 78 << 50;
    QTest::newRow("line breaks stay on one line") << seven + QStringList{"a\nb"} << true << "a b" << 78 << 50;
}

void TestAlarmWindow::layout()
{
    QFETCH(QStringList, args);
    QFETCH(bool, noteShown);
    QFETCH(QString, note);
    QFETCH(int, height);
    QFETCH(int, barTop);

    Alarm a(args);
    QVERIFY(a.create());
    // Asks isHidden(), not isVisible(): the window is never shown here, so isVisible() would be
    // false for a label that is meant to show.
    QCOMPARE(!a.label()->isHidden(), noteShown);
    if (noteShown)
        QCOMPARE(a.label()->text(), note);
    QCOMPARE(a.form->height(), height);
    QCOMPARE(a.form->width(), 210);
    QCOMPARE(a.bar()->y(), barTop);
    // The corner is reported apart from the geometry, because an effect may hold the window
    // elsewhere for a while. Here, with no effect, both agree: 768 - 78 = 690.
    QCOMPARE(a.form->cornerTop(), 768 - height);
    QCOMPARE(a.form->cornerLeft(), 1024 - 210);
    QCOMPARE(a.form->geometry(), QRect(1024 - 210, 768 - height, 210, height));
    QVERIFY(a.form->windowFlags().testFlag(Qt::Tool));
    // Its size is fixed: the frame offers no maximise.
    QVERIFY(!a.form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(a.form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // The title inside the window too: a frame's caption cuts a long one short.
    const auto *caption = a.form->findChild<QLabel *>("captionLabel");
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("T"));
}

// Title and note come from the user, so tags and ampersands must appear as typed. Only the quote
// marker is replaced.
void TestAlarmWindow::titleAndNoteArePlainText()
{
    Alarm a({"5", "<b>x</b> <<<<#34<<<<q<<<<#34<<<<", "", "0", "0", "0", "0", "<i>n</i> & m"});
    QVERIFY(a.create());
    QCOMPARE(a.form->windowTitle(), QStringLiteral("<b>x</b> \"q\""));
    QCOMPARE(a.label()->text(), QStringLiteral("<i>n</i> & m"));
    // A QLabel left at its default format guesses from the text, and would draw the note in
    // italics.
    QCOMPARE(a.label()->textFormat(), Qt::PlainText);
}

// The whole frame has to fit, so its right and lower margins are taken off as well. With margins
// of 2, 20, 2 and 2 the place is 1024 - 2 - 210 = 812 and 768 - 2 - 78 = 688. Between panels the
// work area ends at 24 + 704 = 728, giving 728 - 2 - 78 = 648, or 666 for a window 60 tall.
void TestAlarmWindow::cornerPlacement_data()
{
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QRect>("expected");
    const QMargins openbox(2, 20, 2, 2);
    QTest::newRow("whole screen, no frame") << kScreen << QMargins() << "n" << QRect(814, 690, 210, 78);
    QTest::newRow("frame inside the screen") << kScreen << openbox << "n" << QRect(812, 688, 210, 78);
    QTest::newRow("panels at head and foot")
        << QRect(0, 24, 1024, 704) << openbox << "n" << QRect(812, 648, 210, 78);
    QTest::newRow("no note: lower, its foot on the panel")
        << QRect(0, 24, 1024, 704) << openbox << "" << QRect(812, 666, 210, 60);
}

void TestAlarmWindow::cornerPlacement()
{
    QFETCH(QRect, workArea);
    QFETCH(QMargins, frame);
    QFETCH(QString, note);
    QFETCH(QRect, expected);
    Alarm a(silent("5", "0", "1000", note));
    // Set before create(), which already places the window by these values.
    a.workArea = workArea;
    a.frame = frame;
    QVERIFY(a.create());
    QCOMPARE(a.form->geometry(), expected);
    QCOMPARE(a.form->cornerTop(), expected.y());
    QCOMPARE(a.form->cornerLeft(), expected.x());
    // Adding the frame to (812, 688, 210, 78) gives 810 to 1024 across and 668 to 768 down,
    // exactly up to the screen's edges. One pixel further out would fail.
    QVERIFY(workArea.contains(expected.marginsAdded(frame)));
}

// Windows of one folder ringing together: each above the one before, and a
// freed place taken by the next window.
void TestAlarmWindow::windowsRingingTogetherStack()
{
    QTemporaryDir shared;
    // Held by pointer, so that a single window can be destroyed halfway through the test, and
    // because an Alarm may not move.
    const auto make = [&](const QString &note) {
        auto a = std::make_unique<Alarm>(silent("5", "0", "1000", note), shared.path());
        a->frame = QMargins(2, 20, 2, 2);
        return a;
    };
    auto first = make("n");
    auto second = make("");
    auto third = make("n");
    // Places are handed out in the order of these calls. The && keeps that order fixed.
    QVERIFY(first->create() && second->create() && third->create());
    QCOMPARE(first->form->cornerSlot(), 0);
    QCOMPARE(second->form->cornerSlot(), 1);
    QCOMPARE(third->form->cornerSlot(), 2);
    QCOMPARE(first->form->geometry(), QRect(812, 688, 210, 78));
    // Every place is as high as the tallest framed window: 20 + 78 + 2 = 100. A window with a note
    // stands at 688, 588 and 488. The second has no note and keeps its foot where a tall one would
    // have it: 588 + 78 = 666, and 666 - 60 = 606.
    QCOMPARE(second->form->geometry(), QRect(812, 606, 210, 60));
    QCOMPARE(third->form->geometry(), QRect(812, 488, 210, 78));

    // Destroying the window gives up place 1. The next one takes that gap, not place 3, and has
    // the room for a note although its predecessor was shorter.
    second.reset();
    auto fourth = make("n");
    QVERIFY(fourth->create());
    QCOMPARE(fourth->form->cornerSlot(), 1);
    QCOMPARE(fourth->form->geometry(), QRect(812, 588, 210, 78));
}

// Without a frame (a layer surface on Wayland) the window shows its title
// itself, on a line above the note, and is that much taller.
void TestAlarmWindow::drawnCaption_data()
{
    // Framed windows and layer surfaces run through the same rows, and the expected sizes depend
    // only on the note: 78 and 50 with one, 60 and 32 without.
    QTest::addColumn<bool>("layerSurface");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("barTop");

    QTest::newRow("framed: title and note") << false << "Tea"
                                            << "Kettle on"
                                            << "Tea" << 78 << 50;
    QTest::newRow("framed: markup stays text") << false << "<b>Tea</b> & <<<<#34<<<<cake<<<<#34<<<<"
                                               << ""
                                               << "<b>Tea</b> & \"cake\"" << 60 << 32;

    QTest::newRow("title and note") << true << "Tea"
                                    << "Kettle on"
                                    << "Tea" << 78 << 50;
    QTest::newRow("title alone") << true << "Tea"
                                 << ""
                                 << "Tea" << 60 << 32;
    QTest::newRow("markup stays text") << true << "<b>Tea</b> & <<<<#34<<<<cake<<<<#34<<<<"
                                       << "n"
                                       << "<b>Tea</b> & \"cake\"" << 78 << 50;
    // An empty title still takes up its line, so the height stays at 78.
    QTest::newRow("empty title") << true << ""
                                 << "n"
                                 << "" << 78 << 50;
}

void TestAlarmWindow::drawnCaption()
{
    QFETCH(bool, layerSurface);
    QFETCH(QString, title);
    QFETCH(QString, note);
    QFETCH(QString, shown);
    QFETCH(int, height);
    QFETCH(int, barTop);

    Alarm a({"5", title, "", "0", "0", "0", "0", note}, {}, layerSurface);
    QVERIFY(a.create());
    const auto *caption = a.form->findChild<QLabel *>("captionLabel");
    QVERIFY(caption);
    QCOMPARE(caption->text(), shown);
    QCOMPARE(caption->textFormat(), Qt::PlainText);
    QCOMPARE(a.form->height(), height);
    QCOMPARE(a.bar()->y(), barTop);
    // The widget right under the title: the note, or the bar when there is none. The title must
    // end above it without sharing a row of pixels.
    const QWidget *below = note.isEmpty() ? static_cast<QWidget *>(a.bar()) : a.label();
    QVERIFY(caption->geometry().bottom() < below->y());
    QCOMPARE(a.form->geometry(), QRect(1024 - 210, 768 - height, 210, height));
    // No margins are set, so the place kept in the corner and the window itself are the same
    // rectangle.
    QCOMPARE(a.form->cornerPlace(), a.form->geometry());
    if (!layerSurface)
        return;
    // Stacked in the corner, each surface keeps a border of its own.
    const QImage drawn = a.form->grab().toImage();
    const QRgb border = a.form->palette().color(QPalette::Shadow).rgb();
    // Left, right and lower edges are looked at near their middle. The image is in device pixels:
    // at a scale of 2 it is 420 wide, so the far edges are taken from its own size. For the sides,
    // height / 2 need only be some row between top and foot.
    QCOMPARE(drawn.pixel(0, height / 2), border);
    QCOMPARE(drawn.pixel(drawn.width() - 1, height / 2), border);
    QCOMPARE(drawn.pixel(drawn.width() / 2, drawn.height() - 1), border);
}

// Four languages with three notes each, and one row with a still larger font: 13 rows. The
// languages matter for the menu, whose entries differ in length.
void TestAlarmWindow::largeFontNoLineCut_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("note");
    const QString longNote = QStringLiteral("Take the backup disk out of the drawer before the photos");
    for (const char *language : {"en", "fr", "el", "it"}) {
        QTest::addRow("%s, 20 pt, with a note", language) << language << 20 << "Kettle on";
        QTest::addRow("%s, 20 pt, no note", language) << language << 20 << "";
        QTest::addRow("%s, 20 pt, a long note", language) << language << 20 << longNote;
    }
    QTest::newRow("en, 28 pt, with a note") << "en" << 28 << "Kettle on";
}

// With a large system font (the test runs again with QT_SCALE_FACTOR=2) every line stands
// whole, apart from the next, in the window; a line too long for it ends in "…"; the menu's
// entries show whole, in every language.
void TestAlarmWindow::largeFontNoLineCut()
{
    QFETCH(QString, language);
    QFETCH(int, points);
    QFETCH(QString, note);
    // Put back whatever the checks find, so the next tests get the usual font and English.
    struct Restore {
        // Read when restore is made, so before the large font is set. The destructor also runs
        // when a failed check leaves the test early. The Alarm is made later and so is gone before
        // the font changes back.
        QFont font = QApplication::font();
        ~Restore()
        {
            QApplication::setFont(font);
            InstallLanguage(Language::English, QStringLiteral("bvoalarm"));
        }
    } restore;
    // The answer is not required to be true for English, which may have nothing to install.
    QVERIFY(InstallLanguage(*LanguageFromCode(language), QStringLiteral("bvoalarm")) || language == "en");
    QFont large = restore.font;
    large.setPointSize(points);
    // Must come before the Alarm is made: the labels are measured and cut to fit while the window
    // is built.
    QApplication::setFont(large);
    Alarm a({"5", "Tea & cake", "", "0", "0", "0", "0", note});
    QVERIFY(a.create());
    // Lists the lines from top to bottom, which the overlap check in the loop depends on. The note
    // is added only when there is one, since its hidden label has no place in the order.
    QList<QWidget *> lines{a.form->findChild<QLabel *>("captionLabel")};
    if (!note.isEmpty())
        lines << a.label();
    lines << a.bar();
    for (int i = 0; i < lines.size(); ++i) {
        QWidget *line = lines[i];
        // The bar shows no text.
        if (auto *label = qobject_cast<QLabel *>(line)) {
            QVERIFY2(label->height() >= label->fontMetrics().height(), qPrintable(label->objectName()));
            // Measures the text as drawn, after any shortening, against the room inside the label.
            // Too wide would mean letters cut at the edge.
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                     qPrintable(label->text()));
            // Text that differs from the whole must have been shortened, and then has to say so
            // with an ellipsis. Whether it was shortened depends on the font, so neither outcome
            // is demanded.
            const QString whole = label == a.label() ? note : a.form->windowTitle();
            if (label->text() != whole)
                QVERIFY2(label->text().endsWith(QChar(0x2026)), qPrintable(label->text()));
        }
        // QRect::bottom() is the last row inside, so a plain less-than means that no row is
        // shared.
        if (i > 0)
            QVERIFY2(lines[i - 1]->geometry().bottom() < line->y(), qPrintable(line->objectName()));
    }
    QVERIFY(a.bar()->geometry().bottom() < a.form->height());
    // The height depends on the font here, so only the foot is fixed: the last row of a screen 768
    // high is 767.
    QCOMPARE(a.form->geometry().bottom(), 767);

    SnoozeMenu *menu = a.openMenu(a.bar());
    // The width the menu asks for must exceed each text, leaving space for its margins. Hidden
    // entries are measured too, as they may show later.
    const int room = menu->sizeHint().width();
    for (const QAction *action : menu->actions())
        QVERIFY2(menu->fontMetrics().horizontalAdvance(action->text()) < room, qPrintable(action->text()));
    menu->hide();
}

// Five rows, first for the note and then for the title, which are cut in the same manner. The
// markup row matters for the hover text, where tags could come to life.
void TestAlarmWindow::longNote_data()
{
    QTest::addColumn<bool>("layerSurface");
    QTest::addColumn<bool>("inTitle");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shortened");

    const QString longText =
        QStringLiteral("Take the backup disk out of the drawer and plug it in before the photos");
    const QString markup = QStringLiteral("<b>Backup</b> ") + longText + QStringLiteral(" <img src=x>");
    for (const bool inTitle : {false, true}) {
        const char *field = inTitle ? "title" : "note";
        QTest::addRow("%s: short, framed", field) << false << inTitle << "Kettle on" << false;
        QTest::addRow("%s: long, framed", field) << false << inTitle << longText << true;
        QTest::addRow("%s: short, layer surface", field) << true << inTitle << "Kettle on" << false;
        QTest::addRow("%s: long, layer surface", field) << true << inTitle << longText << true;
        QTest::addRow("%s: long, looks like markup", field) << false << inTitle << markup << true;
    }
}

// A long note or title is shortened with an ellipsis, and read whole on hover.
void TestAlarmWindow::longNote()
{
    QFETCH(bool, layerSurface);
    QFETCH(bool, inTitle);
    QFETCH(QString, text);
    QFETCH(bool, shortened);

    // Only the field under test gets the long text; the other stays short, so that it cannot be
    // what fails.
    Alarm a({"5", inTitle ? text : "Tea", "", "0", "0", "0", "0", inTitle ? "Kettle on" : text}, {},
            layerSurface);
    QVERIFY(a.create());
    // The form keeps the whole text. Only the label is cut, so the title known to the desktop
    // stays complete.
    QCOMPARE(inTitle ? a.form->windowTitle() : a.form->note(), text);
    QLabel *label = inTitle ? a.form->findChild<QLabel *>("captionLabel") : a.label();
    QVERIFY(label);
    const QString shown = label->text();
    QCOMPARE(shown.endsWith(QChar(0x2026)), shortened);
    // A short text must be left untouched, and a long one must really differ from what was given.
    QCOMPARE(shown == text, !shortened);
    QVERIFY(label->geometry().right() < a.form->width());
    // The whole text on hover, where a hint can show.
    QCOMPARE(label->toolTip(), shortened && !layerSurface ? text : QString());
    if (shortened && !layerSurface) {
        // The hint shows the text as written, never as markup.
        QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(label, &hover);
        // The hint opens through Qt's own tooltip window, so the check waits for it.
        QTRY_VERIFY(QToolTip::isVisible());
        // Text without tags passes as it is. Text that Qt takes for markup must hold the user's
        // words escaped: <b>Backup</b> has to be there as &lt;b&gt;Backup&lt;/b&gt;, which shows
        // the tags as letters.
        QVERIFY2(!Qt::mightBeRichText(QToolTip::text()) || QToolTip::text().contains(text.toHtmlEscaped()),
                 qPrintable(QToolTip::text()));
        // Put away, so that the next row does not take this hint for its own.
        QToolTip::hideText();
    }
}

// A stopped alarm no longer offers Stop, and a snoozed one offers only Close. For the Close row
// the last column goes unread, since the window is gone by then.
void TestAlarmWindow::screenReaderActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("barState");
    QTest::addColumn<QStringList>("actionsAfter");

    QTest::newRow("Stop") << "Stop"
                          << "Stopped" << QStringList{"Snooze", "Close"};
    QTest::newRow("Snooze") << "Snooze"
                            << "Snoozed" << QStringList{"Close"};
    QTest::newRow("Close") << "Close"
                           << "Stopped" << QStringList{"Snooze", "Close"};
}

// A screen reader finds the ringing alarm as an alert named by its title, reads its
// note and the bar's state, and stops, snoozes or closes it without a pointer.
void TestAlarmWindow::screenReaderActions()
{
    QFETCH(QString, action);
    QFETCH(QString, barState);
    QFETCH(QStringList, actionsAfter);

    Alarm a({"30", "Tea", "", "0", "0", "0", "0", "Kettle on"});
    QVERIFY(a.create());
    a.form->show();
    // Qt keeps this interface and frees it with its object, so the test must not delete it.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(a.form.get());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::AlertMessage);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Tea"));
    QCOMPARE(window->text(QAccessible::Description), QStringLiteral("Kettle on"));
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(a.bar());
    QCOMPARE(bar->text(QAccessible::Name), QStringLiteral("Alarm"));
    // Only the beginning is compared; the description may go on after it.
    QVERIFY(bar->text(QAccessible::Description).startsWith(QStringLiteral("Ringing. Click to stop")));
    // A reader speaks the lines by their names, top to bottom: the title, then the note.
    const auto *caption = a.form->findChild<QLabel *>("captionLabel");
    // Exactly title, note and bar. A further child would be read out as one more line.
    QCOMPARE(window->childCount(), 3);
    QCOMPARE(window->child(0)->object(), caption);
    QCOMPARE(window->child(1)->object(), a.label());
    QCOMPARE(window->child(2)->object(), a.bar());
    QCOMPARE(window->indexOfChild(window->child(1)), 1);
    QCOMPARE(window->child(0)->text(QAccessible::Name), QStringLiteral("Tea"));
    QCOMPARE(window->child(0)->text(QAccessible::Description), QStringLiteral("Title"));
    QCOMPARE(window->child(1)->text(QAccessible::Name), QStringLiteral("Kettle on"));
    QCOMPARE(window->child(1)->text(QAccessible::Description), QStringLiteral("Note"));
    QCOMPARE(window->actionInterface()->actionNames(), (QStringList{"Stop", "Snooze", "Close"}));

    // Actions are called by name, just as the reader lists them. Each of the three leaves the
    // alarm stopped, snoozing included.
    window->actionInterface()->doAction(action);
    QVERIFY(a.form->isStopped());
    QVERIFY(bar->text(QAccessible::Description).startsWith(barState));
    if (action == "Close")
        QVERIFY(!a.form->isVisible());
    else
        QCOMPARE(window->actionInterface()->actionNames(), actionsAfter);
}

void TestAlarmWindow::framelessWindowsStack()
{
    QTemporaryDir shared;
    // Far wider than 210 pixels, so the title has to be cut in the window while windowTitle()
    // stays whole.
    const QString longTitle(200, QLatin1Char('W'));
    Alarm first(silent("5", "0", "1000", "n"), shared.path(), true);
    Alarm second({"5", longTitle, "", "0", "0", "0", "0", ""}, shared.path(), true);
    QVERIFY(first.create() && second.create());
    // Cells fit the tallest window, title line included.
    QCOMPARE(first.form->geometry(), QRect(814, 690, 210, 78));
    // Without a frame a place is 78 high, so the second one ends at 690. With no note the window
    // is 60 tall and stands on that foot: 690 - 60 = 630.
    QCOMPARE(second.form->geometry(), QRect(814, 630, 210, 60));
    const auto *caption = second.form->findChild<QLabel *>("captionLabel");
    QVERIFY(caption->text().endsWith(QChar(0x2026)));
    QVERIFY(caption->fontMetrics().horizontalAdvance(caption->text()) <= caption->width());
    QCOMPARE(second.form->windowTitle(), longTitle);
}

// A pop-up of a layer surface would open as a window of its own, tiled over the
// screen: the menu stays shut and the hint unshown; the keys do their work.
void TestAlarmWindow::layerSurfaceHasNoPopups()
{
    // The hide-hints argument is 0 here, so it is the layer surface alone that keeps the hint
    // away.
    Alarm a(silent("5", "0", "1000", "n"), {}, true);
    QVERIFY(a.create());
    const QPoint at = a.form->rect().center();
    QContextMenuEvent open(QContextMenuEvent::Mouse, at, a.form->mapToGlobal(at));
    QCoreApplication::sendEvent(a.form.get(), &open);
    QVERIFY(!a.form->snoozeMenu()->isVisible());
    QHelpEvent hint(QEvent::ToolTip, QPoint(5, 5), a.bar()->mapToGlobal(QPoint(5, 5)));
    // True means the event is swallowed, so the bar never gets to open its tooltip.
    QVERIFY(a.form->eventFilter(a.bar(), &hint));
    QTest::keyClick(a.form.get(), Qt::Key_S);
    QVERIFY(a.form->isSnoozed());
}

// On X11 the frame is known only once the window shows: the window then moves
// so its whole frame is inside.
void TestAlarmWindow::frameKnownOnlyAfterShowing()
{
    Alarm a(silent("5"));
    a.workArea = QRect(0, 24, 1024, 704);
    QVERIFY(a.create());
    // Placed for now as if there were no frame: 24 + 704 - 78 = 650, and 1024 - 210 = 814.
    QCOMPARE(a.form->geometry(), QRect(814, 650, 210, 78));
    // The change comes without any signal. The window finds it by asking again at the next
    // frameWatch shot, which watch() fires.
    a.frame = QMargins(2, 20, 2, 2);
    a.form->show();
    a.watch(100);
    // Moved in by the right and lower margins, 2 each: from 814 and 650 to 812 and 648.
    QTRY_COMPARE(a.form->geometry(), QRect(812, 648, 210, 78));
    QCOMPARE(a.form->cornerTop(), 648);
    a.form->hide();
}

// Times count from showing, and waitMs includes the time before the window was taken. The window
// goes without the manager only when it has been taken and still stands elsewhere. Never taken, it
// stays managed even after 5200 ms.
void TestAlarmWindow::placeRefused_data()
{
    QTest::addColumn<bool>("elsewhere");
    // When the window manager takes the window in hand, from showing; -1: never.
    QTest::addColumn<int>("takenAfterMs");
    QTest::addColumn<bool>("backInPlace");
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<bool>("unmanaged");
    QTest::newRow("placed where asked") << false << 0 << false << 1000 << false;
    QTest::newRow("taken and put elsewhere (weston)") << true << 0 << false << 500 << true;
    QTest::newRow("elsewhere, not taken yet (a stopped manager)") << true << -1 << false << 5200 << false;
    QTest::newRow("taken late, elsewhere") << true << 1500 << false << 2000 << true;
    // Being elsewhere before the window manager has taken the window must not be held against it:
    // by then the window is in place.
    QTest::newRow("elsewhere before being taken, then in place") << true << 1500 << true << 2000 << false;
}

// A window manager that puts windows where it likes would lay windows ringing together
// over each other: the window then stands in its place without it, bordered. One that has
// not taken the window yet is only slow.
void TestAlarmWindow::placeRefused()
{
    QFETCH(bool, elsewhere);
    QFETCH(int, takenAfterMs);
    QFETCH(bool, backInPlace);
    QFETCH(int, waitMs);
    QFETCH(bool, unmanaged);
    Alarm a(silent("30", "0", "1000", "n"));
    a.frame = QMargins(2, 20, 2, 2);
    QVERIFY(a.create());
    if (elsewhere)
        a.placed = QPoint(32, 32);
    // Only 0 means taken from the start. For -1 this stays false to the end, because the branch
    // below needs a value above 0.
    a.taken = takenAfterMs == 0;
    a.form->show();
    if (takenAfterMs > 0) {
        a.watch(takenAfterMs);
        if (backInPlace)
            a.placed.reset();
        // Set after the place is put right, so no check can see the window as both taken and
        // elsewhere.
        a.taken = true;
    }
    // Watches for what is left of the time: 2000 - 1500 = 500 ms for a window taken late. The max
    // turns -1 into 0, so the stopped manager gets its full 5200 ms.
    a.watch(waitMs - std::max(0, takenAfterMs));
    QCOMPARE(a.form->isUnmanaged(), unmanaged);
    // This flag is what tells X11 to leave the window alone. The next check sees to it that the
    // window is visible again, as changing window flags hides a widget in Qt.
    QCOMPARE(a.form->windowFlags().testFlag(Qt::X11BypassWindowManagerHint), unmanaged);
    QVERIFY(a.form->isVisible());
    // Without a frame, its client area takes the whole corner.
    QCOMPARE(a.form->geometry(), unmanaged ? QRect(814, 690, 210, 78) : QRect(812, 688, 210, 78));
    if (unmanaged) {
        const QImage drawn = a.form->grab().toImage();
        // The left edge at half of its 78 rows. With no frame around it, the window has to draw
        // this border itself.
        QCOMPARE(drawn.pixel(0, 39), a.form->palette().color(QPalette::Shadow).rgb());
    }
    a.form->hide();
}

// A window manager slow to answer a move stands the window at the place it asked before.
void TestAlarmWindow::slowMoveIsNoRefusal()
{
    Alarm a(silent("30", "0", "1000", "n"));
    QVERIFY(a.create());
    // Pins the reported place at 814, 690. When the window later asks for 812, 688, the manager
    // seems not to have answered yet.
    a.placed = a.form->geometry().topLeft();
    a.form->show();
    // The frame known after showing: the window asks for a place further in.
    a.frame = QMargins(2, 20, 2, 2);
    a.watch(100);
    QTRY_COMPARE(a.form->geometry().topLeft(), QPoint(812, 688));
    // Longer than the 500 ms that were enough in placeRefused. Standing at the place asked for
    // before must not count as being put elsewhere.
    a.watch(600);
    QVERIFY(!a.form->isUnmanaged());
    a.form->hide();
}

// The first window is plain and holds place 0. The second fades in above it, growing from the foot
// of place 1.
void TestAlarmWindow::fadeRisesInItsOwnSlot()
{
    QTemporaryDir shared;
    Alarm first(silent("30"), shared.path());
    Alarm second(silent("30", "2", "1000", "n"), shared.path());
    first.frame = second.frame = QMargins(2, 20, 2, 2);
    QVERIFY(first.create() && second.create());
    // The effects begin on activation, not in create(). Tests call this directly, without waiting
    // for the desktop to activate the window.
    second.form->FormActivate();
    FadeEffect *fade = second.form->fadeEffect();
    QVERIFY(fade->isRunning());
    // Ends when the fade has taken its last step, and checks the window at each step on the way.
    while (fade->isRunning()) {
        // Its foot on the foot of the second place, never over the first window.
        QCOMPARE(second.form->geometry().bottom() + 1, 588 + 78);
        // With frames, the first window begins at 688 - 20 = 668 and the second ends at 666 + 2 =
        // 668. They touch without overlapping, so growing one row too low would fail.
        QVERIFY(!second.form->geometry()
                     .marginsAdded(second.frame)
                     .intersects(first.form->geometry().marginsAdded(first.frame)));
        second.timer("fadeTimer")->fire();
    }
    QCOMPARE(second.form->geometry(), QRect(812, 588, 210, 78));
}

// Length, sound number and hide hints must be readable, or the window does not start. The
// six-argument row ends before hide hints. With sound 99 the name is taken from the third
// argument, and no built-in sound is called Nothing.
void TestAlarmWindow::startupFailures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("length abc") << QStringList{"abc", "T", "", "0", "0", "0", "0"};
    QTest::newRow("length missing") << QStringList{};
    QTest::newRow("length empty") << QStringList{"", "T", "", "0", "0", "0", "0"};
    QTest::newRow("length 1.5") << QStringList{"1.5", "T", "", "0", "0", "0", "0"};
    QTest::newRow("hide hints yes") << QStringList{"5", "T", "", "0", "0", "0", "yes"};
    QTest::newRow("hide hints missing") << QStringList{"5", "T", "", "0", "0", "0"};
    QTest::newRow("sound not a number") << QStringList{"5", "T", "", "x", "0", "0", "0"};
    QTest::newRow("sound name unknown") << QStringList{"5", "T", "Nothing", "99", "0", "0", "0"};
}

void TestAlarmWindow::startupFailures()
{
    QFETCH(QStringList, args);
    Alarm a(args);
    // A refused start gives a reason and leaves nothing behind: no player, no running tick, no
    // sound file.
    QVERIFY(!a.create());
    QVERIFY(!a.error.isEmpty());
    QVERIFY(!a.form->playThread());
    // Relies on the timer having been made even though create() failed; otherwise the lookup would
    // give null.
    QVERIFY(!a.timer("alarmTimer")->isActive());
    QCOMPARE(QDir(a.folder.path()).entryList(QDir::Files), QStringList{});
}

// The argument says whether to hide, so shown is the opposite. A number other than 0 hides, a
// fraction or a negative one too; true and false are read in either case.
void TestAlarmWindow::hideHints_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("shown");
    QTest::newRow("-1") << "-1" << false;
    QTest::newRow("1") << "1" << false;
    QTest::newRow("2.5") << "2.5" << false;
    QTest::newRow("true") << "true" << false;
    QTest::newRow("True (Test button)") << "True" << false;
    QTest::newRow("FALSE") << "FALSE" << true;
    QTest::newRow("0") << "0" << true;
    QTest::newRow("0.0") << "0.0" << true;
    QTest::newRow("false") << "false" << true;
}

void TestAlarmWindow::hideHints()
{
    QFETCH(QString, value);
    QFETCH(bool, shown);
    Alarm a({"5", "T", "", "0", "0", "0", value, "n"});
    QVERIFY(a.create());
    QCOMPARE(a.form->hintShown(), shown);
    // The text is set whether hints are hidden or not. Hiding works by swallowing the tooltip
    // event, as the last check shows.
    QCOMPARE(a.bar()->toolTip(), kStopHint);
    // A hidden hint never pops up, whatever text the bar carries.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), a.bar()->mapToGlobal(QPoint(5, 5)));
    // True means swallowed, so the result is the reverse of shown.
    QCOMPARE(a.form->eventFilter(a.bar(), &help), !shown);
}

// A length of n fills the bar in n ticks and stops on the one after, so the full bar is seen for a
// second. Length 0 has nothing to fill and stops on tick 1.
void TestAlarmWindow::barFillsThenStops_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("length 0 stops on the first tick") << 0;
    QTest::newRow("length 10 stops on the 11th") << 10;
    QTest::newRow("length 3") << 3;
}

void TestAlarmWindow::barFillsThenStops()
{
    QFETCH(int, length);
    Alarm a(silent(QString::number(length)));
    QVERIFY(a.create());
    QVERIFY(a.timer("alarmTimer")->isActive());
    QCOMPARE(a.timer("alarmTimer")->interval(), 1000);
    QSignalSpy stopped(a.form.get(), &TalarmForm::alarmStopped);
    // Does not run at all for length 0, where the first tick is already the stopping one.
    for (int i = 1; i <= length; ++i) {
        a.tick();
        QCOMPARE(a.bar()->value(), i);
    }
    // The bar is full and the alarm still rings: no stop has been signalled so far.
    QCOMPARE(stopped.size(), 0);
    QCOMPARE(a.bar()->toolTip(), kStopHint);
    a.tick();
    QCOMPARE(stopped.size(), 1);
    QVERIFY(a.form->isStopped());
    QVERIFY(!a.timer("alarmTimer")->isActive());
    // The stopping tick does not push the bar past its length.
    QCOMPARE(a.bar()->value(), length);
    QCOMPARE(a.bar()->toolTip(), kCloseHint);
}

void TestAlarmWindow::clickStopsThenCloses()
{
    Alarm a(silent("60"));
    QVERIFY(a.create());
    QSignalSpy closing(a.form.get(), &TalarmForm::windowClosing);
    // Leaves the bar at 3 of 60, so that its jump to 60 on stopping can be seen.
    a.tick(3);
    // Clicks elsewhere do nothing.
    QTest::mouseClick(a.label(), Qt::LeftButton);
    QTest::mouseClick(a.form.get(), Qt::LeftButton);
    QVERIFY(!a.form->isStopped());

    a.clickBar();
    QVERIFY(a.form->isStopped());
    QCOMPARE(a.bar()->value(), 60);
    QVERIFY(!a.timer("alarmTimer")->isActive());
    QCOMPARE(a.bar()->toolTip(), kCloseHint);
    // The first click must only stop. Closing in the same click would take the note away before it
    // is read.
    QCOMPARE(closing.size(), 0);

    a.clickBar();
    QCOMPARE(closing.size(), 1);
}

void TestAlarmWindow::closeBoxStopsFirst()
{
    // Built-in sound 7 writes a file and effect 3 changes the opacity: two things that closing has
    // to undo.
    Alarm a({"60", "T", "", "7", "3", "1000", "0", "n"});
    QVERIFY(a.create());
    const QString file = a.form->writtenSoundFile();
    QVERIFY(QFile::exists(file));
    a.form->show();
    a.form->FormActivate();
    QSignalSpy stopped(a.form.get(), &TalarmForm::alarmStopped);
    a.form->close();
    // Closing a ringing alarm goes through the stop, exactly once. That is what removes the sound
    // file and brings back full opacity.
    QCOMPARE(stopped.size(), 1);
    QVERIFY(!QFile::exists(file));
    QCOMPARE(a.form->alphaBlendValue(), 255);
}

void TestAlarmWindow::redAlertColours()
{
    using C = TalarmForm::WindowColour;
    Alarm a(silent("4", "1"));
    QVERIFY(a.create());
    QCOMPARE(a.form->windowColour(), C::Default);
    // Odd ticks give the button colour and even ticks red. The colour before the first tick is
    // neither, but the plain default.
    const QList<C> expected{C::ButtonFace, C::Red, C::ButtonFace, C::Red};
    for (int i = 0; i < expected.size(); ++i) {
        a.tick();
        QCOMPARE(a.form->windowColour(), expected.at(i));
    }
    QCOMPARE(a.form->palette().color(QPalette::Window), QColor(255, 0, 0));
    // Tick 5 on a length of 4 stops the alarm. Red showed last, so the button colour now comes
    // from the stop and not from the alternation alone.
    a.tick();
    QVERIFY(a.form->isStopped());
    QCOMPARE(a.form->windowColour(), C::ButtonFace);
    QCOMPARE(a.form->palette().color(QPalette::Window), a.form->palette().color(QPalette::Button));
}

// Unlike a bad length, an effect that is unknown or not a number does not stop the start; it means
// no effect.
void TestAlarmWindow::otherEffectsArePlain_data()
{
    QTest::addColumn<QString>("effect");
    QTest::newRow("none") << "0";
    QTest::newRow("unknown 4") << "4";
    QTest::newRow("text") << "Fade";
    QTest::newRow("empty") << "";
}

void TestAlarmWindow::otherEffectsArePlain()
{
    QFETCH(QString, effect);
    Alarm a(silent("5", effect));
    QVERIFY(a.create());
    a.form->FormActivate();
    // Three ticks would leave a Red alert window in the button colour, so Default shows that no
    // blinking took place.
    a.tick(3);
    QCOMPARE(a.form->windowColour(), TalarmForm::WindowColour::Default);
    QCOMPARE(a.form->alphaBlendValue(), 255);
    QVERIFY(!a.form->fadeEffect()->isRunning());
    QVERIFY(!a.form->phantomRunning());
}

// One step for each row of the height, with the fading time shared among them and rounded down:
// 1000 / 78 is 12 ms, 1000 / 60 is 16 ms.
void TestAlarmWindow::fadeSteps_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("stepMs");
    QTest::newRow("with a note: 78 steps of 12 ms") << "n" << 78 << 12;
    QTest::newRow("without a note: 60 steps of 16 ms") << "" << 60 << 16;
}

void TestAlarmWindow::fadeSteps()
{
    QFETCH(QString, note);
    QFETCH(int, steps);
    QFETCH(int, stepMs);
    Alarm a(silent("30", "2", "1000", note));
    QVERIFY(a.create());
    // create() only gets the fade ready. It waits for the first activation.
    QVERIFY(a.form->fadePending());
    // Not placed yet: the effect brings it in.
    QCOMPARE(a.form->pos(), QPoint(531, 247));

    a.form->FormActivate();
    FadeEffect *fade = a.form->fadeEffect();
    QVERIFY(fade->isRunning());
    QCOMPARE(fade->stepCount(), steps);
    QCOMPARE(a.timer("fadeTimer")->interval(), stepMs);
    // Activation takes the first step itself, without waiting for the timer. This is why the loop
    // below starts at 2 and why 78 steps need only 77 shots.
    QCOMPARE(fade->stepsDone(), 1);
    QCOMPARE(a.form->height(), steps - 33);

    int last = a.form->height();
    for (int i = 2; i <= steps; ++i) {
        a.timer("fadeTimer")->fire();
        // Growing, never past its own height, rising from the foot of its
        // place in the corner, at the corner's left.
        QVERIFY(a.form->height() >= last);
        QVERIFY(a.form->height() <= steps);
        last = a.form->height();
        // bottom() is one less than the edge, hence the + 1. Height and top change together so
        // that the foot stays at 768.
        QCOMPARE(a.form->geometry().bottom() + 1, 768);
        QCOMPARE(a.form->x(), 1024 - 210);
        // Halfway, at step 39 of 78, the window must really be between its first height and its
        // full one. Without this check a jump at the end would pass.
        if (i == steps / 2) {
            QVERIFY(a.form->height() > steps - 33 && a.form->height() < steps);
            a.tick(); // the one-second tick goes on meanwhile
            QCOMPARE(a.bar()->value(), 1);
        }
    }
    QVERIFY(!fade->isRunning());
    QVERIFY(!a.timer("fadeTimer")->isActive());
    QVERIFY(a.form->fadeDone());
    // Whole at the end, in the corner.
    QCOMPARE(a.form->geometry(), QRect(1024 - 210, 768 - steps, 210, steps));

    // Runs once per window.
    a.form->FormActivate();
    // A window is activated again whenever the user comes back to it, and must not shrink and grow
    // anew each time.
    QVERIFY(!fade->isRunning());
}

void TestAlarmWindow::stopDuringFadeGoesToCorner()
{
    Alarm a(silent("30", "2", "1000", "n"));
    QVERIFY(a.create());
    a.form->FormActivate();
    // With the step taken on activation, 11 of 78 steps are done: past the first height of 45 and
    // still short of 78.
    a.timer("fadeTimer")->fire(10);
    const int reached = a.form->height();
    QVERIFY(reached > 78 - 33 && reached < 78);
    a.clickBar();
    QVERIFY(a.form->isStopped());
    QVERIFY(!a.form->fadePending());
    QVERIFY(!a.form->fadeEffect()->isRunning());
    // Stopping puts the window's top at the corner's top, 690, and leaves the height where the
    // fade had got to.
    QCOMPARE(a.form->geometry(), QRect(1024 - 210, 768 - 78, 210, reached));
    // The timer is stopped, so this shot does nothing and the height stays.
    a.timer("fadeTimer")->fire();
    QCOMPARE(a.form->height(), reached);
}

// A fading time that is zero, negative or not a number turns the fade off, and the alarm still
// starts.
void TestAlarmWindow::fadeNeedsFadingTime_data()
{
    QTest::addColumn<QString>("fading");
    QTest::newRow("0") << "0";
    QTest::newRow("x") << "x";
    QTest::newRow("negative") << "-5";
    QTest::newRow("empty") << "";
}

void TestAlarmWindow::fadeNeedsFadingTime()
{
    QFETCH(QString, fading);
    Alarm a({"30", "Caption", "", "0", "2", fading, "0", "n"});
    QVERIFY(a.create());
    QCOMPARE(a.form->windowTitle(), QStringLiteral("Caption"));
    // With no fade to bring it in, the window must stand in its corner from create() on.
    QCOMPARE(a.form->geometry(), QRect(1024 - 210, 768 - 78, 210, 78));
    QVERIFY(!a.form->fadePending());
    a.form->FormActivate();
    QVERIFY(!a.form->fadeEffect()->isRunning());
    QCOMPARE(a.form->height(), 78);
}

// Follows the opacity shot by shot as it goes down and up between two limits.
void TestAlarmWindow::phantomPulses()
{
    Alarm a(silent("30", "3", "1000"));
    QVERIFY(a.create());
    QCOMPARE(a.form->alphaBlendValue(), 255);
    a.form->FormActivate();
    QVERIFY(a.form->phantomRunning());
    QCOMPARE(a.timer("phantomTimer")->interval(), 15);
    // The pulse starts at 225 and activation takes the first step at once, so 224 shows.
    QCOMPARE(a.form->alphaBlendValue(), 224);

    int low = 255, high = 0, turns = 0, last = a.form->alphaBlendValue(), direction = -1;
    // From 224 down to 103 takes 121 shots and each later sweep 122, so the turns show at shots
    // 122, 244, 366 and 488. 600 shots thus cover four of them and both limits.
    for (int i = 0; i < 600; ++i) {
        a.timer("phantomTimer")->fire();
        const int now = a.form->alphaBlendValue();
        // Steps of exactly one: no jump and no pause, not even where the direction turns.
        QCOMPARE(qAbs(now - last), 1);
        if ((now - last) != direction) {
            ++turns;
            direction = now - last;
        }
        low = qMin(low, now);
        high = qMax(high, now);
        last = now;
    }
    QCOMPARE(low, 103);
    QCOMPARE(high, 225);
    QVERIFY(turns >= 4);
    // Qt counts opacity from 0 to 1, so the value out of 255 is divided.
    QCOMPARE(a.form->windowOpacity(), last / 255.0);

    // Activating again starts afresh at the top.
    a.form->FormActivate();
    QCOMPARE(a.form->alphaBlendValue(), 224);

    a.clickBar();
    QVERIFY(!a.form->phantomRunning());
    QCOMPARE(a.form->alphaBlendValue(), 255);
    QCOMPARE(a.form->windowOpacity(), 1.0);
    // Once stopped, the window stays solid however often it is activated.
    a.form->FormActivate();
    QVERIFY(!a.form->phantomRunning());
    QCOMPARE(a.form->alphaBlendValue(), 255);
}

void TestAlarmWindow::phantomNeedsFadingTime()
{
    // A fading time of 0 turns this effect off too.
    Alarm a(silent("30", "3", "0"));
    QVERIFY(a.create());
    a.form->FormActivate();
    QVERIFY(!a.form->phantomRunning());
    QCOMPARE(a.form->alphaBlendValue(), 255);
}

// A known number picks the sound and the third argument is ignored. Otherwise the name in that
// argument decides. 012 is compared as text: it is not 12, the number for a file of the user's
// own, so gong is looked up by name.
void TestAlarmWindow::builtinSoundFile_data()
{
    QTest::addColumn<QString>("soundArg");
    QTest::addColumn<QString>("fileArg");
    QTest::addColumn<QString>("name");
    QTest::newRow("2 is bird_chirping") << "2"
                                        << "ignored"
                                        << "bird_chirping";
    QTest::newRow("11 is trumpet") << "11"
                                   << ""
                                   << "trumpet";
    QTest::newRow("99 takes the name from argument 3") << "99"
                                                       << "Panther"
                                                       << "Panther";
    QTest::newRow("012 is not the file choice") << "012"
                                                << "gong"
                                                << "gong";
}

void TestAlarmWindow::builtinSoundFile()
{
    QFETCH(QString, soundArg);
    QFETCH(QString, fileArg);
    QFETCH(QString, name);
    Alarm a({"30", "T", fileArg, soundArg, "0", "0", "0"});
    QVERIFY2(a.create(), qPrintable(a.error));
    QCOMPARE(a.form->soundName(), name);
    const QString file = a.form->writtenSoundFile();
    QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(a.folder.path()).absoluteFilePath());
    // The process number in the name keeps alarms of different processes apart when they play the
    // same sound.
    QCOMPARE(QFileInfo(file).fileName(),
             QStringLiteral("%1-%2.wav").arg(name).arg(QCoreApplication::applicationPid()));
    QCOMPARE(a.form->playThread()->soundFile(), file);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The four bytes a WAV file begins with, so the sound itself was written and not merely an
    // empty file.
    QVERIFY(f.read(4) == "RIFF");
    f.close();
    a.clickBar();
    // Stopping is enough to remove the file and let the player go; the window is still open.
    QVERIFY(!QFile::exists(file));
    QVERIFY(!a.form->playThread());
}

void TestAlarmWindow::usersFileIsPlayedInPlace()
{
    QTemporaryDir userDir;
    // In a path the marker is left as it stands. If it were turned into a quote, as in title and
    // note, the file would not be found.
    const QString userFile = userDir.filePath("my <<<<#34<<<< sound.wav");
    QFile f(userFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not really a wave");
    f.close();
    Alarm a({"30", "T", userFile, "12", "0", "0", "0"});
    QVERIFY(a.create());
    QCOMPARE(a.form->playThread()->soundFile(), userFile);
    QVERIFY(a.form->writtenSoundFile().isEmpty());
    // The file with the window's place in the corner is not listed, since its name begins with a
    // dot.
    QCOMPARE(QDir(a.folder.path()).entryList(QDir::Files), QStringList{});
    // Stops, closes, and then destroys the window. At none of these three points may the user's
    // own file go, unlike a file the window wrote itself.
    a.clickBar();
    a.clickBar();
    a.form.reset();
    QVERIFY(QFile::exists(userFile));
}

// Both windows of the same sound keep their own file: the first to stop must not
// take the other's away.
void TestAlarmWindow::twoWindowsSameSoundKeepTheirFiles()
{
    QTemporaryDir shared;
    Alarm first({"30", "T", "", "7", "0", "0", "0"}, shared.path());
    Alarm second({"30", "T", "", "7", "0", "0", "0"}, shared.path());
    QVERIFY(first.create());
    QVERIFY(second.create());
    const QString a = first.form->writtenSoundFile();
    const QString b = second.form->writtenSoundFile();
    // Both windows live in this one process, so sound name and process number are the same, and
    // the second has to find a free name.
    QVERIFY(a != b);
    first.clickBar();
    QVERIFY(!QFile::exists(a));
    QVERIFY(QFile::exists(b));
    // Destroying a window that still rings removes its file too, without a stop before.
    second.form.reset();
    QVERIFY(!QFile::exists(b));
}

void TestAlarmWindow::existingLinkIsNotFollowed()
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("precious.txt");
    QFile t(target);
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.write("keep me");
    t.close();
    // Exactly the name WriteSoundFile would try first. A link already lies there, pointing to a
    // file in another folder.
    const QString linkName = QStringLiteral("buzzer-%1.wav").arg(QCoreApplication::applicationPid());
    QVERIFY(QFile::link(target, QDir(dir.path()).filePath(linkName)));

    QString error;
    const auto written = WriteSoundFile(dir.path(), "buzzer", QByteArray("RIFFdata"), &error);
    QVERIFY2(written, qPrintable(error));
    // A taken name is passed over and not opened, so the sound ends up under another name and the
    // link's target keeps its content.
    QVERIFY(!written->endsWith(linkName));
    QVERIFY(t.open(QIODevice::ReadOnly));
    QCOMPARE(t.readAll(), QByteArray("keep me"));
}

void TestAlarmWindow::menuEntries_data()
{
    QTest::addColumn<QString>("on");
    QTest::addColumn<bool>("stopFirst");
    QTest::addColumn<QStringList>("entries");
    // The last entry is the line that sets the snoozes apart from Stop and Close.
    const QStringList snoozes{"Snooze 1 minute",   "Snooze 5 minutes",  "Snooze 10 minutes",
                              "Snooze 15 minutes", "Snooze 30 minutes", "-"};
    QTest::newRow("ringing, on the bar") << "bar" << false << snoozes + QStringList{"Stop", "Close"};
    QTest::newRow("ringing, on the note") << "note" << false << snoozes + QStringList{"Stop", "Close"};
    QTest::newRow("ringing, on the window") << "window" << false << snoozes + QStringList{"Stop", "Close"};
    QTest::newRow("stopped: no Stop") << "bar" << true << snoozes + QStringList{"Close"};
}

void TestAlarmWindow::menuEntries()
{
    QFETCH(QString, on);
    QFETCH(bool, stopFirst);
    QFETCH(QStringList, entries);
    Alarm a(silent("30"));
    QVERIFY(a.create());
    a.form->show();
    if (stopFirst)
        a.clickBar();
    // The casts give the branches a common type, as a bar and a label pointer do not convert to
    // each other.
    QWidget *widget = on == "bar"    ? static_cast<QWidget *>(a.bar())
                      : on == "note" ? static_cast<QWidget *>(a.label())
                                     : a.form.get();
    // menuEntries() leaves the menu open, which the next line counts on.
    QCOMPARE(a.menuEntries(widget), entries);
    QVERIFY(a.form->snoozeMenu()->isVisible());
    a.form->snoozeMenu()->hide();
    a.form->hide();
}

void TestAlarmWindow::menuStopAndClose_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Stop") << "Stop" << false;
    QTest::newRow("Close while ringing") << "Close" << true;
}

// Stop is the bar's first click; Close ends the alarm as the close box does.
void TestAlarmWindow::menuStopAndClose()
{
    QFETCH(QString, entry);
    QFETCH(bool, closes);
    Alarm a({"60", "T", "", "7", "0", "0", "0", "n"});
    QVERIFY(a.create());
    // Fetched before the pick, since the path is needed after the alarm has stopped and the file
    // is gone.
    const QString file = a.form->writtenSoundFile();
    QVERIFY(QFile::exists(file));
    a.form->show();
    QSignalSpy closing(a.form.get(), &TalarmForm::windowClosing);
    QVERIFY(a.pick(entry));
    QVERIFY(a.form->isStopped());
    QVERIFY(!QFile::exists(file));
    // Stop alone must not close; Close does both in one go, with a single closing signal.
    QCOMPARE(closing.size(), closes ? 1 : 0);
    QCOMPARE(a.form->isVisible(), !closes);
    QCOMPARE(a.bar()->toolTip(), kCloseHint);
    // The alarm ended by itself while the menu was open: Stop goes from it.
    Alarm b(silent("0"));
    // A length of 0 makes the next tick the stopping one.
    QVERIFY(b.create());
    b.form->show();
    QCOMPARE(b.menuEntries(b.form.get()).filter("Stop"), QStringList{"Stop"});
    // The menu is still open from menuEntries(), so the entry must vanish from a menu already on
    // the screen.
    b.tick();
    QVERIFY(b.form->isStopped());
    QVERIFY(!b.form->snoozeMenu()->findChild<QAction *>("stopAction")->isVisible());
    b.form->snoozeMenu()->hide();
    a.form->hide();
    b.form->hide();
}

// Space and Enter do what a click on the bar does, and S snoozes in either state. Escape closes a
// stopped alarm but leaves a ringing one alone. Shift makes no difference, while Ctrl and Alt
// leave the key to others.
void TestAlarmWindow::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("stopFirst");
    // What the key did: "snooze", "stop", "close" or "nothing".
    QTest::addColumn<QString>("outcome");
    const int none = Qt::NoModifier;
    QTest::newRow("S while ringing") << int(Qt::Key_S) << none << false << "snooze";
    QTest::newRow("S after stopping") << int(Qt::Key_S) << none << true << "snooze";
    QTest::newRow("Shift+S") << int(Qt::Key_S) << int(Qt::ShiftModifier) << false << "snooze";
    QTest::newRow("Ctrl+S is not ours") << int(Qt::Key_S) << int(Qt::ControlModifier) << false << "nothing";
    QTest::newRow("Space while ringing stops") << int(Qt::Key_Space) << none << false << "stop";
    QTest::newRow("Space after stopping closes") << int(Qt::Key_Space) << none << true << "close";
    QTest::newRow("Return while ringing stops") << int(Qt::Key_Return) << none << false << "stop";
    QTest::newRow("Return after stopping closes") << int(Qt::Key_Return) << none << true << "close";
    QTest::newRow("keypad Enter stops") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << "stop";
    QTest::newRow("Escape while ringing does nothing") << int(Qt::Key_Escape) << none << false << "nothing";
    QTest::newRow("Escape after stopping closes") << int(Qt::Key_Escape) << none << true << "close";
    QTest::newRow("Alt+Space is the desktop's")
        << int(Qt::Key_Space) << int(Qt::AltModifier) << false << "nothing";
    QTest::newRow("X does nothing") << int(Qt::Key_X) << none << false << "nothing";
}

void TestAlarmWindow::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, stopFirst);
    QFETCH(QString, outcome);
    Alarm a(silent("30"));
    QVERIFY(a.create());
    a.form->show();
    // Sets the bar to 2, so a key that should do nothing can be checked by the bar staying there.
    a.tick(2);
    if (stopFirst)
        a.clickBar();
    // The spies come after the optional first click, so they count only what the key itself did.
    QSignalSpy closing(a.form.get(), &TalarmForm::windowClosing);
    QSignalSpy stopped(a.form.get(), &TalarmForm::alarmStopped);
    QTest::keyClick(a.form.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(a.form->isSnoozed(), outcome == "snooze");
    QCOMPARE(closing.size(), outcome == "close" ? 1 : 0);
    // Snoozing a ringing alarm also signals the stop. An alarm stopped before signals none again.
    QCOMPARE(stopped.size(), !stopFirst && (outcome == "stop" || outcome == "snooze") ? 1 : 0);
    QCOMPARE(a.form->isStopped(), stopFirst || outcome != "nothing");
    // The key always takes 5 minutes: 5 * 60 * 1000 = 300000 ms. Other lengths are chosen from the
    // menu.
    if (outcome == "snooze")
        QCOMPARE(a.timer("snoozeTimer")->interval(), 5 * 60 * 1000);
    if (outcome == "nothing")
        QCOMPARE(a.bar()->value(), stopFirst ? 30 : 2);
    a.form->hide();
}

// Space held down stops the alarm, and the window stays for a look.
void TestAlarmWindow::heldKeyActsOnce()
{
    Alarm a(silent("30"));
    QVERIFY(a.create());
    a.form->show();
    QSignalSpy closing(a.form.get(), &TalarmForm::windowClosing);
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    // The last argument marks the event as an automatic repeat, which is what a held key sends.
    // Taken for a new press, it would close the window, since Space closes a stopped alarm.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QCoreApplication::sendEvent(a.form.get(), &first);
    QVERIFY(a.form->isStopped());
    QCoreApplication::sendEvent(a.form.get(), &repeated);
    QCoreApplication::sendEvent(a.form.get(), &repeated);
    QCOMPARE(closing.size(), 0);
    a.form->hide();
}

void TestAlarmWindow::snoozeAndComeBack_data()
{
    QTest::addColumn<bool>("paplayAtFirst");
    QTest::newRow("paplay plays") << true;
    // A pass over: the next pass begins with paplay again, not where the last one ended.
    QTest::newRow("no paplay at first, one installed meanwhile") << false;
}

// Snoozed: no player, no sound file, no window, no place in the corner and
// nothing ticking but the one timer. Back: the same alarm from the start, the
// player from "paplay" again; and so on as often as asked.
void TestAlarmWindow::snoozeAndComeBack()
{
    QFETCH(bool, paplayAtFirst);
    StandInPlayers players;
    if (paplayAtFirst)
        players.add("paplay", StandInPlayers::Behaviour::Plays);
    players.add("aplay", StandInPlayers::Behaviour::Plays);
    // Saves the PATH that initTestCase() set, not the user's. The guard puts it back even when a
    // check fails, so later tests again find no player.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", players.binDir().toLocal8Bit());
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });

    // Made after the guard, and so destroyed before PATH changes back.
    Alarm a({"40", "Tea <<<<#34<<<<now<<<<#34<<<<", "", "9", "0", "0", "0", "Green tea"});
    QVERIFY2(a.create(), qPrintable(a.error));
    a.form->show();
    const QString file = a.form->writtenSoundFile();
    const QRect place = a.form->geometry();
    // The player is a process of its own and takes a moment to start, so this waits. Without
    // paplay, aplay is the one that plays.
    QTRY_COMPARE(players.startedPlayers(), QStringList{paplayAtFirst ? "paplay" : "aplay"});
    // From here on both are there in either row. Whether the next pass begins with paplay again
    // shows in the starts recorded below.
    players.add("paplay", StandInPlayers::Behaviour::Plays);
    QCOMPARE(slotFiles(a.folder.path()).size(), 1);
    // Moves the bar to 7, so that a 0 after the snooze proves a fresh start.
    a.tick(7);

    int expectedStarts = 1;
    // The round of 5 minutes goes through the S key, the other two through the menu. Three rounds
    // show that one snooze leaves nothing behind that hinders the next.
    const QList<int> minutes{1, 5, 30};
    for (int round = 0; round < minutes.size(); ++round) {
        const int length = minutes.at(round);
        QSignalSpy snoozed(a.form.get(), &TalarmForm::snoozed);
        if (length == Snooze::kKeyMinutes)
            QTest::keyClick(a.form.get(), Qt::Key_S);
        else
            QVERIFY(a.pick(Snooze::menuText(length)));
        QCOMPARE(snoozed.size(), 1);
        QCOMPARE(snoozed.at(0).at(0).toInt(), length);

        QVERIFY(a.form->isSnoozed());
        QVERIFY(!a.form->isVisible());
        QVERIFY(!a.form->playThread());
        // Looks at each process started so far, not just the latest: none may play on with the
        // window gone.
        for (const auto &start : players.starts())
            QVERIFY2(!StandInPlayers::isRunning(start.pid), qPrintable(start.player));
        QVERIFY(!QFile::exists(file));
        QCOMPARE(slotFiles(a.folder.path()), QStringList{});
        QVERIFY(!a.form->holdsCornerSlot());
        QCOMPARE(a.timer("snoozeTimer")->interval(), length * 60 * 1000);
        // Each hand-fired timer is checked in both directions: the snooze timer must run, and the
        // rest must not.
        for (ManualTimer *t : std::as_const(a.timers))
            QCOMPARE(t->isActive(), t->objectName() == "snoozeTimer");
        // The form may also have ordinary Qt timers that do not come from the environment; those
        // must rest too.
        for (const QTimer *t : a.form->findChildren<QTimer *>())
            QVERIFY2(!t->isActive(), qPrintable(t->objectName()));
        // Snoozing must not start another player, for instance by treating the stopped one as
        // having failed.
        QCOMPARE(players.starts().size(), expectedStarts);

        QSignalSpy restarted(a.form.get(), &TalarmForm::alarmRestarted);
        // Stands for the minutes passing. The rest of the loop checks that the alarm is as new.
        a.timer("snoozeTimer")->fire();
        QCOMPARE(restarted.size(), 1);
        QVERIFY(!a.form->isSnoozed());
        QVERIFY(!a.timer("snoozeTimer")->isActive());
        QVERIFY(a.form->isVisible());
        QVERIFY(!a.form->isStopped());
        // No other window took the corner meanwhile, so the same place is free again.
        QCOMPARE(a.form->geometry(), place);
        QCOMPARE(slotFiles(a.folder.path()).size(), 1);
        QCOMPARE(a.form->windowTitle(), QStringLiteral("Tea \"now\""));
        QCOMPARE(a.label()->text(), QStringLiteral("Green tea"));
        QCOMPARE(a.bar()->value(), 0);
        QCOMPARE(a.bar()->maximum(), 40);
        QCOMPARE(a.bar()->toolTip(), kStopHint);
        QVERIFY(a.timer("alarmTimer")->isActive());
        // The name is free because snoozing removed the file, so the new copy gets the same path.
        QCOMPARE(a.form->writtenSoundFile(), file);
        QVERIFY(QFile::exists(file));
        ++expectedStarts;
        QTRY_COMPARE(players.starts().size(), expectedStarts);
        QCOMPARE(players.starts().last().player, QStringLiteral("paplay"));
        QCOMPARE(players.starts().last().argument, file);
        // The file must already be there when the player starts; written afterwards, there would
        // be nothing to play.
        QVERIFY(players.starts().last().filePresent);
        a.tick();
        QCOMPARE(a.bar()->value(), 1);
    }
    QSignalSpy closing(a.form.get(), &TalarmForm::windowClosing);
    // The first click stops and the second closes, after three snoozes as on a new window.
    a.clickBar();
    a.clickBar();
    QCOMPARE(closing.size(), 1);
    QVERIFY(!QFile::exists(file));
    for (const auto &start : players.starts())
        QVERIFY(!StandInPlayers::isRunning(start.pid));
}

// A stopped alarm waiting to be closed may be put off too, and rings again.
void TestAlarmWindow::snoozeAfterStopping()
{
    Alarm a(silent("3"));
    QVERIFY(a.create());
    a.form->show();
    // Three ticks fill the bar and the fourth stops the alarm.
    a.tick(4);
    QVERIFY(a.form->isStopped());
    QVERIFY(a.pick("Snooze 10 minutes"));
    QVERIFY(a.form->isSnoozed());
    QCOMPARE(a.timer("snoozeTimer")->interval(), 10 * 60 * 1000);
    a.timer("snoozeTimer")->fire();
    QVERIFY(!a.form->isStopped());
    QCOMPARE(a.bar()->value(), 0);
    // Stop was hidden when the alarm ended and has to come back with the ringing.
    QCOMPARE(a.menuEntries(a.form.get()).filter("Stop"), QStringList{"Stop"});
    a.form->snoozeMenu()->hide();
    QSignalSpy stopped(a.form.get(), &TalarmForm::alarmStopped);
    // The same count as the first time: the length starts over in full.
    a.tick(4);
    QCOMPARE(stopped.size(), 1);
    a.form->hide();
}

// While one window is snoozed, another takes the corner; the first comes back
// in the next free place.
void TestAlarmWindow::snoozedWindowLeavesTheCorner()
{
    QTemporaryDir shared;
    Alarm first(silent("30"), shared.path());
    first.frame = QMargins(2, 20, 2, 2);
    QVERIFY(first.create());
    QCOMPARE(first.form->cornerSlot(), 0);
    // Snoozing gives up place 0, so the second window, made after it, finds the corner free.
    QTest::keyClick(first.form.get(), Qt::Key_S);
    QVERIFY(first.form->isSnoozed());

    Alarm second(silent("30"), shared.path());
    second.frame = QMargins(2, 20, 2, 2);
    QVERIFY(second.create());
    QCOMPARE(second.form->cornerSlot(), 0);
    QCOMPARE(second.form->geometry(), QRect(812, 688, 210, 78));

    first.timer("snoozeTimer")->fire();
    // Its old place is now taken, and it must not push the other window away. It stands one place
    // of 100 higher, at 588 and not 688.
    QCOMPARE(first.form->cornerSlot(), 1);
    QCOMPARE(first.form->geometry(), QRect(812, 588, 210, 78));
    QCOMPARE(slotFiles(shared.path()).size(), 2);
    first.form->hide();
}

void TestAlarmWindow::effectsStartOver_data()
{
    QTest::addColumn<QString>("effect");
    QTest::newRow("Red alert") << "1";
    QTest::newRow("Fade, stopped half-way") << "2";
    QTest::newRow("Phantom") << "3";
}

void TestAlarmWindow::effectsStartOver()
{
    QFETCH(QString, effect);
    Alarm a(silent("30", effect, "1000", "n"));
    QVERIFY(a.create());
    // Fires the timers of every effect. Those that do not belong to the row's effect are not
    // running, so their shots do nothing.
    const auto run = [&] {
        a.form->FormActivate();
        a.tick(2);
        a.timer("fadeTimer")->fire(10);
        a.timer("phantomTimer")->fire(10);
    };
    run();
    // Snoozes in mid-effect: the fade has done 11 of 78 steps, or the pulse is somewhere below
    // full opacity.
    QTest::keyClick(a.form.get(), Qt::Key_S);
    QCOMPARE(a.form->alphaBlendValue(), 255);
    QVERIFY(!a.form->fadeEffect()->isRunning());
    a.timer("snoozeTimer")->fire();
    QCOMPARE(a.form->windowColour(), TalarmForm::WindowColour::Default);
    // The fade is due once more, although a window otherwise fades in only once.
    QCOMPARE(a.form->fadePending(), effect == "2");
    // Whole, in its place, until "Fade" takes it in hand.
    QCOMPARE(a.form->geometry(), QRect(814, 690, 210, 78));
    run();
    // Two ticks after the return make red, as on a new window. Had the count gone on from before,
    // the colour would still fit, but the Default check above would not.
    QCOMPARE(a.form->windowColour(),
             effect == "1" ? TalarmForm::WindowColour::Red : TalarmForm::WindowColour::Default);
    QCOMPARE(a.form->fadeEffect()->isRunning(), effect == "2");
    // One step on activation and ten by the timer make 11. Going on from before the snooze would
    // give more.
    QCOMPARE(a.form->fadeEffect()->stepsDone(), effect == "2" ? 11 : 0);
    QCOMPARE(a.form->phantomRunning(), effect == "3");
    if (effect == "3")
        QCOMPARE(a.form->alphaBlendValue(), 225 - 1 - 10);
    // More shots than the fade has steps left. It stops its timer at the end, and the remaining
    // shots are ignored.
    a.timer("fadeTimer")->fire(78);
    QCOMPARE(a.form->geometry(), QRect(814, 690, 210, 78));
    a.form->hide();
}

// The desktop may end a snoozed alarm (a logout): it goes without a trace.
void TestAlarmWindow::closeWhileSnoozed()
{
    Alarm a({"60", "T", "", "7", "0", "0", "0", "n"});
    QVERIFY(a.create());
    a.form->show();
    QTest::keyClick(a.form.get(), Qt::Key_S);
    QVERIFY(a.form->isSnoozed());
    // The window is already hidden, but close() still reaches it and must be answered by one
    // closing signal.
    QSignalSpy closing(a.form.get(), &TalarmForm::windowClosing);
    a.form->close();
    QCOMPARE(closing.size(), 1);
    // Closing ends the snooze as well, so the alarm cannot come back later.
    QVERIFY(!a.form->isSnoozed());
    a.form.reset();
    // Neither a place in the corner nor a sound file may be left. slotFiles() is needed for the
    // first, as the plain listing skips names that begin with a dot.
    QCOMPARE(slotFiles(a.folder.path()), QStringList{});
    QCOMPARE(QDir(a.folder.path()).entryList({"*.wav"}, QDir::Files), QStringList{});
}

// Makes a main() with a QApplication, which widgets need. The class is declared in a .cpp file, so
// its moc output has to be included right below; without it the program would not link.
QTEST_MAIN(TestAlarmWindow)
#include "test_alarmwindow.moc"
