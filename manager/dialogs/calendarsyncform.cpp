/*
 * Lets the user enter a calendar account, test it, choose or make a calendar, and save the result
 * or turn syncing off. The fields hold the edits, while m_settings holds the settings last loaded,
 * saved or turned off. A test goes through typedAddress and newClient to discovered, which fills
 * the calendar list and keeps in m_home where a new calendar can go. Saving offers a typed
 * password to the secret store first, then makes the calendar if a new one is chosen, and ends in
 * commit, which sends the settings out through edited().
 */
#include "calendarsyncform.h"

#include "passwordbox.h"
#include "sync/davclient.h"
#include "sync/secretstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{
// The calendar list's item that makes a new calendar carries no address.
const QString kNewCalendar;
// Left untranslated because it is also the calendar's name on the server, and discovered looks for
// that exact name in the list.
const QString kDefaultCalendarName = QStringLiteral("Brevimo");
} // namespace

// The widgets start without texts or values: retranslate gives them their words and setSettings
// their contents. Both run last, when all connections are in place, so that a stored choice of
// plain http brings up its warning through the check box's signal.
TcalendarSyncForm::TcalendarSyncForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_secrets(new Sync::SecretStore(this)), m_addressLabel(new QLabel(this)),
      m_address(new QLineEdit(this)), m_userLabel(new QLabel(this)), m_user(new QLineEdit(this)),
      m_passwordLabel(new QLabel(this)), m_password(new QLineEdit(this)), m_plainHttp(new QCheckBox(this)),
      m_plainWarning(new QLabel(this)), m_calendarLabel(new QLabel(this)), m_calendar(new QComboBox(this)),
      m_minutesLabel(new QLabel(this)), m_minutes(new QSpinBox(this)), m_certificate(new QGroupBox(this)),
      m_certificateText(new QLabel(this)), m_accept(new QPushButton(this)), m_test(new QPushButton(this)),
      m_syncNow(new QPushButton(this)), m_save(new QPushButton(this)), m_off(new QPushButton(this)),
      m_result(new QLabel(this))
{
    setObjectName(QStringLiteral("TcalendarSyncForm"));
    setWindowModality(Qt::WindowModal);
    m_address->setObjectName(QStringLiteral("addressEdit"));
    m_user->setObjectName(QStringLiteral("userEdit"));
    m_password->setObjectName(QStringLiteral("passwordEdit"));
    m_password->setEchoMode(QLineEdit::Password);
    m_plainHttp->setObjectName(QStringLiteral("plainHttpCheckBox"));
    m_plainWarning->setObjectName(QStringLiteral("plainHttpWarning"));
    m_plainWarning->setWordWrap(true);
    m_plainWarning->setVisible(false);
    m_calendar->setObjectName(QStringLiteral("calendarComboBox"));
    m_minutes->setObjectName(QStringLiteral("minutesSpinBox"));
    // The range keeps a typed interval at one minute or more; setSettings bounds a stored one the
    // same way.
    m_minutes->setRange(1, MaxSyncMinutes);
    m_certificate->setObjectName(QStringLiteral("certificateBox"));
    m_certificateText->setObjectName(QStringLiteral("certificateText"));
    m_certificateText->setWordWrap(true);
    m_certificateText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_certificateText->setTextFormat(Qt::PlainText);
    m_accept->setObjectName(QStringLiteral("acceptButton"));
    m_certificate->setVisible(false);
    m_test->setObjectName(QStringLiteral("testButton"));
    m_syncNow->setObjectName(QStringLiteral("syncNowButton"));
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_off->setObjectName(QStringLiteral("offButton"));
    m_result->setObjectName(QStringLiteral("resultLabel"));
    m_result->setWordWrap(true);
    // These lines can carry the server's words or a calendar's address. By default a QLabel
    // guesses whether text is rich; plain format shows it as it stands.
    m_result->setTextFormat(Qt::PlainText);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // A buddy gets the focus when the shortcut marked by & in its label's text is pressed.
    m_addressLabel->setBuddy(m_address);
    m_userLabel->setBuddy(m_user);
    m_passwordLabel->setBuddy(m_password);
    m_calendarLabel->setBuddy(m_calendar);
    m_minutesLabel->setBuddy(m_minutes);

    auto *form = new QFormLayout;
    form->addRow(m_addressLabel, m_address);
    form->addRow(m_userLabel, m_user);
    form->addRow(m_passwordLabel, m_password);
    form->addRow(QString(), m_plainHttp);
    form->addRow(QString(), m_plainWarning);
    form->addRow(m_calendarLabel, m_calendar);
    form->addRow(m_minutesLabel, m_minutes);
    auto *certificate = new QVBoxLayout(m_certificate);
    certificate->addWidget(m_certificateText);
    certificate->addWidget(m_accept, 0, Qt::AlignLeft);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_test);
    buttons->addWidget(m_syncNow);
    buttons->addStretch();
    buttons->addWidget(m_off);
    buttons->addWidget(m_save);
    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addWidget(m_certificate);
    top->addLayout(buttons);
    top->addWidget(m_result);
    setMinimumWidth(460);

    connect(m_plainHttp, &QCheckBox::toggled, m_plainWarning, &QWidget::setVisible);
    connect(m_test, &QPushButton::clicked, this, &TcalendarSyncForm::testConnection);
    connect(m_save, &QPushButton::clicked, this, &TcalendarSyncForm::save);
    connect(m_off, &QPushButton::clicked, this, &TcalendarSyncForm::turnOff);
    // The form does not sync by itself: it only asks, and this line stays until showResult puts
    // another in its place.
    connect(m_syncNow, &QPushButton::clicked, this, [this] {
        showResult(tr("Syncing…"));
        emit syncNowRequested();
    });
    connect(m_accept, &QPushButton::clicked, this, [this] {
        // The accepted fingerprint goes to the server's client with the next newClient(), and into
        // the settings only through commit.
        m_accepted = m_untrusted;
        m_certificate->setVisible(false);
        showResult(tr("Certificate accepted; it is kept once you save."));
    });
    // Another server or account: what was found or accepted for the old one says nothing of it.
    const auto forget = [this] {
        // Without m_home, save refuses to make a new calendar until another test has found the
        // place for it.
        m_home.clear();
        m_untrusted.clear();
        m_certificate->setVisible(false);
    };
    // textEdited comes from the user's typing alone, so setSettings can fill these fields without
    // running this.
    connect(m_address, &QLineEdit::textEdited, this, forget);
    connect(m_user, &QLineEdit::textEdited, this, forget);
    retranslate();
    setSettings(m_settings);
}

