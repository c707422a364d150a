/*
 * Turns the arguments of `brevimo` into a CliCommand, or into the help, the version or a usage
 * error. ParseCommandLine lets Qt split options from words, looks the first word up in the table
 * of sub-commands, refuses options that command does not list, and stores its operand. Last it
 * calls the command's own reader, which checks the option values and writes them into the same
 * CliCommand. A reader reports a bad value as a non-empty text, which Usage wraps as the result.
 * No job is carried out here.
 */
#include "cliparser.h"

#include "domain/calendar.h"
#include "domain/datetimetext.h"
#include "domain/period.h"
#include "domain/textlimits.h"
#include "duration.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace
{
// The command inside the result keeps its defaults, which read as a plain Show, so a caller has to
// look at the kind before it uses the command.
ParsedCommandLine Usage(const QString &why)
{
    ParsedCommandLine parsed;
    parsed.kind = ParsedCommandLine::Kind::UsageError;
    parsed.text = why;
    return parsed;
}

// A word's position is stored as AddRequest::every, so the order must follow RepetitionIndex:
// "day" is at 2 and is later compared with RepeatDay. A word inserted in the middle would shift
// the repetitions after it.
const QStringList kRepetitionWords = {QStringLiteral("once"),  QStringLiteral("hour"),
                                      QStringLiteral("day"),   QStringLiteral("week"),
                                      QStringLiteral("month"), QStringLiteral("year")};

// Collects the days as bits, so order and repeats do not matter: "fri,mon" and "mon,fri,mon" give
// the same value. One unknown word refuses the whole list. An empty text or a trailing comma
// yields an empty word, which matches no day, so a result has at least one bit set.
std::optional<quint8> ParseWeekdays(const QString &text)
{
    quint8 days = 0;
    for (const QString &word : text.split(QLatin1Char(','))) {
        const QString w = word.trimmed().toLower();
        int found = 0;
        for (int day = 1; day <= kDaysInWeek && !found; ++day) {
            const QString name = ShortWeekdayName(day).toLower();
            // 1 January 2024 was a Monday, so days 1 to 7 of that month are Monday to Sunday and
            // lend their full names: day 3 gives Wednesday.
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

// Every option of the command line; each sub-command takes only its own.
struct OptionEntry {
    const char *name;
    const char *shortName; // or nullptr
    const char *valueName; // nullptr: a switch
};
// Read twice by ParseCommandLine: to tell Qt which options exist, and to find options given to a
// command that does not list them. A new option needs an entry here and its name in the options of
// each command that takes it.
constexpr OptionEntry kOptions[] = {
    {"help", "h", nullptr},          {"version", "v", nullptr},        {"at", nullptr, "time"},
    {"in", nullptr, "duration"},     {"every", nullptr, "repetition"}, {"weekdays", nullptr, "days"},
    {"length", nullptr, "duration"}, {"sound", nullptr, "sound"},      {"effect", nullptr, "effect"},
    {"note", nullptr, "text"},       {"off", nullptr, nullptr},        {"json", nullptr, nullptr},
    {"url", nullptr, "address"},     {"user", nullptr, "name"},        {"calendar", nullptr, "name"},
    {"status", nullptr, nullptr},
};

// What follows a sub-command's name.
enum class Operand {
    None,
    Title,
    File,
    OutputFile, // a file, or "-" for standard output
};

// Fills the command from its options; the usage error, or empty.
using OptionReader = QString (*)(const QCommandLineParser &parser, const QString &workingFolder, Moment now,
                                 CliCommand &command);

struct SubCommand {
    QString name;
    CliAction action;
    Operand operand;
    QStringList options;
    OptionReader readOptions; // nullptr: it takes none
};

QString ReadListOptions(const QCommandLineParser &parser, const QString &, Moment, CliCommand &command)
{
    command.json = parser.isSet(QStringLiteral("json"));
    return {};
}

// Moves the title into the AddRequest, then checks the options in turn and stops at the first bad
// one. Absent options leave the defaults of AddRequest; sound and effect stay unset, which differs
// from a chosen None.
QString ReadAddOptions(const QCommandLineParser &parser, const QString &workingFolder, Moment now,
                       CliCommand &command)
{
    AddRequest &add = command.add;
    add.title = command.title;
    command.title.clear();
    // size() counts UTF-16 units, so an emoji can take two or more. DecodeAdd holds titles and
    // notes to the same limit, so a text passed here is not refused for its length by a running
    // manager.
    if (add.title.size() > kMaxAlarmTextLength)
        return QStringLiteral("add: the title is longer than %1 characters").arg(kMaxAlarmTextLength);
    const auto isSet = [&parser](const char *name) { return parser.isSet(QLatin1String(name)); };
    const auto value = [&parser](const char *name) { return parser.value(QLatin1String(name)); };
    // Equal means both or neither; either breaks the rule that exactly one of at and inSeconds is
    // set.
    if (isSet("at") == isSet("in"))
        return QStringLiteral("add needs either --at \"D-M-YY HH:NN:SS\" or --in DURATION");
    QString error;
    if (isSet("at")) {
        const QString text = value("at").trimmed();
        // A time alone would be read as a day in 1899.
        const std::optional<Moment> moment =
            text.contains(QLatin1Char('-')) ? TextToDateTime(text, now, &error) : std::nullopt;
        if (!moment)
            return QStringLiteral("--at: \"%1\" is not a date and time like \"15-12-26 10:30:00\"%2")
                .arg(value("at"),
                     error.isEmpty() ? QString() : QStringLiteral(" (") + error + QLatin1Char(')'));
        add.at = *moment;
    } else {
        const std::optional<qint64> seconds = ParseDuration(value("in"), &error);
        if (!seconds)
            return QStringLiteral("--in: ") + error;
        // ParseDuration takes "0s" and "0m" as a span of 0, which would place the alarm at now
        // rather than after it.
        if (*seconds < 1)
            return QStringLiteral("--in: \"%1\" is no time from now").arg(value("in"));
        add.inSeconds = *seconds;
    }
    if (isSet("every")) {
        const qsizetype index = kRepetitionWords.indexOf(value("every").toLower());
        if (index < 0)
            return QStringLiteral("--every: \"%1\" is not one of %2")
                .arg(value("every"), kRepetitionWords.join(QStringLiteral(", ")));
        add.every = qint32(index);
    }
    if (isSet("weekdays")) {
        // --every has been read by now, so its value can be compared. Without --every the days
        // alone make the alarm daily; with "--every week" or even "--every once" they are refused
        // instead of overriding what was typed.
        if (isSet("every") && add.every != RepeatDay)
            return QStringLiteral("--weekdays is for daily alarms (--every day)");
        const std::optional<quint8> days = ParseWeekdays(value("weekdays"));
        if (!days)
            return QStringLiteral("--weekdays: \"%1\" is not a list of days like mon,tue,fri")
                .arg(value("weekdays"));
        add.every = RepeatDay;
        add.weekdays = *days;
    }
    if (isSet("length")) {
        const std::optional<qint64> seconds = ParseDuration(value("length"), &error);
        if (!seconds)
            return QStringLiteral("--length: ") + error;
        // The range is checked on the 64-bit value, before it is narrowed to qint32.
        // kMaxLengthSeconds is 659, shown as "10m59s".
        if (*seconds < 1 || *seconds > kMaxLengthSeconds)
            return QStringLiteral("--length: \"%1\" is outside 1s to %2")
                .arg(value("length"), DurationText(kMaxLengthSeconds));
        add.lengthSeconds = qint32(*seconds);
    }
    if (isSet("sound")) {
        // Built-in names are tried first, so they win over a file of the same name in the working
        // folder. What is stored is the list's own spelling of the name, not the one typed.
        const QString sound = value("sound");
        if (const std::optional<qint32> index = BuiltInSoundIndex(sound)) {
            add.sound = SoundChoice{*index, BuiltInSoundNames().at(*index)};
        } else {
            const QString path = sound.isEmpty() ? QString() : QDir(workingFolder).absoluteFilePath(sound);
            if (path.isEmpty() || !QFileInfo(path).isFile())
                return QStringLiteral("--sound: \"%1\" is neither a built-in sound (%2) nor a file")
                    .arg(sound, BuiltInSoundNames().join(QStringLiteral(", ")));
            add.sound = SoundChoice{indexOf(SoundEntry::FromFile), QDir::cleanPath(path)};
        }
    }
    if (isSet("effect")) {
        const qsizetype index = EffectWords().indexOf(value("effect").toLower());
        if (index < 0)
            return QStringLiteral("--effect: \"%1\" is not one of %2")
                .arg(value("effect"), EffectWords().join(QStringLiteral(", ")));
        add.effect = qint32(index);
    }
    // Stored as an emptied note field is: no note.
    if (isSet("note") && !value("note").isEmpty())
        add.note = value("note");
    if (add.note.size() > kMaxAlarmTextLength)
        return QStringLiteral("--note is longer than %1 characters").arg(kMaxAlarmTextLength);
    add.off = isSet("off");
    return {};
}

QString ReadSyncOptions(const QCommandLineParser &parser, const QString &, Moment, CliCommand &command)
{
    SyncRequest &sync = command.sync;
    sync.url = parser.value(QStringLiteral("url")).trimmed();
    sync.user = parser.value(QStringLiteral("user"));
    sync.calendar = parser.value(QStringLiteral("calendar"));
    sync.status = parser.isSet(QStringLiteral("status"));
    sync.off = parser.isSet(QStringLiteral("off"));
    // Asked of the parser and not of the text: with --url "" the user did mean to set up, and gets
    // the message about an empty address instead of a plain sync.
    const bool setUp = parser.isSet(QStringLiteral("url"));
    // The sum counts the jobs asked for: --status with --off gives 2 and is refused, none gives 0
    // and passes.
    if (int(setUp) + int(sync.status) + int(sync.off) > 1)
        return QStringLiteral("sync takes one of --url, --status and --off");
    if (!setUp && (parser.isSet(QStringLiteral("user")) || parser.isSet(QStringLiteral("calendar"))))
        return QStringLiteral("sync: --user and --calendar go with --url");
    if (setUp && sync.url.isEmpty())
        return QStringLiteral("sync: the address is empty");
    return {};
}

// The table is built on the first call and shared afterwards, so the row that ParseCommandLine
// refers to stays valid. Option names must be spelled as in kOptions, since the two are compared
// as text.
const QList<SubCommand> &SubCommands()
{
    static const QList<SubCommand> table = {
        {QStringLiteral("add"),
         CliAction::Add,
         Operand::Title,
         {"at", "in", "every", "weekdays", "length", "sound", "effect", "note", "off"},
         ReadAddOptions},
        {QStringLiteral("list"), CliAction::List, Operand::None, {"json"}, ReadListOptions},
        {QStringLiteral("remove"), CliAction::Remove, Operand::Title, {}, nullptr},
        {QStringLiteral("enable"), CliAction::Enable, Operand::Title, {}, nullptr},
        {QStringLiteral("disable"), CliAction::Disable, Operand::Title, {}, nullptr},
        {QStringLiteral("export"), CliAction::Export, Operand::OutputFile, {}, nullptr},
        {QStringLiteral("import"), CliAction::Import, Operand::File, {}, nullptr},
        {QStringLiteral("sync"),
         CliAction::Sync,
         Operand::None,
         {"url", "user", "calendar", "status", "off"},
         ReadSyncOptions},
    };
    return table;
}
} // namespace

QString CommandLineVersion()
{
    return QStringLiteral("Brevimo " BREVIMO_VERSION "\n");
}

// Written by hand, apart from the built-in sounds filled in for %1: a change to the options, the
// repetition or effect words, or the longest ring time has to be made here too. mid(1) leaves out
// the list's first name, None.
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
               "  sync --url URL [--user NAME] [--calendar NAME]\n"
               "                        syncs the alarms with this CalDAV calendar from now on, and once\n"
               "                        now; without --calendar, a calendar named Brevimo (made when\n"
               "                        missing). The password comes from the desktop's secret store, or\n"
               "                        is asked for on the terminal\n"
               "  sync                  syncs once now\n"
               "  sync --status         the calendar and how the last sync went\n"
               "  sync --off            stops syncing; the calendar keeps its events\n"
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

// The checks run from general to particular: syntax, repeated options, help or version, command
// name, options foreign to it, operand, option values. The first that fails gives the message, in
// a fresh result from Usage, so a half-filled command does not get out.
ParsedCommandLine ParseCommandLine(const QStringList &arguments, const QString &workingFolder, Moment now)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionEntry &entry : kOptions) {
        QStringList names{QLatin1String(entry.name)};
        if (entry.shortName)
            names.prepend(QLatin1String(entry.shortName));
        // A null valueName turns into an empty string, which makes Qt treat the option as a
        // switch.
        parser.addOption(QCommandLineOption(names, QString(), QLatin1String(entry.valueName)));
    }
    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    // values() lists what was given for an option with a value, so `--at X --at Y` has two and is
    // refused; a switch collects no values and may be repeated.
    for (const QString &name : parser.optionNames()) {
        // Given twice, the first would be dropped without a word.
        if (parser.values(name).size() > 1)
            return Usage(QStringLiteral("--%1 is given more than once").arg(name));
    }

    ParsedCommandLine parsed;
    // Asked before the words are looked at, so `brevimo add --help` shows the help although the
    // title is missing. With both options, help wins.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version"))) {
        const bool help = parser.isSet(QStringLiteral("help"));
        parsed.kind = help ? ParsedCommandLine::Kind::Help : ParsedCommandLine::Kind::Version;
        parsed.text = help ? CommandLineHelp() : CommandLineVersion();
        return parsed;
    }

    const QStringList words = parser.positionalArguments();
    if (words.isEmpty())
        return Usage(QStringLiteral("no command given"));
    const QString name = words.first();
    const QList<SubCommand> &table = SubCommands();
    const auto found = std::find_if(table.cbegin(), table.cend(),
                                    [&name](const SubCommand &command) { return command.name == name; });
    if (found == table.cend())
        return Usage(QStringLiteral("unknown command \"%1\"").arg(name));
    const SubCommand &sub = *found;
    CliCommand &command = parsed.command;
    command.action = sub.action;

    // Each command takes its own options only.
    for (const OptionEntry &entry : kOptions) {
        const QString option = QLatin1String(entry.name);
        // This keeps an option from being dropped silently: `list --off` is refused, since "off"
        // is listed for add and sync but not for list.
        if (parser.isSet(option) && !sub.options.contains(option))
            return Usage(QStringLiteral("%1 does not take --%2").arg(name, option));
    }
    const qsizetype wanted = sub.operand == Operand::None ? 0 : 1;
    const bool isFile = sub.operand == Operand::File || sub.operand == Operand::OutputFile;
    if (words.size() - 1 < wanted)
        return Usage(QStringLiteral("%1 needs %2")
                         .arg(name, isFile ? QStringLiteral("a file name") : QStringLiteral("a title")));
    // words.at(wanted + 1) is the first word too many: for `remove Tea time`, wanted is 1 and
    // "time" is named, as happens when a title is typed without quotes.
    if (words.size() - 1 > wanted)
        return Usage(QStringLiteral("%1: unexpected argument \"%2\"").arg(name, words.at(wanted + 1)));

    if (wanted > 0) {
        const QString &operand = words.at(1);
        if (operand.isEmpty())
            return Usage(QStringLiteral("%1: the %2 is empty")
                             .arg(name, isFile ? QStringLiteral("file name") : QStringLiteral("title")));
        // "-" stays as typed for an export only; `import -` means a file of that name. Other names
        // become full paths, since DecodeCommand accepts no relative ones.
        if (!isFile)
            command.title = operand;
        else if (sub.operand == Operand::OutputFile && operand == QLatin1String("-"))
            command.file = operand;
        else
            command.file = QDir::cleanPath(QDir(workingFolder).absoluteFilePath(operand));
    }
    // Run last, because ReadAddOptions takes the title from command.title, which the operand step
    // has just filled. Commands without a reader list no options, so nothing is left unread.
    if (sub.readOptions) {
        const QString error = sub.readOptions(parser, workingFolder, now, command);
        if (!error.isEmpty())
            return Usage(error);
    }
    return parsed;
}
