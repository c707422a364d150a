#!/usr/bin/env python3
"""Calendar sync figures, from one run against a Radicale of its own on 127.0.0.1:
  - the first sync of <count> alarms (`brevimo sync --url`, wall time and CPU);
  - two idle managers side by side, one with sync off and one with sync on (every 5 minutes): CPU and
    wake-ups in each <seconds> window over <windows> windows;
  - one idle sync of the running manager (`brevimo sync` through its channel): the requests the server
    saw, and the manager's CPU for it.
Given a second build folder (an older program, to compare with), a third manager from it runs beside
the others with sync on, to a calendar of its own, and its figures stand beside the new ones.
The password goes into a private secret store (gnome-keyring-daemon on a private session bus): the
script starts itself again inside one.
Usage: bench/sync_figures.py [build folder] [count] [seconds] [windows] [older build folder]"""

import os
import pty
import re
import select
import termios
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
USER, PASSWORD = "ann", "bench pass 1"

if not os.environ.get("KEYRING_HOME"):
    os.execvp("dbus-run-session", ["dbus-run-session", "--", os.path.join(SOURCE, "tests", "sync", "with_keyring.sh"),
                                   sys.executable, *sys.argv])

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE, "build"))
count = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
seconds = int(sys.argv[3]) if len(sys.argv) > 3 else 30
windows = int(sys.argv[4]) if len(sys.argv) > 4 else 4
older = os.path.abspath(sys.argv[5]) if len(sys.argv) > 5 else None
tmp = tempfile.mkdtemp(prefix="brevimo-syncbench-")
# Stopped by a signal, it still stops what it started.
signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
signal.signal(signal.SIGINT, lambda *_: sys.exit(1))
started = []


def stop_all():
    for p in reversed(started):
        if p.poll() is None:
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
    shutil.rmtree(tmp, ignore_errors=True)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def folder(name, alarms, program=build):
    app = os.path.join(tmp, name)
    os.makedirs(app)
    shutil.copy2(os.path.join(program, "brevimo"), app)
    shutil.copytree(os.path.join(program, "Alarm"), os.path.join(app, "Alarm"))
    if alarms:
        subprocess.run([os.path.join(build, "bench_make_alarms"), app, str(alarms)], check=True,
                       stdout=subprocess.DEVNULL)
    runtime = os.path.join(tmp, name + "-runtime")
    os.makedirs(runtime, mode=0o700)
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
    return app, env