TcalendarSyncForm::~TcalendarSyncForm() = default;

void TcalendarSyncForm::retranslate()
{
    setWindowTitle(tr("Calendar sync"));
    m_addressLabel->setText(tr("Server &address:"));
    m_address->setPlaceholderText(QStringLiteral("https://cloud.example.org/remote.php/dav"));
    m_userLabel->setText(tr("&User name:"));
    m_passwordLabel->setText(tr("&Password:"));
    m_password->setPlaceholderText(tr("Kept in the desktop's secret store"));
    m_plainHttp->setText(tr("Allow plain &http"));
    m_plainWarning->setText(tr("Warning: over plain http the password and the alarms travel unprotected; "
                               "anyone on the way can read and change them. Use it only on a network you "
                               "trust."));
    m_calendarLabel->setText(tr("&Calendar:"));
    m_minutesLabel->setText(tr("Sync &every (minutes):"));
    m_certificate->setTitle(tr("Untrusted certificate"));
    // Rebuilt even while the box is hidden, so that its text is in the right language when it
    // appears.
    m_certificateText->setText(untrustedText());
    m_accept->setText(tr("Accept this &certificate"));
    m_test->setText(tr("&Test connection"));
    m_syncNow->setText(tr("Sync &now"));
    m_save->setText(tr("&Save"));
    m_off->setText(tr("Turn &off"));
    // setSettings and discovered both add the new-calendar item last, so only the last item can
    // need translating; the others show server names or addresses. An empty list gives -1 and is
    // skipped.
    const int last = m_calendar->count() - 1;
    if (last >= 0 && m_calendar->itemData(last).toString() == kNewCalendar)
        m_calendar->setItemText(last, tr("New calendar \"%1\"").arg(kDefaultCalendarName));
}

void TcalendarSyncForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// Reads m_untrusted, so a new fingerprint has to be stored there before this is called.
QString TcalendarSyncForm::untrustedText() const
{
    return tr("This system does not trust the server's certificate. Its SHA-256 fingerprint is:\n%1\nAccept "
              "it only if it is the one the server's owner gives you.")
        .arg(m_untrusted);
}

// Replaces all that the user typed, including a password, and drops a fingerprint that was
// accepted but not saved. commit loses nothing by calling this, as it has put the fields and
// m_accepted into the settings first.
void TcalendarSyncForm::setSettings(const Settings &s)
{
    m_settings = s;
    m_accepted = s.SyncFingerprint;
    m_address->setText(s.SyncAddress);
    m_user->setText(s.SyncUser);
    m_password->clear();
    m_plainHttp->setChecked(s.SyncPlainHttp);
    // A stored 0 shows as 1, and the next save writes that 1.
    m_minutes->setValue(qBound(1, s.SyncMinutes, MaxSyncMinutes));
    m_calendar->clear();
    // Only the calendar's address is in the settings, so it stands in for the name until a test
    // brings the names. Added first to an empty list, it also becomes the chosen item.
    if (!s.SyncCalendar.isEmpty())
        m_calendar->addItem(s.SyncCalendar, s.SyncCalendar);
    m_calendar->addItem(tr("New calendar \"%1\"").arg(kDefaultCalendarName), kNewCalendar);
    // These two follow the settings in force and not the fields, so typing an address does not
    // enable them.
    m_syncNow->setEnabled(s.syncOn());
    m_off->setEnabled(s.syncOn());
}

