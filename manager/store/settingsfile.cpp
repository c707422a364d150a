/*
 * Loads and saves the settings as an XML record whose values are known by their position, not by
 * their element names. Loading and peeking both run parse over the file and then apply over the
 * records, which writes into Settings through the Fields table. Saving builds the whole text in
 * memory before the file is touched. The order of Fields and the order SaveSettingsFile writes
 * must stay the same, and a new value belongs at the end of both, or older files would be read
 * into the wrong settings.
 */
#include "settingsfile.h"

#include "numbertext.h"
#include "store/filewrite.h"
#include "store/keptcopy.h"
#include "store/xmlrecords.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QXmlStreamWriter>

#include <algorithm>
#include <array>
#include <optional>

namespace
{

// Files written before the later values were added hold seven.
constexpr int ValueCount = 7;

// One value of a record: a flag, a number within its bounds, or a text.
struct Field {
    // Exactly one of flag, number and text is set in an entry. apply tests text, then number, and
    // takes flag for granted, so an entry with none of them would go through a null member
    // pointer. lo and hi are inclusive and count for numbers only.
    bool Settings::*flag = nullptr;
    int Settings::*number = nullptr;
    int lo = 0;
    int hi = 0;
    QString Settings::*text = nullptr;
};
// The calendar sync's texts: an address, a user name, a fingerprint.
constexpr qsizetype MaxSyncTextLength = 2000;
constexpr int MaxSortOrder = 8;
constexpr int MaxLanguage = 3;

// The values in the order a record holds them.
constexpr std::array Fields = {
    Field{.number = &Settings::Language, .lo = -1, .hi = MaxLanguage},
    Field{.flag = &Settings::HideHints},
    Field{.flag = &Settings::SaveAlarms},
    Field{.flag = &Settings::SaveLog},
    Field{.flag = &Settings::WarnMe},
    Field{.number = &Settings::SortOrder, .lo = 0, .hi = MaxSortOrder},
    Field{.flag = &Settings::RemoveOldAlarms},
    Field{.number = &Settings::RingLateMinutes, .lo = 0, .hi = MaxRingLateMinutes},
    Field{.flag = &Settings::StartAtLogin},
    Field{.text = &Settings::SyncAddress},
    Field{.text = &Settings::SyncUser},
    Field{.text = &Settings::SyncCalendar},
    Field{.number = &Settings::SyncMinutes, .lo = 1, .hi = MaxSyncMinutes},
    Field{.text = &Settings::SyncFingerprint},
    Field{.flag = &Settings::SyncPlainHttp},
};
// Taken from the table, so a new entry is read without a change here.
constexpr int AllValueCount = int(std::size(Fields));

QString filePath(const QString &appDir)
{
    return QDir(appDir).filePath(QLatin1String(SettingsFileName));
}

QString boolText(bool b)
{
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}

QString badValue(const QString &text, const QString &kind)
{
    return QCoreApplication::translate("SettingsFile", "\"%1\" is not a valid %2 value").arg(text, kind);
}

// The texts of every record element's element children, in document order.
bool parse(QFile &file, QList<QStringList> &records, QString *error)
{
    // Index 0 empties the list, so if the numbering starts again, records gathered earlier are not
    // applied as well.
    const RecordsRead xml = ForEachRecord(file, [&records](qsizetype index, const QStringList &values) {
        if (index == 0)
            records.clear();
        records << values;
    });
    if (!xml.hasRoot) {
        *error = xml.hasError
                     ? xml.errorString
                     : QCoreApplication::translate("SettingsFile", "The settings file holds no element");
        return false;
    }
    // Records read before the error stay in the list, but both callers then skip apply, so broken
    // XML changes no setting at all.
    if (xml.hasError) {
        *error = QStringLiteral("%1 (line %2, column %3)")
                     .arg(xml.errorString)
                     .arg(xml.lineNumber)
                     .arg(xml.columnNumber);
        return false;
    }
    return true;
}

// Applies one record's values in order; stops at the first bad one.
bool apply(const QStringList &v, Settings &s, QString *error)
{
    // Decides how many values are looked at: 3 present gives 7, so the loop applies three and
    // fails at the fourth; 9 gives 9, and the later settings keep what they had; 20 gives 15, and
    // the rest are ignored.
    const qsizetype count = std::clamp<qsizetype>(v.size(), ValueCount, AllValueCount);
    for (int i = 0; i < count; ++i) {
        if (i >= v.size()) {
            *error = QCoreApplication::translate("SettingsFile",
                                                 "The settings file holds %1 values where %2 are needed")
                         .arg(v.size())
                         .arg(ValueCount);
            return false;
        }
        const Field &f = Fields[size_t(i)];
        if (f.text) {
            // The length is measured before trimming, so spaces around the text count too.
            if (v[i].size() > MaxSyncTextLength) {
                *error =
                    QCoreApplication::translate("SettingsFile", "A calendar sync value is longer than %1 "
                                                                "characters")
                        .arg(MaxSyncTextLength);
                return false;
            }
            s.*f.text = v[i].trimmed();
            continue;
        }
        if (f.number) {
            const auto n = NumberText::readInt32(v[i]);
            if (!n) {
                *error = badValue(v[i], QCoreApplication::translate("SettingsFile", "integer"));
                return false;
            }
            // An index outside the lists would select nothing sensible later on.
            if (*n < f.lo || *n > f.hi) {
                *error = QCoreApplication::translate("SettingsFile", "%1 is out of range (%2 to %3)")
                             .arg(*n)
                             .arg(f.lo)
                             .arg(f.hi);
                return false;
            }
            s.*f.number = *n;
            continue;
        }
        const auto b = NumberText::readBoolean(v[i]);
        if (!b) {
            *error = badValue(v[i], QCoreApplication::translate("SettingsFile", "boolean"));
            return false;
        }
        s.*f.flag = *b;
    }
    return true;
}

// The common form of a failed load; LoadSettingsFile adds what became of the copy afterwards.
SettingsFileResult failed(const QString &message)
{
    return {false, message, {QCoreApplication::translate("SettingsFile", "° Unable to open settings file")},
            {},    {},      {}};
}

} // namespace

