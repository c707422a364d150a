#pragma once

#include "alarmcommands.h"
#include "sync/reconcile.h"

#include <QString>

#include <functional>
#include <optional>

// `brevimo sync` on a folder no manager runs on; the caller holds the folder's lock throughout.
// Waits for the server (the command line has nothing else to do) within the client's time limits.

// Asks the user for the password of `account` ("ann at https://dav.example.org"); nothing when no one can
// be asked.
using PasswordPrompt = std::function<std::optional<QString>(const QString &account)>;

// appDir ends in "/".
CommandReply RunSyncCommand(const SyncRequest &request, const QString &appDir, const PasswordPrompt &ask);

// `brevimo sync --url` beside a running manager: finds the calendar (asking for the password on the
// terminal when no secret store has it, and keeping it there) and fills in what the manager takes over.
// Done, with a note for the user, or why not.
CommandReply PrepareSetUpForManager(SyncRequest &request, const QString &appDir, const PasswordPrompt &ask);

// `brevimo sync --status`: reads only. `live`: how the running manager's last sync went (when, and its line),
// which the state file keeps only when it changed.
CommandReply SyncStatus(const QString &appDir, const Sync::State *live = nullptr);

// A no-echo prompt on the terminal; nothing when standard input is not one.
std::optional<QString> AskPasswordOnTerminal(const QString &account);
