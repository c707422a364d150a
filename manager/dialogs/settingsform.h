#pragma once

#include "store/settingsfile.h"

#include <QDialog>
#include <QList>
#include <QPixmap>

#include <functional>
#include <memory>

namespace Ui
{
class TsettingsForm;
}
class TcalendarSyncForm;

// The manager's options. It edits a copy of the settings and hands each change
// over (edited) to be put in effect at once; it writes no file itself. There
// is no OK or Cancel; the user closes the window.
class TsettingsForm : public QDialog
{
    Q_OBJECT

public:
    explicit TsettingsForm(QWidget *parent = nullptr);
    ~TsettingsForm() override;

    // The copy as edited so far. SortOrder only passes through; the alarm
    // list holds the live sort mode.
    Settings settings() const { return m_settings; }
    // Shows these values; emits nothing.
    void setSettings(const Settings &s);

    bool SaveAlarmsChecked() const { return m_settings.SaveAlarms; }
    bool SaveLogChecked() const { return m_settings.SaveLog; }
    bool WarnMeChecked() const { return m_settings.WarnMe; }
    bool RemoveOldAlarmsChecked() const { return m_settings.RemoveOldAlarms; }
    bool HideHintsChecked() const { return m_settings.HideHints; }
    int LanguageIndex() const { return m_settings.Language; }
    int RingLateMinutes() const { return m_settings.RingLateMinutes; }
    bool StartAtLoginChecked() const { return m_settings.StartAtLogin; }

    // One 16 x 16 flag per language, in the order of the language list.
    const QList<QPixmap> &flagsImageList() const { return m_flags; }

signals:
    // The user chose a language in the list (its index).
    void languageChosen(int index);
    // The user changed a value; the copy with the change.
    void edited(const Settings &settings);
    // "Sync now" in the calendar sync window; the answer goes to showCalendarSyncResult().
    void calendarSyncNow();

public slots:
    void showCalendarSyncResult(const QString &line);

protected:
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::TsettingsForm> ui;
    QList<QPixmap> m_flags;
    Settings m_settings;
    // Made when first opened.
    TcalendarSyncForm *m_calendarSync = nullptr;
    // setSettings() is filling the controls: their signals change nothing.
    bool m_filling = false;

    // A control changed: the copy follows and is handed over.
    void editBy(const std::function<void(Settings &)> &change);
};
