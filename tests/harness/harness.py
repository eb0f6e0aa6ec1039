#!/usr/bin/env python3
"""Real-window tests of the window backends: each command starts its own X server, runs a
program of this project in it, drives it with xdotool and checks what it shows and does.
The programs run on GTK 3 unless --backend qt6 is given (demo, demo-interaction,
demo-scale, no-display, lost-display, input, runtime), when they are asked for Qt 6 on xcb
and the same checks apply.

  harness.py demo --demo PROG --render PROG --lfm FILE --out DIR
  harness.py demo-interaction --demo PROG --snapshot PROG --lfm FILE --out DIR
  harness.py demo-scale --demo PROG --snapshot PROG --out DIR
  harness.py demo-scale-change --demo PROG --snapshot PROG --out DIR
  harness.py no-display --demo PROG
  harness.py theme --check PROG
  harness.py link-quoting --form PROG --render PROG --out DIR
  harness.py input --form PROG --render PROG --out DIR
  harness.py with-display --program PROG   (a test program that needs an X display)
  harness.py runtime --form PROG --render PROG --out DIR
  harness.py preview --snapshot PROG --out DIR
  harness.py end-of-life --program PROG   (the main form freed from queued work and a tick)
"""
import argparse
import os
import re
import signal
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import images  # noqa: E402
from xsession import Failure, Session, require_tools, shared_segments, wait_until  # noqa: E402

CLICK_GAP = 0.9  # between click groups, so one group never pairs with the next
GTK_COMPLAINTS = re.compile(r"(Gtk|Gdk|GLib|GLib-GObject|Pango|cairo)-(CRITICAL|WARNING)")
# Qt's warnings: a logging category's ("qt.qpa.xcb: ...") or a class's ("QWidget::...: ...").
QT_COMPLAINTS = re.compile(r"^(qt\.[\w.]+: |Q[A-Z]\w*(::\w+)*: )")


