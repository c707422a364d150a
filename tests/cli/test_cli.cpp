/*
 * Checks the command line of the alarm program from the typed words to the effect on an alarm
 * list, and the channel that carries commands to a running manager. Arguments are parsed against a
 * fixed clock and folder, the resulting command is performed on an in-memory list, and the reply,
 * the titles and the number of saves are compared. The channel tests feed hand-built bytes and
 * JSON to the frame reader and the request decoder. The tests share just the constant clock;
 * lists, folders and sockets are made anew inside the test that uses them.
 */
#include "cli/alarmcommands.h"
#include "cli/cliparser.h"
#include "cli/duration.h"
#include "cli/folderalarms.h"
#include "cli/protocol.h"
#include "domain/calendar.h"
#include "domain/datetimetext.h"
#include "domain/period.h"
#include "domain/textlimits.h"
#include "store/alarmsfile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// The 400 milliseconds are there on purpose: a start counted from now has to drop them, so "--in
// 2m" must give 10:02:00 exactly and not 10:02:00.400.
const Moment Now = EncodeMoment(2026, 12, 15, 10, 0, 0, 400);

// The list of a running manager or of a folder, without either.
class ListTarget : public AlarmTarget
{
public:
    // Open to the tests, which fill it before a command and read it afterwards.
    AlarmList list;
    // Counts successful saves only, so a test can tell a command that changed the list from one
    // that merely read it.
    int saves = 0;
    // Set to make the next saves fail with a full-disk message.
    bool failSave = false;
    const AlarmList &alarms() const override { return list; }
    void addAlarms(const QList<TAlarm> &alarms) override { list.append(alarms); }
    void removeAlarm(int i) override { list.removeAt(i); }
    void switchAlarm(int i, bool on) override
    {
        TAlarm &a = list[i];
        if (on)
            a.CatchUp(Now);
        // The fields are copied after CatchUp, because UpdateAll writes them all back: a copy
        // taken earlier would put the old start back. A daily alarm begun on 1 December at 11:00
        // and switched on at Now keeps 15 December 11:00 this way.
        AlarmFields fields = a.Fields();
        fields.active = on;
        a.UpdateAll(fields);
    }
    bool save(QString *error) override
    {
        // A failed save fills in the reason and leaves the counter alone. The error pointer is
        // written without a check, so callers must pass a real string.
        if (failSave) {
            *error = QStringLiteral("No space left on device");
            return false;
        }
        ++saves;
        return true;
    }
};

// Puts the program name in front, as a real argument list has it, and resolves relative file names
// against the folder. Arguments that do not form a command only cause a warning here; the test
// then goes on with whatever command the parser left, and its own comparisons have to catch it.
CliCommand Parsed(const QStringList &arguments, const QString &folder = QDir::tempPath())
{
    const ParsedCommandLine parsed =
        ParseCommandLine(QStringList{QStringLiteral("brevimo")} + arguments, folder, Now);
    if (parsed.kind != ParsedCommandLine::Kind::Command)
        qWarning() << "not a command:" << parsed.text;
    return parsed.command;
}

// Builds the alarm through NewAlarm, as an add command does, but hands over the start directly.
// That way a test can have a start that lies before Now, as a list saved days ago would.
TAlarm Daily(const QString &title, Moment start, bool active)
{
    AddRequest request;
    request.title = title;
    request.every = RepeatDay;
    request.off = !active;
    return NewAlarm(request, start);
}

