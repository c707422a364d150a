#!/usr/bin/env python3
"""A message box is open (Save with an empty title) when the main window is
minimised: both leave the screen, and on a desktop without a taskbar only the
tray icon can bring them back. A left click brings the window and the box
forward; so does Restore from the icon's menu. The box is then answered."""

import os
import time

from desktop import Desktop, JourneyFailed, journey, settings_file, alarms_file, widget_rects, log
from tray_menu import BEYOND_DOUBLE_CLICK, icon_of, settled, shown

SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def box_then_minimise(d, rects):
    """The manager with the empty-title box open and the window minimised."""
    centre = lambda name: (rects[name][0] + rects[name][2] // 2, rects[name][1] + rects[name][3] // 2)
    manager = d.start_manager()
    win = settled(d, manager.pid)
    icon = d.wait_for(lambda: icon_of(d, manager.pid, win), 15, "the tray icon")
    d.click(win, *centre("ButtonAdd"))
    d.wait_for(lambda: d.geometry(win)[2] == 623, 10, "the editor to open (623 pixels wide)")
    d.click(win, *centre("ButtonSave"))
    box = d.wait_for(lambda: (d.dialogs(manager.pid) or [None])[0], 10, "the empty-title box")
    log("box", box, d.window_name(box))
    d.x("windowminimize", "--sync", win)
    d.wait_for(lambda: not d.is_viewable(win) and not d.is_viewable(box), 10,
               "the window and its box to leave the screen")
    time.sleep(BEYOND_DOUBLE_CLICK)
    return manager, win, icon, box


def answer_and_close(d, manager, win, box):
    # The box has the keys, not the window it blocks (which would drop them):
    # Return answers it.
    d.wait_for(lambda: d.x("getactivewindow", check=False) == str(box), 10, "the box to have the keys")
    d.x("key", "--clearmodifiers", "Return")
    d.wait_for(lambda: not d.is_viewable(box), 10, "the box answered")
    if manager.poll() is not None:
        raise JourneyFailed("the manager ended")
    d.close_manager(win)


def left_click(build, rects):
    with Desktop(build, "tray_box_left") as d:
        d.write(".Settings.xml", settings_file())
        d.write(".MyAlarms.xml", alarms_file())
        manager, win, icon, box = box_then_minimise(d, rects)
        x, y, w, h = d.geometry(icon)
        d.click(icon, w // 2, h // 2)
        d.wait_for(lambda: shown(d, win) and shown(d, box), 10,
                   "the window and its box back after a click on the icon")
        answer_and_close(d, manager, win, box)


def restore_from_the_menu(build, rects):
    with Desktop(build, "tray_box_menu") as d:
        d.write(".Settings.xml", settings_file())
        d.write(".MyAlarms.xml", alarms_file())
        manager, win, icon, box = box_then_minimise(d, rects)
        x, y, w, h = d.geometry(icon)
        d.click(icon, w // 2, h // 2, 3)
        time.sleep(0.5)
        # Restore is the menu's first item.
        d.x("key", "Down")
        d.x("key", "Return")
        d.wait_for(lambda: shown(d, win) and shown(d, box), 10,
                   "the window and its box back after Restore from the icon's menu")
        answer_and_close(d, manager, win, box)


def main(build):
    rects = widget_rects(os.path.join(SOURCE_DIR, "manager", "window", "mainform.ui"))
    left_click(build, rects)
    restore_from_the_menu(build, rects)


if __name__ == "__main__":
    journey(main)
