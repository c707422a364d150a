#!/usr/bin/env python3
"""Every command from a terminal, first with no manager running (the folder's
file changes and the next start shows it), then with one (it does the job,
logs it and saves it), then with one that holds the folder but does not
answer (a clear failure, nothing changed); last, a French folder answers in
French, with and without its manager: its list, imports and exports too."""

import json
import os
import signal
import subprocess
import time

from desktop import Desktop, JourneyFailed, journey, settings_file, read_alarms, log


def run(d, *args, expect=0, said="", timeout=30):
    started = time.monotonic()
    p = subprocess.run([d.path("brevimo"), *args], cwd=d.tmp, env=d.env, stdin=subprocess.DEVNULL,
                       capture_output=True, text=True, timeout=timeout)
    took = time.monotonic() - started
    log(f"brevimo {' '.join(args)} -> {p.returncode} in {took:.1f} s: {(p.stdout + p.stderr).strip()[:200]}")
    if p.returncode != expect:
        raise JourneyFailed(f"brevimo {args}: status {p.returncode}, expected {expect}: {p.stderr}")
    if said not in (p.stdout if expect == 0 else p.stderr):
        raise JourneyFailed(f"brevimo {args}: {said!r} not in {p.stdout!r} / {p.stderr!r}")
    return p.stdout


def listed(d):
    return {a["title"]: a for a in json.loads(run(d, "list", "--json"))}


def every_command(d, where):
    """The same jobs, whoever does them."""
    run(d, "add", f"Tea {where}", "--in", "10m", said=f'Added alarm "Tea {where}" Set at: ')
    run(d, "add", f"Tea {where}", "--in", "4m", expect=1, said="exists already")
    run(d, "add", f"Standup {where}", "--at", "16-12-30 09:00:00", "--weekdays", "mon,fri", "--note", "Room 2",
        said="Added alarm")
    run(d, "add", "Bad", "--in", "5", expect=2, said="--in")
    run(d, "add", "Bad", "--every", "fortnight", "--in", "5m", expect=2, said="--every")
    alarms = listed(d)
    tea, standup = alarms[f"Tea {where}"], alarms[f"Standup {where}"]
    if (tea["enabled"], tea["repeat"], tea["sound"], tea["effect"], tea["length"]) != (
            True, "once", "Ape", "red-alert", 10):
        raise JourneyFailed(f"not the editor's defaults: {tea}")
    if (standup["repeat"], standup["weekdays"], standup["note"]) != ("day", ["mon", "fri"], "Room 2"):
        raise JourneyFailed(f"daily alarm listed as {standup}")
    run(d, "disable", f"Standup {where}", said="switched off")
    if listed(d)[f"Standup {where}"]["enabled"]:
        raise JourneyFailed("disable left it on")
    run(d, "enable", f"Standup {where}", said="switched on")
    run(d, "remove", f"Tea {where}", said=f'Deleted alarm "Tea {where}"')
    run(d, "remove", f"Tea {where}", expect=1, said="No alarm is titled")
    text = run(d, "list")
    if f"Standup {where}" not in text or f"Tea {where}" in text:
        raise JourneyFailed(f"list says {text!r}")
    ics = os.path.join(d.tmp, f"{where}.ics")
    run(d, "export", ics, said="Exported")
    if not os.path.exists(ics):
        raise JourneyFailed("export wrote no file")
    before = len(listed(d))
    run(d, "import", ics, said="Imported")
    after = listed(d)
    if len(after) != 2 * before:
        raise JourneyFailed(f"import of {before} alarms gave {len(after)}: {sorted(after)}")
    return after


def main(build):
    with Desktop(build, "command-line") as d:
        d.write(".Settings.xml", settings_file(save_log=True))

        # No manager: the folder's file itself, committed.
        run(d, "--version", said="Brevimo ")
        run(d, "--help", said="export FILE.ics")
        alone = every_command(d, "alone")
        committed = sorted(t for t, _, _ in read_alarms(d.path(".MyAlarms.xml")))
        if committed != sorted(alone):
            raise JourneyFailed(f"the file holds {committed}, the list said {sorted(alone)}")

        # The next start shows them: the manager lists what the file held.
        manager = d.start_manager()
        win = d.main_window(manager.pid)
        if sorted(listed(d)) != sorted(alone):
            raise JourneyFailed("the manager does not list what the commands added")

        # With the manager: it does each job, so it logs and saves it.
        both = every_command(d, "managed")
        saved = sorted(t for t, _, _ in read_alarms(d.path(".MyAlarmsTemp.xml")))
        if saved != sorted(both):
            raise JourneyFailed(f"the manager saved {saved}, listed {sorted(both)}")

        # A manager that holds the folder but does not answer.
        before = d.read(".MyAlarmsTemp.xml")
        os.kill(manager.pid, signal.SIGSTOP)
        try:
            run(d, "add", "Late", "--in", "10m", expect=1, said="does not answer")
        finally:
            os.kill(manager.pid, signal.SIGCONT)
        time.sleep(1)  # the request, if it were still taken, would be done by now
        if "Late" in listed(d) or d.read(".MyAlarmsTemp.xml") != before:
            raise JourneyFailed("a command given up on was done after all")

        d.close_manager(win)
        log_text = d.read("Log.txt")
        for line in ('Added alarm "Tea managed" Set at: ', 'Deleted alarm "Tea managed" Set at: ',
                     'Added alarm "Standup managed" Set at: '):
            if line not in log_text:
                raise JourneyFailed(f"the manager's log lacks {line!r}")
        if "Late" in log_text:
            raise JourneyFailed("the log mentions the command given up on")

        # And again without it: the committed file carries everything.
        if sorted(listed(d)) != sorted(both):
            raise JourneyFailed("after the close the folder lists something else")

        # A folder that speaks French answers in French, alone and through its manager.
        d.write(".Settings.xml", settings_file(save_log=True, language=1))
        run(d, "add", "Tea fr", "--in", "10m", said='Alarme "Tea fr" ajoutée, prévue le ')
        run(d, "remove", "Absent", expect=1, said="Aucune alarme ne s'intitule")
        text = run(d, "list", said="Titre")
        tea = next((line for line in text.splitlines() if line.startswith("Tea fr ")), "")
        if not ("Active" in text and "Prochaine" in text and " oui " in tea and tea.endswith("une fois")):
            raise JourneyFailed(f"the French list says {text!r}")
        ics = os.path.join(d.tmp, "fr.ics")
        run(d, "export", ics, said=" alarmes exportées vers ")
        run(d, "import", ics + ".absent", expect=1, said="n'existe pas ; rien n'a été importé.")
        manager = d.start_manager()
        win = d.main_window(manager.pid)
        run(d, "disable", "Tea fr", said='Alarme "Tea fr" désactivée')
        run(d, "import", ics, said=" alarmes importées de ")
        d.close_manager(win)
        damaged = '<?xml version="1.0"?>\n<Alarms><MyAlarm ID="0"><Title>Half'
        for name in (".MyAlarms.xml", ".MyAlarmsTemp.xml"):
            d.write(name, damaged)
        run(d, "list", expect=1, said="ne peut pas être lu en entier")
        if d.read(".MyAlarms.xml") != damaged:
            raise JourneyFailed("a list of a damaged file changed it")


journey(main)
