#pragma once

#include "store/settingsfile.h"

#include <QObject>
#include <QString>

// The manager's settings while it runs: read once at start, changed through
// setValue() alone, and saved at each change, so a kill loses no setting.
class AppSettings : public QObject
{
    Q_OBJECT

public:
    // appDir: the folder of the settings file, ending in "/".
    explicit AppSettings(const QString &appDir, QObject *parent = nullptr);

    // Reads the settings file. Without one the defaults hold, with the
    // language spoken now (a list index); that is no failure (a first run, or
    // a folder the command line wrote alarms into). Values read before a
    // damage stay.
    void load(int languageWithoutFile);
    // What load() found, for the log and the user's box.
    const SettingsFileResult &loadResult() const { return m_loaded; }
    bool fileFound() const { return m_found; }

    const Settings &value() const { return m_value; }
    // Takes the new values; when any differs, saves them and emits changed.
    void setValue(const Settings &settings);
    // Writes the values as they are; the old file stays when writing fails.
    // A damaged file is replaced only once its copy is kept.
    SettingsFileResult save();

signals:
    void changed(const Settings &now, const Settings &before);
    // The calendar sync's part changed: its scheduler starts, stops or takes the new pace.
    void syncChanged(const Settings &now);
    // A save after a change failed; message is for the user's box.
    void saveFailed(const QString &message);

private:
    QString m_appDir;
    Settings m_value;
    SettingsFileResult m_loaded;
    bool m_found = false;
    // The damaged file's bytes while no copy of them exists.
    QByteArray m_unkept;
};
