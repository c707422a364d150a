#!/usr/bin/env python3
"""An alarm put off for one minute from its right-click menu: the sound stops
and its file goes, the window leaves the screen and its corner, the program
waits without using the processor, and after the minute the window is back in
its corner, ringing again through paplay; two clicks on the bar end it.
The one journey that waits a real minute."""

import os
import subprocess
import time

from desktop import Desktop, JourneyFailed, journey, log

TITLE = "Coffee break"
MINUTE = 60


def cpu_seconds(pid):
    """User plus system time the process has used."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(") ", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def player(d, pid):
    """The name of the alarm window's player, once one runs."""
    for child in d.children(pid):
        with open(f"/proc/{child}/comm") as f:
            return f.read().strip()
    return None


def settled(d, win):
    """The window's geometry once two readings in a row agree (the frame moves it a little at first)."""
    seen = [None]

    def same():
        now = d.geometry(win)
        agreed = now == seen[0]
        seen[0] = now
        return now if agreed else None

    return d.wait_for(same, 10, "the window to stand still")


def leftovers(d):
    return sorted(f for f in os.listdir(d.path("Alarm")) if f.endswith(".wav") or f.startswith(".CornerSlot"))


def main(build):
    with Desktop(build, "snooze") as d:
        # Buzzer, no effect, a long length so it still rings when it is back.
        alarm = d._spawn([d.path(os.path.join("Alarm", "BVOalarm")), "300", TITLE, "", "7", "0", "1000", "0",
                          "Fresh pot"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        win = d.wait_for(lambda: d.windows(name=TITLE), 20, "the alarm window")[0]
        if d.wait_for(lambda: player(d, alarm.pid), 10, "a player") != "paplay":
            raise JourneyFailed(f"the first player is {player(d, alarm.pid)!r}")
        held = leftovers(d)
        if len(held) != 2:
            raise JourneyFailed(f"expected a sound file and a corner slot, found {held}")
        place = settled(d, win)
        log("ringing at", place, "holding", held)

        before = set(d.windows(pid=alarm.pid))
        x, y, w, h = place
        d.click(win, w // 2, h // 2, button=3)
        menu = d.wait_for(lambda: sorted(set(d.windows(pid=alarm.pid)) - before), 10, "the right-click menu")[0]
        mx, my, mw, mh = d.geometry(menu)
        log("menu at", (mx, my, mw, mh))
        # "Snooze 1 minute" is the first entry.
        d.click(menu, mw // 2, 12)
        d.wait_for(lambda: not d.is_viewable(win), 10, "the window to go")
        snoozed_at = time.monotonic()
        d.wait_player_ended(alarm.pid, "the player to end")
        d.wait_for(lambda: not leftovers(d), 10, "the sound file and the corner slot to go")
        if alarm.poll() is not None:
            raise JourneyFailed(f"the alarm window program ended ({alarm.returncode}) instead of waiting")
        quiet = d.sink_rms(1.0)
        log(f"snoozed: RMS {quiet:.5f}")
        if quiet > 0.001:
            raise JourneyFailed(f"sound goes on while snoozed (RMS {quiet:.5f})")

        # Back after the minute, not before; the processor time it used meanwhile.
        first_cpu = cpu_seconds(alarm.pid)
        first_at = time.monotonic()
        last = [first_at, first_cpu]

        def back():
            if d.windows(name=TITLE):
                return True
            last[:] = [time.monotonic(), cpu_seconds(alarm.pid)]
            return False

        d.wait_for(back, MINUTE + 30, "the window to come back")
        away = time.monotonic() - snoozed_at
        used = last[1] - first_cpu
        log(f"back after {away:.1f} s; CPU while snoozed {used:.2f} s over {last[0] - first_at:.1f} s")
        if away < MINUTE - 1:
            raise JourneyFailed(f"back after {away:.1f} s, before the minute was up")
        if used > 0.5:
            raise JourneyFailed(f"the snoozed alarm used {used:.2f} s of processor time")
        win = d.windows(name=TITLE)[0]
        if d.wait_for(lambda: player(d, alarm.pid), 10, "a player again") != "paplay":
            raise JourneyFailed(f"the player after the snooze is {player(d, alarm.pid)!r}")
        if settled(d, win) != place:
            raise JourneyFailed(f"back at {d.geometry(win)}, not at {place}")
        loud = d.sink_rms(1.5)
        log(f"ringing again: RMS {loud:.4f}")
        if loud < 0.01:
            raise JourneyFailed(f"no sound after the snooze (RMS {loud:.5f})")
        d.screenshot(os.path.join(d.build_dir, "tests", "e2e", "snooze-back.png"))

        d.stop_and_close_alarm(win, alarm.pid)
        if alarm.wait(10) != 0:
            raise JourneyFailed(f"the alarm window program ended with status {alarm.returncode}")
        if leftovers(d):
            raise JourneyFailed(f"left behind: {leftovers(d)}")


journey(main)
