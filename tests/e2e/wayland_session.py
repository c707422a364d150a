#!/usr/bin/env python3
"""A Wayland session (sway, headless, with XWayland and a tray host on the
session bus): the manager starts through XWayland, floating, and its tray icon
registers with its menu; two alarms ring together; their windows are layer
surfaces, one in the bottom-right corner of the output and the other stacked
above it, on top, with their titles, and are heard; clicks on their bars through
a pointer of the compositor's stop them and close them; Exit in the tray menu
closes the manager, which saves the alarms switched off. An alarm that rings
while another client is full screen (a video, a presentation) shows above it.
Last, an alarm window on a compositor without layer-shell (the protocol left
unused) floats at its own size instead of being tiled over the output."""

import datetime
import json
import os
import re
import subprocess

from desktop import (JourneyFailed, journey, settings_file, alarms_file, alarm_xml, date_time_text,
                     read_alarms, now, log)
from wayland import WaylandDesktop, OUTPUT_W, OUTPUT_H

TITLE = "Stand-up on Wayland"
NOTE = "Room 4, bring the charts"
SECOND = "Water the plants"  # no note: a shorter window
BUZZER = 7
LEAD = 12  # seconds from the start to the alarm: room for the manager to come up


def report_lines(path):
    try:
        with open(path) as f:
            return [json.loads(line) for line in f if line.strip()]
    except FileNotFoundError:
        return []


def event(path, name):
    return [r for r in report_lines(path) if r["event"] == name]


def menu_labels(layout):
    """The labels of a dbusmenu layout, as gdbus prints it, in order."""
    return re.findall(r"'label': <'([^']*)'>", layout)


def menu_id(layout, label):
    m = re.search(r"\((\d+), \{[^}]*'label': <'" + re.escape(label) + "'>", layout)
    if not m:
        raise JourneyFailed(f"no {label!r} in the tray menu: {layout}")
    return m.group(1)


