#include "alarmsfile.h"

#include "domain/calendar.h"
#include "domain/datetimetext.h"
#include "domain/textlimits.h"
#include "numbertext.h"
#include "store/filewrite.h"
#include "store/keptcopy.h"
#include "store/xmlrecords.h"

#include "soundvocabulary.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>
#include <QXmlStreamWriter>

#include <sys/resource.h>
#include <sys/stat.h>
#ifdef __linux__
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <mutex>
#include <optional>

namespace
{
constexpr int kFieldCount = 19;
const QString kNoNote = QStringLiteral("Note:");
QString savesFileNotFound()
{
    return QCoreApplication::translate("AlarmsFile", "Saves file not found");
}

QString impossibleToSave()
{
    return QCoreApplication::translate("AlarmsFile", "Impossible to save alarms!");
}

const char *const kFieldNames[kFieldCount] = {"Title",
                                              "SoundString",
                                              "DateStart",
                                              "Active",
                                              "Sound",
                                              "Effect",
                                              "NextDateTime",
                                              "FrequencyComboBoxIndex",
                                              "AlarmDuration",
                                              "Comment",
                                              "FadingDuration",
                                              "CustomFrequencyYears",
                                              "CustomFrequencyMonths",
                                              "CustomFrequencyWeeks",
                                              "CustomFrequencyDays",
                                              "CustomFrequencyHours",
                                              "CustomFrequencyMinutes",
                                              "CustomFrequencySeconds",
                                              "DayNumber"};
// Written after the specified positions, so a reader that knows only those still reads the file.
const char *const kWeekdaysField = "Weekdays";
const char *const kUidField = "Uid";

// XML 1.0 cannot hold most control characters, not even escaped; a title with
// one would make the whole file unreadable. They carry no meaning in a title
// or a note, so they are left out.
QString xmlSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            out += text.at(i);
            out += text.at(++i);
            continue;
        }
        const bool legal =
            c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c < 0xD800) || (c >= 0xE000 && c <= 0xFFFD);
        if (legal)
            out += QChar(c);
    }
    return out;
}

struct FieldReader {
    const QStringList &values;
    Moment now;
    QString error;

    bool failed(int pos, const QString &what)
    {
        if (error.isEmpty())
            error = QCoreApplication::translate("AlarmsFile", "%1: \"%2\" is not %3")
                        .arg(QLatin1String(kFieldNames[pos]), values[pos], what);
        return false;
    }
    qint64 int64(int pos)
    {
        const std::optional<qint64> v = NumberText::readInt64(values[pos]);
        if (!v)
            failed(pos, QCoreApplication::translate("AlarmsFile", "a whole number"));
        return v.value_or(0);
    }
    qint32 int32(int pos)
    {
        const std::optional<qint32> v = NumberText::readInt32(values[pos]);
        if (!v)
            failed(pos, NumberText::readInt64(values[pos])
                            ? QCoreApplication::translate("AlarmsFile", "a 32-bit whole number")
                            : QCoreApplication::translate("AlarmsFile", "a whole number"));
        return v.value_or(0);
    }
    bool boolean(int pos)
    {
        const std::optional<bool> b = NumberText::readBoolean(values[pos]);
        if (!b)
            failed(pos, QCoreApplication::translate("AlarmsFile", "true or false"));
        return b.value_or(false);
    }
    Moment moment(int pos)
    {
        const std::optional<Moment> m = TextToDateTime(values[pos], now);
        if (!m)
            failed(pos, QCoreApplication::translate("AlarmsFile", "a date and time (d-m-yy hh:nn:ss)"));
        return m.value_or(0.0);
    }
};

