#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The eleven alarm sounds carried inside the alarm window program, each a complete 8-bit mono
// PCM wave file.
namespace BuiltinSounds
{

// Lower-case names in the manager's order: names().at(n - 1) is sound number n (1 to 11).
QStringList names();

// The whole wave file of the named sound, the name matched without regard to case;
// nothing for a name that is not one of ours.
std::optional<QByteArray> find(const QString &name);

} // namespace BuiltinSounds
