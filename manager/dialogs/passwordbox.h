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
