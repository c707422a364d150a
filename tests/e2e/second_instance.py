#!/usr/bin/env python3
"""A second brevimo ends at once with nothing shown; the first keeps running."""

import subprocess

from desktop import Desktop, JourneyFailed, journey, settings_file, alarms_file, log


def main(build):
    with Desktop(build, "second-instance") as d:
        d.write(".Settings.xml", settings_file())
        d.write(".MyAlarms.xml", alarms_file())
        first = d.start_manager()
        win = d.main_window(first.pid)

        second = subprocess.Popen([d.path("brevimo")], env=d.env, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        d.pids.append(second)
        try:
            code = second.wait(10)
        except subprocess.TimeoutExpired:
            raise JourneyFailed("the second copy is still running after 10 s")
        if code != 0:
            raise JourneyFailed(f"the second copy ended with status {code}")
        log("second copy ended with status 0")

        if first.poll() is not None:
            raise JourneyFailed("the first copy ended too")
        mains = d.windows(name="Brevimo")
        if mains != [win]:
            raise JourneyFailed(f"expected only the first copy's window, found {mains}")
        if d.program_pids("brevimo") != [first.pid]:
            raise JourneyFailed(f"manager processes: {d.program_pids('brevimo')}")

        d.close_manager(win)
        # The second copy wrote nothing: the first one's log is whole.
        lines = d.read("Log.txt").splitlines()
        if not lines[0].startswith("° BVO Starts at ") or not lines[-1].startswith("° BVO Ends at "):
            raise JourneyFailed(f"unexpected log: {lines}")


journey(main)
