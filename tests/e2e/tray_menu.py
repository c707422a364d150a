#!/usr/bin/env python3
"""The tray icon's three-click cycle, Exit from its menu while the window is
hidden and while the about box is open (with the close question), and what
happens when the tray host goes away: a hidden window comes back, and
minimising then only minimises."""

import time

from desktop import Desktop, JourneyFailed, journey, settings_file, alarms_file, log

# Clicks closer together than this make a double click, which counts once.
BEYOND_DOUBLE_CLICK = 0.8


def icon_of(d, pid, main):
    # The icon is the manager's small window that the tray host embeds.
    for w in d.windows(pid=pid):
        if w != main:
            x, y, width, height = d.geometry(w)
            if width <= 64 and height <= 64 and y < 40:
                return w
    return None


def click_icon(d, icon, button=1):
    time.sleep(BEYOND_DOUBLE_CLICK)
    x, y, w, h = d.geometry(icon)
    d.click(icon, w // 2, h // 2, button)


def shown(d, win):
    return d.is_viewable(win) and win in d.managed_windows()


def hidden(d, win):
    return not d.is_viewable(win) and win not in d.managed_windows()


def settled(d, pid):
    """The main window once the window manager has taken it on. The tray
    icon's window carries the program's name too, but is not a normal window."""
    d.main_window(pid)

    def find():
        for w in d.windows(pid=pid, name="Brevimo"):
            if d.window_type(w) == "NORMAL" and shown(d, w):
                return w
        return None

    return d.wait_for(find, 10, "the main window managed")


def clicks_and_exit(build):
    with Desktop(build, "tray_menu") as d:
        d.write(".Settings.xml", settings_file(warn_me=True, save_log=True))
        d.write(".MyAlarms.xml", alarms_file())
        manager = d.start_manager()
        win = settled(d, manager.pid)
        icon = d.wait_for(lambda: icon_of(d, manager.pid, win), 15, "the tray icon")

        click_icon(d, icon)
        d.wait_for(lambda: hidden(d, win), 10, "hidden by the first click")
        click_icon(d, icon)
        # The second click only changes the taskbar entry: nothing to wait for
        # but the next click's effect.
        click_icon(d, icon)
        d.wait_for(lambda: shown(d, win), 10, "shown by the third click")

        click_icon(d, icon)
        d.wait_for(lambda: hidden(d, win), 10, "hidden again")
        click_icon(d, icon, button=3)
        time.sleep(0.5)
        # Exit is the menu's last item.
        d.x("key", "Up")
        d.x("key", "Return")
        box = d.wait_for(lambda: (d.dialogs(manager.pid) or [None])[0], 10, "the close question")
        d.key(box, "Return")
        if manager.wait(15) != 0:
            raise JourneyFailed("the manager ended with an error")
        if "° BVO Ends at" not in d.read("Log.txt"):
            raise JourneyFailed("Exit skipped the shutdown steps")


def exit_over_the_about_box(build):
    with Desktop(build, "tray_about") as d:
        d.write(".Settings.xml", settings_file(warn_me=True))
        d.write(".MyAlarms.xml", alarms_file())
        manager = d.start_manager()
        win = settled(d, manager.pid)
        icon = d.wait_for(lambda: icon_of(d, manager.pid, win), 15, "the tray icon")
        # The About button sits at the foot of the window, on the right.
        x, y, w, h = d.geometry(win)
        d.click(win, w * 3 // 4, h - 24)
        about = d.wait_for(lambda: (d.dialogs(manager.pid) or [None])[0], 10, "the about box")
        if d.window_name(about) != "About":
            raise JourneyFailed(f"the about box is called {d.window_name(about)!r}")

        click_icon(d, icon)
        time.sleep(BEYOND_DOUBLE_CLICK)
        if not shown(d, win):
            raise JourneyFailed("a click on the icon hid the window under its dialog")
        click_icon(d, icon, button=3)
        time.sleep(0.5)
        d.x("key", "Up")
        d.x("key", "Return")
        question = d.wait_for(lambda: [b for b in d.dialogs(manager.pid) if b != about], 10,
                              "the close question over the about box")[0]
        d.key(question, "Return")
        if manager.wait(15) != 0:
            raise JourneyFailed("the manager ended with an error")


def tray_goes_away(build):
    with Desktop(build, "tray_gone") as d:
        d.write(".Settings.xml", settings_file())
        d.write(".MyAlarms.xml", alarms_file())
        manager = d.start_manager()
        win = settled(d, manager.pid)
        icon = d.wait_for(lambda: icon_of(d, manager.pid, win), 15, "the tray icon")
        d.x("windowminimize", "--sync", win)
        d.wait_for(lambda: hidden(d, win), 10, "hidden by minimising")

        trayer = next(p for p in d.pids if p.args[0] == "trayer")
        trayer.terminate()
        trayer.wait(5)
        d.wait_for(lambda: shown(d, win), 10, "the window back once the tray has gone")

        d.x("windowminimize", "--sync", win)
        time.sleep(1)
        if win not in d.managed_windows():
            raise JourneyFailed("minimised without a tray, the window left the taskbar")
        d.x("windowactivate", "--sync", win)
        d.wait_for(lambda: d.is_viewable(win), 10, "the minimised window back")
        if manager.poll() is not None:
            raise JourneyFailed("the manager ended")
        d.close_manager(win)


def main(build):
    clicks_and_exit(build)
    exit_over_the_about_box(build)
    tray_goes_away(build)


if __name__ == "__main__":
    journey(main)
