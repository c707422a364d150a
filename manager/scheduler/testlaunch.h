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

// The Test button's launch: 10 seconds, the title (Test when there is none),
// the sound as listed or the chosen file's path, the three numbers, "True" or
// "False" for "Hide Hints?" and the note (none when it is empty), each value
// in its place whatever it holds.
LaunchCommand BuildTestLaunchCommand(const TestLaunchValues &values, const QString &appDir, bool hideHints);