bool buildAlarm(const QStringList &values, Moment now, AlarmList &alarms, QStringList *logLines,
                QString *error)
{
    FieldReader r{values, now, {}};
    // Longer texts would keep the alarm window from starting: cut, said, and the alarm kept.
    const QString title = cutToAlarmTextLength(values[0]);
    const QString comment = cutToAlarmTextLength(values[9]);
    if (logLines && (title.size() < values[0].size() || comment.size() < values[9].size()))
        *logLines << QCoreApplication::translate("AlarmsFile",
                                                 "° Alarm \"%1…\": title or note cut to %2 characters")
                         .arg(title.left(40))
                         .arg(kMaxAlarmTextLength);
    QString soundString = values[1];
    const Moment dateStart = r.moment(2);
    const bool active = r.boolean(3);
    qint32 sound = r.int32(4);
    const qint32 effect = r.int32(5);
    const Moment nextDateTime = r.moment(6);
    const qint32 frequency = r.int32(7);
    const qint32 duration = r.int32(8);
    const qint32 fading = r.int32(10);
    TCustomFrequency c;
    c.Years = r.int32(11);
    c.Months = r.int32(12);
    c.Weeks = r.int32(13);
    c.Days = r.int32(14);
    c.Hours = r.int32(15);
    c.Minutes = r.int32(16);
    c.Seconds = r.int32(17);
    const quint16 dayNumber = quint16(quint64(r.int64(18)) & 0xFFFF);
    // Absent from files written the specified way; a bad value means every day, never no day.
    const quint8 weekdays = values.size() > kFieldCount ? WeekdaysFromText(values[kFieldCount]) : kEveryDay;
    if (!r.error.isEmpty()) {
        *error = r.error;
        return false;
    }
    if (sound == indexOf(SoundEntry::FromFile) && soundString.isEmpty()) {
        soundString = QStringLiteral("Panther");
        sound = 6;
        if (logLines)
            *logLines << QCoreApplication::translate(
                             "AlarmsFile", "° Sound of Alarm \"%1\" changed to Panther: impossible to read")
                             .arg(title);
    }
    // Most alarms share their sound and note with the one before: one text
    // held for all of them rather than one each.
    QString sharedComment = comment;
    if (!alarms.isEmpty()) {
        const TAlarm &before = alarms.last();
        if (before.SoundString() == soundString)
            soundString = before.SoundString();
        if (before.Comment() == comment)
            sharedComment = before.Comment();
    }
    alarms.append(TAlarm({.title = title,
                          .soundString = soundString,
                          .dateStart = dateStart,
                          .active = active,
                          .sound = sound,
                          .effect = effect,
                          .nextDateTime = nextDateTime,
                          .frequencyComboBoxIndex = frequency,
                          .alarmDuration = duration,
                          .fadingDuration = fading,
                          .comment = sharedComment,
                          .customFrequency = c,
                          .dayNumber = dayNumber,
                          .weekdays = weekdays}));
    // Checked by AssignAlarmUids, which can see the whole list.
    if (values.size() > kFieldCount + 1)
        alarms.last().SetUid(values[kFieldCount + 1].trimmed());
    return true;
}

// The working copy's time against the committed copy's, in whole two-second steps of local time.
qint64 twoSecondStep(const QString &path)
{
    const QDateTime t = QFileInfo(path).lastModified().toLocalTime();
    const QTime time = t.time();
    const qint64 days = QDate(1899, 12, 30).daysTo(t.date());
    return days * 43200 + (time.hour() * 3600 + time.minute() * 60 + time.second()) / 2;
}

// A carriage return written as it is would read back as a line feed.
void writeValue(QXmlStreamWriter &xml, const char *name, const QString &text)
{
    xml.writeStartElement(QLatin1String(name));
    const QList<QStringView> pieces = QStringView(text).split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            xml.writeEntityReference(QStringLiteral("#13"));
        if (!pieces[i].isEmpty())
            xml.writeCharacters(pieces[i].toString());
    }
    xml.writeEndElement();
}

// Two digits name a year only near the present: a start in 9999 (or a 99-year
// period) written as "99" would come back as 1999. Such years are written in
// full, which the reader takes as written; every other date keeps two digits.
QString fileDateText(Moment m, int nowYear)
{
    constexpr int kTwoDigitReach = 40; // well inside the reader's window, which moves with the clock
    const QString text = DateTimeToText(m);
    const CivilDateTime c = DecodeMoment(m);
    if (std::abs(c.year - nowYear) < kTwoDigitReach)
        return text;
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return QStringLiteral("%1-%2-%3").arg(c.day).arg(c.month).arg(c.year, 4, 10, QLatin1Char('0')) +
           (blank < 0 ? QString() : text.mid(blank));
}
} // namespace