class Backend:
    """The window system the programs under test are asked for: how to ask, and what it
    says when something is wrong."""

    def __init__(self, name):
        self.name = name
        self.complaints = QT_COMPLAINTS if name == "qt6" else GTK_COMPLAINTS

    def argv(self, program, *args):
        return [program, *(["--backend", self.name] if self.name == "qt6" else []), *args]

    def block_inset(self, scale):
        """The device pixel of a client pixel's block (from its top left) that is surely
        reported as that client pixel."""
        return 0 if self.name == "qt6" else scale // 2

    def env(self, s, scale=None):
        """The environment beyond the session's: the platform and, when given, a device
        scale (None leaves the scale variable out)."""
        if self.name != "qt6":
            return {"GDK_SCALE": None if scale is None else str(scale)}
        runtime = os.path.join(s.workdir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        return {"QT_QPA_PLATFORM": "xcb", "XDG_RUNTIME_DIR": runtime,
                "QT_SCALE_FACTOR": None if scale is None else str(scale)}


BACKEND = Backend("gtk3")


class Checks:
    def __init__(self):
        self.failures = []

    def expect(self, ok, message):
        print(("ok    " if ok else "FAIL  ") + message, flush=True)
        if not ok:
            self.failures.append(message)
        return ok

    def equal(self, actual, expected, message):
        ok = actual == expected
        self.expect(ok, message if ok else f"{message}: got {actual!r}, expected {expected!r}")
        return ok


def run_checks(test, a):
    """Runs one check function on the parsed arguments and gives the process's exit code:
    0 when every check passed, 1 after a failed check or a Failure that ended the run."""
    try:
        checks = test(a)
    except Failure as e:
        print("FAIL  " + str(e))
        return 1
    if checks.failures:
        print(f"{len(checks.failures)} check(s) failed")
        return 1
    print("all checks passed")
    return 0


def render(tool, args, workdir, name):
    path = os.path.join(workdir, name + ".raw")
    r = subprocess.run([tool, *args, "--out", path], capture_output=True, text=True, timeout=60)
    if r.returncode != 0:
        raise Failure(f"{tool} {' '.join(args)}: {r.stderr.strip()}")
    w, h = map(int, r.stdout.split())
    return images.read_raw(path, w, h)


def compare_window(checks, s, wid, expected, outdir, name, what):
    """Waits for the window to show exactly the expected pixels; keeps the images."""
    last = [None]

    def same():
        last[0] = s.x.screenshot(wid)
        return images.difference(last[0], expected)[0] == 0

    ok = wait_until(same, 5, 0.1)
    return report_compare(checks, ok, last[0], expected, outdir, name, what)


def close_and_wait(checks, s, wid, app, what):
    s.x.x.send_delete(wid)
    code = app.wait(10)
    checks.equal(code, 0, f"{what}: closing the window ends the program with exit code 0")
    complaints = [l for l in app.stderr().splitlines() if BACKEND.complaints.search(l)]
    checks.equal(complaints, [], f"{what}: no {BACKEND.name} warnings on stderr")


HAND_NAMES = {"pointer", "hand", "hand1", "hand2"}


# ---------------------------------------------------------------- demo

def lfm_label_caption(path):
    """Label1's caption from the form description (a quoted string, '' for a quote)."""
    text = open(path, encoding="utf-8").read()
    block = text[text.index("object Label1"):]
    m = re.search(r"^\s*Caption = '((?:[^']|'')*)'\s*$", block, re.M)
    return m[1].replace("''", "'")


def test_demo(a):
    checks = Checks()
    os.makedirs(a.out, exist_ok=True)
    caption = lfm_label_caption(a.lfm)
    with Session() as s:
        app = s.start(BACKEND.argv(a.demo), "demo", BACKEND.env(s))
        wid = s.x.find_window("NuvControls demo")
        checks.equal(s.x.title(wid), "NuvControls demo", "title")
        checks.equal(s.x.geometry(wid), (480, 145, 267, 205), "client area 267 x 205 at (480, 145)")
        checks.equal(wait_until(lambda: s.x.focused_window() == wid, 3), True,
                     "the window has the keyboard focus")
        compare_window(checks, s, wid, render(a.render, ["demo"], s.workdir, "demo"), a.out,
                       "demo-window", "at start")
        start = s.x.screenshot(wid)

        label = (480 + 133, 145 + 205 - 11)
        panel = (480 + 133, 145 + 90)
        s.x.move(*panel)
        over_panel = wait_until(lambda: s.x.x.cursor(), 1)
        s.x.move(*label)

        def hand():
            # Named when it comes from a cursor theme; from the core cursor font it may
            # carry no name, and then it must at least not be the panel's cursor.
            c = s.x.x.cursor()
            return c and (c[0] in HAND_NAMES or (not c[0] and c[1:] != over_panel[1:])) and c
        over_label = wait_until(hand, 3) or s.x.x.cursor()
        checks.expect(bool(hand()), f"hand cursor over the label ({over_label[0]!r})")
        checks.expect(over_panel[0] not in HAND_NAMES and over_panel[1:] != over_label[1:],
                      f"another cursor over the panel ({over_panel[0]!r})")
        s.x.xdotool("click", 1)
        wait_until(lambda: len(s.browser.calls()) >= 1, 5)
        checks.equal(s.browser.calls(), [[caption]],
                     "one click opens the caption, as exactly one argument")
        time.sleep(CLICK_GAP)
        s.x.xdotool("click", 1)
        wait_until(lambda: len(s.browser.calls()) >= 2, 5)
        time.sleep(0.5)
        checks.equal(s.browser.calls(), [[caption], [caption]], "a second click opens it again")
        s.x.move(1, 1)

        s.x.xdotool("windowsize", wid, 400, 300)
        checks.equal(wait_until(lambda: s.x.geometry(wid)[2:] == (400, 300), 5) and
                     s.x.geometry(wid), (480, 145, 400, 300), "enlarged to 400 x 300 in place")
        grown = render(a.render, ["demo", "--size", "400", "300"], s.workdir, "demo-400x300")
        if compare_window(checks, s, wid, grown, a.out, "demo-window-400x300", "enlarged"):
            shot = s.x.screenshot(wid)
            red_rows = [y for y in range(shot.height)
                        if any(shot.pixel(x, y) == (255, 0, 0) for x in range(shot.width))]
            checks.expect(red_rows and min(red_rows) >= 300 - 22,
                          f"the red label text lies in the bottom 22 rows (rows {red_rows[:1]}..)")
            checks.expect(shot.pixel(399, 100) == start.pixel(266, 100) and
                          shot.pixel(266, 100) != start.pixel(266, 100),
                          "the panel's right edge moved out to the new width")

        close_and_wait(checks, s, wid, app, "demo")
    return checks


def test_no_display(a):
    checks = Checks()
    for display, name in ((None, "(unset)"), (":65000", ":65000")):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        if display:
            env["DISPLAY"] = display
        if BACKEND.name == "qt6":
            env["QT_QPA_PLATFORM"] = "xcb"
        r = subprocess.run(BACKEND.argv(a.demo), env=env, capture_output=True, text=True,
                           timeout=30)
        checks.expect(r.returncode != 0, f"DISPLAY={display}: exit code {r.returncode}, not 0")
        checks.expect(f"cannot open display: {name}" in r.stderr,
                      f"DISPLAY={display}: says 'cannot open display: {name}' ({r.stderr.strip()!r})")
    return checks


def test_lost_display(a):
    """When the X server goes away while the program runs, the program ends by itself with
    one line naming the display and the status kept for that (3), not by a signal."""
    checks = Checks()
    with Session() as s:
        app = s.start(BACKEND.argv(a.demo), "demo", BACKEND.env(s))
        s.x.find_window("NuvControls demo")
        display = s.x.display
        s.x.stop()
        status = app.wait(10)
        err = app.stderr()
        checks.expect(status is not None, "the program ends within 10 s of the display going away")
        checks.equal(status, 3, "exit status")
        lines = [line for line in err.splitlines() if line.strip()]
        checks.expect(len(lines) == 1 and f"lost the connection to the display {display}" in lines[0],
                      f"one line naming the display {display} ({err.strip()!r})")
    return checks


def test_theme(a):
    """The GTK 3 windows get the backend's empty theme whatever GTK_THEME says, and the
    program's environment keeps the value it was given."""
    checks = Checks()
    with Session() as s:
        for theme in (None, "Adwaita", "Adwaita:dark", "HighContrast"):
            env = {k: v for k, v in s.env().items() if k != "GTK_THEME"}
            if theme:
                env["GTK_THEME"] = theme
            r = subprocess.run([a.check], env=env, capture_output=True, text=True, timeout=60)
            checks.expect(r.returncode == 0,
                          f"GTK_THEME={theme}: exit code {r.returncode}: {r.stdout.strip()} "
                          f"{r.stderr.strip()}")
            checks.expect(not GTK_COMPLAINTS.search(r.stderr),
                          f"GTK_THEME={theme}: no GTK warnings ({r.stderr.strip()!r})")
    return checks


# ---------------------------------------------------------------- demo interaction

DEMO_ORIGIN = (480, 145)
# Each control's place in the window (the panel fills the client area).
DEMO_CONTROLS = {"NuvPanel1": (0, 0, 267, 183), "NuvTrackBar1": (32, 32, 100, 28),
                 "NuvButton1": (32, 152, 180, 25), "Label1": (0, 183, 267, 22)}
# xdotool's key names and the snapshot script's.
SCRIPT_KEYS = {"Tab": "Tab", "space": "Space"}


class Input:
    """One list of input played twice: with xdotool into the window and as a snapshot
    script on the headless backend, so both receive the same events in the same order."""

    def __init__(self):
        self.steps = []   # (name, what, [(kind, args...)])

    def step(self, name, what, *actions):
        self.steps.append((name, what, list(actions)))

    def script(self):
        lines = []
        for name, _what, actions in self.steps:
            for a in actions:
                if a[0] == "move":
                    lines.append(f"move {a[1]} {a[2]} {a[3]}")
                elif a[0] in ("press", "release", "click"):
                    lines.append(a[0])
                elif a[0] == "key":
                    lines.append("key " + SCRIPT_KEYS[a[1]])
                elif a[0] == "focus":
                    lines.append("focus " + ("on" if a[1] else "off"))
            lines.append(f"snap {name}.png")
        return "\n".join(lines) + "\n"

    @staticmethod
    def play(s, wid, actions, scale=1):
        """At a device scale the pointer goes to a device pixel of the point's block
        (xdotool and the screen count device pixels): GDK keeps the fraction of a client
        pixel, so the block's middle; Qt rounds to the nearest client pixel, so its first."""
        inset = BACKEND.block_inset(scale)
        for a in actions:
            if a[0] == "move":
                left, top = DEMO_CONTROLS[a[1]][:2]
                s.x.move(scale * (DEMO_ORIGIN[0] + left + a[2]) + inset,
                         scale * (DEMO_ORIGIN[1] + top + a[3]) + inset)
            elif a[0] == "press":
                s.x.xdotool("mousedown", 1)
            elif a[0] == "release":
                s.x.xdotool("mouseup", 1)
            elif a[0] == "click":
                s.x.xdotool("click", 1)
            elif a[0] == "key":
                s.x.xdotool("key", a[1])
            elif a[0] == "focus":
                if a[1]:
                    s.x.xdotool("windowfocus", "--sync", wid)
                else:
                    s.x.x.focus_root()


def demo_input():
    i = Input()
    i.step("start", "at start, focused")
    # The real window takes the focus when it is mapped, the headless one has it from the
    # start; taking it away and back shows the comparison tells the two states apart.
    i.step("unfocused", "window without the focus", ("focus", False))
    i.step("refocused", "focus back", ("focus", True))
    i.step("dragged", "upper thumb dragged from 5 to the middle (50)",
           ("move", "NuvTrackBar1", 5, 14), ("press",), ("move", "NuvTrackBar1", 50, 14),
           ("release",))
    i.step("click1", "one button click: scheme 2",
           ("move", "NuvButton1", 90, 12), ("click",))
    # Every other click a little aside, so no two pair up as a double click.
    more = []
    for n in range(2, 7):
        more += [("move", "NuvButton1", 60 if n % 2 == 0 else 90, 12), ("click",)]
    i.step("click6", "six button clicks: back to scheme 1", *more)
    i.step("away", "pointer over the bare panel", ("move", "NuvPanel1", 150, 110))
    i.step("hover", "pointer over the button (hot look)", ("move", "NuvButton1", 90, 12))
    i.step("tab", "pointer away, Tab: the focus stays on the only tab stop",
           ("move", "NuvPanel1", 150, 110), ("key", "Tab"))
    i.step("space", "Space on the focused button: scheme 2", ("key", "space"))
    return i


def wait_stable(s, wid, expected, timeout=5):
    """The window's pixels once they equal the expected ones in two screenshots in a row
    (so a frame still to come cannot pass), else the last screenshot."""
    shots = []

    def settled():
        shots.append(s.x.screenshot(wid))
        return (len(shots) >= 2 and images.difference(shots[-1], expected)[0] == 0 and
                images.difference(shots[-2], expected)[0] == 0)
    ok = wait_until(settled, timeout, 0.05)
    return ok, shots[-1]


def report_compare(checks, ok, shot, expected, outdir, name, what):
    """Records whether the window's screenshot equals the headless render; keeps the
    screenshot, and on a mismatch the expected image and a diff, in outdir."""
    shot.write_png(os.path.join(outdir, name + ".png"))
    if ok:
        return checks.expect(True, f"{what}: window equals the headless render "
                                   f"({shot.width} x {shot.height}, every pixel)")
    count, box = images.difference(shot, expected)
    expected.write_png(os.path.join(outdir, name + "-expected.png"))
    if (shot.width, shot.height) == (expected.width, expected.height):
        images.diff_image(shot, expected).write_png(os.path.join(outdir, name + "-diff.png"))
    return checks.expect(False, f"{what}: {count} pixels differ from the headless render "
                                f"(window {shot.width} x {shot.height}, render {expected.width} x "
                                f"{expected.height}, box {box}); images in {outdir}")


def inside(box, rect):
    left, top, width, height = rect
    return (box is not None and box[0] >= left and box[1] >= top and
            box[2] < left + width and box[3] < top + height)


def check_segments(checks, a, segments):
    """The GTK 3 backend's own present; Qt's backing store chooses for itself."""
    if BACKEND.name != "gtk3":
        return
    if a.without_shm:
        checks.equal(segments, [], "without MIT-SHM the program maps no shared segment")
    else:
        checks.expect(len(segments) >= 1,
                      f"the back buffer lies in memory shared with the X server ({segments})")


def test_demo_interaction(a):
    checks = Checks()
    os.makedirs(a.out, exist_ok=True)
    caption = lfm_label_caption(a.lfm)
    played = demo_input()
    # Without the server's shared-memory extension the pictures go through the connection.
    with Session(xvfb_args=["-extension", "MIT-SHM"] if a.without_shm else []) as s:
        # The headless reference first: one run of the snapshot tool for every step.
        refdir = os.path.join(s.workdir, "headless")
        os.makedirs(refdir)
        script = os.path.join(refdir, "input.txt")
        with open(script, "w") as f:
            f.write(played.script())
        r = subprocess.run([a.snapshot, "--form", "TfrmMain", "--out",
                            os.path.join(refdir, "initial.png"), "--script", script],
                           capture_output=True, text=True, timeout=60)
        if r.returncode != 0:
            raise Failure(f"{a.snapshot}: {r.stderr.strip()}")
        expected = {name: images.read_png(os.path.join(refdir, name + ".png"))
                    for name, _what, _actions in played.steps}

        started = time.monotonic()
        app = s.start(BACKEND.argv(a.demo), "demo", BACKEND.env(s))
        wid = s.x.find_window("NuvControls demo")
        checks.equal(wait_until(lambda: s.x.focused_window() == wid, 5), True,
                     "the window has the keyboard focus before the first comparison")
        # The segments are looked at after every step: a window quiet for a second keeps
        # its picture compact, without its segment, until it draws again.
        segments = shared_segments(app.proc.pid)
        shots = {}
        for name, what, actions in played.steps:
            played.play(s, wid, actions)
            ok, shots[name] = wait_stable(s, wid, expected[name])
            segments = segments or shared_segments(app.proc.pid)
            report_compare(checks, ok, shots[name], expected[name], a.out, "interaction-" + name,
                           what)
        check_segments(checks, a, segments)

        def differ(x, y):
            return images.difference(shots[x], shots[y])
        count, box = differ("start", "unfocused")
        checks.expect(count > 0 and inside(box, DEMO_CONTROLS["NuvButton1"]),
                      f"losing the focus changes the button only ({count} pixels in {box})")
        checks.equal(differ("start", "refocused")[0], 0, "with the focus back it looks as at start")
        count, box = differ("start", "dragged")
        checks.expect(count > 0 and box[1] < 32 + 28,
                      f"the drag changes the bars at the top ({count} pixels in {box})")
        checks.expect(differ("click1", "click6")[0] > 0 and differ("click6", "hover")[0] == 0,
                      "six clicks show scheme 1 again: as hovering without clicks")
        count, box = differ("away", "hover")
        checks.expect(count > 0 and inside(box, DEMO_CONTROLS["NuvButton1"]),
                      f"hovering changes the button only ({count} pixels in {box})")
        checks.equal(differ("away", "tab")[0], 0, "Tab leaves the focus on the button")
        checks.expect(differ("tab", "space")[0] > 0 and differ("click1", "space")[0] > 0,
                      "Space moves on to scheme 2 (unhovered, so unlike the clicked look)")

        # Two label clicks far enough apart not to make a double click: one start each.
        for n, x in enumerate((100, 160), start=1):
            played.play(s, wid, [("move", "Label1", x, 11), ("click",)])
            wait_until(lambda: len(s.browser.calls()) >= n, 5)
        time.sleep(0.5)  # room for a start too many
        checks.equal(s.browser.calls(), [[caption], [caption]],
                     "each label click opens the caption once, as one argument")
        close_and_wait(checks, s, wid, app, "demo")
        print(f"(window part took {time.monotonic() - started:.1f} s)", flush=True)
    return checks


# ---------------------------------------------------------------- device scale

def test_demo_scale(a):
    """The demo under GDK_SCALE=2: every step of the interaction shows exactly the headless
    render at device scale 2, driven at device pixels that hit the same controls."""
    checks = Checks()
    os.makedirs(a.out, exist_ok=True)
    scale = 2
    played = demo_input()
    # Room for the window at twice its place and size.
    with Session(2048, 1024) as s:
        refdir = os.path.join(s.workdir, "headless")
        os.makedirs(refdir)
        script = os.path.join(refdir, "input.txt")
        with open(script, "w") as f:
            f.write(played.script())
        for sc in (1, scale):
            os.makedirs(os.path.join(refdir, f"x{sc}"))
            r = subprocess.run([a.snapshot, "--form", "TfrmMain", "--scale", str(sc), "--out",
                                os.path.join(refdir, f"x{sc}", "initial.png"), "--script",
                                script], capture_output=True, text=True, timeout=60)
            if r.returncode != 0:
                raise Failure(f"{a.snapshot}: {r.stderr.strip()}")
        expected = {name: images.read_png(os.path.join(refdir, f"x{scale}", name + ".png"))
                    for name, _what, _actions in played.steps}
        one = {name: images.read_png(os.path.join(refdir, "x1", name + ".png"))
               for name, _what, _actions in played.steps}
        checks.equal((expected["start"].width, expected["start"].height), (534, 410),
                     "the scale-2 render has twice the pixels per side")

        app = s.start(BACKEND.argv(a.demo), "demo", BACKEND.env(s, scale))
        wid = s.x.find_window("NuvControls demo")
        checks.equal(s.x.geometry(wid), (960, 290, 534, 410),
                     "client area 534 x 410 device pixels at (960, 290)")
        checks.equal(wait_until(lambda: s.x.focused_window() == wid, 5), True,
                     "the window has the keyboard focus before the first comparison")
        segments = shared_segments(app.proc.pid)
        shots = {}
        for name, what, actions in played.steps:
            played.play(s, wid, actions, scale)
            ok, shots[name] = wait_stable(s, wid, expected[name])
            segments = segments or shared_segments(app.proc.pid)
            report_compare(checks, ok, shots[name], expected[name], a.out, "scale2-" + name,
                           what + f" ({BACKEND.name} at scale 2)")
            checks.expect(images.difference(shots[name], one[name].enlarged(scale))[0] > 0,
                          f"{name}: not the scale-1 picture enlarged")
        check_segments(checks, a, segments)

        # The button's caption at both scales, side by side in the output folder.
        left, top, width, height = DEMO_CONTROLS["NuvButton1"]
        shots["start"].crop(scale * left, scale * top, scale * width, scale * height).write_png(
            os.path.join(a.out, "caption-scale2.png"))
        one["start"].crop(left, top, width, height).enlarged(scale).write_png(
            os.path.join(a.out, "caption-scale1-enlarged.png"))
        close_and_wait(checks, s, wid, app, "demo at scale 2")
    return checks


def snapshots(tool, workdir, scale, script):
    """Headless renders of the demo at a device scale: the start and every snap of script."""
    d = os.path.join(workdir, f"change-x{scale}")
    os.makedirs(d)
    path = os.path.join(d, "input.txt")
    with open(path, "w") as f:
        f.write(script)
    r = subprocess.run([tool, "--form", "TfrmMain", "--scale", str(scale), "--out",
                        os.path.join(d, "start.png"), "--script", path],
                       capture_output=True, text=True, timeout=60)
    if r.returncode != 0:
        raise Failure(f"{tool}: {r.stderr.strip()}")
    return lambda name: images.read_png(os.path.join(d, name + ".png"))


def test_demo_scale_change(a):
    """The window's scale changes while the demo runs (the screen's XSETTINGS scale, as
    when the window moves to a monitor of another density): it repaints at the new scale,
    and input keeps hitting the same controls."""
    checks = Checks()
    os.makedirs(a.out, exist_ok=True)
    require_tools("xsettingsd")
    with Session(2048, 1024) as s:
        click = ("move NuvButton1 90 12\nclick\nsnap click.png\n"
                 "move NuvPanel1 150 110\nsnap away.png\n")
        x1 = snapshots(a.snapshot, s.workdir, 1, click)
        x2 = snapshots(a.snapshot, s.workdir, 2, click)
        config = os.path.join(s.workdir, "xsettingsd.conf")

        def set_scale(scale):
            with open(config, "w") as f:
                f.write(f"Gdk/WindowScalingFactor {scale}\n")
        set_scale(1)
        settings = s.start(["xsettingsd", "-c", config], "xsettingsd")
        time.sleep(0.5)  # the settings selection owned before GTK looks for it
        app = s.start(BACKEND.argv(a.demo), "demo", BACKEND.env(s))
        wid = s.x.find_window("NuvControls demo")
        ok, shot = wait_stable(s, wid, x1("start"))
        report_compare(checks, ok, shot, x1("start"), a.out, "change-x1", "scale 1 at start")

        set_scale(2)
        settings.proc.send_signal(signal.SIGHUP)
        ok, shot = wait_stable(s, wid, x2("start"))
        report_compare(checks, ok, shot, x2("start"), a.out, "change-x2",
                       "scale changed to 2 while running: repainted at scale 2")
        x, y, _w, _h = s.x.geometry(wid)
        left, top = DEMO_CONTROLS["NuvButton1"][:2]
        s.x.move(x + 2 * (left + 90) + 1, y + 2 * (top + 12) + 1)
        s.x.xdotool("click", 1)
        ok, shot = wait_stable(s, wid, x2("click"))
        report_compare(checks, ok, shot, x2("click"), a.out, "change-x2-click",
                       "a click at scale 2 on the button: scheme 2")

        set_scale(1)
        settings.proc.send_signal(signal.SIGHUP)
        # The window shrinks under the pointer, which is left outside it: the button is
        # not hot any more, as over the panel.
        ok, shot = wait_stable(s, wid, x1("away"))
        report_compare(checks, ok, shot, x1("away"), a.out, "change-back-x1",
                       "back to scale 1: scheme 2 at scale 1")
        x, y, _w, _h = s.x.geometry(wid)
        s.x.move(x + 150, y + 110)
        ok, shot = wait_stable(s, wid, x1("away"))
        report_compare(checks, ok, shot, x1("away"), a.out, "change-back-x1-away",
                       "pointer over the panel at scale 1: the button no longer hot")
        close_and_wait(checks, s, wid, app, "demo with scale changes")
    return checks


# ---------------------------------------------------------------- harness form

class FormLog:
    def __init__(self, path):
        self.path = path
        self.seen = 0

    def lines(self):
        if not os.path.exists(self.path):
            return []
        with open(self.path, encoding="utf-8") as f:
            return f.read().splitlines()

    def take(self, count, timeout=5, settle=0.3, moves=False):
        """The next lines once there are count of them (moves left out unless asked for),
        after a pause that lets any extra line arrive."""
        def fresh():
            new = self.lines()[self.seen:]
            return new if moves else [l for l in new if " move " not in l]
        wait_until(lambda: len(fresh()) >= count, timeout)
        time.sleep(settle)
        all_new = self.lines()[self.seen:]
        self.seen += len(all_new)
        return all_new if moves else [l for l in all_new if " move " not in l]


def start_form(s, a, name, link, log_path, left=100, top=100, width=300, height=200):
    title = "NuvControls harness " + name
    args = ["--caption", title, "--link", link, "--log", log_path, "--left", str(left),
            "--top", str(top), "--width", str(width), "--height", str(height)]
    app = s.start(BACKEND.argv(a.form, *args), name, BACKEND.env(s))
    wid = s.x.find_window(title)
    return app, wid, ["harness", *args[:4]]  # the render tool gets caption and link only


TRICKY = ("https://example.org/a b?q='single'&r=\"double\"&s=$(touch {dir}/ran) ;"
          " `touch {dir}/ran2` -rf | x")


def test_link_quoting(a):
    checks = Checks()
    os.makedirs(a.out, exist_ok=True)
    with Session() as s:
        tricky = TRICKY.format(dir=s.workdir)
        log = FormLog(os.path.join(s.workdir, "form.log"))
        app, wid, render_args = start_form(s, a, "quoting", tricky, log.path)
        compare_window(checks, s, wid, render(a.render, render_args, s.workdir, "quoting"), a.out,
                       "quoting-window", "tricky caption")
        link = (100 + 150, 100 + 200 - 11)
        s.x.move(*link)
        s.x.xdotool("click", 1)
        lines = log.take(1)
        checks.expect("link open ok" in lines, f"the open operation reports success ({lines})")
        wait_until(lambda: s.browser.calls(), 5)
        time.sleep(0.3)
        checks.equal(s.browser.calls(), [[tricky]],
                     "spaces, quotes, $(...), back-quotes, ';', '|' and ' -rf' arrive verbatim "
                     "as one argument")
        checks.expect(not os.path.exists(os.path.join(s.workdir, "ran")) and
                      not os.path.exists(os.path.join(s.workdir, "ran2")), "no shell ran any of it")
        close_and_wait(checks, s, wid, app, "tricky caption")

        # A text starting with '-' has no scheme: no handler is found and nothing starts,
        # so it can never reach a browser as an option.
        dash = "--new-window https://example.org/"
        log = FormLog(os.path.join(s.workdir, "form-dash.log"))
        app, wid, _ = start_form(s, a, "dash", dash, log.path)
        s.x.move(*link)
        s.x.xdotool("click", 1)
        lines = log.take(1)
        checks.expect("link open failed" in lines, f"a leading '-' is refused ({lines})")
        time.sleep(0.5)
        checks.equal(len(s.browser.calls()), 1, "and starts no browser")
        # Another client destroying the window ends the form like a close.
        s.x.x.destroy(wid)
        checks.equal(app.wait(10), 0, "window destroyed from outside: the program ends with 0")
    return checks


def test_input(a):
    checks = Checks()
    os.makedirs(a.out, exist_ok=True)
    with Session() as s:
        log = FormLog(os.path.join(s.workdir, "form.log"))
        app, wid, render_args = start_form(s, a, "input", "https://example.org/", log.path)
        checks.equal(s.x.geometry(wid), (100, 100, 300, 200), "placed and sized")
        checks.equal(log.take(1), ["p1 setfocus"], "mapped window takes the focus; p1 has it")
        compare_window(checks, s, wid, render(a.render, render_args, s.workdir, "input"), a.out,
                       "input-window", "at start")

        def stage(what, action, expected, moves=False):
            action()
            got = log.take(len(expected), moves=moves)
            checks.equal(got, expected, what)
            return got

        p1 = (100 + 50, 100 + 50)  # (40, 40) in p1
        stage("pointer enters p1", lambda: s.x.move(*p1), ["p1 enter"])
        stage("click: press, click, release", lambda: s.x.xdotool("click", 1),
              ["p1 down left Left 40 40", "p1 click", "p1 up left - 40 40"])
        time.sleep(CLICK_GAP)
        stage("double click: one click, the second press flagged",
              lambda: s.x.xdotool("click", "--repeat", 2, "--delay", 60, 1),
              ["p1 down left Left 40 40", "p1 click", "p1 up left - 40 40",
               "p1 down left Left+Double 40 40", "p1 dblclick", "p1 up left - 40 40"])
        time.sleep(CLICK_GAP)
        stage("triple click: a double click and a click",
              lambda: s.x.xdotool("click", "--repeat", 3, "--delay", 60, 1),
              ["p1 down left Left 40 40", "p1 click", "p1 up left - 40 40",
               "p1 down left Left+Double 40 40", "p1 dblclick", "p1 up left - 40 40",
               "p1 down left Left 40 40", "p1 click", "p1 up left - 40 40"])
        time.sleep(CLICK_GAP)
        stage("slow clicks are two clicks",
              lambda: s.x.xdotool("click", "--repeat", 2, "--delay", 600, 1),
              ["p1 down left Left 40 40", "p1 click", "p1 up left - 40 40",
               "p1 down left Left 40 40", "p1 click", "p1 up left - 40 40"])
        time.sleep(CLICK_GAP)
        stage("right button", lambda: s.x.xdotool("click", 3),
              ["p1 down right Right 40 40", "p1 up right - 40 40"])
        stage("middle button", lambda: s.x.xdotool("click", 2),
              ["p1 down middle Middle 40 40", "p1 up middle - 40 40"])
        time.sleep(CLICK_GAP)
        stage("shift held over a click",
              lambda: s.x.xdotool("keydown", "shift", "click", 1, "keyup", "shift"),
              ["p1 keydown 16 -", "p1 down left Shift+Left 40 40", "p1 click",
               "p1 up left Shift 40 40", "p1 keyup 16 Shift"])
        time.sleep(CLICK_GAP)

        def drag_out():
            s.x.xdotool("mousedown", 1)
            s.x.move(100 + 200, 100 + 50)  # over p2, still captured by p1
            s.x.move(50, 50)               # outside the window
            s.x.xdotool("mouseup", 1)
        got = stage("press, drag over p2 and out, release outside: no click, one leave each",
                    drag_out, ["p1 down left Left 40 40", "p1 leave", "p2 enter", "p2 leave",
                               "p1 up left - -60 -60"], moves=False)
        moves = [l for l in log.lines() if l.startswith("p1 move Left -60 -60")]
        checks.expect(bool(moves), "captured motion outside the window reaches p1")
        stage("back over p1 after the extra UNGRAB leave", lambda: s.x.move(*p1), ["p1 enter"])
        stage("pointer leaves the window", lambda: s.x.move(1, 1), ["p1 leave"])

        def key(name):
            return lambda: s.x.xdotool("key", name)

        def combo(modifier, name):
            # xdotool's "key shift+a" lets go of the modifier first; a hand does not.
            return lambda: s.x.xdotool("keydown", modifier, "keydown", name, "keyup", name,
                                       "keyup", modifier)
        stage("Tab moves the focus", key("Tab"), ["p1 killfocus", "p2 setfocus", "p2 keyup 9 -"])
        compare_window(checks, s, wid,
                       render(a.render, [*render_args, "--tab", "1"], s.workdir, "input-tab"),
                       a.out, "input-window-tab", "after Tab (repainted from the idle handler)")
        stage("Shift+Tab (ISO_Left_Tab) moves it back", combo("shift", "Tab"),
              ["p2 keydown 16 -", "p2 killfocus", "p1 setfocus", "p1 keyup 9 Shift",
               "p1 keyup 16 Shift"])
        stage("Return is offered as a dialog key first", key("Return"),
              ["p1 dialogkey 13 -", "p2 dialogkey 13 -", "p1 keydown 13 -", "p1 keyup 13 -"])
        stage("Escape too", key("Escape"),
              ["p1 dialogkey 27 -", "p2 dialogkey 27 -", "p1 keydown 27 -", "p1 keyup 27 -"])
        stage("space", key("space"), ["p1 keydown 32 -", "p1 char 32 -", "p1 keyup 32 -"])
        stage("a", key("a"), ["p1 keydown 65 -", "p1 char 97 -", "p1 keyup 65 -"])
        stage("Shift+a", combo("shift", "a"),
              ["p1 keydown 16 -", "p1 keydown 65 Shift", "p1 char 65 Shift", "p1 keyup 65 Shift",
               "p1 keyup 16 Shift"])
        stage("Shift+1: key 1, character '!'", combo("shift", "1"),
              ["p1 keydown 16 -", "p1 keydown 49 Shift", "p1 char 33 Shift", "p1 keyup 49 Shift",
               "p1 keyup 16 Shift"])
        stage("Alt+a is offered as an accelerator",
              combo("alt", "a"),
              ["p1 keydown 18 -", "p1 keydown 65 Alt", "p1 dialogchar 97 Alt",
               "p2 dialogchar 97 Alt", "p1 keyup 65 Alt", "p1 keyup 18 Alt"])
        stage("Ctrl+a types nothing", combo("ctrl", "a"),
              ["p1 keydown 17 -", "p1 keydown 65 Ctrl", "p1 keyup 65 Ctrl", "p1 keyup 17 Ctrl"])
        stage("Super+a is Meta and types nothing", combo("super", "a"),
              ["p1 keydown 91 -", "p1 keydown 65 Meta", "p1 keyup 65 Meta", "p1 keyup 91 Meta"])
        stage("F10 reaches the layer", key("F10"), ["p1 keydown 121 -", "p1 keyup 121 -"])
        stage("arrow key", key("Left"), ["p1 keydown 37 -", "p1 keyup 37 -"])
        stage("window loses the focus", s.x.x.focus_root, ["p1 killfocus"])
        stage("and gets it back", lambda: s.x.xdotool("windowfocus", "--sync", wid), ["p1 setfocus"])

        s.x.xdotool("windowsize", wid, 360, 260)
        checks.equal(wait_until(lambda: s.x.geometry(wid)[2:] == (360, 260), 5) and
                     s.x.geometry(wid), (100, 100, 360, 260), "resized to 360 x 260")
        compare_window(checks, s, wid,
                       render(a.render, [*render_args, "--size", "360", "260"], s.workdir,
                              "input-360x260"), a.out, "input-window-360x260", "resized")
        close_and_wait(checks, s, wid, app, "harness form")
    return checks


# ---------------------------------------------------------------- any program

def test_with_display(a):
    checks = Checks()
    with Session() as s:
        r = subprocess.run([a.program], env=s.env(), timeout=150)
        checks.equal(r.returncode, 0, f"{os.path.basename(a.program)} under {s.x.display}: exit code")
    return checks


# A program whose main form is gone has nothing left to show: it must end, not linger in
# its loop with no window. Each way of freeing the form runs in a process of its own.
END_OF_LIFE_WAIT = 10


def test_end_of_life(a):
    checks = Checks()
    with Session() as s:
        for mode in ("queue", "timer"):
            what = f"{os.path.basename(a.program)} {mode}"
            started = time.monotonic()
            try:
                r = subprocess.run([a.program, mode], env=s.env(), capture_output=True,
                                   text=True, timeout=END_OF_LIFE_WAIT)
            except subprocess.TimeoutExpired:
                checks.expect(False, f"{what}: still running {END_OF_LIFE_WAIT} s after the "
                                     "main form was freed (Run() did not return)")
                continue
            took = time.monotonic() - started
            checks.equal(r.returncode, 0, f"{what}: exit code after {took:.1f} s "
                                          f"(stderr: {r.stderr.strip()!r})")
            checks.expect(not GTK_COMPLAINTS.search(r.stderr),
                          f"{what}: no GTK warnings ({r.stderr.strip()!r})")
    return checks


# ---------------------------------------------------------------- runtime form

def test_runtime(a):
    """A worker thread's steps through Application().Queue, a GLib timer and anchors, in a
    real window, against the headless render of the same form after the same work."""
    checks = Checks()
    os.makedirs(a.out, exist_ok=True)
    with Session() as s:
        log = FormLog(os.path.join(s.workdir, "runtime.log"))
        title = "NuvControls harness runtime"
        args = ["--caption", title, "--log", log.path, "--left", "100", "--top", "100",
                "--width", "300", "--height", "200"]
        app = s.start(BACKEND.argv(a.form, *args), "runtime", BACKEND.env(s))
        wid = s.x.find_window(title)
        wait_until(lambda: "steps done" in log.lines() and "timer done" in log.lines(), 10)
        time.sleep(0.5)  # room for a tick too many
        lines = log.lines()
        steps = [l for l in lines if l.startswith("step ")]
        checks.equal(steps, [f"step {i} ui" for i in range(1, 101)],
                     "the worker's 100 steps ran on the UI thread, in the order queued")
        checks.expect("steps done" in lines, "the last step ran")
        ticks = [l.split() for l in lines if l.startswith("tick ")]
        checks.equal([int(t[1]) for t in ticks], [1, 2, 3, 4, 5],
                     "the timer ticked five times and stopped itself")
        times = [int(t[2]) for t in ticks]
        gaps = [b - a for a, b in zip(times, times[1:])]
        checks.expect(times and times[0] >= 95 and all(g >= 95 for g in gaps),
                      f"ticks at least an interval (100 ms) apart ({times} ms)")
        checks.expect(times and times[-1] < 3000, f"and all within 3 s ({times} ms)")
        render_args = ["runtime", "--caption", title]
        compare_window(checks, s, wid, render(a.render, render_args, s.workdir, "runtime"),
                       a.out, "runtime-window", "after the steps and ticks")

        s.x.xdotool("windowsize", wid, 400, 260)
        checks.equal(wait_until(lambda: s.x.geometry(wid)[2:] == (400, 260), 5) and
                     s.x.geometry(wid), (100, 100, 400, 260), "resized to 400 x 260")
        grown = render(a.render, [*render_args, "--size", "400", "260"], s.workdir,
                       "runtime-400x260")
        if compare_window(checks, s, wid, grown, a.out, "runtime-window-400x260", "resized"):
            shot = s.x.screenshot(wid)
            # The corner panel kept its 10 px to the right and bottom edges; the bar anchored
            # left and right reaches 90 px from the right edge, as it did before.
            before = render(a.render, render_args, s.workdir, "runtime-again")
            checks.equal(shot.pixel(400 - 11, 260 - 11), before.pixel(300 - 11, 200 - 11),
                         "the corner panel moved with the bottom right corner")
            checks.expect(shot.pixel(400 - 91, 18) != shot.pixel(400 - 89, 18) and
                          shot.pixel(300 - 91, 18) == shot.pixel(300 - 92, 18),
                          "the stepped bar stretched to 90 px from the new right edge")
        checks.equal([l for l in log.lines() if l.startswith("tick ")],
                     [l for l in lines if l.startswith("tick ")], "no tick after it stopped")
        close_and_wait(checks, s, wid, app, "runtime form")
    return checks


# ---------------------------------------------------------------- live preview

PREVIEW_TITLE = "NuvControls preview"
BAR = (0xB0, 0x1C, 0x1C)  # the error bar's colour


def preview_description(caption, colour="clCream", extra=""):
    """A small form: a panel filling it, whose caption and face colour the edits change."""
    return ("object Form1: TForm\n"
            "  Left = 120\n  Top = 100\n  Width = 220\n  Height = 90\n"
            f"  Caption = '{PREVIEW_TITLE}'\n"
            "  object NuvPanel1: TNuvPanel\n"
            "    Left = 0\n    Top = 0\n    Width = 220\n    Height = 90\n    Align = alClient\n"
            f"    Caption = '{caption}'\n"
            f"    ColorFace = {colour}\n"
            f"{extra}"
            "    object NuvButton1: TNuvButton\n"
            "      Left = 10\n      Top = 10\n      Width = 80\n      Height = 24\n"
            "      Caption = 'Hover'\n"
            "    end\n"
            "  end\n"
            "end\n")


def test_preview(a):
    """nuv_snapshot --watch in a real window: each save shows the new form, exactly as the
    headless render of it; a burst of saves is one reload; a save with errors keeps the last
    good picture, prints every error in the compiler form and shows a bar below the form,
    which goes once the file is mended."""
    checks = Checks()
    os.makedirs(a.out, exist_ok=True)
    with Session() as s:
        folder = os.path.join(s.workdir, "forms")
        os.makedirs(folder)
        path = os.path.join(folder, "form.lfm")
        texts = {"first": preview_description("First"),
                 "second": preview_description("Second", "clSkyBlue"),
                 "third": preview_description("Third", "clMoneyGreen")}
        expected = {}
        for name, text in texts.items():
            source = os.path.join(s.workdir, name + ".lfm")
            with open(source, "w") as f:
                f.write(text)
            png = os.path.join(s.workdir, name + ".png")
            # With the pointer over the button too: input reaches the form shown.
            r = subprocess.run([a.snapshot, "--description", source, "--out", png,
                                "--do", f"move 50 22; snap {name}-hover.png; move 300 300; "
                                        f"resize 260 110; snap {name}-260x110.png"],
                               capture_output=True, text=True, timeout=60)
            if r.returncode != 0:
                raise Failure(f"{a.snapshot} --description {source}: {r.stderr.strip()}")
            expected[name] = images.read_png(png)
            for shown in ("hover", "260x110"):
                expected[f"{name}-{shown}"] = images.read_png(
                    os.path.join(s.workdir, f"{name}-{shown}.png"))
        checks.expect(images.difference(expected["first"], expected["second"])[0] > 0 and
                      images.difference(expected["second"], expected["third"])[0] > 0,
                      "the three descriptions render differently")

        def save(text, replace=False):
            """In place (truncated and written, as most editors do), or a new file renamed
            onto the name (as editors that save atomically do)."""
            if replace:
                temp = path + ".new"
                with open(temp, "w") as f:
                    f.write(text)
                os.replace(temp, path)
            else:
                with open(path, "w") as f:
                    f.write(text)

        save(texts["first"])
        app = s.start([a.snapshot, "--watch", path], "preview")

        def oks():
            with open(app.out_path, encoding="utf-8", errors="replace") as f:
                return [l for l in f.read().splitlines() if l == f"{path}: ok"]

        def errors():
            return [l for l in app.stderr().splitlines() if l.strip()]

        def wait_loads(n, what):
            if not wait_until(lambda: len(oks()) >= n, 10):
                raise Failure(f"{what}: {len(oks())} loads reported, not {n} "
                              f"(stderr: {app.stderr().strip()!r})")

        wait_loads(1, "at start")
        wid = s.x.find_window(PREVIEW_TITLE)
        ok, shot = wait_stable(s, wid, expected["first"])
        report_compare(checks, ok, shot, expected["first"], a.out, "preview-first", "at start")

        save(texts["second"])
        wait_loads(2, "saved in place")
        ok, shot = wait_stable(s, wid, expected["second"])
        report_compare(checks, ok, shot, expected["second"], a.out, "preview-second",
                       "saved in place: the new caption and colour")
        checks.equal(s.x.find_window(PREVIEW_TITLE), wid, "the same window shows the new form")
        s.x.move(120 + 50, 100 + 22)
        ok, shot = wait_stable(s, wid, expected["second-hover"])
        report_compare(checks, ok, shot, expected["second-hover"], a.out, "preview-second-hover",
                       "the pointer over the new form's button")
        s.x.move(1, 1)
        ok, shot = wait_stable(s, wid, expected["second"])
        report_compare(checks, ok, shot, expected["second"], a.out, "preview-second-left",
                       "and away from the window again")
        checks.equal(errors(), [], "nothing on stderr (no half-written file was read)")

        # Ten saves in a burst, by rename, alternating so each differs from the one before.
        for i in range(10):
            save(texts["first" if i % 2 else "second"] if i < 9 else texts["third"], replace=True)
        wait_loads(3, "a burst of ten saves")
        ok, shot = wait_stable(s, wid, expected["third"])
        report_compare(checks, ok, shot, expected["third"], a.out, "preview-third",
                       "after a burst of ten saves by rename: the last")
        time.sleep(0.5)  # room for a reload too many
        # One reload when the ten come within the settling time; a loaded machine may part
        # them once or twice. Without settling each save would be one.
        checks.expect(len(oks()) - 2 <= 3,
                      f"the burst of ten saves was one reload, three at most ({len(oks()) - 2})")

        # A save with errors: an unknown property and a bad value.
        broken = preview_description("Third", "clMoneyGreen",
                                     "    Colour = clRed\n    BevelWidth = 'wide'\n")
        loads = len(oks())
        save(broken)
        wanted = [f"{path}:15:5: unknown property Colour of TNuvPanel",
                  f"{path}:16:18: integer expected for BevelWidth"]
        got = wait_until(lambda: len(errors()) >= 2 and errors(), 10) or errors()
        checks.equal(got, wanted, "every error on stderr as FILE:LINE:COLUMN: MESSAGE")
        w, h = expected["third"].width, expected["third"].height
        grown = wait_until(lambda: s.x.geometry(wid)[2:] == (w, h + 20), 5)
        checks.expect(bool(grown), f"the window grows by the bar's 20 rows ({s.x.geometry(wid)})")

        def with_bar():
            t = s.x.screenshot(wid)
            return t if (t.width, t.height) == (w, h + 20) and t.pixel(1, h + 18) == BAR else None
        shot = wait_until(with_bar, 5) or s.x.screenshot(wid)
        shot.write_png(os.path.join(a.out, "preview-broken.png"))
        checks.expect(with_bar() is not None, "below the form a dark red bar")
        bar = shot.crop(0, h, w, 20) if shot.height == h + 20 else shot
        if shot.height == h + 20:
            checks.equal(images.difference(shot.crop(0, 0, w, h), expected["third"])[0], 0,
                         "above the bar the last good picture stays, every pixel")
            colours = {bar.pixel(x, y) for x in range(w) for y in range(20)}
            checks.expect((255, 255, 255) in colours, "with white text in the bar")
        checks.equal(len(oks()), loads, "no load reported for it")
        checks.equal(s.x.title(wid), PREVIEW_TITLE, "the title stays the last good form's")

        # Another error: the bar says something else, the form above it still the same.
        save(preview_description("Third", "clMoneyGreen", "    Top = x\n"))
        wait_until(lambda: len(errors()) >= 3, 10)
        checks.equal(errors()[2:], [f"{path}:15:11: integer expected for Top"],
                     "the next error, alone")
        changed = wait_until(lambda: (lambda t: images.difference(t.crop(0, h, w, 20), bar)[0] > 0
                                      and t)(s.x.screenshot(wid)), 5)
        checks.expect(bool(changed), "the bar shows the new error")
        if changed:
            checks.equal(images.difference(changed.crop(0, 0, w, h), expected["third"])[0], 0,
                         "and the form above it is untouched")

        # Resized with the bar showing: the form gets the window less the bar's rows.
        s.x.xdotool("windowsize", wid, 260, 130)
        wanted_form = expected["third-260x110"]

        def resized():
            t = s.x.screenshot(wid)
            return (t if (t.width, t.height) == (260, 130) and t.pixel(1, 128) == BAR and
                    images.difference(t.crop(0, 0, 260, 110), wanted_form)[0] == 0 else None)
        shot = wait_until(resized, 5)
        checks.expect(bool(shot), "resized to 260 x 130 with the bar: the form is 260 x 110 above it, "
                                  "as the headless render resized so")
        (shot or s.x.screenshot(wid)).write_png(os.path.join(a.out, "preview-resized.png"))

        # The file removed (an editor that moves the old one away first): kept, said, shown.
        os.remove(path)
        wait_until(lambda: len(errors()) >= 4, 10)
        checks.equal(errors()[3:], [f"nuv_snapshot: cannot read {path}"],
                     "a removed file is said once")

        save(texts["first"])
        wait_loads(loads + 1, "mended")
        ok, shot = wait_stable(s, wid, expected["first"])
        report_compare(checks, ok, shot, expected["first"], a.out, "preview-mended",
                       "mended: the bar is gone and the new form shows")
        checks.equal(s.x.geometry(wid)[2:], (w, h), "the window is the form's size again")
        close_and_wait(checks, s, wid, app, "preview")

        # Broken from the start: an empty form named after the file, with the bar, until
        # the first good save.
        save(broken)
        app = s.start([a.snapshot, "--watch", path], "preview-broken-start")
        wid = s.x.find_window("form.lfm")
        size = wait_until(lambda: s.x.geometry(wid)[2:] == (400, 120) and s.x.geometry(wid), 5)
        checks.expect(bool(size), f"an empty 400 x 100 form and the bar ({s.x.geometry(wid)})")
        shot = wait_until(lambda: (lambda t: t.pixel(1, 118) == BAR and t)(s.x.screenshot(wid)), 5)
        checks.expect(bool(shot), "with the bar at the bottom")
        if shot:
            shot.write_png(os.path.join(a.out, "preview-broken-start-bar.png"))
        checks.equal(errors(), wanted, "the errors on stderr")
        save(texts["second"])
        wait_loads(1, "the first good save")
        ok, shot = wait_stable(s, wid, expected["second"])
        report_compare(checks, ok, shot, expected["second"], a.out, "preview-broken-start",
                       "the first good save shows its form in the same window")
        close_and_wait(checks, s, wid, app, "preview from a broken file")

        # Without a display, and with a folder that does not exist.
        env = {k: v for k, v in s.env().items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        r = subprocess.run([a.snapshot, "--watch", path], env=env, capture_output=True,
                           text=True, timeout=30)
        checks.expect(r.returncode == 2 and "cannot open display" in r.stderr,
                      f"without a display: exit 2 and says so ({r.returncode}, "
                      f"{r.stderr.strip()!r})")
        missing = os.path.join(s.workdir, "nowhere", "form.lfm")
        r = subprocess.run([a.snapshot, "--watch", missing], env=s.env(), capture_output=True,
                           text=True, timeout=30)
        checks.expect(r.returncode == 1 and f"cannot watch {missing}" in r.stderr,
                      f"a folder that does not exist: exit 1 and says so ({r.returncode}, "
                      f"{r.stderr.strip()!r})")
    return checks


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("command",
                        choices=["demo", "demo-interaction", "demo-scale", "demo-scale-change",
                                 "no-display", "lost-display",
                                 "link-quoting", "input", "theme", "with-display", "runtime",
                                 "preview", "end-of-life"])
    parser.add_argument("--demo")
    parser.add_argument("--snapshot")
    parser.add_argument("--form")
    parser.add_argument("--render")
    parser.add_argument("--lfm")
    parser.add_argument("--program")
    parser.add_argument("--check")
    parser.add_argument("--out", default=".")
    parser.add_argument("--without-shm", action="store_true",
                        help="the X server without its MIT-SHM extension")
    parser.add_argument("--backend", choices=["gtk3", "qt6"], default="gtk3")
    a = parser.parse_args()
    global BACKEND
    BACKEND = Backend(a.backend)
    # The test runner's image folder, when it names one, holds the screenshots too.
    artifacts = os.environ.get("NUV_TEST_ARTIFACTS")
    if artifacts:
        a.out = os.path.join(artifacts, "harness-" + os.path.basename(os.path.normpath(a.out)))
    run = {"demo": test_demo, "demo-interaction": test_demo_interaction,
           "demo-scale": test_demo_scale, "demo-scale-change": test_demo_scale_change,
           "no-display": test_no_display, "lost-display": test_lost_display, "link-quoting": test_link_quoting,
           "input": test_input, "theme": test_theme,
           "with-display": test_with_display, "runtime": test_runtime,
           "preview": test_preview, "end-of-life": test_end_of_life}[a.command]
    return run_checks(run, a)


if __name__ == "__main__":
    sys.exit(main())