// Changes s in place. When a value is bad, those before it stay applied and the rest keep what the
// caller passed in. With several records the later ones overwrite the earlier. A file that cannot
// be opened is a failure too, but no copy is tried.
SettingsFileResult LoadSettingsFile(const QString &appDir, Settings &s)
{
    QFile file(filePath(appDir));
    if (!file.open(QIODevice::ReadOnly))
        return failed(QCoreApplication::translate("SettingsFile", "Unable to open file \"%1\": %2")
                          .arg(file.fileName(), file.errorString()));

    QList<QStringList> records;
    QString error;
    bool ok = parse(file, records, &error);
    for (qsizetype i = 0; ok && i < records.size(); ++i)
        ok = apply(records.at(i), s, &error);
    if (ok)
        return {true, {}, {QCoreApplication::translate("SettingsFile", "° Settings loaded")}, {}, {}, {}};

    SettingsFileResult result = failed(error);
    // The values after the error would be lost when the shutdown writes the file.
    file.seek(0);
    // parse has moved the read position, so the file is rewound first to get all its bytes.
    const QByteArray data = file.readAll();
    // An empty or blank file holds nothing worth a copy.
    if (!data.trimmed().isEmpty()) {
        const QString name = KeepUnreadableCopy(appDir, QStringLiteral(".Settings"), data, Clock::now(),
                                                &result.keptCopyError);
        if (!name.isEmpty()) {
            result.keptCopyPath = QDir(appDir).filePath(name);
        } else {
            // With no copy on disk, the bytes go back to the caller, and the message says that
            // saving is on hold. SaveSettingsFile replaces the file without looking at this
            // result, so holding back is up to the caller.
            result.unkeptData = data;
            result.message += QLatin1Char('\r') + SettingsNotSavedText(result.keptCopyError);
        }
    }
    return result;
}

QString SettingsNotSavedText(const QString &copyError)
{
    return QCoreApplication::translate("SettingsFile",
                                       "No copy of the unreadable settings file could be kept (%1): settings "
                                       "will not be saved until one can be")
        .arg(copyError);
}

// Reads the settings without reporting or keeping anything. A missing or broken file gives the
// defaults, and a bad value gives the defaults with the values before it applied.
Settings PeekSettingsFile(const QString &appDir)
{
    Settings s;
    QFile file(filePath(appDir));
    if (!file.open(QIODevice::ReadOnly))
        return s;
    QList<QStringList> records;
    QString error;
    bool ok = parse(file, records, &error);
    for (qsizetype i = 0; ok && i < records.size(); ++i)
        ok = apply(records.at(i), s, &error);
    return s;
}

SettingsFileResult SaveSettingsFile(const QString &appDir, const Settings &s)
{
    // The declaration carries no encoding label; the text is UTF-8 all the same.
    QByteArray data("<?xml version=\"1.0\"?>\n");
    QBuffer buffer(&data);
    // Append makes the elements follow the declaration already in data; without it, writing would
    // begin at position 0, on top of it.
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    xml.writeStartElement(QStringLiteral("Settings"));
    xml.writeStartElement(QStringLiteral("MySettings"));
    // These lines follow the order of Fields. Swapping two of them would load one setting's value
    // into another, or fail on its type or range.
    xml.writeTextElement(QStringLiteral("Language"), QString::number(s.Language));
    xml.writeTextElement(QStringLiteral("HideHints"), boolText(s.HideHints));
    xml.writeTextElement(QStringLiteral("SaveAlarms"), boolText(s.SaveAlarms));
    xml.writeTextElement(QStringLiteral("SaveLog"), boolText(s.SaveLog));
    xml.writeTextElement(QStringLiteral("WarnMe"), boolText(s.WarnMe));
    xml.writeTextElement(QStringLiteral("SortOrder"), QString::number(s.SortOrder));
    xml.writeTextElement(QStringLiteral("RemoveOldAlarms"), boolText(s.RemoveOldAlarms));
    xml.writeTextElement(QStringLiteral("RingLateMinutes"), QString::number(s.RingLateMinutes));
    xml.writeTextElement(QStringLiteral("StartAtLogin"), boolText(s.StartAtLogin));
    xml.writeTextElement(QStringLiteral("SyncAddress"), s.SyncAddress);
    xml.writeTextElement(QStringLiteral("SyncUser"), s.SyncUser);
    xml.writeTextElement(QStringLiteral("SyncCalendar"), s.SyncCalendar);
    xml.writeTextElement(QStringLiteral("SyncMinutes"), QString::number(s.SyncMinutes));
    xml.writeTextElement(QStringLiteral("SyncFingerprint"), s.SyncFingerprint);
    xml.writeTextElement(QStringLiteral("SyncPlainHttp"), boolText(s.SyncPlainHttp));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();

    QString error;
    // The file is replaced only now that the text is complete; on failure the reason goes into the
    // message.
    if (!ReplaceWholeFile(filePath(appDir), data, &error))
        return {
            false,
            QCoreApplication::translate("SettingsFile", "%1\rUnable to write the settings file").arg(error),
            {},
            {},
            {},
            {}};
    return {true, {}, {}, {}, {}, {}};
}
