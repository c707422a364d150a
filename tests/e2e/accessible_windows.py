"""What a screen reader gets of Brevimo's windows, through AT-SPI as Orca reads it.

Runs itself again under dbus-run-session, so the accessibility bus is a private one; starts
its own Xvfb; starts each window with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 and walks its
accessible tree with pyatspi (Debian python3-pyatspi, so /usr/bin/python3). One table of
windows by checks, in every language: no interactive object without a name, and for the
alarm window: found as an alert while it rings, its title and note read, stopped through
its Stop action and heard as stopped; the manager's Settings and About dialogs, opened
by pressing their buttons through AT-SPI, each control with a name of its own.
Usage: accessible_windows.py <build folder>
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

LANGUAGES = ["en", "fr", "el", "it"]
SETTINGS_INDEX = {"en": 0, "fr": 1, "el": 2, "it": 3}
STOPPED = {"en": "Stopped", "fr": "Arrêtée", "el": "Σταματημένο", "it": "Fermata"}
STOP = {"en": "Stop", "fr": "Arrêter", "el": "Διακοπή", "it": "Ferma"}
TITLE = "Tea & \"cake\""
NOTE = "Kettle on"


def skip(why):
    print(f"SKIPPED: {why}")
    sys.exit(77)


def fail(why):
    print(f"FAILED: {why}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, check, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = check()
        if found:
            return found
        time.sleep(0.2)
    fail(f"no {what} in {seconds} s")


def actions(obj):
    try:
        a = obj.queryAction()
    except NotImplementedError:
        return []
    return [a.getName(i) for i in range(a.nActions)]


def walk(obj):
    yield obj
    for child in obj:
        if child is not None:
            yield from walk(child)


def interactive(obj):
    import pyatspi
    return bool(actions(obj)) or obj.getState().contains(pyatspi.STATE_FOCUSABLE)


def application(pid):
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid and app.childCount:
            return app
    return None


# Each window: how to start it, and what to check once its tree is there.
def alarm_window(build, env, lang):
    program = os.path.join(build, "Alarm", "BVOalarm")
    return subprocess.Popen([program, "60", TITLE, "", "0", "0", "0", "0", NOTE], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def alarm_checks(app, lang):
    import pyatspi
    alert = wait_for("alert", lambda: next((o for o in walk(app) if o.getRole() == pyatspi.ROLE_ALERT), None))
    if (alert.name, alert.description) != (TITLE, NOTE):
        fail(f"{lang}: the alert reads {alert.name!r} / {alert.description!r}")
    bar = next((o for o in walk(alert) if o.getRole() == pyatspi.ROLE_PROGRESS_BAR), None)
    if bar is None or not bar.name:
        fail(f"{lang}: no named bar in the alarm window")
    ringing = bar.description
    names = actions(alert)
    if STOP[lang] not in names:
        fail(f"{lang}: the alert's actions are {names}")
    alert.queryAction().doAction(names.index(STOP[lang]))
    wait_for(f"{lang}: the bar heard as stopped", lambda: bar.description.startswith(STOPPED[lang]), 10)
    return f"ringing {ringing!r}, stopped {bar.description!r}"


def manager(build, env, lang):
    """The manager in a folder of its own, speaking the language its settings file keeps."""
    folder = tempfile.mkdtemp(dir=env["XDG_RUNTIME_DIR"])
    shutil.copy2(os.path.join(build, "brevimo"), folder)
    with open(os.path.join(folder, ".Settings.xml"), "w") as f:
        f.write('<?xml version="1.0"?>\n<Settings><MySettings><Language>%d</Language><HideHints>0</HideHints>'
                "<SaveAlarms>0</SaveAlarms><SaveLog>0</SaveLog><WarnMe>0</WarnMe><SortOrder>0</SortOrder>"
                "<RemoveOldAlarms>0</RemoveOldAlarms></MySettings></Settings>\n" % SETTINGS_INDEX[lang])
    with open(os.path.join(folder, ".MyAlarms.xml"), "w") as f:
        f.write('<?xml version="1.0"?>\n<Alarms></Alarms>\n')
    return subprocess.Popen([os.path.join(folder, "brevimo")], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def dialog_checks(button):
    """Presses the main window's button (0: Settings, 1: About, along its foot) and walks the dialog."""
    def checks(app, lang):
        import pyatspi
        frame = wait_for("the main window", lambda: next((w for w in app if w is not None and
                                                          w.getRole() != pyatspi.ROLE_DIALOG), None))

        def foot_buttons():
            found = [o for o in walk(frame) if o.getRole() == pyatspi.ROLE_PUSH_BUTTON and
                     o.getState().contains(pyatspi.STATE_SHOWING)]
            if not found:
                return None
            at = {id(o): o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS) for o in found}
            lowest = max(at[id(o)].y for o in found)
            return sorted((o for o in found if at[id(o)].y == lowest), key=lambda o: at[id(o)].x)

        pressed = wait_for("the buttons along the main window's foot", foot_buttons)[button]
        pressed.queryAction().doAction(0)
        dialog = wait_for(f"{lang}: the dialog of {pressed.name!r}",
                          lambda: next((w for w in app if w is not None and w.getRole() == pyatspi.ROLE_DIALOG),
                                       None))
        controls = [o for o in walk(dialog) if interactive(o)]
        unnamed = [f"{o.getRoleName()}" for o in controls if not o.name]
        if unnamed:
            fail(f"{lang}: in {dialog.name!r}, interactive objects without a name: {unnamed}")
        return f"{dialog.name!r}: {len(controls)} controls, all named"
    return checks


