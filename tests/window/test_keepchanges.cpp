// An alarm switched on or off stays so after a restart, whether the manager was
// closed or killed, and whatever else was saved during the run. An earlier save
// leaves a working copy behind, and the close only commits the working copy:
// a switch that did not reach it at once would be undone by the restart.
#include "support/alarmrows.h"
#include "widgets/prompter.h"
#include "window/mainform.h"

#include "domain/calendar.h"
#include "domain/clock.h"
#include "processstarter.h"
#include "store/alarmsfile.h"
#include "store/settingsfile.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace
{

const Moment kNow = EncodeMoment(2024, 3, 15, 12);

TAlarm alarm(const QString &title, Moment start, qint32 frequency, bool active)
{
    return TAlarm({.title = title,
                   .soundString = QStringLiteral("Gong"),
                   .dateStart = start,
                   .active = active,
                   .sound = 9,
                   .effect = 0,
                   .nextDateTime = frequency ? AddDays(start, 1) : start,
                   .frequencyComboBoxIndex = frequency,
                   .alarmDuration = 60,
                   .fadingDuration = 1000,
                   .comment = QStringLiteral("Note:"),
                   .customFrequency = TCustomFrequency{},
                   .dayNumber = quint16(DecodeMoment(start).day)});
}

// Starts nothing; the fired alarm only has to be let through.
class SilentStarter final : public ProcessStarter
{
public:
    SilentStarter() { ProcessStarter::setInstance(this); }
    ~SilentStarter() override { ProcessStarter::setInstance(nullptr); }
    bool startDetached(const QString &, const QStringList &, const QString &, QString *) override
    {
        ++started;
        return true;
    }
    int started = 0;
};

} // namespace

class TestKeepChanges : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    Moment clock = kNow;

    QString appDir() const { return dir->path() + QLatin1Char('/'); }
    static QTreeView *list(TMainForm *form) { return AlarmRows::of(form); }
    // "title:YES" or "title: NO" per row, as the user sees the list.
    static QStringList switches(TMainForm *form)
    {
        QStringList out;
        for (int i = 0; i < AlarmRows::count(list(form)); ++i)
            out << AlarmRows::text(list(form), i, 0) + QLatin1Char(':') + AlarmRows::text(list(form), i, 1);
        return out;
    }
    static void trigger(TMainForm *form, const char *name)
    {
        QAction *action = form->findChild<QAction *>(QLatin1String(name));
        QVERIFY(action);
        action->trigger();
    }
    static void select(TMainForm *form, const QString &title)
    {
        const int row = AlarmRows::find(list(form), title);
        QVERIFY2(row >= 0, qPrintable(title));
        AlarmRows::setCurrent(list(form), row);
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        clock = kNow;
        Clock::setSource([this] { return clock; });
        Prompter::setTesting(true);
        Prompter::takeShown();
    }
    void cleanup()
    {
        Clock::setSource({});
        Prompter::setTesting(false);
        dir.reset();
    }

    void switchSurvivesRestart_data();
    void switchSurvivesRestart();
};

void TestKeepChanges::switchSurvivesRestart_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("closed"); // false: the manager was killed
    QTest::addColumn<QStringList>("after");

    // Sorted A -> Z by the earlier save: alpha, bravo, charlie.
    const QStringList selectedOff{"alpha: NO", "bravo: NO", "charlie:YES"};
    const QStringList selectedOn{"alpha:YES", "bravo:YES", "charlie:YES"};
    const QStringList allOff{"alpha: NO", "bravo: NO", "charlie: NO"};
    const QStringList fired{"alpha:YES", "bravo: NO", "charlie: NO"};
    for (const bool closed : {true, false}) {
        const char *end = closed ? "closed" : "killed";
        QTest::addRow("Selected switches off, %s", end) << "Selected alpha" << closed << selectedOff;
        QTest::addRow("Selected switches on, %s", end) << "Selected bravo" << closed << selectedOn;
        QTest::addRow("Activate All, %s", end) << "Activate All" << closed << selectedOn;
        QTest::addRow("Deactivate All, %s", end) << "Deactivate All" << closed << allOff;
        QTest::addRow("one-time alarm fired, %s", end) << "fire charlie" << closed << fired;
    }
}

void TestKeepChanges::switchSurvivesRestart()
{
    QFETCH(QString, command);
    QFETCH(bool, closed);
    QFETCH(QStringList, after);

    Settings quiet;
    quiet.WarnMe = false;
    QVERIFY(SaveSettingsFile(appDir(), quiet).ok);
    QVERIFY(SaveAlarmsFile(appDir(), {alarm("charlie", kNow + 30.0 / 86400, 0, true),
                                      alarm("bravo", AddDays(kNow, 3), 2, false),
                                      alarm("alpha", AddDays(kNow, 2), 0, true)})
                .ok);
    QVERIFY(CommitAlarmsFile(appDir()).ok);

    SilentStarter starter;
    {
        auto form = std::make_unique<TMainForm>(appDir());
        form->show();
        // Something else saved first: the working copy exists from here on.
        trigger(form.get(), "azMenuItem");
        clock += 3.0 / 86400; // a later two-second step than that save

        if (command == QLatin1String("Selected alpha") || command == QLatin1String("Selected bravo")) {
            select(form.get(), command.section(QLatin1Char(' '), 1));
            trigger(form.get(), "selectedMenuItem");
        } else if (command == QLatin1String("Activate All")) {
            trigger(form.get(), "activateallMenuItem");
        } else if (command == QLatin1String("Deactivate All")) {
            trigger(form.get(), "deactivateallMenuItem");
        } else {
            clock = kNow + 30.0 / 86400;
            form->launchalarmTimerTimer();
            QCOMPARE(starter.started, 1);
        }
        QCOMPARE(switches(form.get()), after);
        if (closed)
            QVERIFY(form->close());
        // Otherwise the window goes without its close: what a kill leaves.
    }
    QCOMPARE(Prompter::takeShown(), QStringList());

    // Still before charlie's time: a start-up after it would give the unrung one-time alarm up.
    clock = kNow + 20.0 / 86400;
    auto again = std::make_unique<TMainForm>(appDir());
    QCOMPARE(switches(again.get()), after);
}

QTEST_MAIN(TestKeepChanges)
#include "test_keepchanges.moc"
