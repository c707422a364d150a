#pragma once

#include "store/settingsfile.h"

#include <QDialog>
#include <QPointer>
#include <QUrl>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QGroupBox;

namespace Dav
{
class Client;
struct Discovery;
} // namespace Dav
namespace Sync
{
class SecretStore;
}

// "Calendar sync…": the server, the account, the calendar and how often. The password goes to the
// desktop's secret store only. Like the settings it opens from, it writes no file itself: "Save" hands the
// settings over (edited), "Sync now" asks for a sync (syncNowRequested) and showResult() tells how it went.
class TcalendarSyncForm : public QDialog
{
    Q_OBJECT

public:
    explicit TcalendarSyncForm(QWidget *parent = nullptr);
    ~TcalendarSyncForm() override;

    // Shows these values; emits nothing.
    void setSettings(const Settings &s);
    Settings settings() const { return m_settings; }
    // The line under the buttons: how the last sync or test went.
    void showResult(const QString &line);
    QString resultText() const;

signals:
    void edited(const Settings &settings);
    void syncNowRequested();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void testConnection();
    void discovered(const Dav::Discovery &found);
    void save();
    void turnOff();
    void commit(const QUrl &calendar, const QString &note, bool passwordTyped);
    Dav::Client *newClient();
    // The server address typed, or an empty one once the user is told it is not an address.
    QUrl typedAddress();
    QString untrustedText() const;
    void setBusy(bool busy);

    Settings m_settings;
    // A certificate the user has seen and may accept.
    QString m_untrusted;
    QString m_accepted;
    QUrl m_home;
    bool m_busy = false;
    QPointer<Dav::Client> m_client;
    Sync::SecretStore *m_secrets;

    QLabel *m_addressLabel;
    QLineEdit *m_address;
    QLabel *m_userLabel;
    QLineEdit *m_user;
    QLabel *m_passwordLabel;
    QLineEdit *m_password;
    QCheckBox *m_plainHttp;
    QLabel *m_plainWarning;
    QLabel *m_calendarLabel;
    QComboBox *m_calendar;
    QLabel *m_minutesLabel;
    QSpinBox *m_minutes;
    QGroupBox *m_certificate;
    QLabel *m_certificateText;
    QPushButton *m_accept;
    QPushButton *m_test;
    QPushButton *m_syncNow;
    QPushButton *m_save;
    QPushButton *m_off;
    QLabel *m_result;
};
