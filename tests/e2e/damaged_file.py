#!/usr/bin/env python3
"""A damaged .MyAlarms.xml: the manager starts anyway, says so in a message box
and in its log, and the damaged bytes are still in the folder after a close."""

import glob
import os

from desktop import Desktop, JourneyFailed, journey, settings_file, log

DAMAGED = '<?xml version="1.0"?>\n<Alarms><MyAlarm ID="0"><Title>Half a rec'


def main(build):
    with Desktop(build, "damaged-file") as d:
        d.write(".Settings.xml", settings_file())
        d.write(".MyAlarms.xml", DAMAGED)
        manager = d.start_manager()
        win = d.main_window(manager.pid, answer_boxes=1)
        log("message box answered, main window", win)
        d.close_manager(win)

        lines = d.read("Log.txt").splitlines()
        if "° Unable to open saves file" not in lines:
            raise JourneyFailed(f"the log does not say the file was unreadable: {lines}")
        kept = [p for p in glob.glob(d.path(".MyAlarms*.xml")) if os.path.basename(p) != ".MyAlarms.xml"
                and os.path.basename(p) != ".MyAlarmsTemp.xml"]
        copies = [p for p in kept if open(p, encoding="utf-8").read() == DAMAGED]
        if not copies:
            raise JourneyFailed(f"no copy of the damaged file among {os.listdir(d.app)}")
        log("damaged file kept as", os.path.basename(copies[0]))


journey(main)
