#!/usr/bin/env python3
"""Minimising hides the manager to the tray (no window, no taskbar entry); a
click on the tray icon brings it back."""

from desktop import Desktop, JourneyFailed, journey, settings_file, alarms_file, log


def tray_icon(d, pid, main):
    # The icon is the manager's small window that the tray host embeds.
    for w in d.windows(pid=pid):
        if w == main:
            continue
        x, y, width, height = d.geometry(w)
        if width <= 64 and height <= 64 and y < 40:
            return w
    return None


def main(build):
    with Desktop(build, "tray") as d:
        d.write(".Settings.xml", settings_file())
        d.write(".MyAlarms.xml", alarms_file())
        manager = d.start_manager()
        win = d.main_window(manager.pid)
        icon = d.wait_for(lambda: tray_icon(d, manager.pid, win), 15, "the tray icon")
        log("tray icon", icon, d.geometry(icon))

        d.x("windowminimize", "--sync", win)
        # Hidden, not just minimised: a minimised window stays in the window
        # manager's list (and so in a taskbar).
        d.wait_for(lambda: not d.is_viewable(win) and win not in d.managed_windows(), 10,
                   "the main window to leave the screen and the taskbar")

        x, y, w, h = d.geometry(icon)
        d.click(icon, w // 2, h // 2)
        d.wait_for(lambda: d.is_viewable(win) and win in d.managed_windows(), 10,
                   "the main window back after a click on the icon")
        if manager.poll() is not None:
            raise JourneyFailed("the manager ended")
        d.close_manager(win)


journey(main)
