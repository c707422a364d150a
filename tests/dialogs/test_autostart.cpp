/*
 * Checks the desktop entry that starts the manager at login: where it lies, how the program's path
 * is written in its Exec line, and when switching on or off may touch a file already there. A
 * fresh temporary folder becomes XDG_CONFIG_HOME before each test, so entries land there and not
 * among the user's own. The test for odd folder names goes beyond comparing text: gio and
 * systemd's generator read the entry, and a small script in the program's place records what was
 * started. Steps whose tool is not installed are skipped.
 */
#include "store/autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// The command line of a unit's ExecStart: words apart at blanks, double
// quotes group, a backslash takes the next character as it is. A leading ":"
// (no variables expanded) is dropped.
QStringList SystemdCommand(const QByteArray &unit)
{
    // The first ExecStart line decides. A unit without one gives an empty list, which the caller
    // must rule out before it takes the first word.
    for (const QByteArray &line : unit.split('\n')) {
        if (!line.startsWith("ExecStart="))
            continue;
        // Ten is the length of "ExecStart=", so the text begins right after the equals sign.
        QString text = QString::fromUtf8(line.mid(10));
        if (text.startsWith(QLatin1Char(':')))
            text.remove(0, 1);
        QStringList words;
        QString word;
        // inWord is kept apart from the word's text so that an empty pair of quotes still counts
        // as a word.
        bool inWord = false, quoted = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            // Comes before the tests for quotes and blanks, so that an escaped one is plain text:
            // a\"b gives the word a"b and leaves quoted as it was. A backslash at the very end has
            // nothing to take and is kept as text by the last branch.
            if (c == QLatin1Char('\\') && i + 1 < text.size()) {
                word += text.at(++i);
                inWord = true;
            } else if (c == QLatin1Char('"')) {
                quoted = !quoted;
                inWord = true;
            } else if (c == QLatin1Char(' ') && !quoted) {
                if (inWord)
                    words << word;
                word.clear();
                inWord = false;
            } else {
                word += c;
                inWord = true;
            }
        }
        // The last word has no blank after it to close it, so it is added here.
        if (inWord)
            words << word;
        return words;
    }
    return {};
}
} // namespace

