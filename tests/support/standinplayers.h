#pragma once

// Stand-in audio players: small shell scripts in a folder of their own that log
// every start (name, pid, argument count, whether the file exists, the argument). Put the folder on PATH
// instead of the real players.

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>

class StandInPlayers
{
public:
    enum class Behaviour {
        Plays,       // runs for `seconds`, ends on the termination signal
        FailsAtOnce, // exits 1 at once, like a player without a sound device
        IgnoresTerm, // only the kill signal ends it
    };

    struct Entry {
        QString what; // "start"
        QString player;
        qint64 pid = 0;
        int argc = 0;
        bool filePresent = false;
        QString argument;
        QByteArray argumentBytes; // exactly as the player got it
    };

    StandInPlayers() { QDir().mkpath(binDir()); }

    QString binDir() const { return dir.filePath(QStringLiteral("bin")); }
    QString logPath() const { return dir.filePath(QStringLiteral("players.log")); }

    // extra: shell lines run at the start, e.g. to make another player appear.
    void add(const QString &name, Behaviour behaviour, double seconds = 30, const QString &extra = {},
             const QString &fileName = {})
    {
        QString body;
        switch (behaviour) {
        case Behaviour::Plays:
            // exec: the player's pid is the one that plays, so no child outlives it.
            body = QStringLiteral("exec sleep %1\n").arg(seconds);
            break;
        case Behaviour::FailsAtOnce:
            body = QStringLiteral("exit 1\n");
            break;
        case Behaviour::IgnoresTerm:
            // An ignored signal stays ignored across exec.
            body = QStringLiteral("trap '' TERM\nexec sleep 30\n");
            break;
        }
        // A stop right after the start must not kill the script before its
        // start is logged: the termination signal waits until the line is written.
        const QString script = QStringLiteral("#!/bin/sh\nPATH=/usr/bin:/bin\nlog='%1'\n"
                                              "trap 'term=1' TERM\n"
                                              "if [ -f \"$1\" ]; then f=present; else f=absent; fi\n"
                                              "printf '%s\\n' \"start|%2|$$|$#|$f|$1\" >> \"$log\"\n"
                                              "[ -n \"$term\" ] && exit 0\ntrap - TERM\n%3\n%4")
                                   .arg(logPath(), name, extra, body);
        QFile file(QDir(binDir()).filePath(fileName.isEmpty() ? name : fileName));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(script.toLocal8Bit());
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QList<Entry> log() const
    {
        QList<Entry> entries;
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return entries;
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (const QByteArray &raw : lines) {
            if (raw.isEmpty())
                continue;
            const QString line = QString::fromLocal8Bit(raw);
            const QStringList f = line.split(QLatin1Char('|'));
            Entry e;
            e.what = f.value(0);
            e.player = f.value(1);
            e.pid = f.value(2).toLongLong();
            if (e.what == QLatin1String("start")) {
                e.argc = f.value(3).toInt();
                e.filePresent = f.value(4) == QLatin1String("present");
                e.argument = f.mid(5).join(QLatin1Char('|'));
                e.argumentBytes = raw.split('|').mid(5).join('|');
            }
            entries << e;
        }
        return entries;
    }

    QList<Entry> starts() const
    {
        QList<Entry> out;
        for (const Entry &e : log())
            if (e.what == QLatin1String("start"))
                out << e;
        return out;
    }

    QStringList startedPlayers() const
    {
        QStringList out;
        for (const Entry &e : starts())
            out << e.player;
        return out;
    }

    // A zombie waiting for its parent no longer plays, so it counts as gone.
    static bool isRunning(qint64 pid)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        const QByteArray text = status.readAll();
        return !text.contains("State:\tZ") && !text.contains("State:\tX");
    }

private:
    QTemporaryDir dir;
};
