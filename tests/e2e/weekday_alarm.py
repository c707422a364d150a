#!/usr/bin/env python3
"""A daily alarm for working days made in the editor, starting next Saturday
at 07:00: Every "Day", a click on Saturday and on Sunday, SAVE. The file holds
Weekdays 31 after DayNumber (then the alarm's Uid), the alarm starts on the Monday after, and the
list shows that start: its row looks exactly like the row of a plain daily
alarm written with that start."""

import datetime
import os
import subprocess
import xml.etree.ElementTree as ET

from desktop import (Desktop, JourneyFailed, journey, widget_rects, settings_file, alarms_file, alarm_xml,
                     date_time_text, now, log, SOURCE_DIR)

TITLE = "Work days"
DAY = 2  # index in the repetition list: Once, Hour, Day


def set_field(d, win, rect, text):
    x, y, w, h = rect
    d.click(win, x + w // 2, y + h // 2)
    d.x("key", "--clearmodifiers", "ctrl+a")
    d.type(text)


def records(path):
    """[{element: text}] of an alarms file, with the element names in order under "order"."""
    out = []
    for rec in ET.parse(path).getroot():
        fields = {c.tag: c.text or "" for c in rec}
        fields["order"] = [c.tag for c in rec]
        out.append(fields)
    return out


def grab(d, win, rect):
    x, y, w, h = rect
    return subprocess.run(["import", "-display", d.display, "-window", str(win), "-crop", f"{w}x{h}+{x}+{y}",
                           "-depth", "8", "rgb:-"], env=d.env, capture_output=True, timeout=20).stdout


def main(build):
    rects = widget_rects(os.path.join(SOURCE_DIR, "manager", "window", "mainform.ui"))
    centre = lambda name: (rects[name][0] + rects[name][2] // 2, rects[name][1] + rects[name][3] // 2)
    lx, ly, lw, lh = rects["alarmsListView"]
    first_row = (lx + 40, ly + 30)
    # The header and the first row, all columns.
    top_of_list = (lx + 2, ly + 2, lw - 4, 44)

    with Desktop(build, "weekday-alarm") as d:
        d.write(".Settings.xml", settings_file())
        d.write(".MyAlarms.xml", alarms_file())
        manager = d.start_manager()
        win = d.main_window(manager.pid)

        d.click(win, *centre("ButtonAdd"))
        d.wait_for(lambda: d.geometry(win)[2] == 623, 10, "the editor to open (623 pixels wide)")
        d.type(TITLE)
        today = now().date()
        saturday = today + datetime.timedelta(days=(5 - today.weekday()) % 7 or 7)
        # The date through its calendar: its arrow opens it on today, Right moves a day on.
        before = set(d.windows(pid=manager.pid))
        x, y, w, h = rects["alarmDateEdit"]
        d.click(win, x + w - 8, y + h // 2)
        d.wait_for(lambda: set(d.windows(pid=manager.pid)) - before, 10, "the date's calendar")
        d.x("key", "--clearmodifiers", *(["Right"] * (saturday - today).days), "Return")
        d.wait_for(lambda: not set(d.windows(pid=manager.pid)) - before, 10, "the calendar to close")
        set_field(d, win, rects["alarmhoursSpinEdit"], "7")
        set_field(d, win, rects["alarmminutesSpinEdit"], "0")
        set_field(d, win, rects["alarmsecondsSpinEdit"], "0")
        d.click(win, *centre("frequencyComboBox"))
        d.x("key", "--clearmodifiers", "Home", *(["Down"] * DAY), "Return")
        d.click(win, *centre("saturdayButton"))
        d.click(win, *centre("sundayButton"))
        d.click(win, *centre("ButtonSave"))
        d.wait_for(lambda: d.geometry(win)[2] == 352, 10, "the editor to close")

        start = datetime.datetime.combine(saturday + datetime.timedelta(days=2), datetime.time(7))
        following = start + datetime.timedelta(days=1)
        log("expected start", start, "then", following)
        expected = {"Title": TITLE, "DateStart": date_time_text(start), "NextDateTime": date_time_text(following),
                    "FrequencyComboBoxIndex": str(DAY), "Weekdays": "31"}

        last = []

        def saved():
            got = records(d.path(".MyAlarmsTemp.xml")) if os.path.exists(d.path(".MyAlarmsTemp.xml")) else []
            last[:] = got
            return got if len(got) == 1 and all(got[0].get(k) == v for k, v in expected.items()) else None

        try:
            rec = d.wait_for(saved, 10, "the working file")[0]
        except JourneyFailed:
            raise JourneyFailed(f"the working file holds {last}, expected {expected}")
        if rec["order"][-3:] != ["DayNumber", "Weekdays", "Uid"] or len(rec["order"]) != 21:
            raise JourneyFailed(f"elements of the saved alarm: {rec['order']}")
        log("saved", {k: rec[k] for k in expected})

        d.click(win, *first_row)
        d.x("mousemove", 0, 0)
        d.wait_for(lambda: grab(d, win, top_of_list), 10, "a picture of the list")
        ours = grab(d, win, top_of_list)
        d.close_manager(win)
        committed = records(d.path(".MyAlarms.xml"))
        if len(committed) != 1 or any(committed[0].get(k) != v for k, v in expected.items()):
            raise JourneyFailed(f"committed file: {committed}")

        # The same row from a plain daily alarm at that start, as the specified file holds it.
        d.write(".MyAlarms.xml", alarms_file(alarm_xml(TITLE, start, frequency=DAY, sound=1, sound_string="Ape",
                                                       effect=1)))
        if os.path.exists(d.path(".MyAlarmsTemp.xml")):
            os.remove(d.path(".MyAlarmsTemp.xml"))
        manager = d.start_manager()
        win = d.main_window(manager.pid)
        d.click(win, *first_row)
        d.x("mousemove", 0, 0)
        d.wait_for(lambda: grab(d, win, top_of_list) == ours, 10,
                   f"the list's first row to read {TITLE} YES {date_time_text(start)}")
        d.close_manager(win)


journey(main)
