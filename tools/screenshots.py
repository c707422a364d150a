#!/usr/bin/env python3
"""Takes the README's pictures from the real programs on a private Xvfb
desktop (the journeys' Desktop), into docs/. Usage: tools/screenshots.sh [build]"""

import datetime
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from desktop import (Desktop, alarm_xml, alarms_file, settings_file, widget_rects, now, log,  # noqa: E402
                     SOURCE_DIR, SCREEN_W, SCREEN_H)

DOCS = os.path.join(SOURCE_DIR, "docs")


def frame(d, win):
    """The window with its frame, as (x, y, w, h) on the screen."""
    x, y, w, h = d.geometry(win)
    out = subprocess.run(["xprop", "-id", str(win), "_NET_FRAME_EXTENTS"], env=d.env, capture_output=True,
                         text=True).stdout
    left = right = top = bottom = 0
    if "=" in out:
        left, right, top, bottom = (int(v) for v in out.split("=")[1].split(","))
    return x - left, y - top, w + left + right, h + top + bottom


def shoot(d, name, box, margin=0):
    x, y, w, h = box
    x, y = max(0, x - margin), max(0, y - margin)
    path = os.path.join(DOCS, name)
    subprocess.run(["import", "-display", d.display, "-window", "root", "-crop",
                    f"{w + 2 * margin}x{h + 2 * margin}+{x}+{y}", "+repage", "-strip", path],
                   env=d.env, check=True, capture_output=True)
    log("wrote", path)


def union(*boxes):
    x0 = min(b[0] for b in boxes)
    y0 = min(b[1] for b in boxes)
    x1 = max(b[0] + b[2] for b in boxes)
    y1 = max(b[1] + b[3] for b in boxes)
    return x0, y0, x1 - x0, y1 - y0


