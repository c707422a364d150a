#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

// Stand-in for the built-in sounds until the real ones land: short tones.
namespace BuiltinSounds {
QStringList names();
std::optional<QByteArray> find(const QString &name);
} // namespace BuiltinSounds
