#!/usr/bin/env python3
"""A Wayland session (sway, headless, with XWayland and a tray host on the
session bus): the manager starts and its tray icon registers with its menu; an
alarm rings; its window stands in the bottom-right corner of the output, on top,
as a layer surface, and is heard; a click on its bar through sway's own pointer
stops it, a second closes it; Exit in the tray menu closes the manager, which
saves the alarm switched off."""

import datetime
import json
import os
import re

from desktop import (JourneyFailed, journey, settings_file, alarms_file, alarm_xml, date_time_text,
                     read_alarms, now, log)
from wayland import WaylandDesktop, OUTPUT_W, OUTPUT_H

TITLE = "Stand-up on Wayland"
NOTE = "Room 4, bring the charts"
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
                                                       duration=60, comment=NOTE)))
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
        if [l for l in labels if l] != ["Restore", "Hide", "Exit"]:
            raise JourneyFailed(f"tray menu {labels}")
        log("tray icon", service, "menu", labels)

        before = d.grab()
        d.wait_for(lambda: d.program_pids("BVOalarm"), LEAD + 20, "the alarm window program")
        pid = d.program_pids("BVOalarm")[0]
        shown = d.wait_for(lambda: event(report, "shown"), 20, "the alarm window shown")[-1]
        layer = d.wait_for(lambda: event(report, "layer"), 20, "the compositor placing the alarm window")[-1]
        log(f"alarm window on {shown['platform']}: {shown['width']}x{shown['height']}; layer surface "
            f"{layer['layerWidth']}x{layer['layerHeight']}, margins right {layer['marginRight']} "
            f"bottom {layer['marginBottom']}")
        if shown["platform"] != "wayland":
            raise JourneyFailed(f"alarm window on {shown['platform']}, not native Wayland")
        if d.view(pid=pid):
            raise JourneyFailed("the alarm window is a window of sway's tree (tiled or floating), not a layer")

        # Where it really is: what changed on the screen since before it came.
        def box():
            # The manager's window changes too (the list); only the rest of the screen counts.
            b = d.changed_box(before, d.grab(), ignore=[d.view(pid=manager.pid)["rect"]])
            return b if b and (b[2] - b[0], b[3] - b[1]) == (shown["width"], shown["height"]) else None

        left, top, right, bottom = d.wait_for(box, 10, f"a {shown['width']}x{shown['height']} change on the screen")
        log(f"alarm window on the screen at {left},{top} to {right},{bottom}")
        if (right, bottom) != (OUTPUT_W, OUTPUT_H):
            raise JourneyFailed(f"alarm window at {left},{top}-{right},{bottom}, not in the bottom-right corner")
        d.screenshot(os.path.join(d.tmp, "ringing.png"))

        loud = d.sink_rms(1.5)
        log(f"while ringing: RMS {loud:.4f}")
        if loud < 0.01:
            raise JourneyFailed(f"no sound while the alarm rings (RMS {loud:.5f})")

        # The bar runs along the window's foot.
        bar = ((left + right) // 2, bottom - 10)
        d.pointer_click(*bar)
        d.wait_for(lambda: not d.children(pid), 10, "the player to end after the first click")
        quiet = d.sink_rms(1.0)
        log(f"after the stop: RMS {quiet:.5f}")
        if quiet > 0.001 or pid not in d.program_pids("BVOalarm"):
            raise JourneyFailed(f"after the first click: RMS {quiet:.5f}, window program {d.program_pids('BVOalarm')}")
        d.pointer_click(*bar)
        d.wait_for(lambda: pid not in d.program_pids("BVOalarm"), 10, "the alarm window to close")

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
        if final != [(TITLE, date_time_text(start), "0")]:
            raise JourneyFailed(f"committed {final}, expected the alarm switched off")
        log("committed", final)


journey(main)
