#pragma once

#include <QStringList>

// The names of an alarm record's values, in their order, as the alarms file
// has always written them. Spelt out here, not taken from the store, so a
// renamed element in the store shows up as a failing test.
inline const QStringList kAlarmFieldNames = {"Title",
                                             "SoundString",
                                             "DateStart",
                                             "Active",
                                             "Sound",
                                             "Effect",
                                             "NextDateTime",
                                             "FrequencyComboBoxIndex",
                                             "AlarmDuration",
                                             "Comment",
                                             "FadingDuration",
                                             "CustomFrequencyYears",
                                             "CustomFrequencyMonths",
                                             "CustomFrequencyWeeks",
                                             "CustomFrequencyDays",
                                             "CustomFrequencyHours",
                                             "CustomFrequencyMinutes",
                                             "CustomFrequencySeconds",
                                             "DayNumber"};
