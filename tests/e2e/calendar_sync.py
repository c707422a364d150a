#!/usr/bin/env python3
"""Two portable folders, A and B, synced through one calendar server on 127.0.0.1 (Radicale, with an
account whose password is in a secret store on a private D-Bus session, or Xandikos, which asks for none):
the server is the second argument. A is set up on a terminal; B is set up and at the end turned off
beside its running manager, which takes both over. Both managers run; an alarm added in A's editor rings
in B's alarm window once A has synced by itself and `brevimo sync` in B has the running manager sync at
once. Neither manager asks for the password, and it is nowhere: not in either folder, its log, the
managers' command lines or environments."""

import datetime
import os
import pty
import re
import secrets
import select
import termios
import shutil
import socket
import subprocess
import sys
import time

from desktop import (Desktop, JourneyFailed, journey, widget_rects, alarms_file, settings_file, now, log,
                     SOURCE_DIR)

TITLE = "Call the plumber"
USER = "ann"
PASSWORD = "e2e " + secrets.token_hex(8)
# From the save to the start: A's pause after a change, its sync, B's sync and a busy machine.
LEAD = 20


def set_field(d, win, rect, text):
    x, y, w, h = rect
    d.click(win, x + w // 2, y + h // 2)
    d.x("key", "--clearmodifiers", "ctrl+a")
    d.type(text)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_radicale(d):
    root = os.path.join(d.tmp, "radicale")
    os.makedirs(root)
    users = os.path.join(root, "users")
    with open(users, "w") as f:
        f.write(f"{USER}:{PASSWORD}\n")
    port = free_port()
    d._spawn(["radicale", "--config", "", "--server-hosts", f"127.0.0.1:{port}",
              "--storage-filesystem-folder", os.path.join(root, "collections"), "--auth-type", "htpasswd",
              "--auth-htpasswd-filename", users, "--auth-htpasswd-encryption", "plain",
              "--logging-level", "warning"], stdout=d._logfile("radicale"), stderr=subprocess.STDOUT)

    def answers():
        with socket.create_connection(("127.0.0.1", port), timeout=1):
            return True
    d.wait_for(answers, 20, "Radicale taking connections")
    return f"http://127.0.0.1:{port}/", os.path.join(root, "collections")


def start_xandikos(d):
    root = os.path.join(d.tmp, "xandikos")
    port = free_port()
    d._spawn(["xandikos", "-d", root, "--defaults", "-l", "127.0.0.1", "-p", str(port)],
             stdout=d._logfile("xandikos"), stderr=subprocess.STDOUT)

    def answers():
        with socket.create_connection(("127.0.0.1", port), timeout=1):
            return True
    d.wait_for(answers, 20, "Xandikos taking connections")
    return f"http://127.0.0.1:{port}/", root


def start_secret_store(d):
    """A session bus of the run's own and gnome-keyring-daemon on it, as the sync tests start them."""
    bus = d._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE)
    ready, _, _ = select.select([bus.stdout], [], [], 10)
    if not ready:
        raise JourneyFailed("the session bus gave no address")
    d.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
    d.env["XDG_DATA_HOME"] = os.path.join(d.home, ".local", "share")
    keyring = subprocess.Popen(["gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"],
                               env=d.env, stdin=subprocess.PIPE, stdout=d._logfile("keyring"),
                               stderr=subprocess.STDOUT)
    d.pids.append(keyring)
    keyring.stdin.write(b"keyring-unlock")
    keyring.stdin.close()

    def owned():
        out = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
                              "org.freedesktop.DBus.NameHasOwner", "string:org.freedesktop.secrets"],
                             env=d.env, capture_output=True, text=True).stdout
        return "true" in out
    d.wait_for(owned, 15, "the secret store on the session bus")


def second_folder(d):
    """Folder B beside the journey's own, with a runtime folder of its own: one manager runs per user."""
    app = os.path.join(d.tmp, "appB")
    os.makedirs(os.path.join(app, "Alarm"))
    shutil.copy2(d.path("brevimo"), app)
    shutil.copy2(d.path(os.path.join("Alarm", "BVOalarm")), os.path.join(app, "Alarm"))
    runtime = os.path.join(d.tmp, "runtimeB")
    os.makedirs(runtime, mode=0o700)
    return app, dict(d.env, XDG_RUNTIME_DIR=runtime)