def cli(app, env, *args, password=None):
    """brevimo as typed; on a terminal, typing the password at its prompt, when one is given.
    Answers (status, output, wall seconds, CPU seconds of the command)."""
    argv = [os.path.join(app, "brevimo"), *args]
    before = os.times()
    t0 = time.monotonic()
    if password is None:
        r = subprocess.run(argv, env=env, cwd=app, stdin=subprocess.DEVNULL, capture_output=True, text=True)
        code, out = r.returncode, r.stdout + r.stderr
    else:
        master, slave = pty.openpty()
        p = subprocess.Popen(argv, env=env, cwd=app, stdin=slave, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        os.close(slave)
        prompt = b""
        while b"Password for" not in prompt:
            ready, _, _ = select.select([p.stderr], [], [], 30)
            chunk = os.read(p.stderr.fileno(), 4096) if ready else b""
            if not chunk:
                break
            prompt += chunk
        # Typed once the prompt has turned the echo off: what comes before is flushed away. None comes
        # when the secret store has the password already.
        if b"Password for" in prompt:
            deadline = time.monotonic() + 10
            while termios.tcgetattr(master)[3] & termios.ECHO and time.monotonic() < deadline:
                time.sleep(0.02)
            os.write(master, (password + "\n").encode())
        o, e = p.communicate()
        e = prompt + e
        os.close(master)
        code, out = p.returncode, o.decode() + e.decode()
    wall = time.monotonic() - t0
    after = os.times()
    cpu = (after.children_user - before.children_user) + (after.children_system - before.children_system)
    return code, out, wall, cpu


def threads(pid):
    """{thread: (ns on a CPU, times it ran)}: a thread's own counts, kept only while it lives."""
    out = {}
    for t in os.listdir(f"/proc/{pid}/task"):
        try:
            fields = open(f"/proc/{pid}/task/{t}/schedstat").read().split()
            out[t] = (int(fields[0]), int(fields[2]))
        except OSError:
            pass
    return out


def since(before, after):
    """(CPU ms, wake-ups) between two looks, thread by thread: a thread that ended meanwhile takes its
    counts with it, one that began brings all of its own."""
    cpu = sum(ns - before.get(t, (0, 0))[0] for t, (ns, _) in after.items())
    woke = sum(n - before.get(t, (0, 0))[1] for t, (_, n) in after.items())
    return cpu / 1e6, woke


def requests(log, calendar=""):
    """Requests the server logged; with a calendar's path, only those for it."""
    with open(log, errors="replace") as f:
        return len(re.findall(r"request for '" + re.escape(calendar), f.read()))


try:
    root = os.path.join(tmp, "radicale")
    os.makedirs(root)
    users = os.path.join(root, "users")
    with open(users, "w") as f:
        f.write(f"{USER}:{PASSWORD}\n")
    port = free_port()
    server_log = os.path.join(root, "server.log")
    started.append(subprocess.Popen(
        ["radicale", "--config", "", "--server-hosts", f"127.0.0.1:{port}", "--storage-filesystem-folder",
         os.path.join(root, "collections"), "--auth-type", "htpasswd", "--auth-htpasswd-filename", users,
         "--auth-htpasswd-encryption", "plain", "--logging-level", "info"],
        stdout=open(server_log, "w"), stderr=subprocess.STDOUT))
    for _ in range(200):
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            break
        except OSError:
            time.sleep(0.05)
    url = f"http://127.0.0.1:{port}/"

    on, on_env = folder("on", count)
    off, off_env = folder("off", count)
    # (name, folder, environment, calendar)
    syncing = [["on", on, on_env, "Brevimo"]]
    if older:
        old, old_env = folder("older", count, older)
        syncing.insert(0, ["older", old, old_env, "Older"])
    for row in syncing:
        name, app, env, calendar = row
        code, out, wall, cpu = cli(app, env, "sync", "--url", url, "--user", USER, "--calendar", calendar,
                                   password=PASSWORD)
        if code != 0:
            sys.exit(f"first sync ({name}) failed: {out}")
        # Its requests are told by the calendar's path.
        row[3] = re.search(r"sync with http://[^/]+(/\S*)/\.", out).group(1)
        print(f"{name}: first sync of {count} alarms (brevimo sync --url): {wall:.1f} s wall, {cpu:.2f} s CPU; "
              f"{out.splitlines()[1] if len(out.splitlines()) > 1 else out.strip()}")
        code, out, wall, cpu = cli(app, env, "sync")
        print(f"{name}: a second sync, nothing changed (brevimo sync, no manager): {wall:.2f} s wall, "
              f"{cpu:.2f} s CPU")

    managers = {}
    for name, app, env in [("off", off, off_env)] + [(n, a, e) for n, a, e, _ in syncing]:
        p = subprocess.Popen([os.path.join(app, "brevimo")], cwd=app, env=env, stdin=subprocess.DEVNULL,
                             stdout=open(os.path.join(tmp, name + ".out"), "w"), stderr=subprocess.STDOUT)
        started.append(p)
        managers[name] = p
    # Start-up, the first sync and its write behind them.
    time.sleep(8)
    for name, p in managers.items():
        if p.poll() is not None:
            sys.exit(f"the manager with sync {name} ended: {open(os.path.join(tmp, name + '.out')).read()}")

    print(f"idle managers, {count} alarms each, sync every 5 minutes; per {seconds} s window "
          f"(CPU ms / wake-ups / requests to its calendar):")
    print(f"{'window':>6} {'off':>14}" + "".join(f" {'sync ' + n:>20}" for n, *_ in syncing))
    for w in range(windows):
        before = {n: threads(p.pid) for n, p in managers.items()}
        asked = {n: requests(server_log, c) for n, _, _, c in syncing}
        time.sleep(seconds)
        cpu, woke = since(before["off"], threads(managers["off"].pid))
        row = f"{w + 1:>6} {cpu:>8.2f} / {woke:>3}"
        for n, _, _, c in syncing:
            cpu, woke = since(before[n], threads(managers[n].pid))
            row += f" {cpu:>8.2f} / {woke:>3} / {requests(server_log, c) - asked[n]:>2}"
        print(row)

    # One idle sync of each running manager, asked through its channel.
    for name, app, env, calendar in syncing:
        p = managers[name]
        look, asked = threads(p.pid), requests(server_log, calendar)
        code, out, wall, _ = cli(app, env, "sync")
        time.sleep(1)
        cpu, woke = since(look, threads(p.pid))
        print(f"{name}: an idle sync of the running manager (brevimo sync through its channel): {wall:.2f} s "
              f"wall, manager CPU {cpu:.1f} ms, {woke} wake-ups, {requests(server_log, calendar) - asked} "
              f"request(s); {out.strip()}")
finally:
    stop_all()
