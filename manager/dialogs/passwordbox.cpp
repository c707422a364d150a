/*
 * Finds the calendar password by trying the secret store, then the passwords typed this run, then
 * a dialog. Each step is reached only when the one before has nothing to give, and the result goes
 * to the done callback. The in-memory table is shared by the lookup, the dialog and the keep and
 * forget functions, which all use SecretStore::keyFor, so an entry made by one is found by the
 * others.
 */
#include "passwordbox.h"

#include "sync/secretstore.h"

#include <QCoreApplication>
#include <QHash>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QUrl>

namespace
{
// Typed this run, by account; never written anywhere.
QHash<QString, QString> &typedThisRun()
{
    // Created at first use and alive until the process ends; callers get a reference and change
    // the one table.
    static QHash<QString, QString> typed;
    return typed;
}

class CalendarPasswordBox
{
    Q_DECLARE_TR_FUNCTIONS(CalendarPasswordBox)

public:
    static void ask(QWidget *parent, const QString &key, const QString &account, const QString &why,
                    const CalendarPasswordDone &done);
};

void CalendarPasswordBox::ask(QWidget *parent, const QString &key, const QString &account, const QString &why,
                              const CalendarPasswordDone &done)
{
    // Not a local variable: open() returns at once, and the box deletes itself when closed.
    auto *box = new QInputDialog(parent);
    box->setObjectName(QStringLiteral("calendarPasswordBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(tr("Calendar sync"));
    box->setInputMode(QInputDialog::TextInput);
    box->setTextEchoMode(QLineEdit::Password);
    // Both values go into a single arg call, so a "%2" inside the store's error stays plain text
    // instead of being replaced by the account.
    box->setLabelText(tr("No secret store answers on this desktop (%1), so Brevimo cannot keep the password "
                         "of %2.\nType it for this run: it is kept in memory only, never written, and asked "
                         "for again at the next start.")
                          .arg(why.isEmpty() ? tr("none found") : why, account));
    // The address and the store's error come from outside: markup in them is shown, not obeyed.
    if (auto *label = box->findChild<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    // Stored before done runs, so a done that forgets a refused password finds the entry to
    // remove.
    QObject::connect(box, &QInputDialog::textValueSelected, box, [key, done](const QString &password) {
        typedThisRun().insert(key, password);
        done(password, QString());
    });
    QObject::connect(box, &QInputDialog::rejected, box, [done] {
        done(std::nullopt, tr("no secret store answers, and the password was not typed"));
    });
    box->open();
}
} // namespace

std::function<void(const Settings &, CalendarPasswordDone)> CalendarPasswordFromStoreOrUser(QWidget *parent)
{
    // The returned function may outlive the widget; the pointer then turns null and the box opens
    // without a parent.
    QPointer<QWidget> owner(parent);
    return [owner](const Settings &settings, CalendarPasswordDone done) {
        // A server that asks for no account needs no password.
        if (settings.SyncUser.isEmpty()) {
            // Here done runs before the call returns, so a caller must have its state ready
            // beforehand.
            done(QString(), QString());
            return;
        }
        const QUrl address(settings.SyncAddress);
        const QString key = Sync::SecretStore::keyFor(address, settings.SyncUser);
        // On the heap because the answer may arrive after this function has returned; the callback
        // disposes of it with deleteLater, not while it may still be on the call stack.
        auto *store = new Sync::SecretStore;
        store->read(key,
                    [store, owner, key, address, settings, done](const Sync::SecretStore::Answer &answer) {
                        store->deleteLater();
                        // A store that is there but fails ends the search with its error; only
                        // noStore without a password goes on to the typed ones.
                        if (answer.password || !answer.noStore) {
                            done(answer.password, answer.error);
                            return;
                        }
                        const auto typed = typedThisRun().constFind(key);
                        if (typed != typedThisRun().constEnd()) {
                            done(*typed, QString());
                            return;
                        }
                        const QString account =
                            QStringLiteral("%1 at %2")
                                .arg(settings.SyncUser, address.toDisplayString(QUrl::RemoveUserInfo));
                        CalendarPasswordBox::ask(owner, key, account, answer.error, done);
                    });
    };
}

void KeepTypedCalendarPassword(const QString &address, const QString &user, const QString &password)
{
    // Replaces an earlier password for the same account.
    typedThisRun().insert(Sync::SecretStore::keyFor(QUrl(address), user), password);
}

bool ForgetTypedCalendarPassword(const Settings &settings)
{
    return typedThisRun().remove(Sync::SecretStore::keyFor(QUrl(settings.SyncAddress), settings.SyncUser)) >
           0;
}
