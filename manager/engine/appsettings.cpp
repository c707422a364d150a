/*
 * Keeps the settings in memory and writes them to disk as they change. load() fills the values and
 * holds on to the bytes of a damaged file, and while those have no copy save() refuses to write.
 */
#include "appsettings.h"

#include "domain/clock.h"
#include "store/keptcopy.h"

#include <QFileInfo>

AppSettings::AppSettings(const QString &appDir, QObject *parent) : QObject(parent), m_appDir(appDir)
{
    if (!m_appDir.endsWith(QLatin1Char('/')))
        m_appDir += QLatin1Char('/');
}

void AppSettings::load(int languageWithoutFile)
{
    const QFileInfo file(m_appDir + QLatin1String(SettingsFileName));
    // A link counts as there: reading it is what fails.
    m_found = file.exists() || file.isSymLink();
    Settings settings;
    if (!m_found)
        settings.Language = languageWithoutFile;
    m_loaded = m_found ? LoadSettingsFile(m_appDir, settings) : SettingsFileResult{};
    m_unkept = m_loaded.unkeptData;
    m_value = settings;
}

void AppSettings::setValue(const Settings &settings)
{
    if (settings == m_value)
        return;
    const Settings before = m_value;
    m_value = settings;
    // Saved before the signals go out, so receivers of changed find the write already tried. A
    // failure is told last, and the new values stay in memory.
    const SettingsFileResult saved = save();
    emit changed(m_value, before);
    if (SyncSettingsDiffer(m_value, before))
        emit syncChanged(m_value);
    if (!saved.ok)
        emit saveFailed(saved.message);
}

SettingsFileResult AppSettings::save()
{
    QString copyError;
    // An empty answer means no copy was kept: the bytes stay, and the next save tries again.
    if (!m_unkept.isEmpty() &&
        !KeepUnreadableCopy(m_appDir, QString::fromLatin1(SettingsFileName).section(QLatin1Char('.'), 0, -2),
                            m_unkept, Clock::now(), &copyError)
             .isEmpty())
        m_unkept.clear();
    if (!m_unkept.isEmpty()) {
        SettingsFileResult refused;
        refused.message = SettingsNotSavedText(copyError);
        return refused;
    }
    return SaveSettingsFile(m_appDir, m_value);
}
