#pragma once

#include "store/settingsfile.h"

#include <QDialog>
#include <QList>
#include <QPixmap>

#include <memory>

namespace Ui
{
class TsettingsForm;
}

// The manager's options. The check boxes are the live settings: every change
// is in effect at once, and the settings file is only their image on disk.
// There is no OK or Cancel; the user closes the window.
class TsettingsForm : public QDialog
{
    Q_OBJECT

public:
    explicit TsettingsForm(QWidget *parent = nullptr);
    ~TsettingsForm() override;

    // SortOrder is kept here only to pass through the settings file; the
    // alarm list holds the live sort mode.
    Settings settings() const;
    void setSettings(const Settings &s);

    bool SaveAlarmsChecked() const;
    bool SaveLogChecked() const;
    bool WarnMeChecked() const;
    bool RemoveOldAlarmsChecked() const;
    bool HideHintsChecked() const;
    int LanguageIndex() const;
    int RingLateMinutes() const;
    bool StartAtLoginChecked() const;

    // The manager's folder, which the login entry starts from; ends in "/".
    void setAppDir(const QString &appDir) { m_appDir = appDir; }

    // One 16 x 16 flag per language, in the order of the language list.
    const QList<QPixmap> &flagsImageList() const { return m_flags; }

signals:
    // The user chose a language in the list (its index).
    void languageChosen(int index);

protected:
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::TsettingsForm> ui;
    QList<QPixmap> m_flags;
    int m_sortOrder = 0;
    QString m_appDir;

    // The user switched start at login: the entry is written or removed at
    // once; a failure is shown and the box goes back.
    void startatloginCheckBoxClick(bool checked);
};