void TcalendarSyncForm::showResult(const QString &line)
{
    m_result->setText(line);
}

QString TcalendarSyncForm::resultText() const
{
    return m_result->text();
}

// Test and Save each replace m_client, so both stay disabled while a reply is awaited. Each way
// out of the two jobs has to call this with false, or the buttons stay dead.
void TcalendarSyncForm::setBusy(bool busy)
{
    m_busy = busy;
    m_test->setEnabled(!busy);
    m_save->setEnabled(!busy);
}

// Makes a client from the fields as they are now. The account is handed over once, at
// construction, so a changed field or a newly accepted certificate takes effect only with another
// client.
Dav::Client *TcalendarSyncForm::newClient()
{
    if (m_client)
        m_client->deleteLater();
    Dav::Account account;
    // Parsed just as in typedAddress; strict mode rejects a malformed address instead of repairing
    // it into one the user did not type.
    account.address = QUrl(m_address->text().trimmed(), QUrl::StrictMode);
    account.user = m_user->text();
    account.password = m_password->text();
    account.allowPlainHttp = m_plainHttp->isChecked();
    account.pinnedFingerprint = m_accepted;
    m_client = new Dav::Client(account, this);
    return m_client;
}

// Gives the address, or shows why not and gives an empty one, so callers need only return.
// "dav.example.org" without a scheme parses as a path with no host and is refused.
QUrl TcalendarSyncForm::typedAddress()
{
    const QUrl address(m_address->text().trimmed(), QUrl::StrictMode);
    if (address.isValid() && !address.host().isEmpty())
        return address;
    showResult(tr("\"%1\" is not a server address like https://dav.example.org/.").arg(m_address->text()));
    return {};
}

void TcalendarSyncForm::testConnection()
{
    const QUrl address = typedAddress();
    if (address.isEmpty())
        return;
    setBusy(true);
    showResult(tr("Connecting…"));
    // Runs at once or after the secret store has answered, so it is copied into that callback and
    // reads the fields only when called. A refusal ends the test before discovery is started.
    const auto go = [this] {
        if (const QString refused = newClient()->refusedAddress(m_client->account().address);
            !refused.isEmpty()) {
            setBusy(false);
            return showResult(refused);
        }
        m_client->discover([this, self = QPointer<TcalendarSyncForm>(this)](const Dav::Discovery &found) {
            if (self)
                discovered(found);
        });
    };
    // A password kept earlier is used without being shown.
    if (m_password->text().isEmpty() && !m_user->text().isEmpty()) {
        // The answer puts a kept password into the masked field, where newClient picks it up; a
        // save afterwards treats it like a typed one. With none found the test goes on, and the
        // server decides whether it needs one.
        m_secrets->read(
            Sync::SecretStore::keyFor(address, m_user->text()),
            [this, go, self = QPointer<TcalendarSyncForm>(this)](const Sync::SecretStore::Answer &a) {
                if (!self)
                    return;
                if (a.password)
                    m_password->setText(*a.password);
                go();
            });
        return;
    }
    go();
}

void TcalendarSyncForm::discovered(const Dav::Discovery &found)
{
    setBusy(false);
    // Comes before the error check, because that one returns: a connection that failed over its
    // certificate must still offer the certificate for acceptance.
    if (!found.untrustedFingerprint.isEmpty()) {
        m_untrusted = found.untrustedFingerprint;
        m_certificateText->setText(untrustedText());
        m_certificate->setVisible(true);
    }
    // A failed test leaves the calendar list and m_home as they were.
    if (!found.error.isEmpty()) {
        showResult(tr("No connection: %1").arg(found.error));
        return;
    }
    m_home = found.home;
    // Read before clear(), which would lose the choice.
    const QString current = m_calendar->currentData().toString();
    m_calendar->clear();
    for (const Dav::Calendar &c : found.calendars)
        m_calendar->addItem(c.name.isEmpty() ? c.url.toString() : c.name, c.url.toString());
    // Offered only with a place to make it in, and added last, where retranslate expects it.
    if (m_home.isValid() && !m_home.isEmpty())
        m_calendar->addItem(tr("New calendar \"%1\"").arg(kDefaultCalendarName), kNewCalendar);
    // The calendar in use, or one named Brevimo, stays chosen.
    int chosen = m_calendar->findData(current);
    // With "Home", "Brevimo" and the new-calendar item listed and no earlier calendar matched,
    // findText gives 1. It compares whole texts, so the new-calendar item does not match although
    // it contains the name. Where nothing matches, -1 becomes 0, the first item.
    if (chosen < 0 || current == kNewCalendar)
        chosen = std::max(0, m_calendar->findText(kDefaultCalendarName));
    m_calendar->setCurrentIndex(chosen);
    // Counts the server's calendars, not the list's items, which may include the new-calendar one.
    showResult(tr("Connected: %n calendar(s) found.", nullptr, int(found.calendars.size())));
}