namespace
{
bool isUidText(const QString &text)
{
    // The one spelling written (QUuid's, lower case without braces), so two
    // spellings of one UUID cannot both be kept; checked by hand, as parsing
    // and spelling every id again costs more than reading the alarm.
    if (text.size() != 36)
        return false;
    bool allZero = true;
    for (qsizetype i = 0; i < 36; ++i) {
        const char16_t c = text.at(i).unicode();
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-')
                return false;
        } else if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')) {
            allZero = allZero && c == u'0';
        } else {
            return false;
        }
    }
    return !allZero;
}
} // namespace

QString NewAlarmUid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool AssignAlarmUids(AlarmList &alarms, QStringList *logLines)
{
    QSet<QString> seen;
    seen.reserve(alarms.size());
    bool changed = false;
    for (TAlarm &a : alarms) {
        const QString uid = a.Uid();
        if (!uid.isEmpty() && isUidText(uid) && !seen.contains(uid)) {
            seen.insert(uid);
            continue;
        }
        // A file from before ids, quietly; anything else was damaged or copied by hand.
        if (logLines && !uid.isEmpty())
            *logLines << (seen.contains(uid)
                              ? QCoreApplication::translate(
                                    "AlarmsFile", "° Alarm \"%1\": its id is used twice, given a new one")
                              : QCoreApplication::translate(
                                    "AlarmsFile", "° Alarm \"%1\": its id is not valid, given a new one"))
                             .arg(a.Title().left(40));
        QString fresh = NewAlarmUid();
        while (seen.contains(fresh))
            fresh = NewAlarmUid();
        a.SetUid(fresh);
        seen.insert(fresh);
        changed = true;
    }
    return changed;
}

