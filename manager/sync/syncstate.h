#pragma once

#include "sync/reconcile.h"

#include <QString>

// What the last sync left: the folder's own file, so the folder carries it from machine to machine.
namespace Sync
{
inline const QString kStateFileName = QStringLiteral(".CalendarSync.xml");

// Larger files, or more resources, are refused as damaged.
constexpr qint64 kMaxStateFileBytes = 64 * 1024 * 1024;
constexpr int kMaxStateEntries = 100000;

QByteArray stateToXml(const State &state);
bool stateFromXml(const QByteArray &xml, State *state, QString *error);

// A missing file is the empty state of a calendar never synced. On error the state is left empty
// and the file as it was.
bool readState(const QString &path, State *state, QString *error);
// Replaces the file as a whole, through the store's checked writes.
bool writeState(const QString &path, const State &state, QString *error);
} // namespace Sync
