/*
 * Picks the language at start-up and switches it while the program runs. SetManagerLanguage
 * installs the translation and records the choice in the environment. RetranslateForm then writes
 * again the menu and label texts that code, not the form's design, had set.
 */
#include "mainform.h"
#include "managerlanguage.h"
#include "ui_mainform.h"

#include "dialogs/settingsform.h"
#include "domain/clock.h"
#include "domain/datetimetext.h"
#include "domain/period.h"
#include "store/settingsfile.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>

Language ChooseStartupLanguage(const QString &appDir, const QLocale &system)
{
    QString dir = appDir;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    const QFileInfo file(dir + QLatin1String(SettingsFileName));
    // exists() follows a link, so a link to a file that is gone counts as found only through
    // isSymLink().
    const bool found = file.exists() || file.isSymLink();
    return StartupLanguage(found, found ? PeekSettingsFile(dir).Language : 0, system);
}

void SetManagerLanguage(Language language)
{
    InstallLanguage(language, QStringLiteral("brevimo"));
    // Programs started later inherit this variable, and with it the language.
    qputenv(LanguageVariable, LanguageCode(language).toLatin1());
}

void TMainForm::ChangeLanguage(int index)
{
    const Language language = LanguageFromIndex(index);
    if (language != InstalledLanguage())
        SetManagerLanguage(language);
}

void TMainForm::RetranslateForm()
{
    // The editor retranslates its own fields.
    ui->retranslateUi(this);

    // The list's texts come from its model, which hears of the language itself.
    Controller->retranslate();
    myrestoreMenuItem->setText(tr("Restore"));
    myhideMenuItem->setText(tr("Hide"));
    myexitMenuItem->setText(tr("Exit"));
    AlarmListController::retranslateRingInMenu(ringInMenuItem);
    if (ReadingLabel)
        ReadingLabel->setText(tr("Reading the alarms…"));
}
