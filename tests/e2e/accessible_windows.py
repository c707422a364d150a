"""What a screen reader gets of Brevimo's windows, through AT-SPI as Orca reads it.

Runs itself again under dbus-run-session, so the accessibility bus is a private one; starts
its own Xvfb and, once per language, the manager with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1,
then does everything as a screen reader user would, through AT-SPI alone (pyatspi, Debian
python3-pyatspi, so /usr/bin/python3): actions, editable text and keys sent through the
accessibility bus. One table of windows by checks, in every language:
- main window, Settings, About, editor: no interactive object without a name (a combo box
  speaks the label that labels it or its description, as Qt names it after its value);
- editor: opened by its Add button, filled (title, time, note) through editable text, saved
  by its SAVE button; the alarm list then reads the new row;
- list menu: opened from the list by the menu key and by Shift+F10, its entries named;
- alarm window (started by the manager when that alarm falls due): heard as it appears, its
  title and note read in that order, its bar ringing, stopped through its Stop action and
  heard as stopped, then closed through its Close action.
Usage: accessible_windows.py <build folder>
"""
import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
from desktop import alarm_xml, alarms_file, date_time_text  # noqa: E402

LANGUAGES = ["en", "fr", "el", "it"]
SETTINGS_INDEX = {"en": 0, "fr": 1, "el": 2, "it": 3}
TITLE = "Tea & \"cake\""
NOTE = "Kettle on, then the blue cups from the top shelf"
# Seconds between filling the time and the alarm falling due: room for pressing SAVE.
LEAD = 3
ESCAPE = 0xff1b
MENU_KEY = 0xff67
SHIFT_MASK = 1
F10 = 0xffc7
SPACE = 0x20


def skip(why):
    print(f"SKIPPED: {why}")
    sys.exit(77)


def fail(why):
    print(f"FAILED: {why}", file=sys.stderr)
    sys.exit(1)


_catalogues = {}


def tr(catalogue, lang, context, source):
    """The text the program shows for source, as its translation file has it, mnemonic marks left out."""
    if lang != "en":
        if (catalogue, lang) not in _catalogues:
            table = {}
            root = ET.parse(os.path.join(SOURCE_DIR, "translations", f"{catalogue}_{lang}.ts")).getroot()
            for ctx in root.iter("context"):
                for m in ctx.iter("message"):
                    table[(ctx.findtext("name"), m.findtext("source"))] = m.findtext("translation")
            _catalogues[(catalogue, lang)] = table
        source = _catalogues[(catalogue, lang)].get((context, source)) or source
    return re.sub(r"&(.)", r"\1", source).strip()


# What the accessibility bus told us, as a screen reader hears it.
heard = []
shown_menus = []


def pump():
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, check, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        found = check()
        if found:
            return found
        time.sleep(0.05)
    fail(f"no {what} in {seconds} s")


def actions(obj):
    try:
        a = obj.queryAction()
    except NotImplementedError:
        return []
    return [a.getName(i) for i in range(a.nActions)]


def act(obj, name):
    names = actions(obj)
    if name not in names:
        fail(f"{obj.getRoleName()} {obj.name!r} has no action {name!r}, only {names}")
    obj.queryAction().doAction(names.index(name))


def walk(obj):
    yield obj
    for child in obj:
        if child is not None:
            yield from walk(child)


def showing(obj):
    import pyatspi
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def interactive(obj):
    import pyatspi
    return bool(actions(obj)) or obj.getState().contains(pyatspi.STATE_FOCUSABLE)


def spoken_name(obj):
    """The name a reader speaks: Qt names a combo box on Linux after its value and leaves its
    own name to the label that labels it, or, with no label on screen, to its description."""
    import pyatspi
    if obj.getRole() != pyatspi.ROLE_COMBO_BOX:
        return obj.name
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                target = relation.getTarget(i)
                if target.getRole() == pyatspi.ROLE_LABEL and target.name:
                    return target.name
    return obj.description


def all_named(root, only_showing=False):
    controls = [o for o in walk(root) if interactive(o) and (showing(o) or not only_showing)]
    unnamed = [f"{o.getRoleName()} {o.name!r} in {o.parent.name!r}" for o in controls if not spoken_name(o)]
    return len(controls), unnamed


def find(root, role, name):
    return next((o for o in walk(root) if o.getRole() == role and o.name.strip() == name), None)