class TestAutostart : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> config;

    QString entry() const { return config->filePath(QStringLiteral("autostart/brevimo.desktop")); }
    QByteArray read(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A check that fails here marks the test as failed but returns only from this function; the
    // caller carries on. Parent folders are made first because opening a file does not create
    // them.
    void write(const QString &path, const QByteArray &bytes)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    // Qt Test calls this before each row. The assignment destroys the previous folder with its
    // content, so no entry is left over, and the variable is set again because entryPath() points
    // it elsewhere.
    void init()
    {
        config = std::make_unique<QTemporaryDir>();
        QVERIFY(config->isValid());
        qputenv("XDG_CONFIG_HOME", config->path().toUtf8());
    }

    void entryPath_data()
    {
        QTest::addColumn<QByteArray>("xdgConfigHome");
        QTest::addColumn<QString>("path");
        QTest::newRow("set") << QByteArray("/tmp/cfg")
                             << QStringLiteral("/tmp/cfg/autostart/brevimo.desktop");
        QTest::newRow("empty: the home default")
            << QByteArray() << QDir::homePath() + QStringLiteral("/.config/autostart/brevimo.desktop");
        // The XDG rules ask for absolute paths, so a relative value counts as if it were not set.
        QTest::newRow("relative: ignored")
            << QByteArray("cfg") << QDir::homePath() + QStringLiteral("/.config/autostart/brevimo.desktop");
    }
    void entryPath()
    {
        QFETCH(QByteArray, xdgConfigHome);
        QFETCH(QString, path);
        qputenv("XDG_CONFIG_HOME", xdgConfigHome);
        QCOMPARE(Autostart::entryPath(), path);
    }

    void execArgument_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << QStringLiteral("/opt/brevimo/brevimo")
                               << QStringLiteral("/opt/brevimo/brevimo");
        QTest::newRow("blank") << QStringLiteral("/home/a b/brevimo")
                               << QStringLiteral("\"/home/a b/brevimo\"");
        // Two layers of escaping meet here: quoting an argument turns " into \", and a string
        // value in a desktop entry needs each backslash doubled, so the file holds \\".
        QTest::newRow("double quote")
            << QStringLiteral("/x/say \"hi\"/brevimo") << QStringLiteral("\"/x/say \\\\\"hi\\\\\"/brevimo\"");
        QTest::newRow("single quote")
            << QStringLiteral("/x/it's/brevimo") << QStringLiteral("\"/x/it's/brevimo\"");
        // A single percent would begin a field code such as %u, so it is doubled. That alone does
        // not call for quotes around the argument.
        QTest::newRow("percent, not quoted")
            << QStringLiteral("/x/100%/brevimo") << QStringLiteral("/x/100%%/brevimo");
        QTest::newRow("percent and blank")
            << QStringLiteral("/x/100 %u/brevimo") << QStringLiteral("\"/x/100 %%u/brevimo\"");
        // One backslash becomes four in the file: doubled by the quoting, then doubled again as
        // part of a string value.
        QTest::newRow("backslash") << QStringLiteral("/x/a\\b/brevimo")
                                   << QStringLiteral("\"/x/a\\\\\\\\b/brevimo\"");
        QTest::newRow("dollar and backquote") << QStringLiteral("/x/$HOME`id`/brevimo")
                                              << QStringLiteral("\"/x/\\\\$HOME\\\\`id\\\\`/brevimo\"");
    }
    void execArgument()
    {
        QFETCH(QString, argument);
        QFETCH(QString, exec);
        QCOMPARE(Autostart::execArgument(argument), exec);
    }

    // Folders a user may well have; the entry must be valid and start the
    // manager from exactly that folder.
    void entryForOddFolders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("brevimo");
        QTest::newRow("blanks") << QStringLiteral("my alarms  here");
        QTest::newRow("quotes") << QStringLiteral("Tom's \"alarms\"");
        QTest::newRow("percent") << QStringLiteral("100% %u %f");
        QTest::newRow("backslash and dollar") << QStringLiteral("a\\b $HOME `x`");
        QTest::newRow("shell characters") << QStringLiteral("a;b&c|d<e>f(g)*?#~");
        QTest::newRow("not ASCII") << QStringLiteral("Wecker – ÄÖÜ");
        // The name holds a backslash followed by x41 and another followed by n, as plain
        // characters. With a layer of escaping missing, a reader that decodes escapes could turn
        // them into the letter A and a line break.
        QTest::newRow("backslash and letter") << QStringLiteral("a\\x41\\n");
        QTest::newRow("equals sign, blank at the end") << QStringLiteral("a=b ");
    }
    void entryForOddFolders()
    {
        QFETCH(QString, name);
        QTemporaryDir parent;
        const QString appDir = parent.filePath(name) + QLatin1Char('/');
        QVERIFY(QDir().mkpath(appDir));

        QString error;
        QVERIFY2(Autostart::enable(appDir, &error), qPrintable(error));
        QVERIFY(Autostart::isEnabled(appDir));
        // However the path is escaped in the entry, the folder read back from its bytes must be
        // the one that went in, slash at the end included.
        QCOMPARE(Autostart::folderOf(read(entry())), appDir);

        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed (desktop-file-utils)");
        QProcess validate;
        validate.start(validator, {entry()});
        QVERIFY(validate.waitForFinished(60000));
        const QByteArray said = validate.readAllStandardOutput() + validate.readAllStandardError();
        QVERIFY2(validate.exitCode() == 0 && !said.contains("error"), said.constData());

        // What each desktop's launcher starts is exactly this folder's program.
        const QString marker = parent.filePath(QStringLiteral("started"));
        // The script writes its own path, $0, to a side file and then renames it, so the marker
        // appears with its content complete and the wait below cannot read half of it. The marker
        // lies in parent, outside the oddly named folder, so that name never becomes part of the
        // script's text.
        write(appDir + QStringLiteral("brevimo"), "#!/bin/sh\nprintf '%s' \"$0\" > \"" + marker.toUtf8() +
                                                      ".part\"\nmv \"" + marker.toUtf8() + ".part\" \"" +
                                                      marker.toUtf8() + "\"\n");
        QVERIFY(QFile::setPermissions(appDir + QStringLiteral("brevimo"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The launcher may return before the program has run, so the marker is waited for. It is
        // removed afterwards so that the next launcher has to produce its own; a marker left
        // behind would let that check pass without a start.
        const auto started = [&] {
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 20000);
            QCOMPARE(QString::fromUtf8(read(marker)), appDir + QStringLiteral("brevimo"));
            QFile::remove(marker);
        };

        // GLib's, as GNOME, Xfce and others start the entry.
        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        // A skip leaves the whole row here, so without gio the systemd part below does not run
        // either.
        if (gio.isEmpty())
            QSKIP("gio is not installed (libglib2.0-bin)");
        QProcess launch;
        launch.start(gio, {QStringLiteral("launch"), entry()});
        QVERIFY(launch.waitForFinished(60000));
        started();

        // systemd's, as a session under systemd starts it: the generator
        // turns the entry into a unit, whose command line is started here.
        const QString generator =
            QStringLiteral("/usr/lib/systemd/user-generators/systemd-xdg-autostart-generator");
        if (!QFileInfo(generator).isExecutable())
            QSKIP("systemd's autostart generator is not installed (systemd)");
        // The empty noDirs takes the place of the system-wide folders, which keeps other programs'
        // autostart entries out. XDG_CONFIG_HOME is inherited as init() set it, and that is how
        // the generator finds the entry.
        QTemporaryDir units, noDirs;
        QProcess generate;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), noDirs.path());
        generate.setProcessEnvironment(env);
        // A generator takes three output folders, for normal, early and late priority. With the
        // same one given three times, the unit is found whichever the generator picks.
        generate.start(generator, {units.path(), units.path(), units.path()});
        QVERIFY(generate.waitForFinished(60000));
        const QByteArray unit = read(units.filePath(QStringLiteral("app-brevimo@autostart.service")));
        QVERIFY2(!unit.isEmpty(), generate.readAllStandardError().constData());
        const QStringList command = SystemdCommand(unit);
        QVERIFY2(!command.isEmpty(), unit.constData());
        QProcess run;
        // The words go to the program directly, with no shell between, so a path split or
        // unescaped wrongly would fail to start or leave no matching marker.
        run.start(command.first(), command.mid(1));
        QVERIFY(run.waitForFinished(60000));
        started();
    }

    // An entry that names this folder but would start something else (an
    // older form, an edit) is not taken for this folder's: switching on
    // writes it anew.
    void entryStartingSomethingElseIsNotOurs()
    {
        const QString appDir = config->filePath(QStringLiteral("app")) + QLatin1Char('/');
        QByteArray edited = Autostart::entryFor(appDir);
        // The line feed in the search keeps a key that merely ends in Exec, such as TryExec, from
        // matching. Six is the length of "\nExec=", so exec is the index of the value's first
        // character; the replacement stops before the next line feed and leaves the other lines as
        // they were.
        const qsizetype exec = edited.indexOf("\nExec=") + 6;
        edited.replace(exec, edited.indexOf('\n', exec) - exec, "/usr/bin/true");
        write(entry(), edited);
        QVERIFY(!Autostart::isEnabled(appDir));
        QString error;
        QVERIFY2(Autostart::enable(appDir, &error), qPrintable(error));
        QCOMPARE(read(entry()), Autostart::entryFor(appDir));
        QVERIFY(Autostart::isEnabled(appDir));
    }

    void controlCharacterInFolderIsRefused()
    {
        QString error;
        // A line break would cut the path in two within the entry. The refusal has to come before
        // anything is written, hence the check that no file exists.
        QVERIFY(!Autostart::enable(QStringLiteral("/tmp/a\nb/"), &error));
        QVERIFY2(error.contains(QStringLiteral("line break")), qPrintable(error));
        QVERIFY(!QFile::exists(entry()));
    }

    void onAndOff_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("enables");

        const QByteArray other = "[Desktop Entry]\nType=Application\nName=Other\nExec=other\n";
        // A Brevimo entry, but for a folder other than the test's appDir: enable() may replace it,
        // disable() must not remove it.
        const QByteArray otherFolder = Autostart::entryFor(QStringLiteral("/elsewhere/"));
        QTest::newRow("nothing there") << QByteArray() << false << true;
        QTest::newRow("another program's file: left alone") << other << false << false;
        QTest::newRow("Brevimo from another folder: replaced when on, kept when off")
            << otherFolder << false << true;
        QTest::newRow("a link to another program's file: left alone") << other << true << false;
        QTest::newRow("a link to a Brevimo entry: replaced, not written through")
            << otherFolder << true << true;
    }
    // Takes each starting state through off, on and off again. The first off must change nothing,
    // since no row starts with an entry for appDir; the second must remove exactly what enable()
    // wrote.
    void onAndOff()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, link);
        QFETCH(bool, enables);
        const QString appDir = config->filePath(QStringLiteral("app")) + QLatin1Char('/');
        const QString target = config->filePath(QStringLiteral("target.desktop"));
        if (!before.isEmpty()) {
            if (link) {
                write(target, before);
                QVERIFY(QDir().mkpath(QFileInfo(entry()).absolutePath()));
                QVERIFY(QFile::link(target, entry()));
            } else {
                write(entry(), before);
            }
        }

        // Switching off first removes only an entry of this folder.
        QString error;
        QVERIFY2(Autostart::disable(appDir, &error), qPrintable(error));
        QCOMPARE(QFile::exists(entry()), !before.isEmpty());

        QCOMPARE(Autostart::enable(appDir, &error), enables);
        if (enables) {
            QVERIFY(!QFileInfo(entry()).isSymLink());
            QCOMPARE(Autostart::folderOf(read(entry())), appDir);
        } else {
            QVERIFY(!error.isEmpty());
            QCOMPARE(read(entry()), before);
        }
        // A link's target is never touched.
        if (link)
            QCOMPARE(read(target), before);

        QVERIFY2(Autostart::disable(appDir, &error), qPrintable(error));
        // Where enable() succeeded, the entry was this folder's and is now gone; where it refused,
        // the other program's file is still there. For the link to another program's file, enables
        // is false and before is not empty, so both this line and the next expect true.
        QCOMPARE(QFile::exists(entry()), !enables && !before.isEmpty());
        // Asked separately because QFile::exists() follows links and would report one with a
        // missing target as absent.
        QCOMPARE(QFileInfo(entry()).isSymLink(), link && !enables);
    }

    void unwritableFolderIsReported()
    {
        // The folder is made beforehand and then loses its write permission, so that enable()
        // finds it but cannot create a file in it.
        QVERIFY(QDir(config->path()).mkdir(QStringLiteral("autostart")));
        QFile::setPermissions(config->filePath(QStringLiteral("autostart")),
                              QFile::ReadOwner | QFile::ExeOwner);
        QString error;
        const bool ok = Autostart::enable(QStringLiteral("/opt/brevimo/"), &error);
        // Given back before any check that can leave the function, so that the temporary folder
        // can be removed whatever the outcome.
        QFile::setPermissions(config->filePath(QStringLiteral("autostart")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Permission bits do not hold root back, so a successful write here says nothing about how
        // a failure is reported.
        if (ok)
            QSKIP("the folder stayed writable (running as root?)");
        QVERIFY2(error.contains(QStringLiteral("Unable to write")), qPrintable(error));
        QVERIFY(!QFile::exists(entry()));
    }
};

QTEST_GUILESS_MAIN(TestAutostart)
#include "test_autostart.moc"
