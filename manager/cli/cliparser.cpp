#include "cliparser.h"

#include "domain/calendar.h"
#include "domain/datetimetext.h"
#include "domain/period.h"
#include "duration.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace
{
ParsedCommandLine Usage(const QString &why)
{
    ParsedCommandLine parsed;
    parsed.kind = ParsedCommandLine::Kind::UsageError;
    parsed.text = why;
    return parsed;
}

const QStringList kRepetitionWords = {QStringLiteral("once"),  QStringLiteral("hour"),
                                      QStringLiteral("day"),   QStringLiteral("week"),
                                      QStringLiteral("month"), QStringLiteral("year")};

std::optional<quint8> ParseWeekdays(const QString &text)
{
    quint8 days = 0;
    for (const QString &word : text.split(QLatin1Char(','))) {
        const QString w = word.trimmed().toLower();
        int found = 0;
        for (int day = 1; day <= kDaysInWeek && !found; ++day) {
            const QString name = ShortWeekdayName(day).toLower();
            const QString full = WeekdayName(EncodeMoment(2024, 1, day)).toLower();
            if (w == name || w == full)
                found = day;
        }
        if (!found)
            return std::nullopt;
        days |= WeekdayBit(found);
    }
    return days;
}
} // namespace

QString CommandLineVersion()
{
    return QStringLiteral("Brevimo " BREVIMO_VERSION "\n");
}

QString CommandLineHelp()
{
    return QStringLiteral(
               "Usage: brevimo [COMMAND [ARGUMENTS]]\n"
               "Without a command, starts the alarms manager.\n"
               "\n"
               "Commands:\n"
               "  add TITLE (--at \"D-M-YY HH:NN:SS\" | --in DURATION) [OPTIONS]\n"
               "      --every once|hour|day|week|month|year   repetition (once)\n"
               "      --weekdays mon,tue,...                  the days of a daily alarm (every day);\n"
               "                                              alone, it makes the alarm daily\n"
               "      --length DURATION                       how long it rings (10s, at most 10m59s)\n"
               "      --sound NAME|FILE                       a built-in sound or a sound file\n"
               "      --effect none|red-alert|fade|phantom    the window's effect\n"
               "      --note TEXT                             the text under the title; empty: none\n"
               "      --off                                   added switched off\n"
               "    A switched-on alarm with neither sound nor effect rings Ape with Red alert.\n"
               "  list [--json]         title, on or off, next time, repetition\n"
               "  remove TITLE\n"
               "  enable TITLE\n"
               "  disable TITLE\n"
               "  export FILE.ics       all alarms, as iCalendar, to a new file or over a file (- for\n"
               "                        standard output)\n"
               "  import FILE.ics       adds the file's events; titles taken get a suffix\n"
               "\n"
               "list --json writes an array with one object per alarm:\n"
               "  title      the title\n"
               "  enabled    true when switched on\n"
               "  next       the next time it rings, as D-M-YY HH:NN:SS\n"
               "  nextIso    the same, as YYYY-MM-DDTHH:NN:SS (local time)\n"
               "  repeat     once, hour, day, week, month, year or custom\n"
               "  weekdays   the days of a daily alarm, mon to sun (empty otherwise)\n"
               "  length     how long it rings, in seconds\n"
               "  sound      a built-in sound's name, a file's path, or None\n"
               "  effect     none, red-alert, fade or phantom\n"
               "  note       the note (\"Note:\" when there is none)\n"
               "  period     custom repetitions only: years, months, weeks, days, hours,\n"
               "             minutes, seconds\n"
               "\n"
               "DURATION: a number and a unit, units d, h, m, s in that order: 90s, 10m, 1h30m.\n"
               "Built-in sounds: %1.\n"
               "\n"
               "  -h, --help      shows this help\n"
               "  -v, --version   shows the version\n"
               "\n"
               "When a manager runs on this folder, it does the job and shows it at once;\n"
               "otherwise the folder's alarms file is changed, and the next start reads it.\n"
               "Exit status: 0 done, 1 failed (the reason on standard error), 2 wrong arguments.\n")
        .arg(BuiltInSoundNames().mid(1).join(QStringLiteral(", ")));
}