def applications():
    """The applications on the bus with their process ids; one that is leaving is left out."""
    import pyatspi
    from gi.repository import GLib
    found = []
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.childCount:
                found.append((app.get_process_id(), app))
        except GLib.Error:  # gone while we asked
            pass
    return found


def application(pid):
    return next((app for p, app in applications() if p == pid), None)


def other_application(pid):
    return next((app for p, app in applications() if p != pid), None)


def start_manager(base, lang):
    """The manager and its alarm window in a folder of their own, speaking the language its settings file keeps."""
    folder = tempfile.mkdtemp(dir=base["XDG_RUNTIME_DIR"])
    shutil.copy2(os.path.join(base["BREVIMO_BUILD"], "brevimo"), folder)
    os.makedirs(os.path.join(folder, "Alarm"))
    shutil.copy2(os.path.join(base["BREVIMO_BUILD"], "Alarm", "BVOalarm"), os.path.join(folder, "Alarm"))
    with open(os.path.join(folder, ".Settings.xml"), "w") as f:
        f.write('<?xml version="1.0"?>\n<Settings><MySettings><Language>%d</Language><HideHints>0</HideHints>'
                "<SaveAlarms>0</SaveAlarms><SaveLog>0</SaveLog><WarnMe>0</WarnMe><SortOrder>0</SortOrder>"
                "<RemoveOldAlarms>0</RemoveOldAlarms></MySettings></Settings>\n" % SETTINGS_INDEX[lang])
    # One alarm switched off, for the list's menu to tell about.
    with open(os.path.join(folder, ".MyAlarms.xml"), "w") as f:
        f.write(alarms_file(alarm_xml("Dentist", datetime.datetime(2030, 5, 6, 9, 30), active=False)))
    return subprocess.Popen([os.path.join(folder, "brevimo")], cwd=folder, env=base, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def main_window_checks(app, frame, lang):
    count, unnamed = all_named(app)
    if unnamed:
        fail(f"main window ({lang}): interactive objects without a name: {unnamed}")
    return f"{count} controls (editor and lists included), all named"


def dialog_checks(button):
    """Presses the main window's button, walks the dialog, closes it with Escape as a keyboard user does."""
    def checks(app, frame, lang):
        import pyatspi
        name = tr("brevimo", lang, "TMainForm", button)
        pressed = find(frame, pyatspi.ROLE_PUSH_BUTTON, name)
        if pressed is None:
            fail(f"{lang}: no button {name!r} in the main window")
        act(pressed, "Press")

        def dialog():
            return next((w for w in app if w is not None and w.getRole() == pyatspi.ROLE_DIALOG and showing(w)),
                        None)
        shown = wait_for(f"{lang}: the dialog of {name!r}", dialog, 10)
        count, unnamed = all_named(shown)
        if unnamed:
            fail(f"{lang}: in {shown.name!r}, interactive objects without a name: {unnamed}")
        title = shown.name
        pyatspi.Registry.generateKeyboardEvent(ESCAPE, None, pyatspi.KEY_SYM)
        wait_for(f"{lang}: {title!r} to close on Escape", lambda: dialog() is None, 10)
        return f"{title!r}: {count} controls, all named; Escape closes it"
    return checks


def editor_checks(app, frame, lang):
    import pyatspi
    text = lambda source: tr("brevimo", lang, "AlarmEditor", source)
    act(find(frame, pyatspi.ROLE_PUSH_BUTTON, tr("brevimo", lang, "TMainForm", " &Add")), "Press")
    title = wait_for(f"{lang}: the editor's title field",
                     lambda: next((o for o in walk(frame) if o.getRole() == pyatspi.ROLE_TEXT and
                                   o.name == text("Title") and showing(o)), None), 10)
    panel = title.parent
    count, unnamed = all_named(panel, only_showing=True)
    if unnamed:
        fail(f"editor ({lang}): interactive objects without a name: {unnamed}")

    def fill(role, name, value):
        field = find(panel, role, name)
        if field is None or not field.queryEditableText().setTextContents(value):
            fail(f"editor ({lang}): {name!r} does not take {value!r}")
    fill(pyatspi.ROLE_TEXT, text("Title"), TITLE)
    fill(pyatspi.ROLE_TEXT, text("Note"), NOTE)
    # The time goes in last, so the seconds ahead are not used up.
    if datetime.datetime.now().time() > datetime.time(23, 59, 50):
        time.sleep(15)  # the editor's date is today's; keep the start on it
    start = (datetime.datetime.now() + datetime.timedelta(seconds=LEAD)).replace(microsecond=0)
    for name, value in (("Hours", start.hour), ("Minutes", start.minute), ("Seconds", start.second)):
        fill(pyatspi.ROLE_SPIN_BUTTON, text(name), f"{value:02d}")
    act(find(panel, pyatspi.ROLE_PUSH_BUTTON, text(" &SAVE")), "Press")
    if datetime.datetime.now() >= start:
        fail(f"editor ({lang}): filling took more than {LEAD} s; the alarm was saved too late")
    row = [TITLE, date_time_text(start)]
    alarms = next(o for o in walk(frame) if o.getRole() == pyatspi.ROLE_TREE)
    wait_for(f"{lang}: the row {row} in the alarm list",
             lambda: all(any(c.name == t for c in alarms) for t in row), 10)
    return f"{count} controls, all named; saved and listed as {row}", start


def key(keysym, modifiers=0):
    """Presses a key, with modifiers held (an X modifier mask), through the accessibility bus."""
    import pyatspi
    if modifiers:
        pyatspi.Registry.generateKeyboardEvent(modifiers, None, pyatspi.KEY_LOCKMODIFIERS)
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    if modifiers:
        pyatspi.Registry.generateKeyboardEvent(modifiers, None, pyatspi.KEY_UNLOCKMODIFIERS)


def list_menu_checks(app, frame, lang):
    """The list's menu from the keyboard alone: the menu key, and Shift+F10 where there is none.
    A menu is a window of its own, outside the application's tree: a reader hears it show."""
    import pyatspi
    pid = app.get_process_id()
    alarms = next(o for o in walk(frame) if o.getRole() == pyatspi.ROLE_TREE)
    if not alarms.getState().contains(pyatspi.STATE_FOCUSED):
        fail(f"{lang}: the alarm list has not the focus at start")
    # Space picks the row the list stands on: the menu's Info then tells about its alarm.
    key(SPACE)
    wait_for(f"{lang}: the alarm's row selected", lambda: any(c.getState().contains(pyatspi.STATE_SELECTED) for c in alarms), 5)
    found = []
    for name, keys in (("menu key", (MENU_KEY,)), ("Shift+F10", (F10, SHIFT_MASK))):
        del shown_menus[:]
        key(*keys)
        menu = wait_for(f"{lang}: the list's menu on the {name}",
                        lambda: next((m for m in shown_menus if m.get_process_id() == pid), None), 5)
        count, unnamed = all_named(menu)
        if unnamed or not count:
            fail(f"{lang}: the list's menu has {count} entries, unnamed: {unnamed}")
        key(ESCAPE)
        wait_for(f"{lang}: the list's menu to close on Escape", lambda: not showing(menu), 5)
        found.append(name)
    return f"opens on the {' and on '.join(found)}, {count} entries, all named; Escape closes it"


def alarm_checks(alarm, lang):
    """The alarm window the manager started: heard, read, stopped and closed through AT-SPI."""
    import pyatspi
    text = lambda source: tr("bvoalarm", lang, "TalarmForm", source)
    alert = wait_for("alert", lambda: next((o for o in walk(alarm) if o.getRole() == pyatspi.ROLE_ALERT), None))
    pid = alarm.get_process_id()
    # Orca speaks an alert as it shows or becomes active: what it hears of it then.
    wait_for(f"{lang}: the alarm window heard as it appears",
             lambda: any(p == pid and role == pyatspi.ROLE_ALERT and name == TITLE for p, role, name in heard), 5)
    if (alert.name, alert.description) != (TITLE, NOTE):
        fail(f"{lang}: the alert reads {alert.name!r} / {alert.description!r}")
    # and the labels it reads out of it, in order.
    labels = [o.name for o in walk(alert) if o.getRole() == pyatspi.ROLE_LABEL]
    if labels != [TITLE, NOTE]:
        fail(f"{lang}: the alarm window's labels read {labels}, not the title then the note")
    count, unnamed = all_named(alarm)
    if unnamed:
        fail(f"alarm window ({lang}): interactive objects without a name: {unnamed}")
    bar = next((o for o in walk(alert) if o.getRole() == pyatspi.ROLE_PROGRESS_BAR), None)
    if bar is None or not bar.name:
        fail(f"{lang}: no named bar in the alarm window")
    ringing = bar.description
    if not ringing.startswith(text("Ringing")):
        fail(f"{lang}: the ringing bar reads {ringing!r}")
    act(alert, text("Stop"))
    wait_for(f"{lang}: the bar heard as stopped", lambda: bar.description.startswith(text("Stopped")), 10)
    if text("Stop") in actions(alert):
        fail(f"{lang}: a stopped alarm still offers {text('Stop')!r}: {actions(alert)}")
    stopped = bar.description
    act(alert, text("Close"))
    wait_for(f"{lang}: the alarm window to close", lambda: application(pid) is None, 10)
    return pid, f"{count} controls, all named; heard; ringing {ringing!r}, stopped {stopped!r}, closed"


def listen():
    """Records what a reader hears as windows appear: the source of each showing and activate event."""
    import pyatspi

    def on(event):
        try:
            if event.detail1 or event.type.startswith("window:"):
                heard.append((event.source.get_process_id(), event.source.getRole(), event.source.name))
            if event.detail1 and event.source.getRole() == pyatspi.ROLE_POPUP_MENU:
                shown_menus.append(event.source)
        except Exception:  # an object gone before we asked about it
            pass
    for kind in ("object:state-changed:showing", "window:activate"):
        pyatspi.Registry.registerEventListener(on, kind)


def main(build):
    import pyatspi  # noqa: F401 (fails early where it is missing)
    tmp = tempfile.mkdtemp()
    started = []
    alarms = []
    try:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x800x24"],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        started.append(xvfb)
        display = xvfb.stdout.readline().decode().strip()
        if not display:
            fail("Xvfb did not start")
        # A window manager, so focus goes back to the main window when a dialog closes, as on a desktop.
        wm = subprocess.Popen(["openbox", "--sm-disable"], env=dict(os.environ, DISPLAY=f":{display}"),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started.append(wm)
        wait_for("openbox running", lambda: b"_NET_SUPPORTING_WM_CHECK" in subprocess.run(
            ["xprop", "-root", "-display", f":{display}"], capture_output=True).stdout, 15)
        # The accessibility bus comes up before the programs look for it, and sends keys to this display.
        subprocess.run(["dbus-update-activation-environment", f"DISPLAY=:{display}"], check=True)
        subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                        "--method", "org.a11y.Bus.GetAddress"], check=True, stdout=subprocess.DEVNULL)
        os.makedirs(os.path.join(tmp, "bin"))
        os.makedirs(os.path.join(tmp, "run"), mode=0o700)
        # A quiet stand-in player that ends by itself.
        player = os.path.join(tmp, "bin", "paplay")
        with open(player, "w") as f:
            f.write("#!/bin/sh\nexec sleep 5\n")
        os.chmod(player, 0o755)
        base = dict(os.environ, DISPLAY=f":{display}", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                    XDG_RUNTIME_DIR=os.path.join(tmp, "run"), PATH=os.path.join(tmp, "bin") + ":/usr/bin:/bin",
                    BREVIMO_BUILD=build)
        base.pop("BREVIMO_LANGUAGE", None)
        listen()
        rows = []
        for lang in LANGUAGES:
            manager = start_manager(base, lang)
            started.append(manager)
            app = wait_for(f"the manager ({lang}) on the accessibility bus", lambda: application(manager.pid))
            frame = wait_for("the main window", lambda: next((w for w in app if w is not None and showing(w)), None))
            rows.append(("main window", lang, main_window_checks(app, frame, lang)))
            # Before the editor: keys sent later could meet the alarm window it rings.
            rows.append(("list menu", lang, list_menu_checks(app, frame, lang)))
            rows.append(("settings dialog", lang, dialog_checks(" S&ettings")(app, frame, lang)))
            rows.append(("about dialog", lang, dialog_checks(" A&bout")(app, frame, lang)))
            result, start = editor_checks(app, frame, lang)
            rows.append(("editor", lang, result))
            alarm = wait_for(f"{lang}: the alarm window on the accessibility bus",
                             lambda: other_application(manager.pid), LEAD + 10)
            alarms.append(alarm.get_process_id())
            pid, result = alarm_checks(alarm, lang)
            alarms.remove(pid)
            rows.append(("alarm window", lang, result))
            manager.kill()
            manager.wait()
        for row in rows:
            print(" | ".join(row))
    finally:
        for pid in alarms:
            try:
                os.kill(pid, 9)
            except ProcessLookupError:
                pass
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
