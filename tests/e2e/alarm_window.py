#!/usr/bin/env python3
"""The alarm window on a real X server: "Phantom" pulses smoothly (its opacity
reaches the server step by step, not once a second), an empty title gives
an empty caption, not the program's name, and a title too long for the frame's
caption shows inside the window, shortened, whole in its hint."""

import json
import os
import re
import subprocess
import time

from desktop import Desktop, JourneyFailed, journey, log

SAMPLE_SECONDS = 3
LONG_TITLE = "Backup of the holiday photos to the blue disk in the drawer"


def start_alarm(d, *args):
    out = open(d.path("alarm.log"), "a")
    p = subprocess.Popen([d.path("Alarm/BVOalarm"), *args], cwd=d.tmp, env=d.env, stdin=subprocess.DEVNULL,
                         stdout=out, stderr=subprocess.STDOUT)
    d.pids.append(p)
    return p


def alarm_window(d, p):
    return d.wait_for(lambda: (d.windows(pid=p.pid) or [None])[0], 20, "the alarm window")


def prop(d, win, name):
    return subprocess.run(["xprop", "-id", str(win), name], env=d.env, capture_output=True, text=True,
                          timeout=15).stdout.strip()


def end(d, p):
    p.terminate()
    try:
        p.wait(10)
    except subprocess.TimeoutExpired:
        raise JourneyFailed("the alarm window did not end on the termination signal")


def main(build):
    with Desktop(build, "alarm-window") as d:
        # Sound none, effect 3 ("Phantom"), 1000 ms so the effect runs.
        p = start_alarm(d, "30", "Phantom", "", "0", "3", "1000", "0", "pulsing")
        win = alarm_window(d, p)
        d.x("windowactivate", "--sync", win, check=False)
        d.wait_for(lambda: "_NET_WM_WINDOW_OPACITY(CARDINAL)" in prop(d, win, "_NET_WM_WINDOW_OPACITY"), 10,
                   "the window's opacity to be set")
        seen = set()
        samples = 0
        deadline = time.monotonic() + SAMPLE_SECONDS
        while time.monotonic() < deadline:
            m = re.search(r"= (\d+)", prop(d, win, "_NET_WM_WINDOW_OPACITY"))
            if m:
                seen.add(int(m.group(1)))
            samples += 1
        log(f"{len(seen)} distinct opacities in {samples} samples over {SAMPLE_SECONDS} s")
        # Steps of 15 ms: a smooth pulse shows a new value at nearly every look; a window
        # updated once a second shows three or four.
        if len(seen) < min(20, samples // 3):
            raise JourneyFailed(f"only {len(seen)} distinct opacities in {samples} looks: the window jumps")
        end(d, p)

        p = start_alarm(d, "30", "", "", "0", "0", "0", "0", "no title")
        win = alarm_window(d, p)
        for name in ("_NET_WM_NAME", "WM_NAME"):
            value = prop(d, win, name)
            log(value)
            # xprop shows an empty text as nothing after the "=".
            if not re.search(r'=\s*(""\s*)?$', value):
                raise JourneyFailed(f"an empty title shows a caption: {value}")
        end(d, p)

        p = start_alarm(d, "30", "Tea", "", "0", "0", "0", "0", "with title")
        win = alarm_window(d, p)
        value = prop(d, win, "_NET_WM_NAME")
        if not value.endswith('= "Tea"'):
            raise JourneyFailed(f"the title is not the caption: {value}")
        end(d, p)

        # A title longer than the frame's caption: shown inside the window, shortened with
        # "…", and whole in the hint.
        report = os.path.join(d.tmp, "long-title.jsonl")
        d.env["BVOALARM_TEST_REPORT"] = report
        d.env["BVOALARM_TEST_ACTIONS"] = "report:500"
        p = start_alarm(d, "30", LONG_TITLE, "", "0", "0", "0", "0", "Back up the photos")
        alarm_window(d, p)
        seen = d.wait_for(lambda: [json.loads(line) for line in open(report) if '"report"' in line], 10,
                          "the window's report")[0]
        log(f"long title shown as {seen.get('titleShown')!r}")
        if not seen.get("titleShown", "").endswith("\u2026") or \
                not LONG_TITLE.startswith(seen["titleShown"][:-1]) or seen.get("titleHint") != LONG_TITLE:
            raise JourneyFailed(f"the long title inside the window: {seen}")
        end(d, p)


if __name__ == "__main__":
    journey(main)