ParsedCommandLine ParseCommandLine(const QStringList &arguments, const QString &workingFolder, Moment now)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    const QCommandLineOption at(QStringLiteral("at"), QString(), QStringLiteral("time"));
    const QCommandLineOption in(QStringLiteral("in"), QString(), QStringLiteral("duration"));
    const QCommandLineOption every(QStringLiteral("every"), QString(), QStringLiteral("repetition"));
    const QCommandLineOption weekdays(QStringLiteral("weekdays"), QString(), QStringLiteral("days"));
    const QCommandLineOption length(QStringLiteral("length"), QString(), QStringLiteral("duration"));
    const QCommandLineOption sound(QStringLiteral("sound"), QString(), QStringLiteral("sound"));
    const QCommandLineOption effect(QStringLiteral("effect"), QString(), QStringLiteral("effect"));
    const QCommandLineOption note(QStringLiteral("note"), QString(), QStringLiteral("text"));
    const QCommandLineOption off(QStringLiteral("off"), QString());
    const QCommandLineOption json(QStringLiteral("json"), QString());
    const QList<QCommandLineOption> all = {help,   version, at,     in,   every, weekdays,
                                           length, sound,   effect, note, off,   json};
    parser.addOptions(all);
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    for (const QString &name : parser.optionNames()) {
        // Given twice, the first would be dropped without a word.
        if (parser.values(name).size() > 1)
            return Usage(QStringLiteral("--%1 is given more than once").arg(name));
    }

    if (parser.isSet(help)) {
        ParsedCommandLine parsed;
        parsed.kind = ParsedCommandLine::Kind::Help;
        parsed.text = CommandLineHelp();
        return parsed;
    }
    if (parser.isSet(version)) {
        ParsedCommandLine parsed;
        parsed.kind = ParsedCommandLine::Kind::Version;
        parsed.text = CommandLineVersion();
        return parsed;
    }

    const QStringList words = parser.positionalArguments();
    if (words.isEmpty())
        return Usage(QStringLiteral("no command given"));
    const QString name = words.first();
    static const QList<std::pair<QString, CliAction>> commands = {
        {QStringLiteral("add"), CliAction::Add},         {QStringLiteral("list"), CliAction::List},
        {QStringLiteral("remove"), CliAction::Remove},   {QStringLiteral("enable"), CliAction::Enable},
        {QStringLiteral("disable"), CliAction::Disable}, {QStringLiteral("export"), CliAction::Export},
        {QStringLiteral("import"), CliAction::Import},
    };
    const auto found = std::find_if(commands.cbegin(), commands.cend(),
                                    [&name](const auto &command) { return command.first == name; });
    if (found == commands.cend())
        return Usage(QStringLiteral("unknown command \"%1\"").arg(name));

    ParsedCommandLine parsed;
    CliCommand &command = parsed.command;
    command.action = found->second;

    // Each command takes its own options only.
    QList<QCommandLineOption> allowed;
    if (command.action == CliAction::Add)
        allowed = {at, in, every, weekdays, length, sound, effect, note, off};
    else if (command.action == CliAction::List)
        allowed = {json};
    for (const QCommandLineOption &option : all) {
        const auto isAllowed = [&option](const QCommandLineOption &o) { return o.names() == option.names(); };
        if (parser.isSet(option) && std::none_of(allowed.cbegin(), allowed.cend(), isAllowed))
            return Usage(QStringLiteral("%1 does not take --%2").arg(name, option.names().constLast()));
    }
    const qsizetype wanted = command.action == CliAction::List ? 0 : 1;
    if (words.size() - 1 < wanted) {
        const QString what = command.action == CliAction::Export || command.action == CliAction::Import
                                 ? QStringLiteral("a file name")
                                 : QStringLiteral("a title");
        return Usage(QStringLiteral("%1 needs %2").arg(name, what));
    }
    if (words.size() - 1 > wanted)
        return Usage(QStringLiteral("%1: unexpected argument \"%2\"").arg(name, words.at(wanted + 1)));

    switch (command.action) {
    case CliAction::List:
        command.json = parser.isSet(json);
        return parsed;
    case CliAction::Export:
    case CliAction::Import:
        if (words.at(1).isEmpty())
            return Usage(QStringLiteral("%1: the file name is empty").arg(name));
        if (command.action == CliAction::Export && words.at(1) == QLatin1String("-"))
            command.file = words.at(1);
        else
            command.file = QDir::cleanPath(QDir(workingFolder).absoluteFilePath(words.at(1)));
        return parsed;
    case CliAction::Remove:
    case CliAction::Enable:
    case CliAction::Disable:
        command.title = words.at(1);
        if (command.title.isEmpty())
            return Usage(QStringLiteral("%1: the title is empty").arg(name));
        return parsed;
    default:
        break;
    }

    AddRequest &add = command.add;
    add.title = words.at(1);
    if (add.title.isEmpty())
        return Usage(QStringLiteral("add: the title is empty"));
    if (parser.isSet(at) == parser.isSet(in))
        return Usage(QStringLiteral("add needs either --at \"D-M-YY HH:NN:SS\" or --in DURATION"));
    QString error;
    if (parser.isSet(at)) {
        const QString text = parser.value(at).trimmed();
        // A time alone would be read as a day in 1899.
        const std::optional<Moment> moment =
            text.contains(QLatin1Char('-')) ? TextToDateTime(text, now, &error) : std::nullopt;
        if (!moment)
            return Usage(QStringLiteral("--at: \"%1\" is not a date and time like \"15-12-26 10:30:00\"%2")
                             .arg(parser.value(at), error.isEmpty()
                                                        ? QString()
                                                        : QStringLiteral(" (") + error + QLatin1Char(')')));
        add.at = *moment;
    } else {
        const std::optional<qint64> seconds = ParseDuration(parser.value(in), &error);
        if (!seconds)
            return Usage(QStringLiteral("--in: ") + error);
        if (*seconds < 1)
            return Usage(QStringLiteral("--in: \"%1\" is no time from now").arg(parser.value(in)));
        add.inSeconds = *seconds;
    }
    if (parser.isSet(every)) {
        const qsizetype index = kRepetitionWords.indexOf(parser.value(every).toLower());
        if (index < 0)
            return Usage(QStringLiteral("--every: \"%1\" is not one of %2")
                             .arg(parser.value(every), kRepetitionWords.join(QStringLiteral(", "))));
        add.every = qint32(index);
    }
    if (parser.isSet(weekdays)) {
        if (parser.isSet(every) && add.every != RepeatDay)
            return Usage(QStringLiteral("--weekdays is for daily alarms (--every day)"));
        const std::optional<quint8> days = ParseWeekdays(parser.value(weekdays));
        if (!days)
            return Usage(QStringLiteral("--weekdays: \"%1\" is not a list of days like mon,tue,fri")
                             .arg(parser.value(weekdays)));
        add.every = RepeatDay;
        add.weekdays = *days;
    }
    if (parser.isSet(length)) {
        const std::optional<qint64> seconds = ParseDuration(parser.value(length), &error);
        if (!seconds)
            return Usage(QStringLiteral("--length: ") + error);
        if (*seconds < 1 || *seconds > kMaxLengthSeconds)
            return Usage(QStringLiteral("--length: \"%1\" is outside 1s to %2")
                             .arg(parser.value(length), DurationText(kMaxLengthSeconds)));
        add.lengthSeconds = qint32(*seconds);
    }
    if (parser.isSet(sound)) {
        const QString value = parser.value(sound);
        if (const std::optional<qint32> index = BuiltInSoundIndex(value)) {
            add.sound = SoundChoice{*index, BuiltInSoundNames().at(*index)};
        } else {
            const QString path = value.isEmpty() ? QString() : QDir(workingFolder).absoluteFilePath(value);
            if (path.isEmpty() || !QFileInfo(path).isFile())
                return Usage(QStringLiteral("--sound: \"%1\" is neither a built-in sound (%2) nor a file")
                                 .arg(value, BuiltInSoundNames().join(QStringLiteral(", "))));
            add.sound = SoundChoice{indexOf(SoundEntry::FromFile), QDir::cleanPath(path)};
        }
    }
    if (parser.isSet(effect)) {
        const qsizetype index = EffectWords().indexOf(parser.value(effect).toLower());
        if (index < 0)
            return Usage(QStringLiteral("--effect: \"%1\" is not one of %2")
                             .arg(parser.value(effect), EffectWords().join(QStringLiteral(", "))));
        add.effect = qint32(index);
    }
    // Stored as an emptied note field is: no note.
    if (parser.isSet(note) && !parser.value(note).isEmpty())
        add.note = parser.value(note);
    add.off = parser.isSet(off);
    return parsed;
}
