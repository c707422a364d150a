#pragma once

#include "scheduler/launchcommand.h"

#include <QString>

// What the editor's Test button hands to the alarm window: the panel's values
// as they are, before anything is saved.
struct TestLaunchValues {
    QString title;
    // The chosen file's full path for "From file...", else the sound's name as listed.
    QString sound;
    qint32 soundIndex = 0;
    qint32 effectIndex = 0;
    qint32 fadingMs = 0;
    QString note;
};

// A test alarm always rings for this many seconds.
inline constexpr int kTestAlarmSeconds = 10;

// The Test button's launch: "10", the title in quotes (or Test, unquoted,
// when there is none), the sound in quotes, the three numbers, "True" or
// "False" for "Hide Hints?" and the note, always in quotes. The words go
// through the same splitter as the launcher's line; when that cannot carry a
// value (a quote inside a file path, an empty file name) the values go over in
// their places instead, so nothing from a file name can shift the arguments.
LaunchCommand BuildTestLaunchCommand(const TestLaunchValues &values, const QString &appDir, bool hideHints);
