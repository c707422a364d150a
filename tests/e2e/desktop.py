"""A private desktop for one journey: Xvfb, openbox, a tray host (trayer) and a
PulseAudio server with a null sink, plus a copy of the built programs in a
temp folder. Everything started here is stopped by process id on exit.

Standard library only. Used as

    with Desktop(build_dir, "name") as d:
        d.start_manager()
        ...
"""

import datetime
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
SCREEN_W, SCREEN_H = 1024, 768

# Every process of a run carries this variable, so leftovers (alarm windows
# started detached, their players) are found by pid and stopped.
RUN_MARK = "BREVIMO_E2E_RUN"


class JourneyFailed(Exception):
    pass


def log(*args):
    print(time.strftime("%H:%M:%S"), *args, flush=True)


def date_time_text(moment):
    """The product's own date-time text: 5-3-24 07:08:09, time left out at midnight."""
    text = f"{moment.day}-{moment.month}-{moment.year % 100:02d}"
    if (moment.hour, moment.minute, moment.second) != (0, 0, 0):
        text += moment.strftime(" %H:%M:%S")
    return text


def xml_text(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def alarm_xml(title, start, *, frequency=0, active=True, sound=0, sound_string="None", effect=0,
              duration=4, comment="Note:", fading=1000, weekdays=None):
    """One <MyAlarm> record, fields in the order the alarms file reads them; the
    trailing Weekdays element (bit 0 Monday) only when weekdays is given."""
    t = date_time_text(start)
    fields = [
        ("Title", xml_text(title)), ("SoundString", xml_text(sound_string)), ("DateStart", t),
        ("Active", "-1" if active else "0"), ("Sound", str(sound)), ("Effect", str(effect)),
        ("NextDateTime", t), ("FrequencyComboBoxIndex", str(frequency)),
        ("AlarmDuration", str(duration)), ("Comment", xml_text(comment)), ("FadingDuration", str(fading)),
        ("CustomFrequencyYears", "0"), ("CustomFrequencyMonths", "0"), ("CustomFrequencyWeeks", "0"),
        ("CustomFrequencyDays", "0"), ("CustomFrequencyHours", "0"), ("CustomFrequencyMinutes", "0"),
        ("CustomFrequencySeconds", "0"), ("DayNumber", str(start.day)),
    ]
    if weekdays is not None:
        fields.append(("Weekdays", str(weekdays)))
    return "<MyAlarm>" + "".join(f"<{k}>{v}</{k}>" for k, v in fields) + "</MyAlarm>"


def alarms_file(*records):
    body = "".join(r.replace("<MyAlarm>", f'<MyAlarm ID="{i}">', 1) for i, r in enumerate(records))
    return '<?xml version="1.0"?>\n<Alarms>' + body + "</Alarms>\n"


def settings_file(*, hide_hints=False, save_alarms=True, save_log=True, warn_me=False, sort_order=0,
                  remove_old=False, language=0):
    b = lambda v: "-1" if v else "0"
    return ('<?xml version="1.0" encoding="utf-8"?>\n<Settings><MySettings>'
            f"<Language>{language}</Language><HideHints>{b(hide_hints)}</HideHints>"
            f"<SaveAlarms>{b(save_alarms)}</SaveAlarms><SaveLog>{b(save_log)}</SaveLog>"
            f"<WarnMe>{b(warn_me)}</WarnMe><SortOrder>{sort_order}</SortOrder>"
            f"<RemoveOldAlarms>{b(remove_old)}</RemoveOldAlarms></MySettings></Settings>\n")


def read_alarms(path):
    """[(title, date start text, active text)] of an alarms file, read by position as the program does."""
    root = ET.parse(path).getroot()
    out = []
    for rec in root:
        fields = [c.text or "" for c in rec]
        out.append((fields[0], fields[2], fields[3]))
    return out


def widget_rects(ui_file):
    """{objectName: (x, y, w, h)} in the form's client coordinates, from a .ui file of fixed geometries.
    A widget of the program's own with a .ui of its own (the alarm editor) is read from that file."""
    rects = {}
    root = ET.parse(ui_file).getroot()
    manager_dir = os.path.dirname(os.path.dirname(os.path.abspath(ui_file)))
    own = {}
    for custom in root.findall("./customwidgets/customwidget"):
        header = custom.findtext("header") or ""
        inner = os.path.join(manager_dir, os.path.splitext(header)[0] + ".ui")
        if os.path.exists(inner):
            own[custom.findtext("class")] = ET.parse(inner).getroot().find("widget")

    def walk(node, ox, oy):
        for w in node.findall("widget"):
            x = y = 0
            rect = w.find("./property[@name='geometry']/rect")
            if rect is not None:
                x, y, cw, ch = (int(rect.find(k).text) for k in ("x", "y", "width", "height"))
                rects[w.get("name")] = (ox + x, oy + y, cw, ch)
            walk(own.get(w.get("class"), w), ox + x, oy + y)

    walk(root.find("widget"), 0, 0)
    return rects


class Desktop:
    def __init__(self, build_dir, name):
        self.build_dir = os.path.abspath(build_dir)
        self.name = name
        self.tmp = tempfile.mkdtemp(prefix=f"brevimo-e2e-{name}-")
        self.app = os.path.join(self.tmp, "app")
        self.home = os.path.join(self.tmp, "home")
        self.runtime = os.path.join(self.tmp, "runtime")
        for d in (self.app, os.path.join(self.app, "Alarm"), self.home, self.runtime):
            os.makedirs(d, mode=0o700, exist_ok=True)
        self.pids = []          # helpers started here, stopped last-started first
        self.manager = None     # Popen of the current manager
        self.display = None
        self.env = None
        self.failed = False

    # ---- life cycle -------------------------------------------------------

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.failed = True
            self.close()
            raise
        return self

    def __exit__(self, kind, value, tb):
        if kind is not None:
            self.failed = True
            try:
                self.screenshot(os.path.join(self.build_dir, "tests", "e2e", f"failed-{self.name}.png"))
            except Exception:
                pass
        self.close()
        return False

    def _spawn(self, argv, **kw):
        p = subprocess.Popen(argv, env=self.env, stdin=subprocess.DEVNULL, **kw)
        self.pids.append(p)
        return p

    def _prepare(self):
        """The programs copied into the run's folder, and the environment every process gets."""
        shutil.copy2(os.path.join(self.build_dir, "brevimo"), self.app)
        shutil.copy2(os.path.join(self.build_dir, "Alarm", "BVOalarm"), os.path.join(self.app, "Alarm"))

        base = {k: v for k, v in os.environ.items()
                if k in ("PATH", "LANG", "LC_ALL", "TZ", "USER", "LOGNAME", "SHELL")}
        base.update({
            RUN_MARK: self.tmp, "HOME": self.home, "XDG_RUNTIME_DIR": self.runtime,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
        })
        self.env = base

    def _start(self):
        self._prepare()
        # Xvfb picks a free display itself and writes its number on the fd.
        r, w = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(w), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
                     "-nolisten", "tcp", "-noreset"], pass_fds=(w,), stderr=self._logfile("xvfb"))
        os.close(w)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline:
                raise JourneyFailed("Xvfb did not report a display")
            chunk = os.read(r, 16)
            if not chunk:
                raise JourneyFailed("Xvfb ended before reporting a display")
            number += chunk
        os.close(r)
        self.display = ":" + number.decode().strip()
        self.env["DISPLAY"] = self.display
        log("display", self.display, "folder", self.app)

        self._spawn(["openbox", "--sm-disable"], stdout=self._logfile("openbox"), stderr=subprocess.STDOUT)
        self.wait_for(lambda: "_NET_SUPPORTING_WM_CHECK" in self._root_props(), 15, "openbox running")
        self._spawn(["trayer", "--edge", "top", "--align", "left", "--widthtype", "request",
                     "--height", "24", "--SetDockType", "true", "--SetPartialStrut", "true",
                     "--transparent", "false", "--tint", "0x808080"],
                    stdout=self._logfile("trayer"), stderr=subprocess.STDOUT)

        self._start_pulse()

    def _start_pulse(self):
        # PulseAudio refuses root without --system, but only warns when given a
        # -n script of our own with a socket in a private folder; the same
        # recipe works for a normal user.
        pulse_dir = os.path.join(self.tmp, "pulse")
        os.makedirs(pulse_dir, mode=0o700)
        socket = os.path.join(pulse_dir, "native")
        script = os.path.join(self.tmp, "pulse.pa")
        with open(script, "w") as f:
            f.write("load-module module-null-sink sink_name=e2e\n"
                    "set-default-sink e2e\n"
                    f"load-module module-native-protocol-unix socket={socket} auth-anonymous=1\n")
        self.env.update({"PULSE_RUNTIME_PATH": pulse_dir, "PULSE_STATE_PATH": pulse_dir,
                         "PULSE_SERVER": "unix:" + socket})
        self._spawn(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                     "--use-pid-file=no", "-F", script, "--log-target=stderr"],
                    stdout=self._logfile("pulseaudio"), stderr=subprocess.STDOUT)
        self.wait_for(lambda: subprocess.run(["pactl", "info"], env=self.env, capture_output=True,
                                             timeout=5).returncode == 0, 20, "PulseAudio answering")

    def _logfile(self, name):
        return open(os.path.join(self.tmp, name + ".log"), "w")

    def _root_props(self):
        return subprocess.run(["xprop", "-root", "-notype"], env=self.env, capture_output=True,
                              text=True).stdout

    def run_processes(self):
        """Pids of every process of this run (by the variable they all inherit)."""
        mark = f"{RUN_MARK}={self.tmp}".encode()
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/environ", "rb") as f:
                    if mark in f.read().split(b"\0"):
                        found.append(int(entry))
            except OSError:
                pass
        return found

    def program_pids(self, program):
        """Pids of this run's processes running the copied program (brevimo or BVOalarm)."""
        pids = []
        for pid in self.run_processes():
            try:
                exe = os.readlink(f"/proc/{pid}/exe")
            except OSError:
                continue
            if exe.startswith(self.app + "/") and os.path.basename(exe) == program:
                pids.append(pid)
        return pids

    def children(self, pid):
        """Pids of this run's processes whose parent is pid (an alarm window's player)."""
        out = []
        for p in self.run_processes():
            try:
                with open(f"/proc/{p}/stat") as f:
                    fields = f.read().rsplit(") ", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == pid and fields[0] != "Z":
                out.append(p)
        return out

    def stop_and_close_alarm(self, win, pid):
        """First click on the bar stops the alarm (its player ends, the window
        stays), the second closes it (the program ends)."""
        x, y, w, h = self.settled_geometry(win)
        bar = (w // 2, h - 10)  # the bar runs along the window's foot
        self.click(win, *bar)
        self.wait_player_ended(pid, "the player to end after the first click")
        if not self.is_viewable(win) or pid not in self.program_pids("BVOalarm"):
            raise JourneyFailed("the first click closed the alarm window instead of stopping it")
        self.click(win, *bar)
        self.wait_for(lambda: pid not in self.program_pids("BVOalarm"), 10,
                      "the alarm window program to end after the second click")

    def settled_geometry(self, win, steady=0.5, timeout=10):
        """A window's geometry once the window manager has stopped moving it: a click
        aimed while it still moves can land beside its target."""
        last, since = None, time.monotonic()
        deadline = since + timeout
        while True:
            now_geometry = self.geometry(win)
            if now_geometry != last:
                last, since = now_geometry, time.monotonic()
            elif time.monotonic() - since >= steady:
                return last
            if time.monotonic() > deadline:
                raise JourneyFailed(f"window {win} still moving after {timeout} s: {last}")
            time.sleep(0.1)

    def wait_player_ended(self, pid, what, timeout=10):
        # The player restarts after each play of the sound, at most a second later: a gap
        # between two plays is no proof that it was stopped.
        self.wait_for(lambda: self._holds_for(lambda: not self.children(pid), 1.5), timeout,
                      what + ", and stay ended")

    @staticmethod
    def _holds_for(predicate, seconds):
        """True once predicate has held for seconds in a row, False as soon as it fails."""
        until = time.monotonic() + seconds
        while time.monotonic() < until:
            if not predicate():
                return False
            time.sleep(0.1)
        return True

    def close(self):
        # The programs under test first (alarm windows end their players on
        # TERM), then whatever else of the run is left, then the helpers.
        helpers = {p.pid for p in self.pids}
        for group in (self.program_pids("BVOalarm") + self.program_pids("brevimo"),
                      [p for p in self.run_processes() if p not in helpers]):
            self._stop_pids(group)
        for p in reversed(self.pids):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        if self.failed and os.environ.get("E2E_KEEP"):
            log("kept", self.tmp)
        else:
            shutil.rmtree(self.tmp, ignore_errors=True)

    @staticmethod
    def _stop_pids(pids):
        for pid in pids:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + 3
        for pid in pids:
            while os.path.exists(f"/proc/{pid}") and time.monotonic() < deadline and not _zombie(pid):
                time.sleep(0.05)
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

    # ---- waiting ----------------------------------------------------------

    def wait_for(self, predicate, timeout, what):
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = predicate()
            except (OSError, subprocess.SubprocessError, ET.ParseError):
                value = None
            if value:
                return value
            if time.monotonic() > deadline:
                raise JourneyFailed(f"timed out after {timeout} s waiting for: {what}")
            time.sleep(0.1)

    # ---- X ----------------------------------------------------------------

    def x(self, *args, check=True):
        r = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True, text=True,
                           timeout=15)
        if check and r.returncode != 0:
            raise JourneyFailed(f"xdotool {' '.join(map(str, args))}: {r.stderr.strip()}")
        return r.stdout.strip()

    def windows(self, pid=None, name=None):
        """Visible windows, optionally of one process and/or with a name (regex, whole)."""
        # xdotool ORs its conditions unless told --all.
        args = ["search", "--all", "--onlyvisible"]
        if pid is not None:
            args += ["--pid", pid]
        if name is not None or pid is None:
            args += ["--name", f"^{name}$" if name is not None else "."]
        out = self.x(*args, check=False)
        return [int(w) for w in out.split()] if out else []

    def window_name(self, win):
        return self.x("getwindowname", win, check=False)

    def window_type(self, win):
        out = subprocess.run(["xprop", "-id", str(win), "_NET_WM_WINDOW_TYPE"], env=self.env,
                             capture_output=True, text=True).stdout
        m = re.search(r"_NET_WM_WINDOW_TYPE_(\w+)", out)
        return m.group(1) if m else ""

    def geometry(self, win):
        """(x, y, width, height) of a window's client area, on the screen."""
        out = subprocess.run(["xwininfo", "-id", str(win)], env=self.env, capture_output=True,
                             text=True).stdout
        val = lambda key: int(re.search(rf"{key}:\s+(-?\d+)", out).group(1))
        return (val("Absolute upper-left X"), val("Absolute upper-left Y"), val("Width"), val("Height"))

    def managed_windows(self):
        """The window manager's client list: what a taskbar shows (minimised windows included)."""
        out = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"], env=self.env, capture_output=True,
                             text=True).stdout
        return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", out)]

    def is_viewable(self, win):
        out = subprocess.run(["xwininfo", "-id", str(win)], env=self.env, capture_output=True,
                             text=True).stdout
        return "IsViewable" in out

    def click(self, win, x, y, button=1):
        self.x("mousemove", "--window", win, x, y)
        self.x("click", button)

    def key(self, win, *keys):
        self.x("windowactivate", "--sync", win, check=False)
        self.x("key", "--clearmodifiers", *keys)

    def type(self, text):
        self.x("type", "--delay", 15, "--clearmodifiers", text)

    def pixel(self, win, x, y):
        """(r, g, b) of one pixel of a window, 0..255."""
        out = subprocess.run(["import", "-display", self.display, "-window", str(win), "-crop", f"1x1+{x}+{y}",
                              "-depth", "8", "txt:-"], env=self.env, capture_output=True, text=True,
                             timeout=20).stdout
        m = re.search(r"\((\d+),(\d+),(\d+)", out.splitlines()[-1])
        return tuple(int(v) for v in m.groups())

    def screenshot(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["import", "-display", self.display, "-window", "root", path], env=self.env,
                       capture_output=True, timeout=20)

    # ---- the programs -----------------------------------------------------

    def path(self, name):
        return os.path.join(self.app, name)

    def write(self, name, text):
        with open(self.path(name), "w", encoding="utf-8") as f:
            f.write(text)

    def read(self, name):
        with open(self.path(name), encoding="utf-8") as f:
            return f.read()

    def start_manager(self):
        out = open(os.path.join(self.tmp, "brevimo.log"), "a")
        self.manager = subprocess.Popen([self.path("brevimo")], cwd=self.tmp, env=self.env,
                                        stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT)
        return self.manager

    def dialogs(self, pid):
        return [w for w in self.windows(pid=pid) if self.window_type(w) == "DIALOG"]

    def main_window(self, pid, timeout=20, answer_boxes=0):
        """The manager's main window once it shows, pressing Enter on up to
        answer_boxes message boxes on the way (first run, damaged files)."""
        answered = 0

        def find():
            nonlocal answered
            boxes = self.dialogs(pid)
            if boxes:
                if answered >= answer_boxes:
                    raise JourneyFailed(f"unexpected message box {boxes} ({answered} answered)")
                self.key(boxes[0], "Return")
                self.wait_for(lambda: not self.is_viewable(boxes[0]), 10, "message box gone")
                answered += 1
                return None
            mains = [w for w in self.windows(pid=pid, name="Brevimo") if self.window_type(w) != "DIALOG"]
            return mains[0] if mains else None

        win = self.wait_for(find, timeout, "the manager's main window")
        if answered != answer_boxes:
            # A box may come after the window shows (the settings are read at first show).
            self.wait_for(lambda: find() and answered == answer_boxes, timeout,
                          f"{answer_boxes} message boxes")
        return win

    def close_manager(self, win, answer_question=False, timeout=15):
        """Closes the main window as its close box does, answering the
        "Really close BVO?" question with OK when asked to."""
        pid = self.manager.pid
        self.key(win, "alt+F4")
        if answer_question:
            box = self.wait_for(lambda: (self.dialogs(pid) or [None])[0], timeout, "the close question")
            self.key(box, "Return")
        try:
            code = self.manager.wait(timeout)
        except subprocess.TimeoutExpired:
            raise JourneyFailed("the manager did not end after its close")
        if code != 0:
            raise JourneyFailed(f"the manager ended with status {code}")

    # ---- sound ------------------------------------------------------------

    def sink_rms(self, seconds):
        """RMS amplitude (0..1) of what the null sink played for the next `seconds`."""
        rate = 22050
        rec = subprocess.Popen(["parec", "-d", "e2e.monitor", "--format=s16le", f"--rate={rate}",
                                "--channels=1", "--raw", "--latency-msec=50"],
                               env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.pids.append(rec)
        need = int(seconds * rate) * 2
        data = b""
        deadline = time.monotonic() + seconds + 10
        os.set_blocking(rec.stdout.fileno(), False)
        while len(data) < need and time.monotonic() < deadline:
            chunk = rec.stdout.read(need - len(data))
            if chunk:
                data += chunk
            else:
                time.sleep(0.02)
        rec.terminate()
        rec.wait(5)
        if len(data) < need // 2:
            raise JourneyFailed(f"recorded only {len(data)} bytes from the null sink")
        stat = subprocess.run(["sox", "-t", "raw", "-r", str(rate), "-e", "signed", "-b", "16", "-c", "1",
                               "-", "-n", "stat"], input=data, capture_output=True)
        m = re.search(rb"RMS\s+amplitude:\s+([0-9.]+)", stat.stderr)
        if not m:
            raise JourneyFailed("sox gave no RMS figure: " + stat.stderr.decode(errors="replace"))
        return float(m.group(1))


def _zombie(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().split(") ", 1)[1].startswith("Z")
    except OSError:
        return True


def journey(main):
    """Runs a journey with the build folder given as the first argument; a
    failure prints its reason and gives exit status 1."""
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE_DIR, "build")
    started = time.monotonic()
    try:
        main(build)
    except JourneyFailed as e:
        log("FAILED:", e)
        sys.exit(1)
    log(f"passed in {time.monotonic() - started:.1f} s")


def now():
    return datetime.datetime.now().replace(microsecond=0)
