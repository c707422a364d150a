"""A private Wayland desktop for a journey: sway on its headless backend with
XWayland, its own runtime folder and configuration (no bar), a D-Bus session
bus with a stand-in tray host (sni_watcher.py), and the PulseAudio null sink of
desktop.py. Windows are read from sway's tree and the screen with grim; the
pointer is a virtual one (virtual_pointer, built with the tests), as the
headless backend has no input device.

    with WaylandDesktop(build_dir, "name") as d:
        d.start_manager()
        ...
"""

import glob
import json
import os
import subprocess
import time

from desktop import HERE, Desktop, JourneyFailed, log

OUTPUT_W, OUTPUT_H = 1024, 768
NOBODY = 65534


class WaylandDesktop(Desktop):
    def _start(self):
        self._prepare()
        self._start_bus()

        config = os.path.join(self.tmp, "sway.config")
        with open(config, "w") as f:
            f.write("xwayland enable\n"
                    f"output HEADLESS-1 resolution {OUTPUT_W}x{OUTPUT_H} position 0,0\n"
                    "focus_follows_mouse no\n")
        sway_env = dict(self.env, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                        WLR_RENDERER="pixman")
        argv = ["sway", "--config", config]
        # sway will not run as root: run by root, the journey gives it (and the
        # XWayland it starts) a user of no rights, whose sockets still answer root.
        if os.getuid() == 0:
            os.chown(self.runtime, NOBODY, NOBODY)
            for folder in (self.tmp, self.home):
                os.chmod(folder, 0o711)
            os.chmod(config, 0o644)
            argv = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"] + argv
        p = subprocess.Popen(argv, env=sway_env, stdin=subprocess.DEVNULL, stdout=self._logfile("sway"),
                             stderr=subprocess.STDOUT)
        self.pids.append(p)
        sockets = self.wait_for(lambda: glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock")), 20,
                                "sway's command socket")
        wayland = self.wait_for(lambda: [s for s in glob.glob(os.path.join(self.runtime, "wayland-*"))
                                         if not s.endswith(".lock")], 20, "sway's Wayland socket")
        self.env.update({"SWAYSOCK": sockets[0], "WAYLAND_DISPLAY": os.path.basename(wayland[0]),
                         "XDG_SESSION_TYPE": "wayland"})
        self.wait_for(lambda: self.swaymsg("-t", "get_outputs"), 20, "sway answering")
        # XWayland's display, as sway hands it to what it starts.
        where = os.path.join(self.runtime, "xwayland-display")
        self.swaymsg("exec", f"printenv DISPLAY > {where}.part && mv {where}.part {where}")
        self.display = self.wait_for(lambda: open(where).read().strip(), 20, "XWayland's display name")
        if os.getuid() == 0:
            # XWayland lets in its own user only; the programs under test run as root.
            done = os.path.join(self.runtime, "xhost-done")
            self.swaymsg("exec", f"xhost +si:localuser:root && touch {done}")
            self.wait_for(lambda: os.path.exists(done), 20, "XWayland letting root in")
        self.env["DISPLAY"] = self.display
        log("wayland", self.env["WAYLAND_DISPLAY"], "xwayland", self.display, "folder", self.app)

        # The pointer before any program, so each sees a seat with a pointer from its start.
        tool = os.path.join(self.build_dir, "tests", "e2e", "virtual_pointer")
        self.pointer = subprocess.Popen([tool, str(OUTPUT_W), str(OUTPUT_H)], env=self.env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.pids.append(self.pointer)
        if self.pointer.stdout.readline().strip() != "ready":
            raise JourneyFailed("the virtual pointer did not start")

        self._start_pulse()

    def _start_bus(self):
        r, w = os.pipe()
        self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--print-address={w}"],
                    pass_fds=(w,), stderr=self._logfile("dbus"))
        os.close(w)
        address = b""
        deadline = time.monotonic() + 20
        while not address.endswith(b"\n"):
            if time.monotonic() > deadline:
                raise JourneyFailed("the D-Bus daemon gave no address")
            chunk = os.read(r, 256)
            if not chunk:
                raise JourneyFailed("the D-Bus daemon ended before giving its address")
            address += chunk
        os.close(r)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address.decode().strip()

    def start_tray_host(self):
        """The stand-in tray host; returns a function giving the items registered so far."""
        out = os.path.join(self.tmp, "sni-items.txt")
        # Debian's own Python, where python3-dbus and python3-gi are.
        self._spawn(["/usr/bin/python3", os.path.join(HERE, "sni_watcher.py")], stdout=open(out, "w"),
                    stderr=self._logfile("sni-watcher"))
        self.wait_for(lambda: "ready" in open(out).read(), 20, "the tray host on the session bus")
        return lambda: [line.split() for line in open(out).read().splitlines()[1:]]

    def gdbus(self, dest, path, method, *args):
        r = subprocess.run(["gdbus", "call", "--session", "--dest", dest, "--object-path", path,
                            "--method", method, *args], env=self.env, capture_output=True, text=True,
                           timeout=15)
        if r.returncode != 0:
            raise JourneyFailed(f"gdbus {method} on {dest}{path}: {r.stderr.strip()}")
        return r.stdout.strip()

    # ---- sway -------------------------------------------------------------

    def swaymsg(self, *args):
        r = subprocess.run(["swaymsg", "--raw", *args], env=self.env, capture_output=True, text=True, timeout=15)
        if r.returncode != 0:
            raise JourneyFailed(f"swaymsg {' '.join(args)}: {r.stdout.strip()} {r.stderr.strip()}")
        return json.loads(r.stdout) if r.stdout.strip() else None

    def views(self):
        """Every window in sway's tree: tiled or floating, native or XWayland."""
        found = []

        def walk(node, floating):
            if node.get("type") in ("con", "floating_con") and (node.get("pid") or node.get("app_id")
                                                                 or node.get("window")):
                found.append(dict(node, floating=floating))
            for child in node.get("nodes", []):
                walk(child, floating)
            for child in node.get("floating_nodes", []):
                walk(child, True)

        walk(self.swaymsg("-t", "get_tree"), False)
        return found

    def view(self, pid=None, name=None):
        matches = [v for v in self.views() if (pid is None or v.get("pid") == pid) and
                   (name is None or v.get("name") == name)]
        return matches[0] if matches else None

    def pointer_click(self, x, y):
        """The pointer to (x, y) on the output, then the left button pressed and released."""
        self.pointer.stdin.write(f"click {x} {y}\n")
        self.pointer.stdin.flush()
        if self.pointer.stdout.readline().strip() != "done":
            raise JourneyFailed("the virtual pointer did not click")

    # ---- the screen -------------------------------------------------------

    def grab(self):
        """(width, height, rgb bytes) of the whole output."""
        r = subprocess.run(["grim", "-t", "ppm", "-"], env=self.env, capture_output=True, timeout=20)
        if r.returncode != 0:
            raise JourneyFailed(f"grim: {r.stderr.decode(errors='replace').strip()}")
        data = r.stdout
        fields, pos = [], 0
        while len(fields) < 4:  # P6, width, height, maximum; then one blank
            while data[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        w, h = int(fields[1]), int(fields[2])
        return w, h, data[pos + 1:pos + 1 + w * h * 3]

    @staticmethod
    def changed_box(before, after, ignore=()):
        """(left, top, right, bottom) around every pixel that differs outside the
        ignored rectangles (sway's rect dictionaries), right and bottom exclusive."""
        w, h, a = before
        _, _, b = after
        ignored = [(r["x"], r["y"], r["x"] + r["width"], r["y"] + r["height"]) for r in ignore]

        def counts(x, y):
            return not any(l <= x < r and t <= y < btm for l, t, r, btm in ignored)

        xs, ys = [], []
        for y in range(h):
            row = slice(y * w * 3, (y + 1) * w * 3)
            if a[row] == b[row]:
                continue
            for x in range(w):
                i = (y * w + x) * 3
                if a[i:i + 3] != b[i:i + 3] and counts(x, y):
                    xs.append(x)
                    ys.append(y)
        return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None

    def screenshot(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["grim", path], env=self.env, capture_output=True, timeout=20)
