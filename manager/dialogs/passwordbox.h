#pragma once

#include "store/settingsfile.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// The calendar password for the running manager: from the desktop's secret store, or, on a desktop without
// one, asked of the user once per run and kept in memory only. `done(password, error)` comes later.
using CalendarPasswordDone = std::function<void(std::optional<QString>, const QString &)>;
std::function<void(const Settings &, CalendarPasswordDone)> CalendarPasswordFromStoreOrUser(QWidget *parent);

// A password typed elsewhere this run (on the terminal of `brevimo sync --url`, or in Calendar sync… on a
// desktop without a secret store): kept in memory the same way.
void KeepTypedCalendarPassword(const QString &address, const QString &user, const QString &password);
// Forgets the password typed this run for the settings' account: the server refused it. False when none
// was typed (it came from the secret store).
bool ForgetTypedCalendarPassword(const Settings &settings);
