#!/usr/bin/env python3
"""First run in an empty folder: Add, title and note, a start a few seconds
ahead, "Buzzer", SAVE; the alarm window shows in the bottom-right corner with
the title and the note, the buzzer really sounds, a click on the bar silences
it, a second click closes it, and the one-time alarm is switched off."""

import datetime
import os
import time

from desktop import (Desktop, JourneyFailed, journey, widget_rects, read_alarms, date_time_text, now,
                     log, SOURCE_DIR, SCREEN_W, SCREEN_H)

TITLE = 'Tea & "biscuits" <now>'
NOTE = "Kettle on, cups out"
BUZZER = 7  # index in the sound list: None, Ape, Bird's Chirp, Cats Fight, Elephant, Hawk, Panther, Buzzer
LEAD = 10  # seconds from typing the start to the start: room for a busy machine


def set_field(d, win, rect, text):
    x, y, w, h = rect
    d.click(win, x + w // 2, y + h // 2)
    d.x("key", "--clearmodifiers", "ctrl+a")
    d.type(text)


def main(build):
    rects = widget_rects(os.path.join(SOURCE_DIR, "manager", "window", "mainform.ui"))
    centre = lambda name: (rects[name][0] + rects[name][2] // 2, rects[name][1] + rects[name][3] // 2)

    with Desktop(build, "first-alarm") as d:
        manager = d.start_manager()
        # An empty folder is a first run: no message box before the window.
        win = d.main_window(manager.pid)

        d.click(win, *centre("ButtonAdd"))
        d.wait_for(lambda: d.geometry(win)[2] == 623, 10, "the editor to open (623 pixels wide)")
        d.type(TITLE)  # Add gives the title the focus
        set_field(d, win, rects["commentEdit"], NOTE)

        d.click(win, *centre("soundComboBox"))
        d.x("key", "--clearmodifiers", "Home", *(["Down"] * BUZZER), "Return")

        # The start goes in last, so the few seconds ahead are not used up typing.
        if now().time() > datetime.time(23, 59, 0):
            time.sleep(61)  # the editor's date is today's; keep the start on it
        start = now() + datetime.timedelta(seconds=LEAD)
        set_field(d, win, rects["alarmhoursSpinEdit"], str(start.hour))
        set_field(d, win, rects["alarmminutesSpinEdit"], str(start.minute))
        set_field(d, win, rects["alarmsecondsSpinEdit"], str(start.second))
        d.click(win, *centre("ButtonSave"))
        if now() >= start:
            raise JourneyFailed(f"typing the start took more than {LEAD} s; the alarm was saved too late")

        saved = d.wait_for(lambda: read_alarms(d.path(".MyAlarmsTemp.xml")), 10, "the working alarms file")
        if saved != [(TITLE, date_time_text(start), "-1")]:
            raise JourneyFailed(f"saved {saved}, expected {TITLE!r} at {date_time_text(start)}")
        if "<SoundString>Buzzer</SoundString>" not in d.read(".MyAlarmsTemp.xml"):
            raise JourneyFailed("the saved alarm does not sound the buzzer")
        d.wait_for(lambda: d.geometry(win)[2] == 352, 10, "the editor to close")
        log("saved", saved)

        alarm = d.wait_for(lambda: d.windows(name=TITLE.replace('"', '.')), 30, "the alarm window")[0]
        late = (now() - start).total_seconds()
        log(f"alarm window {d.geometry(alarm)} about {late:.0f} s after its start")
        pid = d.program_pids("BVOalarm")[0]
        if d.window_name(alarm) != TITLE:
            raise JourneyFailed(f"caption {d.window_name(alarm)!r}")
        x, y, w, h = d.geometry(alarm)
        # Bottom-right corner; the frame the window manager adds may push it in a little.
        if not (SCREEN_W - 40 <= x + w <= SCREEN_W and SCREEN_H - 60 <= y + h <= SCREEN_H):
            raise JourneyFailed(f"alarm window at {x},{y} {w}x{h}, not in the bottom-right corner")
        if h < 50:
            raise JourneyFailed(f"alarm window {h} pixels high: no note line")
        args = open(f"/proc/{pid}/cmdline", "rb").read().split(b"\0")
        if NOTE.encode() not in args:
            raise JourneyFailed(f"the note is not on the alarm window's command line: {args}")

        loud = d.sink_rms(1.5)
        log(f"while ringing: RMS {loud:.4f}")
        if loud < 0.01:
            raise JourneyFailed(f"no sound while the alarm rings (RMS {loud:.5f})")
        d.screenshot(os.path.join(d.tmp, "ringing.png"))

        x, y, w, h = d.settled_geometry(alarm)
        d.click(alarm, w // 2, h - 10)
        d.wait_player_ended(pid, "the player to end after the first click")
        quiet = d.sink_rms(1.0)
        log(f"after the stop: RMS {quiet:.5f}")
        if quiet > 0.001:
            raise JourneyFailed(f"sound goes on after the stop (RMS {quiet:.5f})")
        if not d.is_viewable(alarm):
            raise JourneyFailed("the first click closed the alarm window")
        d.click(alarm, w // 2, h - 10)
        d.wait_for(lambda: pid not in d.program_pids("BVOalarm"), 10, "the alarm window to close")
        if [f for f in os.listdir(d.path("Alarm")) if f.endswith(".wav")]:
            raise JourneyFailed(f"sound file left behind: {os.listdir(d.path('Alarm'))}")

        # Switched off once rung: " NO" in the list, "0" in the file at the close.
        d.close_manager(win, answer_question=True)
        final = read_alarms(d.path(".MyAlarms.xml"))
        if final != [(TITLE, date_time_text(start), "0")]:
            raise JourneyFailed(f"committed {final}, expected the alarm switched off")
        log("committed", final)
        # The first close writes the default settings and, with Save Log? off, no log.
        if "<SaveLog>0</SaveLog>" not in d.read(".Settings.xml") or os.path.exists(d.path("Log.txt")):
            raise JourneyFailed(f"after the first close: {sorted(os.listdir(d.app))}")


journey(main)
