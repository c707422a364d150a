#!/usr/bin/env python3
"""Alarm windows on weston through XWayland: weston's window manager puts every X
window it manages where it likes, whatever place the window asks for, so windows
that ring together could lie over each other anywhere on the screen. Two windows
ringing together must each stand in its own place of the bottom-right corner,
one above the other, both whole on the output, as soon as weston has taken them."""

import json
import os
import re
import subprocess

from desktop import Desktop, JourneyFailed, journey, log

OUTPUT_W, OUTPUT_H = 1024, 768
TITLES = ["Weston one", "Weston two"]


class WestonDesktop(Desktop):
    def _start(self):
        self._prepare()
        self.env["XDG_SESSION_TYPE"] = "wayland"
        out = self._logfile("weston")
        self._spawn(["weston", "--backend=headless-backend.so", "--xwayland", "--socket=wayland-brevimo",
                     f"--width={OUTPUT_W}", f"--height={OUTPUT_H}", "--idle-time=0"], stdout=out,
                    stderr=subprocess.STDOUT)
        where = os.path.join(self.tmp, "weston.log")

        def display():
            m = re.search(r"xserver listening on display (:\d+)", open(where).read())
            return m and m.group(1)

        self.display = self.wait_for(display, 20, "weston's XWayland display")
        self.env.update({"WAYLAND_DISPLAY": "wayland-brevimo", "DISPLAY": self.display})
        log("weston with XWayland on", self.display)

    def screenshot(self, path):
        pass  # weston's headless output gives no picture to an outside client


def main(build):
    with WestonDesktop(build, "weston") as d:
        report = os.path.join(d.tmp, "alarm-report.jsonl")
        # The X platform, as the alarm window takes where no layer-shell is offered. The report
        # comes soon after showing: a window that waited for the manager to move it would
        # still stand where weston put it.
        env = dict(d.env, BVOALARM_TEST_REPORT=report, BVOALARM_TEST_ACTIONS="report:1500",
                   QT_QPA_PLATFORM="xcb")
        procs = [subprocess.Popen([d.path("Alarm/BVOalarm"), "30", title, "", "0", "0", "0", "0", "A note"],
                                  env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL) for title in TITLES]
        d.pids.extend(procs)

        def reported(title):
            lines = [json.loads(l) for l in open(report) if l.strip()]
            found = [r for r in lines if r["event"] == "report" and r["caption"] == title]
            return found[-1] if found else None

        seen = {t: d.wait_for(lambda: reported(t), 20, f"{t!r} settled") for t in TITLES}
        rects = {}
        for title, p in zip(TITLES, procs):
            win = d.wait_for(lambda: (d.windows(pid=p.pid) or [None])[0], 10, f"the X window of {title!r}")
            rects[title] = d.geometry(win)
            r = seen[title]
            log(f"{title!r}: asked {r['x']},{r['y']} {r['width']}x{r['height']} in slot {r['slot']}, "
                f"stands at {rects[title]}, without the window manager: {r['unmanaged']}")
            if rects[title] != (r["x"], r["y"], r["width"], r["height"]):
                raise JourneyFailed(f"{title!r} stands at {rects[title]}, not where it asked: {r}")
        (x1, y1, w1, h1), (x2, y2, w2, h2) = sorted(rects.values(), key=lambda r: -r[1])
        if (x1 + w1, y1 + h1) != (OUTPUT_W, OUTPUT_H):
            raise JourneyFailed(f"the first window is not in the corner: {rects}")
        if y2 + h2 > y1 or y2 < 0 or x2 + w2 != OUTPUT_W:
            raise JourneyFailed(f"the windows are not one above the other, whole: {rects}")

        for p in procs:
            p.terminate()
            if p.wait(10) != 0:
                raise JourneyFailed("an alarm window did not end cleanly on the termination signal")


journey(main)
