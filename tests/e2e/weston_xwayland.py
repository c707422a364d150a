#!/usr/bin/env python3
"""Alarm windows on weston through XWayland: weston's window manager puts every X
window it manages where it likes, whatever place the window asks for, so windows
that ring together could lie over each other anywhere on the screen. Two windows
ringing together must each stand in its own place of the bottom-right corner,
one above the other, both whole on the output, as soon as weston has taken them. The
output as soon as the windows map shows no black block: weston shows a window's
first frame, painted or not, and a window the program has not painted yet (stopped
while weston maps it) shows its own colour. Natively (the Wayland platform, forced), where weston
gives no layer surface and places windows itself, each alarm window is drawn without
Qt's frame (no minimise button to lose it by on a desktop without a taskbar, no
maximise), with its title and a border of its own, whole on the output."""

import json
import os
import re
import shutil
import signal
import subprocess
import time

from desktop import Desktop, JourneyFailed, journey, log

OUTPUT_W, OUTPUT_H = 1024, 768
TITLES = ["Weston one", "Weston two"]


class WestonDesktop(Desktop):
    def _start(self):
        self._prepare()
        self.env["XDG_SESSION_TYPE"] = "wayland"
        out = self._logfile("weston")
        self._spawn(["weston", "--backend=headless-backend.so", "--xwayland", "--socket=wayland-brevimo",
                     f"--width={OUTPUT_W}", f"--height={OUTPUT_H}", "--idle-time=0",
                     # Pixels to take screenshots of, and the screenshooter allowed.
                     "--use-pixman", "--debug"], stdout=out,
                    stderr=subprocess.STDOUT)
        where = os.path.join(self.tmp, "weston.log")

        def display():
            m = re.search(r"xserver listening on display (:\d+)", open(where).read())
            return m and m.group(1)

        self.display = self.wait_for(display, 20, "weston's XWayland display")
        self.env.update({"WAYLAND_DISPLAY": "wayland-brevimo", "DISPLAY": self.display})
        log("weston with XWayland on", self.display)

    def screenshot(self, path):
        # The screenshooter writes into its working folder, under a name of its own.
        shots = os.path.join(self.tmp, "shots")
        shutil.rmtree(shots, ignore_errors=True)
        os.makedirs(shots)
        subprocess.run(["weston-screenshooter"], env=self.env, cwd=shots, capture_output=True, timeout=20)
        taken = os.listdir(shots)
        if not taken:
            raise JourneyFailed("weston-screenshooter took no screenshot")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        shutil.move(os.path.join(shots, taken[0]), path)


def black_block(path):
    """How much of a picture lies inside black blocks: pure black more than 12 pixels across
    (text is thinner; the desktop, its panel and painted windows have no such block)."""
    out = subprocess.run(["convert", path, "-fill", "white", "+opaque", "black", "-negate", "-morphology",
                          "Erode", "Square:6", "-format", "%[fx:round(w*h*mean)]", "info:"],
                         capture_output=True, text=True, timeout=20).stdout
    return int(out.strip())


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
        d.wait_for(lambda: all(d.windows(pid=p.pid) for p in procs), 20, "both X windows shown")
        shot = os.path.join(d.tmp, "mapped.png")
        d.screenshot(shot)
        black = black_block(shot)
        log(f"black blocks on the output as the windows map: {black} pixels")
        if black:
            shutil.copy(shot, os.path.join(d.build_dir, "tests", "e2e", "weston-mapped.png"))
            raise JourneyFailed(f"black blocks of {black} pixels on the output as the windows map: "
                                "a frame shown unpainted")

        def reported(title):
            lines = [json.loads(l) for l in open(report) if l.strip()]
            found = [r for r in lines if r["event"] == "report" and r["caption"] == title]
            return found[-1] if found else None

        seen = {t: d.wait_for(lambda: reported(t), 20, f"{t!r} settled") for t in TITLES}
        for title in TITLES:
            # Shown a second time: without the window manager.
            shown = [json.loads(l)["t_us"] for l in open(report)
                     if l.strip() and json.loads(l)["event"] == "shown" and json.loads(l)["caption"] == title]
            if len(shown) == 2:
                log(f"{title!r} went without the window manager {(shown[1] - shown[0]) / 1e6:.2f} s after showing")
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

        # Mapped before its first paint: weston stopped while the window asks to be shown, the
        # program stopped before weston (going on) shows it.
        weston = next(p for p in d.pids if p.args[0] == "weston")
        os.kill(weston.pid, signal.SIGSTOP)
        try:
            unpainted = subprocess.Popen([d.path("Alarm/BVOalarm"), "30", "Unpainted", "", "0", "0", "0", "0",
                                          "A note"], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
            d.pids.append(unpainted)
            d.wait_for(lambda: d.x("search", "--pid", unpainted.pid, check=False), 20, "the window created")
            time.sleep(0.5)
            os.kill(unpainted.pid, signal.SIGSTOP)
        finally:
            os.kill(weston.pid, signal.SIGCONT)
        try:
            d.wait_for(lambda: d.windows(pid=unpainted.pid), 20, "the unpainted window shown")
            time.sleep(0.5)
            d.screenshot(shot)
        finally:
            os.kill(unpainted.pid, signal.SIGCONT)
        black = black_block(shot)
        log(f"black blocks with a window shown before its first paint: {black} pixels")
        if black:
            shutil.copy(shot, os.path.join(d.build_dir, "tests", "e2e", "weston-unpainted.png"))
            raise JourneyFailed(f"a window shown before its first paint is a black block of {black} pixels")
        unpainted.terminate()
        unpainted.wait(10)

        # Natively: weston places the windows; each is whole, frameless, bordered.
        native_titles = ["Native one", "Native two"]
        env = dict(env, QT_QPA_PLATFORM="wayland")
        native = [subprocess.Popen([d.path("Alarm/BVOalarm"), "30", title, "", "0", "0", "0", "0", "A note"],
                                   env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL) for title in native_titles]
        d.pids.extend(native)
        for title in native_titles:
            r = d.wait_for(lambda: reported(title), 20, f"{title!r} settled")
            frame = (r["frameRight"] - r["x"] - r["width"], r["frameBottom"] - r["y"] - r["height"])
            log(f"{title!r} on {r['platform']}: {r['width']}x{r['height']}, frame beyond it {frame}, "
                f"title shown {r['titleShown']!r}")
            if r["platform"] != "wayland" or not r["visible"] or r["titleShown"] != title:
                raise JourneyFailed(f"{title!r} natively: {r}")
            if frame != (0, 0):
                raise JourneyFailed(f"{title!r} has a frame with buttons to minimise and maximise: {r}")
        d.screenshot(shot)
        black = black_block(shot)
        if black:
            shutil.copy(shot, os.path.join(d.build_dir, "tests", "e2e", "weston-native.png"))
            raise JourneyFailed(f"black blocks of {black} pixels with the native windows shown")
        for p in native:
            p.terminate()
            if p.wait(10) != 0:
                raise JourneyFailed("a native alarm window did not end cleanly on the termination signal")


journey(main)