// Writes a frame header by hand, so that tests can claim versions and lengths that
// CommandChannel::Frame would not produce. It is ten bytes: four fixed letters, a two-byte version
// and a four-byte payload length, both big-endian. Version 1 with length 2 ends in 00 01 00 00 00
// 02.
QByteArray Header(quint16 version, quint32 length)
{
    QByteArray bytes("BVOc");
    char rest[6];
    qToBigEndian<quint16>(version, rest);
    qToBigEndian<quint32>(length, rest + 2);
    // The size is given explicitly because the numbers contain zero bytes, at which a plain C
    // string would end.
    return bytes + QByteArray(rest, 6);
}
} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table, and the
// slot of the same name without that ending runs once for each row, reading the columns with
// QFETCH by name and type; both must match the addColumn calls.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void durations_data()
    {
        QTest::addColumn<QString>("text");
        // The marker works because a valid duration cannot be negative: a sign is itself refused
        // below.
        QTest::addColumn<qint64>("seconds"); // -1: refused
        QTest::newRow("seconds") << "90s" << qint64(90);
        QTest::newRow("minutes") << "10m" << qint64(600);
        QTest::newRow("hours and minutes") << "1h30m" << qint64(5400);
        // 86400 + 3600 + 60 + 1 = 90061, so a wrong factor for one unit shows in the sum.
        QTest::newRow("every unit") << "1d1h1m1s" << qint64(90061);
        QTest::newRow("capital unit") << "2H" << qint64(7200);
        // Zero is a valid duration for the parser. Options that need some time, such as --in and
        // --length, have to refuse it themselves, which the usage rows check.
        QTest::newRow("zero") << "0s" << qint64(0);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("no unit") << "5" << qint64(-1);
        QTest::newRow("unit alone") << "m" << qint64(-1);
        QTest::newRow("unknown unit") << "10x" << qint64(-1);
        // Units must go from large to small and appear once at most, so "1h30m" is the one order
        // accepted for these two.
        QTest::newRow("units out of order") << "30m1h" << qint64(-1);
        QTest::newRow("unit twice") << "1h1h" << qint64(-1);
        QTest::newRow("sign") << "-5m" << qint64(-1);
        QTest::newRow("fraction") << "1.5h" << qint64(-1);
        QTest::newRow("blank") << " 5m" << qint64(-1);
        // Twenty digits do not fit in a qint64 even before they are multiplied by the seconds of a
        // day, so this must be refused and not wrap round to some other number.
        QTest::newRow("number past any calendar") << "99999999999999999999d" << qint64(-1);
    }
    void durations()
    {
        QFETCH(QString, text);
        QFETCH(qint64, seconds);
        QString error;
        const std::optional<qint64> parsed = ParseDuration(text, &error);
        QCOMPARE(parsed.value_or(-1), seconds);
        // The error text is filled exactly when the duration is refused. Zero counts as accepted,
        // hence >= and not >.
        QCOMPARE(error.isEmpty(), seconds >= 0);
        // Text written by DurationText must parse back to the same number of seconds. The spelling
        // may differ from the input, so only the values are compared; zero is left out of this
        // round trip.
        if (seconds > 0)
            QCOMPARE(ParseDuration(DurationText(seconds)).value_or(-1), seconds);
    }

    // Each row must be refused while parsing, before any list is touched. The second column is a
    // piece of the message, usually the option or word at fault, so that a row cannot pass by
    // being refused for an unrelated reason.
    void usage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named"); // what the message must name

        QTest::newRow("no command") << QStringList{"--json"} << "command";
        QTest::newRow("unknown command") << QStringList{"frob"} << "frob";
        QTest::newRow("unknown option") << QStringList{"list", "--colour"} << "colour";
        QTest::newRow("option twice") << QStringList{"add", "T", "--in", "1m", "--in", "2m"} << "--in";
        QTest::newRow("add without time") << QStringList{"add", "T"} << "--at";
        QTest::newRow("add with both times")
            << QStringList{"add", "T", "--in", "1m", "--at", "1-1-30 10:00:00"} << "--at";
        QTest::newRow("add without title") << QStringList{"add", "--in", "1m"} << "title";
        // An empty title is treated as a missing one: the message is the same as in the row above.
        QTest::newRow("add with empty title") << QStringList{"add", "", "--in", "1m"} << "title";
        QTest::newRow("add with two titles") << QStringList{"add", "T", "U", "--in", "1m"} << "U";
        QTest::newRow("time alone") << QStringList{"add", "T", "--at", "10:00:00"} << "--at";
        // The text has the right shape, but February has no 31st day, so the date itself has to be
        // checked and not just its pattern.
        QTest::newRow("impossible date") << QStringList{"add", "T", "--at", "31-2-27 10:00:00"} << "--at";
        QTest::newRow("duration without unit") << QStringList{"add", "T", "--in", "5"} << "--in";
        // The duration parser accepts "0s", so this refusal comes from the rule for --in.
        QTest::newRow("no time from now") << QStringList{"add", "T", "--in", "0s"} << "--in";
        QTest::newRow("unknown repetition")
            << QStringList{"add", "T", "--in", "1m", "--every", "fortnight"} << "--every";
        // Weekdays belong to a daily repetition. Without --every they make the alarm daily, as
        // addRequests shows; next to a weekly one they contradict it.
        QTest::newRow("weekdays of a weekly alarm")
            << QStringList{"add", "T", "--in", "1m", "--every", "week", "--weekdays", "mon"} << "--weekdays";
        QTest::newRow("unknown weekday")
            << QStringList{"add", "T", "--in", "1m", "--weekdays", "mon,funday"} << "--weekdays";
        QTest::newRow("length past the editor's")
            << QStringList{"add", "T", "--in", "1m", "--length", "11m"} << "--length";
        QTest::newRow("length of nothing")
            << QStringList{"add", "T", "--in", "1m", "--length", "0s"} << "--length";
        // A sound is either a built-in name or a file that exists. The folder passed in usage is
        // the temporary folder, where no file of this name is expected.
        QTest::newRow("sound neither name nor file")
            << QStringList{"add", "T", "--in", "1m", "--sound", "no-such-sound.wav"} << "--sound";
        QTest::newRow("unknown effect")
            << QStringList{"add", "T", "--in", "1m", "--effect", "sparkle"} << "--effect";
        QTest::newRow("list takes no title") << QStringList{"list", "T"} << "T";
        QTest::newRow("remove takes no --json") << QStringList{"remove", "T", "--json"} << "--json";
        QTest::newRow("enable needs a title") << QStringList{"enable"} << "title";
        QTest::newRow("list takes no --off") << QStringList{"list", "--off"} << "--off";
        QTest::newRow("export needs a file") << QStringList{"export"} << "file";
        QTest::newRow("import takes no --in") << QStringList{"import", "a.ics", "--in", "1m"} << "--in";
        // Past it the alarm window could not be started with them.
        QTest::newRow("title past the limit")
            << QStringList{"add", QString(5001, QLatin1Char('t')), "--in", "1m"}
            << "title is longer than 5000";
        // 5001 characters is one more than the limit named in the title row above, so an
        // off-by-one in the check would show.
        QTest::newRow("note past the limit")
            << QStringList{"add", "T", "--in", "1m", "--note", QString(5001, QLatin1Char('n'))} << "--note";
    }
    void usage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        // Calls the parser directly and not through Parsed, because the kind and the message are
        // needed here and Parsed hands back only the command.
        const ParsedCommandLine parsed =
            ParseCommandLine(QStringList{QStringLiteral("brevimo")} + arguments, QDir::tempPath(), Now);
        QCOMPARE(parsed.kind, ParsedCommandLine::Kind::UsageError);
        QVERIFY2(parsed.text.contains(named), qPrintable(parsed.text));
    }

    void helpAndVersion()
    {
        const auto parse = [](const QString &option) {
            return ParseCommandLine({QStringLiteral("brevimo"), option}, QDir::tempPath(), Now);
        };
        QCOMPARE(parse(QStringLiteral("--help")).kind, ParsedCommandLine::Kind::Help);
        QCOMPARE(parse(QStringLiteral("-h")).kind, ParsedCommandLine::Kind::Help);
        QVERIFY(parse(QStringLiteral("--help")).text.contains(QStringLiteral("export FILE.ics")));
        // Every name a script may read in `list --json`, as the list writes it.
        AlarmList alarms;
        alarms << Daily(QStringLiteral("Daily"), EncodeMoment(2026, 12, 16, 7, 5, 0), true);
        const QString help = parse(QStringLiteral("--help")).text;
        // The names come from the JSON that the program really writes for one alarm, so a key
        // added to the list without a line in the help makes this test fail.
        QStringList names = QJsonDocument::fromJson(ListJson(alarms, Now)).array().at(0).toObject().keys();
        // Added by hand, so that the help is checked for it whatever keys this daily alarm happens
        // to have.
        names << QStringLiteral("period");
        // Guards the loop below: if the JSON failed to parse or held no alarm, keys() would be
        // empty and the loop would check almost nothing.
        QVERIFY(names.size() > 5);
        // A name counts only when it begins a help line after some indentation and is followed by
        // a blank; a mention inside a sentence is not enough. MultilineOption lets ^ match at each
        // line and not just at the start of the text.
        for (const QString &name : names)
            QVERIFY2(help.contains(QRegularExpression(QStringLiteral("^ +%1 ").arg(name),
                                                      QRegularExpression::MultilineOption)),
                     qPrintable(name));
        QCOMPARE(parse(QStringLiteral("--version")).kind, ParsedCommandLine::Kind::Version);
        QVERIFY(parse(QStringLiteral("--version")).text.startsWith(QStringLiteral("Brevimo ")));
    }

    void addRequests()
    {
        QTemporaryDir dir;
        // The file stays empty: the parser accepts it by being there, without sound data in it.
        QFile wav(dir.filePath(QStringLiteral("bell.wav")));
        QVERIFY(wav.open(QIODevice::WriteOnly));
        wav.close();

        CliCommand c = Parsed({"add", "Tea", "--in", "4m"});
        QCOMPARE(c.action, CliAction::Add);
        QCOMPARE(c.add.title, QStringLiteral("Tea"));
        // 4 minutes are 240 seconds. The command keeps the span and not a moment; RequestedStart
        // adds it to the clock later.
        QCOMPARE(c.add.inSeconds.value_or(-1), 240);
        QCOMPARE(c.add.every, qint32(RepeatOnce));
        QCOMPARE(c.add.lengthSeconds, 10);
        QCOMPARE(c.add.note, QStringLiteral("Note:"));

        // Names are accepted in short or long form and in any of the capitalisations used here,
        // and "cats-fight" stands for the built-in sound "Cats Fight".
        c = Parsed({"add", "Standup", "--at", "16-12-26 09:00:00", "--weekdays", "Mon,tuesday,fri",
                    "--length", "1m30s", "--sound", "cats-fight", "--effect", "Fade", "--note", "Room 2",
                    "--off"});
        QCOMPARE(c.add.at.value_or(0), EncodeMoment(2026, 12, 16, 9, 0, 0));
        // No --every was given: naming weekdays alone makes the alarm daily, limited to those
        // days.
        QCOMPARE(c.add.every, qint32(RepeatDay));
        // Days count from Monday as 1, so Monday, Tuesday and Friday are 1, 2 and 5.
        QCOMPARE(c.add.weekdays, quint8(WeekdayBit(1) | WeekdayBit(2) | WeekdayBit(5)));
        QCOMPARE(c.add.lengthSeconds, 90);
        QCOMPARE(c.add.sound->text, QStringLiteral("Cats Fight"));
        QCOMPARE(c.add.effect.value_or(-1), 2);
        QCOMPARE(c.add.note, QStringLiteral("Room 2"));
        QVERIFY(c.add.off);
        // An empty note is no note, as an emptied note field is stored: the
        // alarm window shows none, and the list says so the same way.
        QCOMPARE(Parsed({"add", "T", "--in", "1m", "--note", ""}).add.note, QStringLiteral("Note:"));

        // A file is taken from the folder the command was given in.
        c = Parsed({"add", "Bell", "--in", "1m", "--sound", "bell.wav"}, dir.path());
        // Index 12 marks a sound taken from a file; the text then holds its full path in place of
        // a built-in name.
        QCOMPARE(c.add.sound->index, 12);
        QCOMPARE(c.add.sound->text, dir.filePath(QStringLiteral("bell.wav")));

        // The folder "out" does not exist. The path is shortened as text, so "out/.." cancels out
        // and needs nothing on the disk.
        c = Parsed({"export", "out/../a.ics"}, dir.path());
        QCOMPARE(c.file, dir.filePath(QStringLiteral("a.ics")));
        // A title that looks like an option, after "--".
        c = Parsed({"remove", "--", "--json"});
        QCOMPARE(c.title, QStringLiteral("--json"));
        QVERIFY(Parsed({"list", "--json"}).json);
    }

    // What the editor would have stored for the same entry.
    void newAlarmDefaults_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("sound");
        QTest::addColumn<int>("effect");
        // An alarm that is on and has neither sound nor effect would ring unnoticed, so both go to
        // index 1. One that is off may keep 0 and 0, and choosing either one leaves the other at
        // 0.
        QTest::newRow("switched on, nothing chosen") << QStringList{} << 1 << 1;
        QTest::newRow("switched off, nothing chosen") << QStringList{"--off"} << 0 << 0;
        QTest::newRow("a sound alone") << QStringList{"--sound", "gong"} << 9 << 0;
        QTest::newRow("an effect alone") << QStringList{"--effect", "phantom"} << 0 << 3;
        // Asking for neither by name ends the same way as choosing nothing: an active alarm still
        // gets index 1 for both.
        QTest::newRow("None and none") << QStringList{"--sound", "None", "--effect", "none"} << 1 << 1;
    }
    void newAlarmDefaults()
    {
        QFETCH(QStringList, options);
        QFETCH(int, sound);
        QFETCH(int, effect);
        const CliCommand c = Parsed(QStringList{"add", "T", "--in", "2m"} + options);
        // The same two steps an add command needs: RequestedStart turns --in or --at into a
        // moment, and NewAlarm fills the rest from the request.
        const TAlarm alarm = NewAlarm(c.add, RequestedStart(c.add, Now));
        QCOMPARE(alarm.Sound(), sound);
        QCOMPARE(alarm.SoundString(), BuiltInSoundNames().at(sound));
        QCOMPARE(alarm.Effect(), effect);
        QCOMPARE(alarm.AlarmDuration(), 10);
        QCOMPARE(alarm.FadingDuration(), 1000);
        // Whole seconds, as the editor's fields.
        QCOMPARE(alarm.DateStart(), EncodeMoment(2026, 12, 15, 10, 2, 0));
        // The stop is derived from the start and the default length: 10:02:00 plus 10 seconds.
        QCOMPARE(alarm.DateStop(), EncodeMoment(2026, 12, 15, 10, 2, 10));
        QCOMPARE(alarm.Active(), !options.contains("--off"));
    }

    void commands_data()
    {
        // The status is the number a script would see: 0 for done, 1 for failed. The "said" text
        // is looked for in the output on success and in the error on failure.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QStringList>("titlesAfter");
        QTest::addColumn<int>("saves");

        // The titles that commands puts in the list beforehand. Rows that fail or only read must
        // leave exactly these, in this order, and save nothing.
        const QStringList before{"Tea", "Daily"};
        QTest::newRow("add") << QStringList{"add", "Soup", "--in", "4m"} << 0
                             << "Added alarm \"Soup\" Set at: 15-12-26 10:04:00."
                             << QStringList{"Tea", "Daily", "Soup"} << 1;
        QTest::newRow("duplicate title")
            << QStringList{"add", "Tea", "--in", "4m"} << 1 << "exists already" << before << 0;
        // 14 December lies a day before Now, so a one-time alarm that is on could not ring any
        // more. The next two rows show when a past start is accepted: when the alarm is off, or
        // when it repeats and so has a later ring.
        QTest::newRow("one-time in the past")
            << QStringList{"add", "Old", "--at", "14-12-26 10:00:00"} << 1 << "has passed" << before << 0;
        QTest::newRow("past but switched off")
            << QStringList{"add", "Old", "--at", "14-12-26 10:00:00", "--off"} << 0 << "Added alarm"
            << QStringList{"Tea", "Daily", "Old"} << 1;
        QTest::newRow("daily in the past")
            << QStringList{"add", "Old", "--at", "14-12-26 10:00:00", "--every", "day"} << 0 << "Added alarm"
            << QStringList{"Tea", "Daily", "Old"} << 1;
        QTest::newRow("remove") << QStringList{"remove", "Tea"} << 0 << "Deleted alarm \"Tea\""
                                << QStringList{"Daily"} << 1;
        // Titles are compared with their case, so "tea" does not find "Tea".
        QTest::newRow("remove unknown")
            << QStringList{"remove", "tea"} << 1 << "No alarm is titled \"tea\"" << before << 0;
        // The alarm began on 1 December at 11:00. Catching up from 10:00 on the 15th gives the
        // ring still to come that day, and the reply must name that one and not the stored start.
        QTest::newRow("enable") << QStringList{"enable", "Daily"} << 0
                                << "switched on, next at: 15-12-26 11:00:00" << before << 1;
        // Asking for the state an alarm already has succeeds but changes nothing, so there is no
        // save.
        QTest::newRow("disable one already off")
            << QStringList{"disable", "Daily"} << 0 << "already" << before << 0;
        QTest::newRow("list") << QStringList{"list"} << 0 << "Tea" << before << 0;
    }
    void commands()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, said);
        QFETCH(QStringList, titlesAfter);
        QFETCH(int, saves);
        ListTarget target;
        AddRequest tea;
        tea.title = QStringLiteral("Tea");
        // Tea is a one-time alarm two hours after Now. Daily starts in the past and is off, which
        // gives enable something to catch up.
        target.list << NewAlarm(tea, EncodeMoment(2026, 12, 15, 12, 0, 0))
                    << Daily(QStringLiteral("Daily"), EncodeMoment(2026, 12, 1, 11, 0, 0), false);
        const CommandReply reply = PerformCommand(Parsed(arguments), target, Now);
        QCOMPARE(int(reply.status), status);
        QVERIFY2((status == 0 ? reply.output : reply.error).contains(said),
                 qPrintable(reply.output + reply.error));
        // The order counts as well: an added alarm goes to the end and the others keep their
        // places.
        QCOMPARE(Titles(target.list), titlesAfter);
        QCOMPARE(target.saves, saves);
    }

    // Export writes a calendar file and nothing else: whatever else the name
    // stands for (a device, a pipe, a socket, a folder, a link) stays as it was.
    void exportTargets_data()
    {
        // Selects what exportTargets puts at the output path before the command runs; a new kind
        // needs a branch there too, or it is treated as a free name.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("said");

        QTest::newRow("new name") << "new" << true << "Exported 1 alarm";
        QTest::newRow("regular file") << "file" << true << "Exported 1 alarm";
        QTest::newRow("device") << "device" << false << "a device";
        QTest::newRow("named pipe") << "fifo" << false << "a named pipe";
        QTest::newRow("socket") << "socket" << false << "a socket";
        QTest::newRow("folder") << "folder" << false << "a folder";
        // Even a link to an ordinary file is refused, since writing through it would change a file
        // the user did not name.
        QTest::newRow("link to a file") << "link" << false << "a link";
        QTest::newRow("dangling link") << "dangling" << false << "a link";
    }
    void exportTargets()
    {
        QFETCH(QString, kind);
        QFETCH(bool, written);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.ics"));
        // The system calls below take the name as bytes in the file system's encoding, not as a
        // QString.
        const QByteArray name = QFile::encodeName(path);
        const QString other = dir.filePath(QStringLiteral("other.txt"));
        QFile otherFile(other);
        QVERIFY(otherFile.open(QIODevice::WriteOnly));
        // Known content in a neighbouring file that the link row points to; the end of the test
        // reads it again to see whether the export went through the link.
        otherFile.write("kept");
        otherFile.close();
        int listening = -1;
        if (kind == QLatin1String("file")) {
            QVERIFY(QFile::copy(other, path));
        } else if (kind == QLatin1String("device")) {
            // The reported case was /dev/null under root.
            if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QSKIP("making a device node needs root");
        } else if (kind == QLatin1String("fifo")) {
            // Opening a pipe for writing blocks until someone reads from it, and nobody does here.
            // The kind therefore has to be found out before an ordinary open, or the test would
            // hang.
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == QLatin1String("socket")) {
            // Binding alone creates the socket's entry in the folder, so there is no need to
            // listen or accept. The descriptor stays open while the command runs.
            listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // A socket address has room for a short path only, so the temporary folder's path must
            // fit in sun_path.
            qstrncpy(address.sun_path, name.constData(), sizeof address.sun_path);
            QCOMPARE(::bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out.ics")));
        } else if (kind == QLatin1String("link")) {
            QVERIFY(QFile::link(other, path));
        } else if (kind == QLatin1String("dangling")) {
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), path));
        }
        // Set to zero first because for a free name lstat finds nothing and fills in nothing.
        // lstat describes a link itself, where stat would describe its target.
        struct stat before {
        };
        ::lstat(name.constData(), &before);

        ListTarget target;
        target.list << Daily(QStringLiteral("Tea"), EncodeMoment(2026, 12, 16, 7, 0, 0), true);
        const CommandReply reply = PerformCommand(Parsed({"export", path}), target, Now);
        // Closing does not remove the socket's entry from the folder, so the lstat below still
        // finds it.
        if (listening >= 0)
            ::close(listening);

        QCOMPARE(reply.status, written ? CliStatus::Done : CliStatus::Failed);
        QVERIFY2((written ? reply.output : reply.error).contains(said),
                 qPrintable(reply.output + reply.error));
        struct stat after {
        };
        // Something must be at the path in every row: the written file, or the thing that was
        // there before.
        QCOMPARE(::lstat(name.constData(), &after), 0);
        if (written) {
            QVERIFY(S_ISREG(after.st_mode));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.readAll().startsWith("BEGIN:VCALENDAR"));
        } else {
            // The mode holds the file type as well as the permissions. The inode number catches
            // what the mode cannot: an entry deleted and replaced by a new one of the same kind.
            QCOMPARE(after.st_mode, before.st_mode);
            QCOMPARE(after.st_ino, before.st_ino);
        }
        QFile kept(other);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("kept"));
    }

    void exportToStandardOutput()
    {
        ListTarget target;
        target.list << Daily(QStringLiteral("Tea"), EncodeMoment(2026, 12, 16, 7, 0, 0), true);
        QTemporaryDir dir;
        // "-" stands for standard output and must not be joined to the folder like other names.
        // The calendar text comes back in the reply's output, and the folder, still empty, shows
        // that no file called "-" was made.
        const CommandReply reply = PerformCommand(Parsed({"export", "-"}, dir.path()), target, Now);
        QCOMPARE(reply.status, CliStatus::Done);
        QVERIFY2(reply.output.startsWith(QStringLiteral("BEGIN:VCALENDAR")), qPrintable(reply.output));
        QVERIFY(reply.output.contains(QStringLiteral("SUMMARY:Tea")));
        QVERIFY(reply.error.isEmpty());
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void failedSaveIsAFailure()
    {
        ListTarget target;
        target.failSave = true;
        const CommandReply reply = PerformCommand(Parsed({"add", "Soup", "--in", "4m"}), target, Now);
        QCOMPARE(reply.status, CliStatus::Failed);
        // The target's own reason must reach the user, and not just the news that something
        // failed.
        QVERIFY(reply.error.contains(QStringLiteral("No space left on device")));
    }

    void listJsonNamesStayPut()
    {
        AlarmList alarms;
        alarms << Daily(QStringLiteral("Daily \"quoted\""), EncodeMoment(2026, 12, 16, 7, 5, 0), true);
        const QByteArray json = ListJson(alarms, Now);
        // Compares raw text and not parsed values, because scripts depend on the exact names and
        // spellings. The quoted title checks that quotation marks are escaped, and the sound and
        // effect are those an active alarm gets when nothing is chosen.
        for (const char *name :
             {"\"title\": \"Daily \\\"quoted\\\"\"", "\"enabled\": true", "\"next\": \"16-12-26 07:05:00\"",
              "\"nextIso\": \"2026-12-16T07:05:00\"", "\"repeat\": \"day\"", "\"length\": 10",
              "\"sound\": \"Ape\"", "\"effect\": \"red-alert\"", "\"note\": \"Note:\""})
            QVERIFY2(json.contains(name), name);
        // No weekdays were asked for, so the daily alarm must list Monday among its days.
        QVERIFY(json.contains("\"mon\""));
    }

    // With no manager running, the file still holds the start a repeating
    // alarm had when the manager last saved it; a manager would show its next.
    void listShowsTheNextRing()
    {
        ListTarget target;
        // At 10:00 on the 15th, Daily at 11:00 still rings that day, while 9:00 has passed for Off
        // and moves to the 16th. The switched-off alarm is moved as well, so the list shows when
        // it would ring.
        target.list << Daily(QStringLiteral("Daily"), EncodeMoment(2026, 12, 1, 11, 0, 0), true)
                    << Daily(QStringLiteral("Off"), EncodeMoment(2026, 12, 1, 9, 0, 0), false);
        const CommandReply json = PerformCommand(Parsed({"list", "--json"}), target, Now);
        QVERIFY2(json.output.contains(QStringLiteral("\"nextIso\": \"2026-12-15T11:00:00\"")),
                 qPrintable(json.output));
        QVERIFY2(json.output.contains(QStringLiteral("\"next\": \"15-12-26 11:00:00\"")),
                 qPrintable(json.output));
        QVERIFY2(json.output.contains(QStringLiteral("\"nextIso\": \"2026-12-16T09:00:00\"")),
                 qPrintable(json.output));
        const CommandReply text = PerformCommand(Parsed({"list"}), target, Now);
        QVERIFY2(text.output.contains(QStringLiteral("15-12-26 11:00:00")), qPrintable(text.output));
        // Only shown: the list is not saved for it.
        QCOMPARE(target.saves, 0);
        // The stored start is still 1 December: the next ring is worked out for display without
        // changing the target's own alarm.
        QCOMPARE(target.list.at(0).DateStart(), EncodeMoment(2026, 12, 1, 11, 0, 0));
    }

    void quickTimers()
    {
        AlarmList alarms;
        // Five minutes after 10:00:00.400 is shown and stored as 10:05:00. The title is made from
        // that ring time, and the list is passed in so that a title already in use can be avoided.
        const TAlarm first = QuickTimer(5 * 60, Now, alarms);
        QCOMPARE(first.Title(), QStringLiteral("Timer 10:05"));
        QCOMPARE(first.DateStart(), EncodeMoment(2026, 12, 15, 10, 5, 0));
        QVERIFY(first.Active());
        QVERIFY(!first.Repeats());
        QCOMPARE(first.Sound(), kSoundApeIndex);
        QCOMPARE(first.Effect(), kEffectRedAlertIndex);
        alarms << first;
        // The same ring time would give the same title, and commands find alarms by title, so a
        // number is added. QuickTimer does not add the timer to the list; the caller does that on
        // the next line.
        QCOMPARE(QuickTimer(5 * 60, Now, alarms).Title(), QStringLiteral("Timer 10:05 (2)"));
        alarms << QuickTimer(5 * 60, Now, alarms);
        QCOMPARE(QuickTimer(5 * 60, Now, alarms).Title(), QStringLiteral("Timer 10:05 (3)"));
        // 23:30 plus an hour crosses midnight and the year's end. The title shows the time alone,
        // and as no other timer has it, no number follows.
        QCOMPARE(QuickTimer(60 * 60, EncodeMoment(2026, 12, 31, 23, 30, 0), alarms).Title(),
                 QStringLiteral("Timer 00:30"));
    }

    void frames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("state"); // FrameReader::State
        QTest::addColumn<QString>("why");
        using State = CommandChannel::FrameReader::State;
        QTest::newRow("whole") << CommandChannel::Frame("{}") << int(State::Complete) << "";
        QTest::newRow("empty payload") << CommandChannel::Frame("") << int(State::Complete) << "";
        // The header promises two bytes that have not come yet. That is a reason to wait, not an
        // error.
        QTest::newRow("header only") << Header(CommandChannel::kVersion, 2) << int(State::Incomplete) << "";
        QTest::newRow("stranger") << QByteArray("GET / HTTP/1.0\r\n\r\n") << int(State::Refused)
                                  << "not a Brevimo";
        // One wrong byte is enough to refuse: the reader must not wait for a full header from a
        // caller that will not send one.
        QTest::newRow("stranger's first byte") << QByteArray("X") << int(State::Refused) << "not a Brevimo";
        QTest::newRow("newer version")
            << Header(CommandChannel::kVersion + 1, 2) + "{}" << int(State::Refused)
            << QStringLiteral("version %1").arg(CommandChannel::kVersion + 1);
        // A caller that still sends its command line to be parsed here.
        QTest::newRow("older version") << Header(1, 2) + "{}" << int(State::Refused) << "version 1";
        QTest::newRow("version 0") << Header(0, 2) + "{}" << int(State::Refused) << "version 0";
        // No payload follows the header here, so the refusal has to rest on the announced length
        // alone, before room is made for the data.
        QTest::newRow("oversized, refused from its header")
            << Header(CommandChannel::kVersion, CommandChannel::kMaxRequestBytes + 1) << int(State::Refused)
            << "at most";
        // The largest length four bytes can hold. Read as a signed number it would be -1 and slip
        // under a check for the maximum.
        QTest::newRow("length near 4 GB")
            << Header(CommandChannel::kVersion, 0xffffffffu) << int(State::Refused) << "at most";
        // A frame carries one request, so one byte more than the header announced refuses the
        // whole.
        QTest::newRow("bytes after the end")
            << CommandChannel::Frame("{}") + "x" << int(State::Refused) << "after";
    }
    void frames()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, state);
        QFETCH(QString, why);
        // At once and byte by byte, the same verdict.
        CommandChannel::FrameReader whole(CommandChannel::kMaxRequestBytes);
        QCOMPARE(int(whole.feed(bytes)), state);
        // A socket may deliver a frame in pieces of any size. The loop also goes on feeding after
        // a refusal, so this checks that later bytes cannot turn a refused frame into a complete
        // one.
        CommandChannel::FrameReader trickled(CommandChannel::kMaxRequestBytes);
        for (const char c : bytes)
            trickled.feed(QByteArray(1, c));
        QCOMPARE(int(trickled.state()), state);
        // Rows that are not refused have an empty "why", which any text contains, so this line
        // tests refused frames only.
        QVERIFY2(whole.error().contains(why), qPrintable(whole.error()));
        if (state == int(CommandChannel::FrameReader::State::Complete))
            QCOMPARE(whole.payload(), trickled.payload());
    }

    void requests_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("ok");
        // Goes through the real parser and encoder, so these rows check that what the command line
        // produces is accepted at the other end. The hand-written payloads below test what a
        // different sender might send.
        const auto request = [](const QStringList &arguments) {
            return CommandChannel::EncodeRequest({Parsed(arguments), QStringLiteral("/x"), 5});
        };
        // A request without a command is valid: it asks the running manager to show itself.
        QTest::newRow("come forward") << QByteArray(R"({"folder":"/x","deadline":5})") << true;
        QTest::newRow("list") << request({"list", "--json"}) << true;
        QTest::newRow("remove") << request({"remove", "Tea"}) << true;
        QTest::newRow("export") << request({"export", "out.ics"}) << true;
        // "-" passes although it is not a full path, unlike the relative name in the import row
        // below.
        QTest::newRow("export to standard output") << request({"export", "-"}) << true;
        QTest::newRow("add with every option")
            << request({"add", "Tea", "--at", "15-12-26 10:30:00", "--weekdays", "mon,fri", "--length", "2m",
                        "--sound", "hawk", "--effect", "fade", "--note", "green", "--off"})
            << true;
        QTest::newRow("add in a while") << request({"add", "Tea", "--in", "5m"}) << true;
        QTest::newRow("not JSON") << QByteArray("command=list") << false;
        QTest::newRow("truncated JSON") << QByteArray(R"({"command":{"action":"list")") << false;
        QTest::newRow("an array") << QByteArray(R"(["brevimo","list"])") << false;
        QTest::newRow("command not an object")
            << QByteArray(R"({"command":["brevimo","list"],"folder":"/x","deadline":5})") << false;
        QTest::newRow("unknown command")
            << QByteArray(
                   R"({"command":{"action":"format","title":"","file":"","json":false},"folder":"/x","deadline":5})")
            << false;
        QTest::newRow("remove without a title")
            << QByteArray(
                   R"({"command":{"action":"remove","title":"","file":"","json":false},"folder":"/x","deadline":5})")
            << false;
        // The sender has to turn names into full paths, as the parser does, because the manager
        // runs in a folder of its own and would look for "a.ics" in the wrong place.
        QTest::newRow("import of a relative file")
            << QByteArray(R"({"command":{"action":"import","title":"","file":"a.ics","json":false},)"
                          R"("folder":"/x","deadline":5})")
            << false;
        // Wraps the given fields in an otherwise valid add request. The outer title stays empty;
        // the new alarm's title is inside "add".
        const auto add = [](const char *fields) {
            return QByteArray(R"({"command":{"action":"add","title":"","file":"","json":false,"add":{)") +
                   fields + R"(}},"folder":"/x","deadline":5})";
        };
        // Has every required field except a time, so each row using it must add "inSeconds" or
        // "at". 127 is all seven weekday bits: 1 + 2 + 4 + 8 + 16 + 32 + 64.
        const char *good = R"("title":"T","note":"","off":false,"every":0,"weekdays":127,"lengthSeconds":10)";
        QTest::newRow("add, well formed") << add(QByteArray(good) + R"(,"inSeconds":60)") << true;
        QTest::newRow("add without a time") << add(good) << false;
        // Exactly one of the two times is allowed; with both there would be no telling which one
        // counts.
        QTest::newRow("add with a moment and seconds")
            << add(QByteArray(good) + R"(,"inSeconds":60,"at":3e12)") << false;
        QTest::newRow("add with no seconds") << add(QByteArray(good) + R"(,"inSeconds":0)") << false;
        // JSON numbers are doubles, and 1e300 is far outside the range of a 64-bit integer. It has
        // to be refused before it is converted, because such a conversion is undefined in C++.
        QTest::newRow("add with a moment past the calendar")
            << add(QByteArray(good) + R"(,"at":1e300)") << false;
        QTest::newRow("add with a custom repetition")
            << add(R"("title":"T","note":"","off":false,"every":6,"weekdays":127,"lengthSeconds":10,"inSeconds":60)")
            << false;
        // A weekday mask of 0 leaves no day on which the alarm could ring.
        QTest::newRow("add with no day")
            << add(R"("title":"T","note":"","off":false,"every":2,"weekdays":0,"lengthSeconds":10,"inSeconds":60)")
            << false;
        // The limits of the command line hold here too: 3600 seconds is past the 11 minutes that
        // --length already refuses.
        QTest::newRow("add with a length of an hour")
            << add(R"("title":"T","note":"","off":false,"every":0,"weekdays":127,"lengthSeconds":3600,)"
                   R"("inSeconds":60)")
            << false;
        // Sound files use index 12, so 13 is the first number past it. The effect row below
        // likewise takes the number after phantom, which is 3.
        QTest::newRow("add with sound 13")
            << add(QByteArray(good) + R"(,"inSeconds":60,"sound":{"index":13,"text":""})") << false;
        QTest::newRow("add with effect 4")
            << add(QByteArray(good) + R"(,"inSeconds":60,"effect":4)") << false;
        // Must be refused and not cut down to 1 second.
        QTest::newRow("add with a fractional length")
            << add(R"("title":"T","note":"","off":false,"every":0,"weekdays":127,"lengthSeconds":1.5,"inSeconds":60)")
            << false;
        // Setting up or turning off beside a running manager; a plain sync comes as older callers send it.
        const auto sync = [](const QJsonObject &fields) {
            // The inner "sync" object is left out when no fields are given, which makes the plain
            // request that older callers send.
            QJsonObject command{{"action", "sync"}, {"title", ""}, {"file", ""}, {"json", false}};
            if (!fields.isEmpty())
                command.insert(QStringLiteral("sync"), fields);
            return QJsonDocument(QJsonObject{{"command", command}, {"folder", "/x"}, {"deadline", 5}})
                .toJson(QJsonDocument::Compact);
        };
        // A complete setup: the calendar's address is already filled in. The rows below change one
        // field at a time, so each refusal has a single cause.
        const QJsonObject setUp{{"url", "http://127.0.0.1:5232/"},
                                {"user", "ann"},
                                {"calendar", ""},
                                {"calendarUrl", "http://127.0.0.1:5232/ann/b/"},
                                {"off", false}};
        // Turning off names no account and no calendar; the texts are present but empty.
        const QJsonObject off{
            {"url", ""}, {"user", ""}, {"calendar", ""}, {"calendarUrl", ""}, {"off", true}};
        // Takes the object by value and returns the changed copy, so setUp and off stay as they
        // are for the following rows and calls can be nested.
        const auto with = [](QJsonObject object, const char *key, const QJsonValue &value) {
            object.insert(QLatin1String(key), value);
            return object;
        };
        QTest::newRow("sync") << sync({}) << true;
        QTest::newRow("sync, set up") << sync(setUp) << true;
        QTest::newRow("sync, set up with the password typed")
            << sync(with(setUp, "password", "pass word")) << true;
        QTest::newRow("sync, off") << sync(off) << true;
        // With "off" back to false and the texts empty, asking for the status is all that is left.
        // The next rows show that status, setting up and turning off cannot be combined.
        QTest::newRow("sync, how it went") << sync(with(with(off, "off", false), "status", true)) << true;
        QTest::newRow("sync, off and how it went") << sync(with(off, "status", true)) << false;
        QTest::newRow("sync, set up and off") << sync(with(setUp, "off", true)) << false;
        QTest::newRow("sync, set up with no calendar found") << sync(with(setUp, "calendarUrl", "")) << false;
        QTest::newRow("sync, off with an account") << sync(with(off, "user", "ann")) << false;
        QTest::newRow("sync, a password not a text") << sync(with(setUp, "password", 7)) << false;
        QTest::newRow("folder not a text") << QByteArray(R"({"folder":null,"deadline":5})") << false;
        QTest::newRow("no deadline") << QByteArray(R"({"folder":"/x"})") << false;
    }
    void requests()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, ok);
        QString error;
        const std::optional<CommandChannel::Request> request = CommandChannel::DecodeRequest(payload, &error);
        QCOMPARE(request.has_value(), ok);
        // The error is empty exactly when the request was accepted, so a refusal without a reason
        // fails too.
        QCOMPARE(error.isEmpty(), ok);
        if (ok) {
            // What arrives is what was sent.
            const QByteArray again = CommandChannel::EncodeRequest(*request);
            // Both sides are compared as parsed JSON, so key order and blanks do not matter.
            // Optional parts must survive as well: a request without a command must not come back
            // with one, and a plain sync must not gain a "sync" object.
            QCOMPARE(QJsonDocument::fromJson(again), QJsonDocument::fromJson(payload));
        }
    }

    // Titles and notes a running manager is sent: at the limit they arrive, past it (900 KB) they are refused
    // before any window sees them.
    void longTextOverTheChannel_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("ok");
        // Built from the constant the program itself uses, so these rows follow if the limit
        // changes, while the usage rows above spell out 5000 and would then need changing.
        const QString longest(kMaxAlarmTextLength, QLatin1Char('t'));
        QTest::newRow("title and note at the limit") << longest << longest << true;
        QTest::newRow("title one past") << longest + QLatin1Char('t') << QString() << false;
        QTest::newRow("note one past") << QStringLiteral("T") << longest + QLatin1Char('n') << false;
        QTest::newRow("title of 900 KB") << QString(900 * 1000, QLatin1Char('t')) << QString() << false;
    }
    void longTextOverTheChannel()
    {
        QFETCH(QString, title);
        QFETCH(QString, note);
        QFETCH(bool, ok);
        // The payload is written by hand because the command line parser would refuse a text past
        // the limit before it could be sent. This way the receiving side is tested alone.
        QJsonObject add{{"title", title},  {"note", note},        {"off", false},   {"every", 0},
                        {"weekdays", 127}, {"lengthSeconds", 10}, {"inSeconds", 60}};
        const QJsonObject command{
            {"action", "add"}, {"title", ""}, {"file", ""}, {"json", false}, {"add", add}};
        const QByteArray payload =
            QJsonDocument(QJsonObject{{"command", command}, {"folder", "/x"}, {"deadline", 5}}).toJson();
        QString error;
        const std::optional<CommandChannel::Request> request = CommandChannel::DecodeRequest(payload, &error);
        QCOMPARE(request.has_value(), ok);
        // The refusal must be about the length, so that a mistake in the hand-made payload cannot
        // pass for the expected result.
        if (!ok)
            QVERIFY2(error.contains(QLatin1String("longer")), qPrintable(error));
    }

    // The channel's last check of who speaks: a descriptor that is no
    // connected socket tells no one.
    void peerUid()
    {
        int fds[2];
        // Both ends of the pair belong to this process, so the user at the other end must be the
        // one running the test.
        QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        QCOMPARE(CommandChannel::PeerUid(fds[0]), qint64(::geteuid()));
        ::close(fds[0]);
        ::close(fds[1]);
        QCOMPARE(CommandChannel::PeerUid(-1), qint64(-1));
        // The test program's own file is sure to exist and be readable. Its descriptor is valid
        // but no socket, which is a different failure from the -1 above.
        QFile file(QCoreApplication::applicationFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(CommandChannel::PeerUid(file.handle()), qint64(-1));
    }

    void damagedFileIsLeftAlone()
    {
        QTemporaryDir dir;
        // The slash is added because file names are joined to this folder by plain concatenation,
        // as in the QFile line below.
        const QString appDir = dir.path() + QLatin1Char('/');
        // Cut off in the middle of a title, as a file would be when writing it was interrupted.
        const QByteArray damaged = "<?xml version=\"1.0\"?>\n<Alarms><MyAlarm ID=\"0\"><Title>Half";
        QFile file(appDir + kAlarmsFileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
        // Closing writes out the buffered bytes, so that load finds them on the disk.
        file.close();
        FolderAlarms folder(appDir, Now);
        QString error;
        QVERIFY(!folder.load(&error));
        QVERIFY2(error.contains(QStringLiteral("Nothing was changed")), qPrintable(error));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Byte for byte the same as before: loading must not replace a file it cannot read with an
        // empty list, since what is left in it may still be saved by hand.
        QCOMPARE(file.readAll(), damaged);
        // Hidden files are counted too, so a backup, lock or temporary file left in the folder
        // would make this fail.
        QCOMPARE(QDir(appDir).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
};

// Creates a QCoreApplication and no windows, so the tests run without a display;
// applicationFilePath in peerUid needs that object. The moc output is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