def manager_pictures(build):
    rects = widget_rects(os.path.join(SOURCE_DIR, "manager", "window", "mainform.ui"))
    centre = lambda n: (rects[n][0] + rects[n][2] // 2, rects[n][1] + rects[n][3] // 2)
    day = now().replace(hour=0, minute=0, second=0) + datetime.timedelta(days=1)
    alarms = [
        alarm_xml("Stand-up meeting", day + datetime.timedelta(hours=9, minutes=30), frequency=2, sound=9,
                  sound_string="Gong", effect=2, duration=30, comment="Room 4, bring the figures", weekdays=31),
        alarm_xml("Take the pills", day + datetime.timedelta(hours=8), frequency=2, sound=3,
                  sound_string="Cats Fight", effect=1, duration=20, comment="With water"),
        alarm_xml("Pizza out of the oven", now() + datetime.timedelta(minutes=25), sound=7,
                  sound_string="Buzzer", effect=1, duration=60),
        alarm_xml("Call Mum", day + datetime.timedelta(days=6, hours=18), frequency=3, sound=11,
                  sound_string="Trumpet", effect=3, duration=45, active=False, comment="Sunday evening"),
    ]
    with Desktop(build, "screenshots") as d:
        d.write(".Settings.xml", settings_file(warn_me=False))
        d.write(".MyAlarms.xml", alarms_file(*alarms))
        manager = d.start_manager()
        win = d.main_window(manager.pid)
        d.x("windowmove", "--sync", win, 120, 80)

        # The first alarm selected, opened in the editor.
        first_row = (rects["alarmsListView"][0] + 60, rects["alarmsListView"][1] + 30)
        d.click(win, *first_row)
        d.click(win, *centre("ButtonModify"))
        d.wait_for(lambda: d.geometry(win)[2] == 623, 10, "the editor to open")
        d.x("mousemove", 0, 0)
        shoot(d, "main-window.png", frame(d, win))
        # The repetition and its day toggles, from the open editor.
        ex, ey = d.geometry(win)[:2]
        every = union(rects["everyLabel"], rects["weekdaysPanel"], rects["frequencyLabel"])
        every = (every[0], every[1], every[2], every[3] + 28)  # the preview sits under the toggles
        shoot(d, "day-toggles.png", (ex + every[0], ey + every[1], every[2], every[3]), margin=6)

        # The list's menu, with its Sort sub-menu open.
        d.click(win, *centre("ButtonCancel"))
        d.wait_for(lambda: d.geometry(win)[2] == 352, 10, "the editor to close")
        d.click(win, *first_row)
        before = set(d.windows(pid=manager.pid))
        d.click(win, *first_row, button=3)
        menu = d.wait_for(lambda: sorted(set(d.windows(pid=manager.pid)) - before), 10, "the list's menu")[0]
        d.x("key", "Down", "Right")
        sub = d.wait_for(lambda: sorted(set(d.windows(pid=manager.pid)) - before - {menu}), 10,
                         "the Sort menu")[0]
        shoot(d, "list-menu.png", union(frame(d, win), d.geometry(menu), d.geometry(sub)))
        d.x("key", "Escape", "Escape")
        d.wait_for(lambda: not d.is_viewable(menu), 10, "the menu to close")

        # The custom frequency dialog, from "Custom..." of the editor's repetition list.
        d.click(win, *first_row)
        d.click(win, *centre("ButtonModify"))
        d.wait_for(lambda: d.geometry(win)[2] == 623, 10, "the editor to open")
        d.click(win, *centre("frequencyComboBox"))
        d.x("key", "End", "Return")
        dialog = d.wait_for(lambda: d.dialogs(manager.pid), 10, "the custom frequency dialog")[0]
        # Every 2 days and 12 hours, so the preview has something to show. The
        # hours field is the first stop of the Tab key, days the fourth.
        d.x("key", "Tab", "ctrl+a")
        d.type("12")
        d.x("key", "Tab", "Tab", "Tab", "ctrl+a")
        d.type("2")
        d.x("key", "Tab")
        d.x("mousemove", 0, 0)
        shoot(d, "custom-frequency.png", frame(d, dialog))
        d.key(dialog, "Escape")


def alarm_pictures(build):
    # (name, effect, fading ms, seconds into the alarm): Red alert is red in
    # its even seconds; Fade is caught half-way up from the screen's edge.
    effects = [("none", 0, 1000, 1.5), ("red-alert", 1, 1000, 2.5), ("fade", 2, 4000, 2.0),
               ("phantom", 3, 1000, 1.5)]
    corner = (SCREEN_W - 300, SCREEN_H - 120, 300, 120)
    with Desktop(build, "screenshots-alarm") as d:
        for name, effect, fading, at in effects:
            p = subprocess.Popen([d.path("Alarm/BVOalarm"), "10", "Pizza out of the oven", "", "0", str(effect),
                                  str(fading), "0", "Cheese bubbling, crust golden"], env=d.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            d.pids.append(p)
            d.wait_for(lambda: d.windows(pid=p.pid), 10, "the alarm window")
            d.wait_for(lambda: _elapsed(p.pid) >= at, 10, "the effect to run")
            shoot(d, f"alarm-{name}.png", corner)
            p.terminate()
            p.wait(10)

        # The right-click menu of a ringing alarm.
        p = subprocess.Popen([d.path("Alarm/BVOalarm"), "60", "Pizza out of the oven", "", "0", "0", "1000", "0",
                              "Cheese bubbling, crust golden"], env=d.env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        d.pids.append(p)
        win = d.wait_for(lambda: d.windows(pid=p.pid), 10, "the alarm window")[0]
        d.wait_for(lambda: _elapsed(p.pid) >= 1.0, 10, "the window to settle")
        before = set(d.windows(pid=p.pid))
        x, y, w, h = d.geometry(win)
        d.click(win, w // 2, h // 2, button=3)
        menu = d.wait_for(lambda: sorted(set(d.windows(pid=p.pid)) - before), 10, "the menu")[0]
        d.x("mousemove", 0, 0)
        shoot(d, "alarm-menu.png", union(frame(d, win), d.geometry(menu)), margin=4)
        d.x("key", "Escape")
        p.terminate()
        p.wait(10)


LANGUAGES = [(0, "en"), (1, "fr"), (2, "el"), (3, "it")]
# Where the pictures for checking every window in every language go (not the guide's).
REVIEW = os.path.join(SOURCE_DIR, "build", "language-review")


def language_pictures(build):
    """The main window with the editor open, one per language, for the guide; and, for checking
    that no text is cut, every window of both programs in every language."""
    rects = widget_rects(os.path.join(SOURCE_DIR, "manager", "window", "mainform.ui"))
    centre = lambda n: (rects[n][0] + rects[n][2] // 2, rects[n][1] + rects[n][3] // 2)
    day = now().replace(hour=0, minute=0, second=0) + datetime.timedelta(days=1)
    alarms = [
        alarm_xml("Stand-up meeting", day + datetime.timedelta(hours=9, minutes=30), frequency=2, sound=9,
                  sound_string="Gong", effect=2, duration=30, comment="Room 4, bring the figures", weekdays=31),
        alarm_xml("Take the pills", day + datetime.timedelta(hours=8), frequency=2, sound=3,
                  sound_string="Cats Fight", effect=1, duration=20),
        alarm_xml("Call Mum", day + datetime.timedelta(days=6, hours=18), frequency=3, sound=11,
                  sound_string="Trumpet", effect=3, duration=45, active=False, comment="Sunday evening"),
    ]
    os.makedirs(REVIEW, exist_ok=True)
    for index, code in LANGUAGES:
        with Desktop(build, f"screenshots-{code}") as d:
            d.write(".Settings.xml", settings_file(warn_me=False, language=index))
            d.write(".MyAlarms.xml", alarms_file(*alarms))
            manager = d.start_manager()
            win = d.main_window(manager.pid)
            d.x("windowmove", "--sync", win, 120, 80)
            first_row = (rects["alarmsListView"][0] + 60, rects["alarmsListView"][1] + 30)
            d.click(win, *first_row)
            d.click(win, *centre("ButtonModify"))
            d.wait_for(lambda: d.geometry(win)[2] == 623, 10, "the editor to open")
            d.x("mousemove", 0, 0)
            shoot(d, f"language-{code}.png", frame(d, win))
            shoot(d, os.path.join(REVIEW, f"main-{code}.png"), frame(d, win))
            # The list's menu with its Sort and De/Activate sub-menus.
            before = set(d.windows(pid=manager.pid))
            d.click(win, *first_row, button=3)
            menu = d.wait_for(lambda: sorted(set(d.windows(pid=manager.pid)) - before), 10, "the menu")[0]
            d.x("key", "Down", "Right")
            sub = d.wait_for(lambda: sorted(set(d.windows(pid=manager.pid)) - before - {menu}), 10,
                             "the Sort menu")[0]
            shoot(d, os.path.join(REVIEW, f"menu-{code}.png"), union(d.geometry(menu), d.geometry(sub)), 4)
            d.x("key", "Escape", "Escape")
            d.wait_for(lambda: not d.is_viewable(menu), 10, "the menu to close")
            for button, name in (("ButtonSettings", "settings"), ("ButtonAbout", "about")):
                d.click(win, *centre(button))
                dialog = d.wait_for(lambda: d.dialogs(manager.pid), 10, f"the {name} dialog")[0]
                d.wait_for(lambda: d.is_viewable(dialog), 10, f"the {name} dialog to show")
                d.x("mousemove", 0, 0)
                shoot(d, os.path.join(REVIEW, f"{name}-{code}.png"), frame(d, dialog))
                d.key(dialog, "Escape")
                d.wait_for(lambda: not d.dialogs(manager.pid), 10, f"the {name} dialog to close")
            d.click(win, *centre("frequencyComboBox"))
            d.x("key", "End", "Return")
            dialog = d.wait_for(lambda: d.dialogs(manager.pid), 10, "the custom frequency dialog")[0]
            d.x("key", "Tab", "ctrl+a")
            d.type("12")
            d.x("key", "Tab")
            d.x("mousemove", 0, 0)
            shoot(d, os.path.join(REVIEW, f"frequency-{code}.png"), frame(d, dialog))
            d.key(dialog, "Escape")

            env = dict(d.env, BREVIMO_LANGUAGE=code)
            p = subprocess.Popen([d.path("Alarm/BVOalarm"), "60", "Pizza out of the oven", "", "0", "0", "1000",
                                  "0", "Cheese bubbling, crust golden"], env=env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
            d.pids.append(p)
            alarm = d.wait_for(lambda: d.windows(pid=p.pid), 10, "the alarm window")[0]
            d.wait_for(lambda: _elapsed(p.pid) >= 1.0, 10, "the window to settle")
            before = set(d.windows(pid=p.pid))
            x, y, w, h = d.geometry(alarm)
            d.click(alarm, w // 2, h // 2, button=3)
            menu = d.wait_for(lambda: sorted(set(d.windows(pid=p.pid)) - before), 10, "the alarm's menu")[0]
            d.x("mousemove", 0, 0)
            shoot(d, os.path.join(REVIEW, f"alarm-{code}.png"), union(frame(d, alarm), d.geometry(menu)), 4)
            d.x("key", "Escape")
            p.terminate()
            p.wait(10)


def _elapsed(pid):
    """Seconds the process has been running."""
    with open(f"/proc/{pid}/stat") as f:
        start_ticks = int(f.read().rsplit(") ", 1)[1].split()[19])
    with open("/proc/uptime") as f:
        uptime = float(f.read().split()[0])
    return uptime - start_ticks / os.sysconf("SC_CLK_TCK")


if __name__ == "__main__":
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE_DIR, "build"))
    os.makedirs(DOCS, exist_ok=True)
    which = sys.argv[2:] or ["manager", "alarm", "languages"]
    if "alarm" in which:
        alarm_pictures(build)
    if "manager" in which:
        manager_pictures(build)
    if "languages" in which:
        language_pictures(build)
