#!/usr/bin/env python3
"""A daily alarm a few seconds ahead rings, moves on to tomorrow, and is still
there with tomorrow's date after the manager is closed and started again."""

import datetime

from desktop import (Desktop, JourneyFailed, journey, settings_file, alarms_file, alarm_xml,
                     date_time_text, read_alarms, now, log, SCREEN_W, SCREEN_H)

TITLE = "Daily stand-up"


def main(build):
    with Desktop(build, "daily-alarm") as d:
        start = now() + datetime.timedelta(seconds=10)  # room for a slow start
        tomorrow = date_time_text(start + datetime.timedelta(days=1))
        d.write(".Settings.xml", settings_file())
        d.write(".MyAlarms.xml", alarms_file(alarm_xml(TITLE, start, frequency=2, sound=8, sound_string="Timer",
                                                       effect=1, duration=30, comment="Coffee first")))
        manager = d.start_manager()
        win = d.main_window(manager.pid)

        alarm = d.wait_for(lambda: d.windows(name=TITLE), 20, "the alarm window")[0]
        log("alarm window", d.geometry(alarm))
        pids = d.program_pids("BVOalarm")
        if len(pids) != 1:
            raise JourneyFailed(f"alarm window processes: {pids}")

        # The working copy holds the alarm moved on by one day.
        d.wait_for(lambda: read_alarms(d.path(".MyAlarmsTemp.xml")) == [(TITLE, tomorrow, "-1")], 10,
                   f"working file with {TITLE} at {tomorrow}")

        d.wait_for(lambda: d.children(pids[0]), 10, "the alarm's player")
        # Red alert: the window turns pure red every other second.
        d.wait_for(lambda: d.pixel(alarm, 4, 4) == (255, 0, 0), 6, "the Red alert effect's red")
        d.stop_and_close_alarm(alarm, pids[0])

        d.close_manager(win)
        if read_alarms(d.path(".MyAlarms.xml")) != [(TITLE, tomorrow, "-1")]:
            raise JourneyFailed(f"committed file: {read_alarms(d.path('.MyAlarms.xml'))}")
        first_log = d.read("Log.txt")
        if f'° Alarm "{TITLE}" Updated!' not in first_log.splitlines():
            raise JourneyFailed(f"no Updated! line in the log: {first_log}")

        manager = d.start_manager()
        win = d.main_window(manager.pid)
        d.close_manager(win)
        lines = d.read("Log.txt").splitlines()
        if "° Alarms loaded" not in lines:
            raise JourneyFailed(f"second run did not load the alarm: {lines}")
        if read_alarms(d.path(".MyAlarms.xml")) != [(TITLE, tomorrow, "-1")]:
            raise JourneyFailed(f"after the second run: {read_alarms(d.path('.MyAlarms.xml'))}")
        log("still due at", tomorrow)


journey(main)