// Saves in up to three steps: the password to the secret store, the new calendar on the server,
// then commit. The first two answer through callbacks, so the function can return before anything
// is saved.
void TcalendarSyncForm::save()
{
    const QUrl address = typedAddress();
    if (address.isEmpty())
        return;
    const QString calendar = m_calendar->currentData().toString();
    if (calendar == kNewCalendar && (!m_home.isValid() || m_home.isEmpty())) {
        showResult(tr("Test the connection first, to find where the new calendar goes."));
        return;
    }
    setBusy(true);
    // A password without a user name is not kept, so this is empty unless both are given, the same
    // condition as for the write below.
    const QString typed = m_user->text().isEmpty() ? QString() : m_password->text();
    const QString user = m_user->text();
    // Gets the store's error text, empty when the password was kept or there was none to keep. It
    // can outlive this call, hence the copies and the check that the form still exists.
    const auto then = [this, calendar, typed, user, address,
                       self = QPointer<TcalendarSyncForm>(this)](const QString &stored) {
        if (!self)
            return;
        // Without a secret store the manager keeps it for this run, as if typed in its own box.
        if (!stored.isEmpty() && !typed.isEmpty())
            KeepTypedCalendarPassword(address.toString(), user, typed);
        // A failing store does not stop the save; the note takes the place of the usual success
        // line in commit.
        const QString note =
            stored.isEmpty()
                ? QString()
                : tr("Saved, but the password could not be kept in the secret store (%1).").arg(stored);
        // A calendar that exists already needs no request to the server.
        if (calendar != kNewCalendar)
            return commit(QUrl(calendar), note, !typed.isEmpty());
        m_client->makeCalendar(m_home, kDefaultCalendarName,
                               [this, self, note, typed](const Dav::Reply &reply, const QUrl &url) {
                                   if (!self)
                                       return;
                                   // Nothing is committed here, so the old settings stay in force,
                                   // though a typed password has already been offered to the
                                   // store.
                                   if (!reply.ok()) {
                                       setBusy(false);
                                       return showResult(
                                           tr("The calendar could not be made: %1").arg(reply.problem()));
                                   }
                                   commit(url, note, !typed.isEmpty());
                               });
    };
    // Made before the callback can run, since that uses m_client and is called directly when there
    // is no password to keep.
    newClient();
    if (!m_user->text().isEmpty() && !m_password->text().isEmpty())
        m_secrets->write(Sync::SecretStore::keyFor(address, m_user->text()), m_password->text(), then);
    else
        then(QString());
}

// Ends a successful save. The caller says whether a password was typed.
void TcalendarSyncForm::commit(const QUrl &calendar, const QString &note, bool passwordTyped)
{
    setBusy(false);
    // Starts from the settings held, so that whatever this form has no field for is carried over
    // unchanged.
    Settings s = m_settings;
    s.SyncAddress = m_address->text().trimmed();
    s.SyncUser = m_user->text();
    s.SyncCalendar = calendar.toString();
    s.SyncMinutes = m_minutes->value();
    s.SyncPlainHttp = m_plainHttp->isChecked();
    s.SyncFingerprint = m_accepted;
    // Compared before setSettings, which makes s the held settings; afterwards the two would
    // always be equal.
    const bool samePlace = !SyncSettingsDiffer(s, m_settings);
    m_password->clear();
    setSettings(s);
    showResult(note.isEmpty() ? tr("Saved: the alarms sync with %1.").arg(s.SyncCalendar) : note);
    // Sent before the request to sync below, so that receivers hear of the settings first.
    emit edited(s);
    // Nothing else changed, so nothing restarts the sync: it is asked to try the new password now.
    if (passwordTyped && samePlace)
        emit syncNowRequested();
}

void TcalendarSyncForm::turnOff()
{
    // The password stays in the secret store: it is the account's, and other folders may sync with it.
    Settings s = m_settings;
    // Works on the held settings and not on the fields, so unsaved typing is discarded when
    // setSettings fills the form again.
    s.turnSyncOff();
    setSettings(s);
    showResult(tr("Calendar sync is off; the calendar keeps its events."));
    emit edited(s);
}