def main(build):
    with WaylandDesktop(build, "wayland-session") as d:
        items = d.start_tray_host()
        start = now() + datetime.timedelta(seconds=LEAD)
        d.write(".Settings.xml", settings_file())
        d.write(".MyAlarms.xml", alarms_file(alarm_xml(TITLE, start, sound=BUZZER, sound_string="Buzzer",
                                                       duration=60, comment=NOTE),
                                             alarm_xml(SECOND, start, duration=60, comment="Note:")))
        report = os.path.join(d.tmp, "alarm-report.jsonl")
        d.env["BVOALARM_TEST_REPORT"] = report
        manager = d.start_manager()

        # The manager: through XWayland, floating at its own size.
        main_view = d.wait_for(lambda: d.view(pid=manager.pid, name="Brevimo"), 20, "the manager's window")
        log("manager", main_view["shell"], main_view["rect"], "floating" if main_view["floating"] else "tiled")
        if main_view["shell"] != "xwayland" or not main_view["floating"]:
            raise JourneyFailed(f"manager window {main_view['shell']}, floating {main_view['floating']}")

        # Its tray icon, through the StatusNotifierItem protocol, with its menu.
        service, path = d.wait_for(items, 20, "the manager's tray icon registered")[0]
        props = d.gdbus(service, path, "org.freedesktop.DBus.Properties.GetAll", "org.kde.StatusNotifierItem")
        menu_path = re.search(r"'Menu': <objectpath '([^']+)'>", props)
        if "Brevimo" not in props or not menu_path:
            raise JourneyFailed(f"tray icon properties: {props}")
        layout = d.gdbus(service, menu_path.group(1), "com.canonical.dbusmenu.GetLayout", "0", "int32 -1", "[]")
        labels = menu_labels(layout)
        ring_in = ["Ring in"] + [f"{m} minutes" for m in (5, 10, 15, 30, 60)]
        if [l for l in labels if l] != ["Restore", "Hide", *ring_in, "Exit"]:
            raise JourneyFailed(f"tray menu {labels}")
        log("tray icon", service, "menu", labels)

        before = d.grab()
        pids = d.wait_for(lambda: len(d.program_pids("BVOalarm")) == 2 and d.program_pids("BVOalarm"),
                          LEAD + 20, "two alarm window programs")

        def latest(name, title):
            lines = [r for r in event(report, name) if r["caption"] == title]
            return lines[-1] if lines else None

        windows = {}
        for title in (TITLE, SECOND):
            shown = d.wait_for(lambda: latest("shown", title), 20, f"the window of {title!r} shown")
            layer = d.wait_for(lambda: latest("layer", title), 20, f"the compositor placing {title!r}")
            log(f"{title!r} on {shown['platform']}: {shown['width']}x{shown['height']} in slot {shown['slot']}; "
                f"layer surface {layer['layerWidth']}x{layer['layerHeight']}, margins right "
                f"{layer['marginRight']} bottom {layer['marginBottom']}")
            if shown["platform"] != "wayland":
                raise JourneyFailed(f"alarm window on {shown['platform']}, not native Wayland")
            if (layer["layerWidth"], layer["layerHeight"]) != (shown["width"], shown["height"]):
                raise JourneyFailed(f"the compositor gave {title!r} another size: {layer}")
            windows[title] = shown, layer
        for pid in pids:
            if d.view(pid=pid):
                raise JourneyFailed("an alarm window is a window of sway's tree (tiled or floating), not a layer")

        # Stacked as on X11: the tallest window's height apart, the first in the corner.
        (first, first_layer), (second, second_layer) = sorted(windows.values(), key=lambda w: w[0]["slot"])
        if (first_layer["marginRight"], first_layer["marginBottom"]) != (0, 0) or \
                (second_layer["marginRight"], second_layer["marginBottom"]) != (0, 78):
            raise JourneyFailed(f"margins {first_layer} and {second_layer}")

        # Where they really are: what changed on the screen since before they came.
        tall = 78 + second["height"]

        def box():
            # The manager's window changes too (the list); only the rest of the screen counts.
            b = d.changed_box(before, d.grab(), ignore=[d.view(pid=manager.pid)["rect"]])
            return b if b and (b[2] - b[0], b[3] - b[1]) == (210, tall) else None

        left, top, right, bottom = d.wait_for(box, 10, f"a 210x{tall} change on the screen")
        log(f"alarm windows on the screen from {left},{top} to {right},{bottom}")
        if (right, bottom) != (OUTPUT_W, OUTPUT_H):
            raise JourneyFailed(f"alarm windows at {left},{top}-{right},{bottom}, not in the bottom-right corner")
        d.screenshot(os.path.join(d.tmp, "ringing.png"))

        loud = d.sink_rms(1.5)
        log(f"while ringing: RMS {loud:.4f}")
        if loud < 0.01:
            raise JourneyFailed(f"no sound while the alarm rings (RMS {loud:.5f})")

        # Each bar runs along its window's foot: the lower window's first.
        # Told apart while both run: a closed window's process is gone once the manager takes its exit.
        pid_of = {title: p for p in pids for title in (first["caption"], second["caption"])
                  if title.encode() in open(f"/proc/{p}/cmdline", "rb").read()}
        for title, foot in ((first["caption"], OUTPUT_H), (second["caption"], OUTPUT_H - 78)):
            pid = pid_of[title]
            bar = ((left + right) // 2, foot - 10)
            d.pointer_click(*bar)
            d.wait_for(lambda: latest("stopped", title), 10, f"{title!r} to stop after the first click")
            d.wait_for(lambda: not d.children(pid), 10, f"the player of {title!r} to end")
            if pid not in d.program_pids("BVOalarm"):
                raise JourneyFailed(f"the first click closed {title!r} instead of stopping it")
            d.pointer_click(*bar)
            d.wait_for(lambda: pid not in d.program_pids("BVOalarm"), 10, f"{title!r} to close")
        quiet = d.sink_rms(1.0)
        log(f"after the stop: RMS {quiet:.5f}")
        if quiet > 0.001:
            raise JourneyFailed(f"sound goes on after the stop (RMS {quiet:.5f})")

        # Exit from the tray menu closes and saves, as on X11.
        d.gdbus(service, menu_path.group(1), "com.canonical.dbusmenu.Event", menu_id(layout, "Exit"), "clicked",
                "<''>", "0")
        try:
            code = manager.wait(15)
        except Exception:
            raise JourneyFailed("the manager did not end after Exit in its tray menu")
        if code != 0:
            raise JourneyFailed(f"the manager ended with status {code}")
        final = read_alarms(d.path(".MyAlarms.xml"))
        if final != [(TITLE, date_time_text(start), "0"), (SECOND, date_time_text(start), "0")]:
            raise JourneyFailed(f"committed {final}, expected both alarms switched off")
        log("committed", final)

        # Above a full-screen client: sway draws the top layer below full-screen windows.
        cover = subprocess.Popen(["xmessage", "-name", "full-screen-client", "Full screen"], env=d.env,
                                 stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        d.pids.append(cover)
        d.wait_for(lambda: d.view(pid=cover.pid), 20, "the full-screen client in sway's tree")
        d.swaymsg(f"[pid={cover.pid}]", "fullscreen", "enable")
        full = d.wait_for(lambda: (v := d.view(pid=cover.pid)) and v.get("fullscreen_mode") and
                          v["rect"]["width"] == OUTPUT_W and v, 10, "the client full screen")
        log("full-screen client", full["shell"], full["rect"])
        frames = [d.grab()]

        def settled():
            frames.append(d.grab())
            return frames[-1] if frames[-1] == frames[-2] else None

        covered = d.wait_for(settled, 10, "the full-screen client drawn and still")
        env = dict(d.env, BVOALARM_TEST_ACTIONS="report:300")
        over = subprocess.Popen([d.path("Alarm/BVOalarm"), "30", "Over the film", "", "0", "0", "0", "0",
                                 "Note:"], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        d.pids.append(over)
        layer = d.wait_for(lambda: latest("layer", "Over the film"), 20, "the compositor placing the alarm")
        size = (layer["layerWidth"], layer["layerHeight"])

        def shown_over():
            b = d.changed_box(covered, d.grab())
            return b if b and (b[2] - b[0], b[3] - b[1]) == size else None

        try:
            seen = d.wait_for(shown_over, 10, f"a {size[0]}x{size[1]} alarm on top of the full-screen client")
        except JourneyFailed:
            d.screenshot(os.path.join(d.tmp, "full-screen.png"))
            raise
        log(f"over the full-screen client: the alarm from {seen[0]},{seen[1]} to {seen[2]},{seen[3]}")
        if seen[2:] != (OUTPUT_W, OUTPUT_H):
            raise JourneyFailed(f"the alarm over the full-screen client at {seen}, not in the corner")
        if not d.view(pid=cover.pid).get("fullscreen_mode"):
            raise JourneyFailed("the alarm ended the other client's full screen")
        for p in (over, cover):
            p.terminate()
            p.wait(10)

        # Without layer-shell: a window of the compositor's, floating at its own size.
        env = dict(d.env, BVOALARM_TEST_NO_LAYER_SHELL="1", BVOALARM_TEST_ACTIONS="report:300,closebox:3000")
        alone = subprocess.Popen([d.path("Alarm/BVOalarm"), "30", "No corner here", "", "0", "0", "0", "0",
                                  "Note:"], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        d.pids.append(alone)
        view = d.wait_for(lambda: d.view(pid=alone.pid), 20, "the window without layer-shell in sway's tree")
        log("without layer-shell:", view["shell"], view["geometry"], "floating" if view["floating"] else "tiled")
        if view["shell"] != "xdg_shell" or not view["floating"] or \
                (view["geometry"]["width"], view["geometry"]["height"]) != (210, 60):
            raise JourneyFailed(f"without layer-shell the alarm window is {view}")
        if alone.wait(15) != 0:
            raise JourneyFailed("the window without layer-shell did not close")


journey(main)
