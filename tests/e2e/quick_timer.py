#!/usr/bin/env python3
"""A quick timer from the tray menu: Ring in, 5 minutes (a minute lasts one
second here); the timer is saved and logged as "Timer HH:MM" and rings."""

import os
import time

from desktop import Desktop, JourneyFailed, journey, settings_file, alarms_file, read_alarms, log
from tray_menu import icon_of, click_icon, settled


def main(build):
    with Desktop(build, "quick-timer") as d:
        d.write(".Settings.xml", settings_file(save_log=True))
        d.write(".MyAlarms.xml", alarms_file())
        d.env["BREVIMO_TEST_MINUTE_MS"] = "2000"
        manager = d.start_manager()
        win = settled(d, manager.pid)
        icon = d.wait_for(lambda: icon_of(d, manager.pid, win), 15, "the tray icon")

        click_icon(d, icon, button=3)
        time.sleep(0.5)
        # From the foot: Exit, the empty item, then Ring in; its first item is 5 minutes.
        d.x("key", "Up", "Up", "Up")
        d.x("key", "Right")
        time.sleep(0.3)
        d.x("key", "Return")

        timers = d.wait_for(lambda: [a for a in read_alarms(d.path(".MyAlarmsTemp.xml"))
                                     if a[0].startswith("Timer ")]
                            if os.path.exists(d.path(".MyAlarmsTemp.xml")) else None,
                            10, "the timer saved")
        title, start, active = timers[0]
        log("saved", timers)
        if active != "-1" or len(title) != len("Timer HH:MM"):
            raise JourneyFailed(f"saved {timers}")

        alarm = d.wait_for(lambda: d.windows(name=title), 30, "the timer's alarm window")[0]
        pid = d.program_pids("BVOalarm")[0]
        loud = d.sink_rms(1.0)
        log(f"while ringing: RMS {loud:.4f}")
        if loud < 0.01:
            raise JourneyFailed(f"the timer rings without sound (RMS {loud:.5f})")
        d.stop_and_close_alarm(alarm, pid)

        d.close_manager(win)
        if f'Added alarm "{title}" Set at: {start}.' not in d.read("Log.txt"):
            raise JourneyFailed("the timer was not logged as an added alarm")


journey(main)
