#!/usr/bin/env python3
"""Alarms that pass unseen still ring, once. At start-up an alarm missed by
two minutes rings late and one missed by three hours is given up. Then the
manager is stopped (SIGSTOP) across an alarm's time and continued: its window
appears within seconds of the continue, once, and the log says how late."""

import datetime
import os
import re
import signal
import time

from desktop import (Desktop, JourneyFailed, journey, settings_file, alarms_file, alarm_xml,
                     date_time_text, read_alarms, now, log)

STOPPED = "Stopped over"
TWO_MIN = "Two minutes late"
THREE_H = "Three hours late"
LEAD = 25      # seconds from the start to the stopped-over alarm: room for a slow start
STOP_GAP = 10  # seconds the manager stays stopped after the alarm's time


def alarm_pids(d, title):
    out = []
    for pid in d.program_pids("BVOalarm"):
        try:
            args = open(f"/proc/{pid}/cmdline", "rb").read().split(b"\0")
        except OSError:
            continue
        if title.encode() in args:
            out.append(pid)
    return out


def main(build):
    with Desktop(build, "late-alarm") as d:
        start = now()
        stopped_at = start + datetime.timedelta(seconds=LEAD)
        two_min = start - datetime.timedelta(minutes=2)
        three_h = start - datetime.timedelta(hours=3)
        d.write(".Settings.xml", settings_file())
        d.write(".MyAlarms.xml", alarms_file(alarm_xml(TWO_MIN, two_min, duration=60),
                                             alarm_xml(THREE_H, three_h, duration=60),
                                             alarm_xml(STOPPED, stopped_at, duration=60)))
        manager = d.start_manager()
        win = d.main_window(manager.pid)

        # Start-up: the one missed by two minutes rings; the other never does.
        late = d.wait_for(lambda: d.windows(name=TWO_MIN), 20, "the window of the alarm two minutes late")[0]
        pids = alarm_pids(d, TWO_MIN)
        if len(pids) != 1 or alarm_pids(d, THREE_H):
            raise JourneyFailed(f"start-up windows: {pids} for {TWO_MIN}, {alarm_pids(d, THREE_H)} for {THREE_H}")
        d.stop_and_close_alarm(late, pids[0])
        d.wait_for(lambda: [(t, a) for t, _, a in read_alarms(d.path(".MyAlarmsTemp.xml"))] ==
                   [(TWO_MIN, "0"), (THREE_H, "0"), (STOPPED, "-1")], 10,
                   "the late and the missed alarm switched off in the working file")

        # Stopped a few seconds before the alarm's time, continued well after it.
        lead = (stopped_at - now()).total_seconds() - 4
        if lead < 0:
            raise JourneyFailed("the start-up took too long; the alarm's time came before the stop")
        time.sleep(lead)
        os.kill(manager.pid, signal.SIGSTOP)
        try:
            log(f"manager {manager.pid} stopped at {now():%H:%M:%S}; the alarm is at {stopped_at:%H:%M:%S}")
            time.sleep(max(0.0, (stopped_at - now()).total_seconds()) + STOP_GAP)
            if d.windows(name=STOPPED):
                raise JourneyFailed("the alarm window appeared while the manager was stopped")
        finally:
            continued = time.monotonic()
            os.kill(manager.pid, signal.SIGCONT)
        alarm = d.wait_for(lambda: d.windows(name=STOPPED), 20, "the late alarm's window after the continue")[0]
        delay = time.monotonic() - continued
        log(f"FIGURE: the late alarm's window appeared {delay:.2f} s after the continue")
        if delay > 5:
            raise JourneyFailed(f"the late alarm's window took {delay:.1f} s after the continue")
        pids = alarm_pids(d, STOPPED)
        if len(pids) != 1:
            raise JourneyFailed(f"alarm window processes for {STOPPED}: {pids}")
        d.stop_and_close_alarm(alarm, pids[0])

        d.close_manager(win)
        lines = d.read("Log.txt").splitlines()
        rang = [l for l in lines if " rang " in l]
        log("late lines", rang)
        if len([l for l in rang if f'"{TWO_MIN}" rang 2 min late' in l]) != 1:
            raise JourneyFailed(f"no single start-up late line: {lines}")
        if f'° Alarm "{THREE_H}" missed at {date_time_text(three_h)}' not in lines:
            raise JourneyFailed(f"no missed line: {lines}")
        stopped_lines = [l for l in rang if re.search(f'"{STOPPED}" rang \\d+ sec late$', l)]
        if len(stopped_lines) != 1:
            raise JourneyFailed(f"the stopped-over alarm did not ring late once: {lines}")
        final = read_alarms(d.path(".MyAlarms.xml"))
        if [a for _, _, a in final] != ["0", "0", "0"]:
            raise JourneyFailed(f"committed {final}: every one-time alarm should be switched off")


journey(main)