# The dialogs' rows look into the dialog alone: the main window has its own checks.
WINDOWS = [("alarm window", alarm_window, alarm_checks, True),
           ("settings dialog", manager, dialog_checks(0), False),
           ("about dialog", manager, dialog_checks(1), False)]


def main(build):
    import pyatspi  # noqa: F401 (fails early where it is missing)
    tmp = tempfile.mkdtemp()
    started = []
    try:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x800x24"],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        started.append(xvfb)
        display = xvfb.stdout.readline().decode().strip()
        if not display:
            fail("Xvfb did not start")
        # The accessibility bus comes up before the programs look for it.
        subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                        "--method", "org.a11y.Bus.GetAddress"], check=True, stdout=subprocess.DEVNULL)
        os.makedirs(os.path.join(tmp, "bin"))
        os.makedirs(os.path.join(tmp, "run"), mode=0o700)
        base = dict(os.environ, DISPLAY=f":{display}", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                    XDG_RUNTIME_DIR=os.path.join(tmp, "run"), PATH=os.path.join(tmp, "bin") + ":/usr/bin:/bin")
        rows = []
        for name, start, checks, whole in WINDOWS:
            for lang in LANGUAGES:
                process = start(build, dict(base, BREVIMO_LANGUAGE=lang), lang)
                started.append(process)
                app = wait_for(f"{name} ({lang}) on the accessibility bus", lambda: application(process.pid))
                unnamed = [f"{o.getRoleName()} {actions(o)}" for o in walk(app) if whole and interactive(o)
                           and not o.name]
                if unnamed:
                    fail(f"{name} ({lang}): interactive objects without a name: {unnamed}")
                rows.append((name, lang, "all named", checks(app, lang)))
                process.kill()
                process.wait()
        for row in rows:
            print(" | ".join(row))
    finally:
        for p in started:
            if p.poll() is None:
                p.kill()
                p.wait()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    if os.environ.get("BREVIMO_A11Y_SESSION") != "1":
        if not shutil.which("dbus-run-session"):
            skip("dbus-run-session is missing (package dbus)")
        try:
            subprocess.run(["/usr/bin/python3", "-c", "import pyatspi"], check=True, stderr=subprocess.DEVNULL)
        except subprocess.CalledProcessError:
            skip("pyatspi is missing (package python3-pyatspi)")
        env = dict(os.environ, BREVIMO_A11Y_SESSION="1")
        sys.exit(subprocess.run(["dbus-run-session", "--", "/usr/bin/python3", os.path.abspath(__file__)] + sys.argv[1:],
                                env=env).returncode)
    main(sys.argv[1])
