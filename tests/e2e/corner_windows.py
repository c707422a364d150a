#!/usr/bin/env python3
"""Alarm windows ringing together on a desktop whose panel reserves the foot of
the screen: each whole window, frame and title bar included, stands inside the
work area, none over another, stacked upward from the bottom-right corner; a
window already there when the panel comes moves out of its way; a freed place
is taken by the next window, and no place is left held at the end. A window manager
slow to take a window (stopped around its showing) still gets it: the window waits
for it rather than going on without it."""

import os
import re
import signal
import subprocess
import time

from desktop import Desktop, JourneyFailed, journey, log, SCREEN_W, SCREEN_H

PANEL_H = 40
# Title, note, effect: a note, none (a lower window), and "Fade" rising into its place.
WINDOWS = [("Corner one", "First note", "0"), ("Corner two", "", "0"), ("Corner three", "Third note", "2")]


def xprop(d, *args):
    return subprocess.run(["xprop", *args], env=d.env, capture_output=True, text=True, timeout=15).stdout


def work_area(d):
    m = re.search(r"_NET_WORKAREA\(CARDINAL\) = (\d+), (\d+), (\d+), (\d+)", xprop(d, "-root", "_NET_WORKAREA"))
    return tuple(int(v) for v in m.groups()) if m else None


def frame(d, win):
    """(x, y, width, height) of a window with the frame the window manager put round it."""
    m = re.search(r"= (\d+), (\d+), (\d+), (\d+)", xprop(d, "-id", str(win), "_NET_FRAME_EXTENTS"))
    if not m:
        return None
    left, right, top, bottom = (int(v) for v in m.groups())
    x, y, w, h = d.geometry(win)
    return (x - left, y - top, w + left + right, h + top + bottom)


def inside(rect, area):
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return ax <= x and ay <= y and x + w <= ax + aw and y + h <= ay + ah


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def start_panel(d):
    """A window along the foot of the screen that reserves its height (a strut)."""
    d._spawn(["xmessage", "-geometry", f"{SCREEN_W}x{PANEL_H}+0+{SCREEN_H - PANEL_H}", "-title", "foot-panel",
              "panel"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    win = d.wait_for(lambda: d.windows(name="foot-panel"), 15, "the panel window")[0]
    strut = f"0, 0, 0, {PANEL_H}, 0, 0, 0, 0, 0, 0, 0, {SCREEN_W - 1}"
    xprop(d, "-id", str(win), "-f", "_NET_WM_STRUT_PARTIAL", "32c", "-set", "_NET_WM_STRUT_PARTIAL", strut)
    xprop(d, "-id", str(win), "-f", "_NET_WM_STRUT", "32c", "-set", "_NET_WM_STRUT", f"0, 0, 0, {PANEL_H}")
    area = d.wait_for(lambda: (lambda a: a if a and a[1] + a[3] <= SCREEN_H - PANEL_H else None)(work_area(d)),
                      15, "the work area to leave out the panel")
    log("work area", area)
    return area


def start_alarm(d, title, note, effect):
    args = [d.path(os.path.join("Alarm", "BVOalarm")), "60", title, "", "0", effect, "1000", "0"]
    if note:
        args.append(note)
    d._spawn(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return d.wait_for(lambda: d.windows(name=title), 20, f"the window {title!r}")[0]


def settled(d, wins, area):
    """The frames once every window stands whole in the work area, none over another."""
    frames = [frame(d, w) for w in wins]
    if None in frames or not all(inside(f, area) for f in frames):
        return None
    if any(overlap(a, b) for i, a in enumerate(frames) for b in frames[i + 1:]):
        return None
    return frames


def report(d, wins, area):
    return f"work area {area}; frames " + ", ".join(f"{d.window_name(w)!r} {frame(d, w)}" for w in wins)


def main(build):
    with Desktop(build, "corner-windows") as d:
        # The first window comes before the panel, and moves up out of its way.
        first = start_alarm(d, *WINDOWS[0])
        d.wait_for(lambda: settled(d, [first], work_area(d)), 20, "the first window whole on the screen")
        area = start_panel(d)
        wins = [first] + [start_alarm(d, *w) for w in WINDOWS[1:]]
        try:
            frames = d.wait_for(lambda: settled(d, wins, area), 20, "three whole windows side by side")
        except JourneyFailed:
            raise JourneyFailed("not all whole and apart: " + report(d, wins, area))
        for w, f in zip(wins, frames):
            log(d.window_name(w), "frame", f, "client", d.geometry(w))
        d.screenshot(os.path.join(d.build_dir, "tests", "e2e", "corner-windows.png"))

        # Stacked upward from the bottom-right corner, in the order they came.
        ax, ay, aw, ah = area
        first = frames[0]
        if first[0] + first[2] != ax + aw or first[1] + first[3] != ay + ah:
            raise JourneyFailed(f"the first window is not in the corner: {report(d, wins, area)}")
        if not (frames[2][1] < frames[1][1] < frames[0][1]):
            raise JourneyFailed(f"not stacked upward: {report(d, wins, area)}")
        if any(f[0] + f[2] != ax + aw for f in frames):
            raise JourneyFailed(f"not along the right edge: {report(d, wins, area)}")
        # "Fade" ends whole, in its own place: its foot at the top of the cell
        # above the second window's, cells being as tall as the tallest window
        # (the first). Not the foot read while it rose: a moving window's
        # place and size come from two separate X requests.
        d.wait_for(lambda: d.geometry(wins[2])[3] == 78, 10, "the fading window at its full height")
        grown = settled(d, wins, area)
        cell_foot = frames[1][1] + frames[1][3] - frames[0][3]
        if not grown or grown[2][1] + grown[2][3] != cell_foot:
            raise JourneyFailed(f"after the fade: {report(d, wins, area)}")

        # The second one goes; the next window takes its place.
        pid = d.x("getwindowpid", wins[1])
        d.stop_and_close_alarm(wins[1], int(pid))
        openbox = next(p for p in d.pids if p.args[0] == "openbox")
        os.kill(openbox.pid, signal.SIGSTOP)
        try:
            d._spawn([d.path(os.path.join("Alarm", "BVOalarm")), "60", "Corner four", "", "0", "0", "1000", "0",
                      "Fourth note"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(2)
        finally:
            os.kill(openbox.pid, signal.SIGCONT)
        fourth = d.wait_for(lambda: d.windows(name="Corner four"), 20, "the window 'Corner four'")[0]
        wins = [wins[0], wins[2], fourth]
        try:
            again = d.wait_for(lambda: settled(d, wins, area), 20, "the fourth window whole, apart")
        except JourneyFailed:
            raise JourneyFailed("after the fourth came: " + report(d, wins, area))
        # Same column, same foot as the window that went (it is taller: a note).
        if again[2][0] != frames[1][0] or again[2][1] + again[2][3] != frames[1][1] + frames[1][3]:
            raise JourneyFailed(f"the freed place was not reused: {frames[1]} then {again[2]}")
        log("freed place reused:", again[2])
        # Past its place checks, still the window manager's.
        time.sleep(1)
        if fourth not in d.managed_windows() or not frame(d, fourth):
            raise JourneyFailed("the window shown while the window manager was stopped went on without it")

        for w in wins:
            d.stop_and_close_alarm(w, int(d.x("getwindowpid", w)))
        left = [f for f in os.listdir(d.path("Alarm")) if f.startswith(".CornerSlot")]
        if left:
            raise JourneyFailed(f"places left held: {left}")


journey(main)