QByteArray WriteAlarmsDocument(const AlarmList &alarms, Moment now)
{
    QByteArray data("<?xml version=\"1.0\"?>");
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartElement(QStringLiteral("Alarms"));
    const int nowYear = DecodeMoment(now).year;
    for (qsizetype i = 0; i < alarms.size(); ++i) {
        const TAlarm &a = alarms.at(i);
        const TCustomFrequency c = a.CustomFrequency();
        const QString comment = a.Comment().isEmpty() ? kNoNote : a.Comment();
        const QString values[kFieldCount] = {
            xmlSafe(a.Title()),
            xmlSafe(a.SoundString()),
            fileDateText(a.DateStart(), nowYear),
            a.Active() ? QStringLiteral("-1") : QStringLiteral("0"),
            QString::number(a.Sound()),
            QString::number(a.Effect()),
            fileDateText(a.NextDateTime(), nowYear),
            QString::number(a.FrequencyComboBoxIndex()),
            QString::number(a.AlarmDuration()),
            xmlSafe(comment),
            QString::number(a.FadingDuration()),
            QString::number(c.Years),
            QString::number(c.Months),
            QString::number(c.Weeks),
            QString::number(c.Days),
            QString::number(c.Hours),
            QString::number(c.Minutes),
            QString::number(c.Seconds),
            QString::number(a.DayNumber()),
        };
        xml.writeStartElement(QStringLiteral("MyAlarm"));
        xml.writeAttribute(QStringLiteral("ID"), QString::number(i));
        for (int k = 0; k < kFieldCount; ++k)
            writeValue(xml, kFieldNames[k], values[k]);
        writeValue(xml, kWeekdaysField, QString::number(a.Weekdays()));
        if (!a.Uid().isEmpty())
            writeValue(xml, kUidField, xmlSafe(a.Uid()));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return data;
}

namespace
{
// Taken whole into an empty list: appending would move every alarm once more.
void appendAlarms(AlarmList &alarms, AlarmList &&read)
{
    if (alarms.isEmpty())
        alarms = std::move(read);
    else
        alarms.append(std::move(read));
}

// Reads the whole document from `in` (a device or the bytes themselves).
template <typename Input>
bool readAlarms(Input &in, Moment now, AlarmList &alarms, QStringList *logLines, QString *error)
{
    QString reason;
    // Alarms are built as their records end, but kept aside: malformed XML
    // anywhere in the document loads nothing.
    AlarmList read;
    QStringList readLog;
    const RecordsRead xml = ForEachRecord(in, [&](qsizetype i, const QStringList &values) {
        if (i == 0) {
            reason.clear();
            read.clear();
            readLog.clear();
        }
        // After the first bad record only the XML is still checked.
        if (!reason.isEmpty())
            return;
        QString fieldError;
        if (values.size() < kFieldCount)
            fieldError = QCoreApplication::translate("AlarmsFile", "%1 values instead of %2")
                             .arg(values.size())
                             .arg(kFieldCount);
        else if (buildAlarm(values, now, read, &readLog, &fieldError))
            return;
        reason = QCoreApplication::translate("AlarmsFile", "Alarm %1 (\"%2\"): %3")
                     .arg(i)
                     .arg(values.isEmpty() ? QString() : values.first(), fieldError);
    });
    if (xml.hasError) {
        reason =
            QCoreApplication::translate("AlarmsFile", "Line %1, column %2: %3")
                .arg(QString::number(xml.lineNumber), QString::number(xml.columnNumber), xml.errorString);
    } else {
        appendAlarms(alarms, std::move(read));
        if (logLines)
            *logLines += readLog;
    }
    if (error)
        *error = reason;
    return reason.isEmpty();
}
} // namespace

bool ReadAlarmsDocument(const QByteArray &data, Moment now, AlarmList &alarms, QStringList *logLines,
                        QString *error)
{
    return readAlarms(data, now, alarms, logLines, error);
}

QString ChooseAlarmsFile(const QString &appDir)
{
    const QString committed = appDir + kAlarmsFileName;
    const QString temp = appDir + kAlarmsTempFileName;
    const bool hasCommitted = QFileInfo(committed).isFile();
    const bool hasTemp = QFileInfo(temp).isFile();
    if (hasCommitted && hasTemp)
        return twoSecondStep(temp) >= twoSecondStep(committed) ? temp : committed;
    if (hasTemp)
        return temp;
    if (hasCommitted)
        return committed;
    return QString();
}

namespace
{
// Which file, as it was: a file replaced or written since has another.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};

    static FileIdentity of(const QString &path)
    {
        FileIdentity id;
        struct stat st {
        };
        if (::stat(QFile::encodeName(path).constData(), &st) == 0)
            id = {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
        return id;
    }
    bool operator==(const FileIdentity &o) const
    {
        return size >= 0 && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

// A file read whole, without an error; anything else is read again by LoadAlarmsFile.
struct Preloaded {
    QString appDir;
    QString readPath;
    FileIdentity identity;
    int year = 0;
    AlarmList alarms;
    QStringList logLines;
};

// How much the preload's thread gives way to the event loop's.
constexpr int kPreloadNice = 10;

std::mutex g_preloadMutex;
std::optional<std::future<std::optional<Preloaded>>> g_preload;

std::optional<Preloaded> preload(const QString &appDir, Moment now)
{
    // The window is built and shown meanwhile: on a busy machine it goes first.
#ifdef __linux__
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), kPreloadNice);
#endif
    Preloaded read;
    read.appDir = appDir;
    read.readPath = ChooseAlarmsFile(appDir);
    read.identity = FileIdentity::of(read.readPath);
    read.year = DecodeMoment(now).year;
    QFile file(read.readPath);
    if (read.readPath.isEmpty() || !file.open(QIODevice::ReadOnly) ||
        !readAlarms(file, now, read.alarms, &read.logLines, nullptr) ||
        !(FileIdentity::of(read.readPath) == read.identity))
        return std::nullopt;
    return read;
}

// What the preload read, when it read the very file that would be read now.
std::optional<Preloaded> takePreloaded(const QString &appDir, const QString &readPath, Moment now)
{
    std::optional<std::future<std::optional<Preloaded>>> started;
    {
        std::lock_guard lock(g_preloadMutex);
        started.swap(g_preload);
    }
    if (!started)
        return std::nullopt;
    std::optional<Preloaded> read = started->get();
    if (!read || read->appDir != appDir || read->readPath != readPath ||
        read->year != DecodeMoment(now).year || !(FileIdentity::of(readPath) == read->identity))
        return std::nullopt;
    return read;
}
} // namespace

void PreloadAlarmsFile(const QString &appDir, Moment now)
{
    std::lock_guard lock(g_preloadMutex);
    if (!g_preload)
        g_preload = std::async(std::launch::async, preload, appDir, now);
}

void WaitForAlarmsPreload()
{
    std::lock_guard lock(g_preloadMutex);
    if (g_preload)
        g_preload->wait();
}

AlarmsFileResult LoadAlarmsFile(const QString &appDir, AlarmList &alarms, Moment now)
{
    AlarmsFileResult result;
    result.readPath = ChooseAlarmsFile(appDir);
    result.committedExists = QFileInfo(appDir + kAlarmsFileName).isFile();
    if (std::optional<Preloaded> read = takePreloaded(appDir, result.readPath, now)) {
        result.ok = true;
        result.logLines = std::move(read->logLines);
        appendAlarms(alarms, std::move(read->alarms));
        return result;
    }
    if (result.readPath.isEmpty()) {
        result.error = QStringLiteral("No alarms file in %1").arg(appDir);
        result.message = savesFileNotFound();
        return result;
    }
    QFile file(result.readPath);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        result.message = result.error + QLatin1Char('\r') + savesFileNotFound();
        return result;
    }
    // Read from the file as it goes: a large file is never held, nor decoded, whole.
    result.ok = readAlarms(file, now, alarms, &result.logLines, &result.error);
    if (result.ok)
        return result;
    result.message = result.error + QLatin1Char('\r') + savesFileNotFound();
    // Its bytes are needed whole only now, for the copy below.
    const QByteArray data = file.seek(0) ? file.readAll() : QByteArray();
    file.close();
    if (data.trimmed().isEmpty())
        return result;
    // The alarms after the error are only in this file, and the next save
    // would drop them: keep it as it is.
    QString copyError;
    const QString name = KeepUnreadableCopy(appDir, QStringLiteral(".MyAlarms"), data, now, &copyError);
    if (!name.isEmpty()) {
        result.keptCopyPath = appDir + name;
        result.logLines
            << QCoreApplication::translate("AlarmsFile", "° Unreadable alarms file kept as %1").arg(name);
    } else {
        result.unkeptData = data;
        result.message += QLatin1Char('\r') + AlarmsNotSavedText(copyError);
        result.logLines << QCoreApplication::translate(
                               "AlarmsFile", "° Unable to keep a copy of the unreadable alarms file: %1")
                               .arg(copyError)
                        << QCoreApplication::translate(
                               "AlarmsFile",
                               "° Alarms will not be saved until a copy of the unreadable file is kept");
    }
    return result;
}