def run_cli(app, env, *args, password=None):
    """brevimo in `app` as typed; on a terminal when a password is to be typed at its prompt."""
    argv = [os.path.join(app, "brevimo"), *args]
    if password is None:
        r = subprocess.run(argv, env=env, cwd=app, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                           timeout=60)
        return r.returncode, r.stdout, r.stderr
    master, slave = pty.openpty()
    p = subprocess.Popen(argv, env=env, cwd=app, stdin=slave, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    os.close(slave)
    prompt = b""
    deadline = time.monotonic() + 30
    while b"Password for" not in prompt:
        if time.monotonic() > deadline:
            p.kill()
            raise JourneyFailed(f"no password prompt: {prompt!r}")
        ready, _, _ = select.select([p.stderr], [], [], 1)
        if ready:
            chunk = os.read(p.stderr.fileno(), 4096)
            if not chunk:
                break
            prompt += chunk
    # Typed once the prompt has turned the echo off: what comes before is flushed away.
    deadline = time.monotonic() + 10
    while termios.tcgetattr(master)[3] & termios.ECHO and time.monotonic() < deadline:
        time.sleep(0.02)
    os.write(master, (password + "\n").encode())
    out, err = p.communicate(timeout=60)
    os.close(master)
    return p.returncode, out.decode(), (prompt + err).decode()


def holders(paths, secret):
    found = []
    for top in paths:
        for folder, _, files in os.walk(top):
            for name in files:
                path = os.path.join(folder, name)
                try:
                    with open(path, "rb") as f:
                        if secret in f.read():
                            found.append(path)
                except OSError:
                    pass
    return found


def close(d, proc, win):
    d.key(win, "alt+F4")
    deadline = time.monotonic() + 15
    while proc.poll() is None:
        if time.monotonic() > deadline:
            raise JourneyFailed("a manager did not end after its close")
        for box in d.dialogs(proc.pid):
            d.key(box, "Return")
        time.sleep(0.2)


def main(build):
    server = sys.argv[2] if len(sys.argv) > 2 else "radicale"
    # Xandikos has no accounts of its own.
    account = ["--user", USER] if server == "radicale" else []
    rects = widget_rects(os.path.join(SOURCE_DIR, "manager", "window", "mainform.ui"))
    centre = lambda name: (rects[name][0] + rects[name][2] // 2, rects[name][1] + rects[name][3] // 2)

    with Desktop(build, "calendar-sync") as d:
        url, collections = start_radicale(d) if server == "radicale" else start_xandikos(d)
        start_secret_store(d)
        app_b, env_b = second_folder(d)
        for app in (d.app, app_b):
            for name, text in ((".Settings.xml", settings_file()), (".MyAlarms.xml", alarms_file())):
                with open(os.path.join(app, name), "w") as f:
                    f.write(text)

        # A is set up on a terminal, where the password is typed once and kept in the secret store.
        code, out, err = run_cli(d.app, d.env, "sync", "--url", url, *account,
                                 password=PASSWORD if account else None)
        if code != 0 or "now sync with" not in out:
            raise JourneyFailed(f"setting up A: {code} {out!r} {err!r}")

        # B first, so A's window is on top for its editor. With the password in the store, no box asks.
        manager_b = subprocess.Popen([os.path.join(app_b, "brevimo")], cwd=d.tmp, env=env_b,
                                     stdin=subprocess.DEVNULL, stderr=subprocess.STDOUT,
                                     stdout=open(os.path.join(d.tmp, "brevimo-b.log"), "w"))
        d.pids.append(manager_b)
        win_b = d.main_window(manager_b.pid)
        # B, with no terminal, is set up beside its running manager, which takes the password from the store
        # and answers once its first sync has ended.
        code, out, err = run_cli(app_b, env_b, "sync", "--url", url, *account)
        if code != 0 or "now sync with" not in out or "Synced:" not in out:
            raise JourneyFailed(f"setting up B beside its manager: {code} {out!r} {err!r}")
        with open(os.path.join(app_b, ".Settings.xml")) as f:
            if url not in f.read():
                raise JourneyFailed("B's manager did not keep the calendar in its settings")
        log("both folders sync with", out.splitlines()[0])

        # An edit in B's settings window after that keeps the calendar: the window starts from the settings
        # the manager took over, not from those it showed at start.
        def settings_b():
            with open(os.path.join(app_b, ".Settings.xml")) as f:
                return f.read()
        saving = re.search(r"<SaveAlarms>([^<]*)</SaveAlarms>", settings_b()).group(1)
        d.key(win_b, "alt+e")
        box = d.wait_for(lambda: (d.dialogs(manager_b.pid) or [None])[0], 10, "B's settings window")
        d.key(box, "space")  # its first box, "Save alarms"
        d.wait_for(lambda: re.search(r"<SaveAlarms>([^<]*)</SaveAlarms>", settings_b()).group(1) != saving, 10,
                   "the edit in B's settings file")
        d.key(box, "space")
        d.key(box, "Escape")
        d.wait_for(lambda: not d.dialogs(manager_b.pid), 10, "B's settings window to close")
        if url not in settings_b():
            raise JourneyFailed("an edit in B's settings window turned its calendar sync off")

        manager_a = d.start_manager()
        win_a = d.main_window(manager_a.pid)

        d.key(win_a, "Escape")
        d.click(win_a, *centre("ButtonAdd"))
        d.wait_for(lambda: d.geometry(win_a)[2] == 623, 10, "the editor to open (623 pixels wide)")
        d.type(TITLE)
        if now().time() > datetime.time(23, 59, 0):
            time.sleep(61)  # the editor's date is today's; keep the start on it
        start = now() + datetime.timedelta(seconds=LEAD)
        set_field(d, win_a, rects["alarmhoursSpinEdit"], str(start.hour))
        set_field(d, win_a, rects["alarmminutesSpinEdit"], str(start.minute))
        set_field(d, win_a, rects["alarmsecondsSpinEdit"], str(start.second))
        d.click(win_a, *centre("ButtonSave"))
        d.wait_for(lambda: d.geometry(win_a)[2] == 352, 10, "the editor to close")
        saved = time.monotonic()

        # A syncs by itself a few seconds after the change.
        def on_server():
            return [f for f in holders([collections], TITLE.encode()) if f.endswith(".ics")]
        d.wait_for(on_server, 20, "A's new alarm on the calendar server")
        log(f"on the server {time.monotonic() - saved:.1f} s after the save")

        # B's manager runs: the command has it sync at once and prints how it went.
        code, out, err = run_cli(app_b, env_b, "sync")
        if code != 0 or not out.startswith("Synced:") or "1 changed here" not in out:
            raise JourneyFailed(f"brevimo sync beside B's manager: {code} {out!r} {err!r}")
        log("B:", out.strip())
        if now() >= start:
            raise JourneyFailed(f"the sync took more than {LEAD} s; the alarm's time had passed")

        # A sync that finds nothing new leaves the state file as it was; the running manager tells when it ran.
        time.sleep(1)
        asked = now()
        code, out, err = run_cli(app_b, env_b, "sync")
        if code != 0 or not out.startswith("Synced:"):
            raise JourneyFailed(f"an idle brevimo sync beside B's manager: {code} {out!r} {err!r}")
        code, out, err = run_cli(app_b, env_b, "sync", "--status")
        last = re.search(r"Last sync: (\S+ \S+), went through", out)
        if code != 0 or not last or datetime.datetime.fromisoformat(last.group(1)) < asked:
            raise JourneyFailed(f"brevimo sync --status beside B's manager, after {asked}: {code} {out!r} {err!r}")

        def rings_in_b():
            for pid in d.run_processes():
                try:
                    exe = os.readlink(f"/proc/{pid}/exe")
                except OSError:
                    continue
                if exe == os.path.join(app_b, "Alarm", "BVOalarm"):
                    wins = d.windows(pid=pid, name=TITLE)
                    if wins:
                        return pid, wins[0]
            return None
        pid, alarm = d.wait_for(rings_in_b, LEAD + 30, "the alarm window of B")
        late = (now() - start).total_seconds()
        log(f"B's alarm window {d.geometry(alarm)} about {late:.0f} s after its start")

        # The secret store answered: neither manager asked for the password.
        for manager in (manager_a, manager_b):
            if d.dialogs(manager.pid):
                raise JourneyFailed(f"a manager shows a box: {d.dialogs(manager.pid)}")

        # Turned off beside the running manager: its settings say so, its sync state is gone.
        code, out, err = run_cli(app_b, env_b, "sync", "--off")
        if code != 0 or "Calendar sync is off" not in out:
            raise JourneyFailed(f"brevimo sync --off beside B's manager: {code} {out!r} {err!r}")
        code, out, err = run_cli(app_b, env_b, "sync", "--status")
        if code != 0 or out.strip() != "Calendar sync is off." or os.path.exists(
                os.path.join(app_b, ".CalendarSync.xml")):
            raise JourneyFailed(f"B after sync --off: {code} {out!r} {err!r}")

        # The password, nowhere but in the secret store.
        secret = PASSWORD.encode()
        for manager in (manager_a, manager_b):
            for what in ("cmdline", "environ"):
                with open(f"/proc/{manager.pid}/{what}", "rb") as f:
                    if secret in f.read():
                        raise JourneyFailed(f"the password is in the manager's {what}")
        for proc, win in ((manager_b, win_b), (manager_a, win_a)):
            close(d, proc, win)
        d.manager = None
        leaks = holders([d.app, app_b], secret) + [
            f for f in holders([d.tmp], secret) if os.path.basename(f).startswith("brevimo")]
        if leaks:
            raise JourneyFailed(f"the password is written in {leaks}")
        if not os.path.exists(os.path.join(app_b, "Log.txt")):
            raise JourneyFailed(f"B kept no log: {sorted(os.listdir(app_b))}")


journey(main)
