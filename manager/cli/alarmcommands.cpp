/*
 * Carries out one parsed command on a list of alarms and answers with a status, a text for output
 * and a text for errors. PerformCommand picks the action; those that change the list do so through
 * the AlarmTarget first and then save it, and the success text is returned only if the save
 * worked. Alarms are addressed by title, so adding refuses a title already in the list. The rest
 * builds alarms from requests, including the quick timer, and renders the list as a translated
 * table or as JSON with fixed words. Both renderings take each alarm's next date from ListedStart,
 * so they agree.
 */
#include "alarmcommands.h"

#include "soundvocabulary.h"

#include "domain/calendar.h"
#include "domain/datetimetext.h"
#include "domain/period.h"
#include "store/filewrite.h"
#include "store/icalendar.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace
{
// Replies speak the folder's language, as the manager's log does.
QString Tr(const char *text)
{
    // The context has to equal the one in the QT_TRANSLATE_NOOP marks, or the lookup finds nothing
    // and the English source text is shown.
    return QCoreApplication::translate("AlarmCommands", text);
}

// Sound names compare without case, blanks, hyphens or apostrophes.
QString LooseName(const QString &name)
{
    // "Red-Alert" and "red alert" both become "redalert". A name without a letter or digit becomes
    // empty, which BuiltInSoundIndex refuses to match.
    QString loose;
    for (const QChar c : name) {
        if (c.isLetterOrNumber())
            loose += c.toLower();
    }
    return loose;
}

// Compares titles exactly, case included, and gives the first match, or -1 when there is none.
int FindTitle(const AlarmList &alarms, const QString &title)
{
    for (int i = 0; i < alarms.size(); ++i) {
        if (alarms.at(i).Title() == title)
            return i;
    }
    return -1;
}

QString Quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A count's reply about a file: its own words for one, so each language says it whole.
QString Counted(qsizetype n, const char *one, const char *many, const QString &path)
{
    // The placeholders differ: %1 is the path in the text for one, but the count in the text for
    // many, where the path is %2. Number and path go into one arg() call so that a path holding
    // "%1" is not filled in again.
    return (n == 1 ? Tr(one).arg(path) : Tr(many).arg(QString::number(n), path)) + QLatin1Char('\n');
}

// Goes through the days from 1 to kDaysInWeek, so the words come in week order whatever bits are
// set; no bits give an empty list.
QStringList WeekdayWords(quint8 weekdays)
{
    QStringList words;
    for (int day = 1; day <= kDaysInWeek; ++day) {
        if (weekdays & WeekdayBit(day))
            words << ShortWeekdayName(day).toLower();
    }
    return words;
}

// The text goes to the error side and gets no closing line break here, while the success texts
// bring their own.
CommandReply Failure(const QString &why)
{
    return {CliStatus::Failed, QString(), why};
}

// The caller changes the target before calling this, and has the success text ready by then. On
// failure that text is dropped, and the target's own reason comes before the general line.
CommandReply SaveOrFail(AlarmTarget &target, const QString &done)
{
    QString error;
    if (!target.save(&error))
        return Failure(error + QLatin1Char('\n') +
                       Tr(QT_TRANSLATE_NOOP("AlarmCommands", "Impossible to save alarms!")));
    return {CliStatus::Done, done, QString()};
}

CommandReply Add(const AddRequest &request, AlarmTarget &target, Moment now)
{
    // Remove, enable and disable find an alarm by title and take the first match, so a second
    // alarm with the same title could not be reached.
    if (FindTitle(target.alarms(), request.title) >= 0)
        return Failure(
            Tr(QT_TRANSLATE_NOOP("AlarmCommands",
                                 "An alarm titled %1 exists already: titles are unique, choose another one."))
                .arg(Quoted(request.title)));
    const Moment start = RequestedStart(request, now);
    // Only a one-time alarm that is switched on is refused for a passed start. A repeating one can
    // be caught up to a later date, and one that is off is not expected to ring.
    if (!request.off && request.every == RepeatOnce && IsEarlier(start, now))
        return Failure(
            Tr(QT_TRANSLATE_NOOP("AlarmCommands",
                                 "%1 has passed: a one-time alarm would not ring. Choose a later time, "
                                 "or add it switched off with --off."))
                .arg(DateTimeToText(start)));
    const TAlarm alarm = NewAlarm(request, start);
    target.addAlarms({alarm});
    return SaveOrFail(target, Tr(QT_TRANSLATE_NOOP("AlarmCommands", "Added alarm %1 Set at: %2."))
                                      .arg(Quoted(alarm.Title()), DateTimeToText(alarm.DateStart())) +
                                  QLatin1Char('\n'));
}

CommandReply Import(const QString &path, AlarmTarget &target)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Failure(
            Tr(QT_TRANSLATE_NOOP("AlarmCommands", "%1 does not exist; nothing imported.")).arg(Quoted(path)));
    if (!info.isFile())
        return Failure(
            Tr(QT_TRANSLATE_NOOP("AlarmCommands", "%1 is not a file; nothing imported.")).arg(Quoted(path)));
    // Refuses a large file by its reported size before any of it is read; the check after reading
    // covers what this one cannot see.
    if (info.size() > ICalendar::kMaxFileBytes)
        return Failure(Tr(QT_TRANSLATE_NOOP("AlarmCommands", "%1 is larger than %2 MB; nothing imported."))
                           .arg(Quoted(path))
                           .arg(ICalendar::kMaxFileBytes / (1024 * 1024)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure(Tr(QT_TRANSLATE_NOOP("AlarmCommands", "%1 cannot be read: %2; nothing imported."))
                           .arg(Quoted(path), file.errorString()));
    // Read to one byte past the limit: a file that grew since is refused too.
    const QByteArray data = file.read(ICalendar::kMaxFileBytes + 1);
    if (data.size() > ICalendar::kMaxFileBytes)
        return Failure(Tr(QT_TRANSLATE_NOOP("AlarmCommands", "%1 is larger than %2 MB; nothing imported."))
                           .arg(Quoted(path))
                           .arg(ICalendar::kMaxFileBytes / (1024 * 1024)));
    const ICalendar::ImportResult result = ICalendar::importAlarms(data, Titles(target.alarms()));
    // An error refuses the whole file, so nothing reaches the target. Problems, in contrast,
    // concern single entries, and the other alarms are still imported.
    if (!result.error.isEmpty())
        return Failure(
            Tr(QT_TRANSLATE_NOOP("AlarmCommands", "%1: %2; nothing imported.")).arg(path, result.error));
    // Skipped entries and notes are gathered as lines of the form path:line: reason, with the path
    // unquoted. They go to the error text even when the import succeeds, so the output holds only
    // the count.
    QString problems;
    for (const ICalendar::Problem &problem : result.problems)
        problems += Tr(QT_TRANSLATE_NOOP("AlarmCommands", "%1:%2: skipped: %3"))
                        .arg(path)
                        .arg(problem.line)
                        .arg(problem.reason) +
                    QLatin1Char('\n');
    for (const ICalendar::Problem &note : result.notes)
        problems += Tr(QT_TRANSLATE_NOOP("AlarmCommands", "%1:%2: note: %3"))
                        .arg(path)
                        .arg(note.line)
                        .arg(note.reason) +
                    QLatin1Char('\n');
    if (!result.alarms.isEmpty())
        target.addAlarms(result.alarms);
    // With no alarms to add, the target is neither changed nor saved. Otherwise SaveOrFail gets an
    // empty success text, because the count is filled in below once the status is known.
    CommandReply reply = result.alarms.isEmpty() ? CommandReply{} : SaveOrFail(target, QString());
    if (reply.status == CliStatus::Done)
        reply.output =
            Counted(result.alarms.size(), QT_TRANSLATE_NOOP("AlarmCommands", "Imported 1 alarm from %1."),
                    QT_TRANSLATE_NOOP("AlarmCommands", "Imported %1 alarms from %2."), path);
    // Put in front rather than assigned, so a failed save still shows its reason after the skipped
    // entries.
    reply.error = problems + reply.error;
    return reply;
}

CommandReply Export(const QString &path, const AlarmList &alarms)
{
    const QByteArray calendar = ICalendar::exportAlarms(alarms);
    // Standard output carries the calendar alone: a script pipes it on.
    if (path == QLatin1String("-"))
        return {CliStatus::Done, QString::fromUtf8(calendar), QString()};
    QString error;
    if (!WriteNamedFile(path, calendar, &error))
        return Failure(
            Tr(QT_TRANSLATE_NOOP("AlarmCommands", "%1 could not be written: %2")).arg(Quoted(path), error));
    return {CliStatus::Done,
            Counted(alarms.size(), QT_TRANSLATE_NOOP("AlarmCommands", "Exported 1 alarm to %1."),
                    QT_TRANSLATE_NOOP("AlarmCommands", "Exported %1 alarms to %2."), path),
            QString()};
}
} // namespace

// Show has nothing to do here and Sync is refused, as neither works on a list. Actions that name
// an existing alarm leave the switch and share the title lookup below it.
CommandReply PerformCommand(const CliCommand &command, AlarmTarget &target, Moment now)
{
    switch (command.action) {
    case CliAction::Show:
        return {};
    case CliAction::Sync:
        return Failure(QStringLiteral("sync is done by the calendar sync, not on a list of alarms."));
    case CliAction::Add:
        return Add(command.add, target, now);
    case CliAction::List:
        return {CliStatus::Done,
                command.json ? QString::fromUtf8(ListJson(target.alarms(), now))
                             : ListText(target.alarms(), now),
                QString()};
    case CliAction::Export:
        return Export(command.file, target.alarms());
    case CliAction::Import:
        return Import(command.file, target);
    case CliAction::Remove:
    case CliAction::Enable:
    case CliAction::Disable:
        break;
    }
    const int i = FindTitle(target.alarms(), command.title);
    if (i < 0)
        return Failure(
            Tr(QT_TRANSLATE_NOOP("AlarmCommands", "No alarm is titled %1.")).arg(Quoted(command.title)));
    // A copy, not a reference: the reply still needs the title and date after removeAlarm has
    // taken the element out of the list.
    const TAlarm alarm = target.alarms().at(i);
    if (command.action == CliAction::Remove) {
        target.removeAlarm(i);
        return SaveOrFail(target, Tr(QT_TRANSLATE_NOOP("AlarmCommands", "Deleted alarm %1 Set at: %2."))
                                          .arg(Quoted(alarm.Title()), DateTimeToText(alarm.DateStart())) +
                                      QLatin1Char('\n'));
    }
    const bool on = command.action == CliAction::Enable;
    // An alarm already in the wanted state counts as done, not as a failure, and the list is not
    // saved for it. Running the same command twice is therefore harmless to a script.
    if (alarm.Active() == on)
        return {CliStatus::Done,
                (on ? Tr(QT_TRANSLATE_NOOP("AlarmCommands", "Alarm %1 is switched on already."))
                    : Tr(QT_TRANSLATE_NOOP("AlarmCommands", "Alarm %1 is switched off already.")))
                        .arg(Quoted(alarm.Title())) +
                    QLatin1Char('\n'),
                QString()};
    // The switch has to come before the reply is put together: the date is read from the target
    // again, not from the copy above, so a start moved by switching is the one reported.
    target.switchAlarm(i, on);
    return SaveOrFail(target,
                      (on ? Tr(QT_TRANSLATE_NOOP("AlarmCommands", "Alarm %1 switched on, next at: %2."))
                          : Tr(QT_TRANSLATE_NOOP("AlarmCommands", "Alarm %1 switched off, next at: %2.")))
                              .arg(Quoted(alarm.Title()), DateTimeToText(target.alarms().at(i).DateStart())) +
                          QLatin1Char('\n'));
}

const QStringList &BuiltInSoundNames()
{
    static const QStringList names = [] {
        // "None" takes position 0 and the built-in sounds follow in table order. Positions serve
        // as sound indexes, in BuiltInSoundIndex and NewAlarm alike, so an entry put in between
        // would shift the sounds after it.
        QStringList list{QStringLiteral("None")};
        for (const BuiltinSound &sound : kBuiltinSounds)
            list << QString::fromUtf8(sound.caption.data(), qsizetype(sound.caption.size()));
        return list;
    }();
    return names;
}

std::optional<qint32> BuiltInSoundIndex(const QString &name)
{
    // Both sides are loosened before comparing, so "NONE" gives 0. The result is a position in
    // BuiltInSoundNames, and a name that matches nothing gives nullopt.
    const QString loose = LooseName(name);
    const QStringList &names = BuiltInSoundNames();
    for (qint32 i = 0; i < names.size(); ++i) {
        if (!loose.isEmpty() && LooseName(names.at(i)) == loose)
            return i;
    }
    return std::nullopt;
}

const QStringList &EffectWords()
{
    // The position of a word is the effect's number, which ListJson uses to look it up: 0 is
    // "none" and 3 is "phantom". Reordering the words would rename the effects of existing alarms.
    static const QStringList words = {QStringLiteral("none"), QStringLiteral("red-alert"),
                                      QStringLiteral("fade"), QStringLiteral("phantom")};
    return words;
}

// A given time wins over a delay and is taken unchanged. Without either, the start is the current
// second.
Moment RequestedStart(const AddRequest &request, Moment now)
{
    if (request.at)
        return *request.at;
    // The editor's time fields have no milliseconds.
    const Moment whole = MsToMoment(MomentToMs(now) / 1000 * 1000);
    // The division above cuts the milliseconds off: 12345 ms becomes 12000, and a delay of 60
    // seconds then gives 72000.
    return AddSeconds(whole, request.inSeconds.value_or(0));
}

// Builds the alarm without checking it against the list; Add does that before it calls here, and
// QuickTimer picks a free title itself.
TAlarm NewAlarm(const AddRequest &request, Moment start)
{
    SoundChoice sound = request.sound.value_or(SoundChoice{kSoundNoneIndex, BuiltInSoundNames().at(0)});
    qint32 effect = request.effect.value_or(kEffectNoneIndex);
    // An alarm that is on but has neither sound nor effect would go unnoticed, so it gets both
    // defaults, even if "none" was asked for twice. One choice is enough to prevent that: no sound
    // with "fade" stays silent. An alarm added switched off keeps what was asked.
    if (!request.off && sound.index == kSoundNoneIndex && effect == kEffectNoneIndex) {
        sound = {kSoundApeIndex, BuiltInSoundNames().at(kSoundApeIndex)};
        effect = kEffectRedAlertIndex;
    }
    // Weekdays count only for a daily alarm. Any other repetition gets kEveryDay, so days given
    // with it have no effect.
    const quint8 weekdays = request.every == RepeatDay ? ValidWeekdays(request.weekdays) : kEveryDay;
    // The day of the month is taken from the start itself, 31 for a start on 31 January, and the
    // same number goes into the preview and the alarm so that the two agree.
    const quint16 dayNumber = quint16(DecodeMoment(start).day);
    const Moment next = PreviewFrequency(dayNumber, request.every, start, weekdays);
    return TAlarm({.title = request.title,
                   .soundString = sound.text,
                   .dateStart = start,
                   .active = !request.off,
                   .sound = sound.index,
                   .effect = effect,
                   .nextDateTime = next,
                   .frequencyComboBoxIndex = request.every,
                   .alarmDuration = request.lengthSeconds,
                   .fadingDuration = kDefaultFadingMs,
                   .comment = request.note,
                   .customFrequency = TCustomFrequency{},
                   .dayNumber = dayNumber,
                   .weekdays = weekdays});
}

QStringList Titles(const AlarmList &alarms)
{
    QStringList titles;
    titles.reserve(alarms.size());
    for (const TAlarm &alarm : alarms)
        titles << alarm.Title();
    return titles;
}

// The number is added to the wanted title each time, not to the last attempt, so suffixes do not
// pile up. With "Tea" and "Tea (2)" taken, "Tea" becomes "Tea (3)".
QString UniqueTitle(const QString &wanted, const QStringList &taken)
{
    QString title = wanted;
    for (int n = 2; taken.contains(title); ++n)
        title = QStringLiteral("%1 (%2)").arg(wanted).arg(n);
    return title;
}

// Goes through the same steps as an added alarm, so with no sound or effect set in the request it
// falls under the defaults in NewAlarm.
TAlarm QuickTimer(qint64 seconds, Moment now, const AlarmList &alarms)
{
    AddRequest request;
    request.inSeconds = seconds;
    const Moment start = RequestedStart(request, now);
    const CivilDateTime at = DecodeMoment(start);
    // The title shows when the timer ends, not how long it runs, with two digits each: five past
    // nine gives "Timer 09:05". A second timer ending in that minute becomes "Timer 09:05 (2)".
    request.title = UniqueTitle(QStringLiteral("Timer %1:%2")
                                    .arg(at.hour, 2, 10, QLatin1Char('0'))
                                    .arg(at.minute, 2, 10, QLatin1Char('0')),
                                Titles(alarms));
    return NewAlarm(request, start);
}

// The words are fixed English, unlike the replies, and no line break is added at the end.
QString AlarmLogLine(const QString &what, const TAlarm &alarm, Moment now)
{
    return QStringLiteral("° ") + DateTimeToText(now) + QStringLiteral(": ") + what +
           QStringLiteral(" alarm \"") + alarm.Title() + QStringLiteral("\" Set at: ") +
           DateTimeToText(alarm.DateStart()) + QStringLiteral(".");
}

QString RepetitionWord(qint32 index)
{
    // Listed in the order of the repetition indexes, with "custom" at RepeatCustom. These words go
    // into the JSON and stay untranslated, so scripts can compare them. An index outside the table
    // reads as "custom" instead of reaching past its end.
    static const char *const words[] = {"once", "hour", "day", "week", "month", "year", "custom"};
    return index >= 0 && index <= RepeatCustom ? QLatin1String(words[index]) : QStringLiteral("custom");
}

// Only a repeating alarm with a passed start is moved on; a one-time alarm is listed with its own
// date, even a passed one.
Moment ListedStart(const TAlarm &alarm, Moment now)
{
    // As a manager starting now catches it up, without saving it.
    return alarm.Repeats() && IsEarlier(alarm.DateStart(), now) ? alarm.CatchUpDate(now) : alarm.DateStart();
}

QString ListText(const AlarmList &alarms, Moment now)
{
    if (alarms.isEmpty())
        return Tr(QT_TRANSLATE_NOOP("AlarmCommands", "No alarms.")) + QLatin1Char('\n');
    // In the order of the repetition indexes, like the words in RepetitionWord. The marks only
    // register the texts for translation; Tr looks them up when a row is written.
    static const char *const repetitions[] = {
        QT_TRANSLATE_NOOP("AlarmCommands", "once"),        QT_TRANSLATE_NOOP("AlarmCommands", "every hour"),
        QT_TRANSLATE_NOOP("AlarmCommands", "every day"),   QT_TRANSLATE_NOOP("AlarmCommands", "every week"),
        QT_TRANSLATE_NOOP("AlarmCommands", "every month"), QT_TRANSLATE_NOOP("AlarmCommands", "every year"),
        QT_TRANSLATE_NOOP("AlarmCommands", "every custom")};
    const QString titleHeading = Tr(QT_TRANSLATE_NOOP("AlarmCommands", "Title"));
    const QString onHeading = Tr(QT_TRANSLATE_NOOP("AlarmCommands", "On"));
    const QString nextHeading = Tr(QT_TRANSLATE_NOOP("AlarmCommands", "Next"));
    const QString yes = Tr(QT_TRANSLATE_NOOP("AlarmCommands", "yes"));
    const QString no = Tr(QT_TRANSLATE_NOOP("AlarmCommands", "no"));
    // Long titles are not padded to: the other columns stay readable.
    qsizetype width = titleHeading.size();
    // Titles of 12 and 55 characters give a width of 40. The longer one is not cut, it only pushes
    // the other columns of its own row to the right.
    for (const TAlarm &alarm : alarms)
        width = qMax(width, qMin<qsizetype>(alarm.Title().size(), 40));
    const qsizetype onWidth = qMax(onHeading.size(), qMax(yes.size(), no.size()));
    const qsizetype nextWidth = qMax<qsizetype>(nextHeading.size(), 17);
    const QString gap = QStringLiteral("  ");
    QString text = titleHeading.leftJustified(width) + gap + onHeading.leftJustified(onWidth) + gap +
                   nextHeading.leftJustified(nextWidth) + gap +
                   Tr(QT_TRANSLATE_NOOP("AlarmCommands", "Repeats")) + QLatin1Char('\n');
    for (const TAlarm &alarm : alarms) {
        // An alarm that does not repeat is listed as "once" whatever index it holds, and an index
        // outside the table as "every custom".
        const qint32 index = alarm.Repeats() ? alarm.FrequencyComboBoxIndex() : RepeatOnce;
        QString repeats = Tr(repetitions[index >= 0 && index <= RepeatCustom ? index : RepeatCustom]);
        if (alarm.SkipsWeekdays())
            repeats += QStringLiteral(": ") + WeekdaysText(alarm.Weekdays());
        // One alarm, one line, whatever its title holds.
        QString title = alarm.Title();
        // Each character is replaced by one blank, so the title keeps the length the column width
        // was measured with.
        title.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        text += title.leftJustified(width) + gap + (alarm.Active() ? yes : no).leftJustified(onWidth) + gap +
                DateTimeToText(ListedStart(alarm, now)).leftJustified(nextWidth) + gap + repeats +
                QLatin1Char('\n');
    }
    return text;
}

// Keys and words are the same in every language, unlike those of ListText. An empty list gives an
// empty array, not a message.
QByteArray ListJson(const AlarmList &alarms, Moment now)
{
    QJsonArray list;
    for (const TAlarm &alarm : alarms) {
        // Worked out once per alarm, so "next" and "nextIso" name the same moment.
        const Moment next = ListedStart(alarm, now);
        QJsonObject item{
            {QStringLiteral("title"), alarm.Title()},
            {QStringLiteral("enabled"), alarm.Active()},
            {QStringLiteral("next"), DateTimeToText(next)},
            {QStringLiteral("nextIso"), DateTimeToIsoText(next)},
            {QStringLiteral("repeat"), RepetitionWord(alarm.FrequencyComboBoxIndex())},
            {QStringLiteral("weekdays"),
             QJsonArray::fromStringList(alarm.FrequencyComboBoxIndex() == RepeatDay
                                            ? WeekdayWords(alarm.Weekdays())
                                            : QStringList())},
            {QStringLiteral("length"), alarm.AlarmDuration()},
            {QStringLiteral("sound"), alarm.SoundString()},
            {QStringLiteral("effect"), alarm.Effect() >= 0 && alarm.Effect() < EffectWords().size()
                                           ? EffectWords().at(alarm.Effect())
                                           : EffectWords().at(0)},
            {QStringLiteral("note"), alarm.Comment()},
        };
        // The "period" key is there only for a custom repetition; whoever reads the JSON has to
        // expect it to be absent otherwise.
        if (alarm.FrequencyComboBoxIndex() == RepeatCustom) {
            const TCustomFrequency c = alarm.CustomFrequency();
            item.insert(QStringLiteral("period"), QJsonObject{{QStringLiteral("years"), c.Years},
                                                              {QStringLiteral("months"), c.Months},
                                                              {QStringLiteral("weeks"), c.Weeks},
                                                              {QStringLiteral("days"), c.Days},
                                                              {QStringLiteral("hours"), c.Hours},
                                                              {QStringLiteral("minutes"), c.Minutes},
                                                              {QStringLiteral("seconds"), c.Seconds}});
        }
        list.append(item);
    }
    return QJsonDocument(list).toJson(QJsonDocument::Indented);
}