QString AlarmsNotSavedText(const QString &copyError)
{
    return QCoreApplication::translate(
               "AlarmsFile", "No copy of the unreadable alarms file could be kept (%1): alarms will not "
                             "be saved until one can be")
        .arg(copyError);
}

AlarmsFileResult SaveAlarmsFile(const QString &appDir, const AlarmList &alarms, Moment now)
{
    AlarmsFileResult result;
    result.ok =
        ReplaceWholeFile(appDir + kAlarmsTempFileName, WriteAlarmsDocument(alarms, now), &result.error);
    if (!result.ok)
        result.message = result.error + QLatin1Char('\r') + impossibleToSave();
    return result;
}

AlarmsFileResult CommitAlarmsFile(const QString &appDir)
{
    AlarmsFileResult result;
    const QByteArray temp = QFile::encodeName(appDir + kAlarmsTempFileName);
    const QByteArray committed = QFile::encodeName(appDir + kAlarmsFileName);
    // rename() replaces the committed copy in one step, so a readable copy is
    // always there, unlike deleting it first.
    if (std::rename(temp.constData(), committed.constData()) != 0) {
        result.error = QString::fromLocal8Bit(std::strerror(errno));
        result.message = result.error + QLatin1Char('\r') + impossibleToSave();
        return result;
    }
    result.ok = true;
    return result;
}
