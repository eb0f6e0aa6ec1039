"""A private X server, a fake default browser and the program under test."""
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time

import images
import xlib


class Failure(Exception):
    pass


def wait_until(condition, timeout, interval=0.05):
    """Polls condition until it returns a true value (returned) or the time is up (None)."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= end:
            return None
        time.sleep(interval)


def require_tools(*names):
    missing = [n for n in names if not shutil.which(n)]
    if missing:
        raise Failure("missing programs: " + ", ".join(missing) +
                      " (scripts/install-deps.sh installs them)")


class XServer:
    """Xvfb on the first free display; -displayfd reports which, so parallel runs never
    pick the same one."""

    def __init__(self, workdir, width=1024, height=768, extra_args=()):
        require_tools("Xvfb", "xdotool", "xwd")
        self.log_path = os.path.join(workdir, "xvfb.log")
        read_end, write_end = os.pipe()
        with open(self.log_path, "wb") as log:
            self.proc = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
                 "-nolisten", "tcp", "-noreset", *extra_args],
                pass_fds=(write_end,), stdout=log, stderr=log, start_new_session=True)
        os.close(write_end)
        number = b""
        end = time.monotonic() + 15
        try:
            while not number.endswith(b"\n"):
                left = end - time.monotonic()
                if left <= 0 or not select.select([read_end], [], [], left)[0]:
                    raise Failure("Xvfb did not report a display; see " + self.log_path)
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise Failure("Xvfb exited; see " + self.log_path)
                number += chunk
        except Failure:
            self.stop()
            raise
        finally:
            os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.x = xlib.Display(self.display)

    def env(self, base):
        env = dict(base)
        env["DISPLAY"] = self.display
        env["GDK_BACKEND"] = "x11"
        env.pop("WAYLAND_DISPLAY", None)
        env["NO_AT_BRIDGE"] = "1"  # no accessibility bus to look for
        return env

    def xdotool(self, *args, timeout=15):
        try:
            r = subprocess.run(["xdotool", *map(str, args)], env=self.env(os.environ),
                               capture_output=True, text=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"xdotool {' '.join(map(str, args))}: no answer in {timeout} s")
        if r.returncode != 0:
            raise Failure(f"xdotool {' '.join(map(str, args))}: {r.stderr.strip()}")
        return r.stdout

    def find_window(self, title, timeout=15):
        def search():
            r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(title) + "$"],
                               env=self.env(os.environ), capture_output=True, text=True)
            ids = r.stdout.split()
            return int(ids[0]) if ids else None
        wid = wait_until(search, timeout, 0.1)
        if not wid:
            raise Failure(f"no visible window titled {title!r}")
        return wid

    def geometry(self, wid):
        out = self.xdotool("getwindowgeometry", wid)
        pos = re.search(r"Position: (-?\d+),(-?\d+)", out)
        size = re.search(r"Geometry: (\d+)x(\d+)", out)
        return (int(pos[1]), int(pos[2]), int(size[1]), int(size[2]))

    def title(self, wid):
        return self.xdotool("getwindowname", wid).rstrip("\n")

    def focused_window(self):
        """The window with the keyboard focus; None while the focus follows the pointer
        (PointerRoot, before a window takes it), which xdotool reports as an error."""
        try:
            return int(self.xdotool("getwindowfocus").split()[0])
        except Failure as e:
            if "focused window of 1" in str(e):
                return None
            raise

    def screenshot(self, wid):
        r = subprocess.run(["xwd", "-id", str(wid), "-silent"], env=self.env(os.environ),
                           capture_output=True, timeout=15)
        if r.returncode != 0:
            raise Failure("xwd: " + r.stderr.decode(errors="replace").strip())
        return images.read_xwd(r.stdout)

    def pointer(self):
        out = self.xdotool("getmouselocation")
        m = re.search(r"x:(-?\d+) y:(-?\d+)", out)
        return (int(m[1]), int(m[2]))

    def move(self, x, y):
        # --sync waits for a motion, and there is none when the pointer is there already.
        if self.pointer() != (x, y):
            self.xdotool("mousemove", "--sync", x, y)

    def stop(self):
        if getattr(self, "x", None):
            self.x.close()
            self.x = None
        if self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGTERM)
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait()


def shared_segments(pid):
    """The System V shared-memory segments the process has mapped (the X server reads a
    window's picture from one where its MIT-SHM extension is on)."""
    with open(f"/proc/{pid}/maps") as f:
        return [line.split()[0] for line in f if "/SYSV" in line]


class FakeBrowser:
    """The desktop's default handler for http and https, recording its arguments."""

    def __init__(self, workdir):
        self.root = os.path.join(workdir, "desktop")
        for d in ("bin", "data/applications", "config"):
            os.makedirs(os.path.join(self.root, d), exist_ok=True)
        self.log = os.path.join(self.root, "urls.log")
        program = os.path.join(self.root, "bin", "fakebrowser")
        with open(program, "w") as f:
            f.write("#!/bin/sh\n"
                    "{ echo \"argc=$#\"; for a in \"$@\"; do printf 'arg=%s\\n' \"$a\"; done; }"
                    " >> \"$FAKE_BROWSER_LOG\"\n")
        os.chmod(program, 0o755)
        with open(os.path.join(self.root, "data/applications/fakebrowser.desktop"), "w") as f:
            f.write("[Desktop Entry]\nType=Application\nName=Fake Browser\n"
                    f"Exec={program} %u\n"
                    "MimeType=x-scheme-handler/http;x-scheme-handler/https;\nNoDisplay=true\n")
        with open(os.path.join(self.root, "config/mimeapps.list"), "w") as f:
            f.write("[Default Applications]\n"
                    "x-scheme-handler/http=fakebrowser.desktop\n"
                    "x-scheme-handler/https=fakebrowser.desktop\n")

    def env(self, base):
        env = dict(base)
        env["XDG_DATA_HOME"] = os.path.join(self.root, "data")
        env["XDG_CONFIG_HOME"] = os.path.join(self.root, "config")
        env["FAKE_BROWSER_LOG"] = self.log
        env.pop("XDG_CURRENT_DESKTOP", None)
        return env

    def calls(self):
        """One list of arguments per start of the browser."""
        if not os.path.exists(self.log):
            return []
        result = []
        with open(self.log, encoding="utf-8", errors="surrogateescape") as f:
            for line in f.read().split("\n"):
                if line.startswith("argc="):
                    result.append([])
                elif line.startswith("arg=") and result:
                    result[-1].append(line[4:])
                elif result and result[-1] and line:
                    result[-1][-1] += "\n" + line  # an argument holding a newline
        return result


class App:
    """The program under test, its output kept in files."""

    def __init__(self, argv, env, workdir, name):
        self.out_path = os.path.join(workdir, name + ".stdout")
        self.err_path = os.path.join(workdir, name + ".stderr")
        with open(self.out_path, "wb") as out, open(self.err_path, "wb") as err:
            self.proc = subprocess.Popen(argv, env=env, stdout=out, stderr=err,
                                         stdin=subprocess.DEVNULL)

    def stderr(self):
        with open(self.err_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def wait(self, timeout):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


class Session:
    """Temporary directory, X server and fake browser for one test, cleaned up after it."""

    def __init__(self, width=1024, height=768, xvfb_args=()):
        self.screen = (width, height)
        self.xvfb_args = tuple(xvfb_args)

    def __enter__(self):
        self.workdir = tempfile.mkdtemp(prefix="nuv-harness-")
        self.apps = []
        try:
            self.x = XServer(self.workdir, *self.screen, extra_args=self.xvfb_args)
        except BaseException:
            shutil.rmtree(self.workdir, ignore_errors=True)
            raise
        self.browser = FakeBrowser(self.workdir)
        # Away from every window, so nothing starts out hovered.
        self.x.move(1, 1)
        return self

    def env(self):
        return self.browser.env(self.x.env(os.environ))

    def start(self, argv, name, extra_env=None):
        env = {**self.env(), **(extra_env or {})}
        env = {k: v for k, v in env.items() if v is not None}  # None: left out
        app = App(argv, env, self.workdir, name)
        self.apps.append(app)
        return app

    def __exit__(self, kind, value, tb):
        for app in self.apps:
            app.kill()
        self.x.stop()
        if kind is None:
            shutil.rmtree(self.workdir, ignore_errors=True)
        else:
            print(f"(work files kept in {self.workdir})")
        return False
