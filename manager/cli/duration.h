#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// A span of time as people type it: "90s", "10m", "1h30m", "2d". Units in the
// order d, h, m, s, each at most once, a number before each; no unit alone, no
// sign, no blanks. Nothing (and the reason in *error) for anything else.
std::optional<qint64> ParseDuration(QStringView text, QString *error = nullptr);

// The shortest such text for a number of seconds: 4500 -> "1h15m", 0 -> "0s".
QString DurationText(qint64 seconds);
