#include "autostart.h"
#include "filewrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

const QByteArray kFolderKey = "X-Brevimo-Folder=";
constexpr qint64 kMaxEntryBytes = 64 * 1024;

// The general escapes of a desktop entry's string values.
QString escapeValue(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

QString unescapeValue(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar n = text.at(++i);
        if (n == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (n == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (n == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else if (n == QLatin1Char('s'))
            out += QLatin1Char(' ');
        else
            out += n;
    }
    return out;
}

bool hasControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

// The raw value of `key` ("Name=") in the main group; empty when absent.
QByteArray mainGroupValue(const QByteArray &entry, const QByteArray &key)
{
    bool inMainGroup = false;
    for (const QByteArray &rawLine : entry.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (inMainGroup && line.startsWith(key))
            return line.mid(key.size());
    }
    return {};
}

enum class Present { None, Ours, Brevimo, Other };

// What sits at the entry's place now. A link counts by what it points to,
// but is never written through.
Present present(const QString &path, const QString &appDir, QString *error)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return Present::None;
    QFile file(path);
    if (!info.isFile() || info.size() > kMaxEntryBytes || !file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("\"%1\" is there and is not a login entry of Brevimo").arg(path);
        return Present::Other;
    }
    const QByteArray entry = file.read(kMaxEntryBytes);
    const QString folder = Autostart::folderOf(entry);
    if (folder.isEmpty()) {
        *error = QStringLiteral("\"%1\" belongs to another program").arg(path);
        return Present::Other;
    }
    // Ours only when it starts what we would start.
    const QByteArray exec = "Exec=";
    return folder == appDir &&
                   mainGroupValue(entry, exec) == mainGroupValue(Autostart::entryFor(appDir), exec)
               ? Present::Ours
               : Present::Brevimo;
}

} // namespace

QString Autostart::entryPath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart/brevimo.desktop");
}

QString Autostart::execArgument(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = argument.isEmpty();
    for (const QChar c : argument)
        quote = quote || reserved.contains(c);
    QString arg;
    if (quote) {
        arg += QLatin1Char('"');
        for (const QChar c : argument) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                c == QLatin1Char('\\'))
                arg += QLatin1Char('\\');
            arg += c;
        }
        arg += QLatin1Char('"');
    } else {
        arg = argument;
    }
    arg.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return escapeValue(arg);
}

QByteArray Autostart::entryFor(const QString &appDir)
{
    // The desktops read a path in Exec each their own way: GLib refuses a
    // "%" in the program, systemd's generator reads "\\" once more. The path
    // travels in base64 instead, which every reader leaves as it is, and the
    // command around it has nothing to escape. "nice -n 0" only starts it:
    // env would take a "=" in the path for a variable.
    const QByteArray program = QFile::encodeName(appDir + QStringLiteral("brevimo")).toBase64();
    const QString command =
        QStringLiteral("echo %1 | base64 -d | xargs -0 nice -n 0").arg(QString::fromLatin1(program));
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=Brevimo\n"
                                  "Comment=Alarms and reminders\n");
    text += QStringLiteral("Exec=sh -c ") + execArgument(command) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n");
    text += QString::fromLatin1(kFolderKey) + escapeValue(appDir) + QLatin1Char('\n');
    return text.toUtf8();
}

QString Autostart::folderOf(const QByteArray &entry)
{
    return unescapeValue(QString::fromUtf8(mainGroupValue(entry, kFolderKey)));
}

bool Autostart::isEnabled(const QString &appDir)
{
    QString ignored;
    return present(entryPath(), appDir, &ignored) == Present::Ours;
}

bool Autostart::enable(const QString &appDir, QString *error)
{
    const QString path = entryPath();
    // Each line of the entry holds one value; a folder name that spans lines cannot be started.
    if (hasControlCharacter(appDir)) {
        *error = QCoreApplication::translate("Autostart",
                                             "The folder \"%1\" has a line break or control character in its "
                                             "name; the desktop cannot start a program from it")
                     .arg(escapeValue(appDir));
        return false;
    }
    // Another program's entry at that name is never replaced.
    if (present(path, appDir, error) == Present::Other)
        return false;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = QCoreApplication::translate("Autostart", "Unable to create the folder \"%1\"").arg(folder);
        return false;
    }
    // Checked like every file of ours; a link at the name is replaced, never written through.
    QString why;
    if (!ReplaceWholeFile(path, entryFor(appDir), &why)) {
        *error = QCoreApplication::translate("Autostart", "%1\rUnable to write \"%2\"").arg(why, path);
        return false;
    }
    return true;
}

bool Autostart::disable(const QString &appDir, QString *error)
{
    const QString path = entryPath();
    QString ignored;
    if (present(path, appDir, &ignored) != Present::Ours)
        return true;
    QFile file(path);
    if (file.remove())
        return true;
    *error =
        QCoreApplication::translate("Autostart", "%1\rUnable to remove \"%2\"").arg(file.errorString(), path);
    return false;
}
