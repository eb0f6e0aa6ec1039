#!/usr/bin/python3
"""The demo window as assistive technology sees it: through AT-SPI, under Xvfb, with a D-Bus
session and the accessibility bus of its own. Walks the accessible tree and checks roles,
names, states, values and extents; clicks the button and sets the upper track bar through
AT-SPI and compares the window with headless renders; catches focus, pressed-state, value
and bounds events; follows a move and a resize of the window.

  accessibility.py --demo PROG --snapshot PROG --lfm FILE --out DIR [--backend qt6]
  accessibility.py --program nuv_description_form --description FILE --out DIR [--backend qt6]

The second form checks a form read from a description file (accessible_features.lfm): a
busy bar, a bar whose text is its description, names and descriptions a program set, a
label naming its control (labelled-by and label-for), and a keyboard slider (focusable, its
line size as the smallest step), then focuses the slider with the label's accelerator and
moves it with keys pressed through xdotool, reading each new value back over AT-SPI.

With --backend qt6 the demo runs on Qt 6, whose own AT-SPI bridge shows the tree: the
window holds the controls itself (no drawing area between), Qt has no orientation states
and gives a value Increase and Decrease actions of its own; everything else is checked alike.

Needs the system interpreter with gi (python3-gi, gir1.2-atspi-2.0), at-spi2-core and
dbus-run-session; it starts its own D-Bus session when it has none from this script.
"""
import argparse
import os
import subprocess
import sys
import time
import warnings

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness  # noqa: E402
import images  # noqa: E402
from xsession import Failure, Session, wait_until  # noqa: E402

SESSION_MARK = "NUV_ACCESSIBILITY_SESSION"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
ORIGIN = (480, 145)

# The demo's accessible tree, depth first: role, name, form rectangle, states that must be
# there and ones that must not, value (minimum, maximum, current) and actions.
COMMON = {"enabled", "sensitive", "visible", "showing"}
TREE = [
    (0, "frame", "NuvControls demo", None, set(), set(), None, None),
    (1, "drawing area", "", (0, 0, 267, 205), set(), set(), None, None),
    (2, "panel", "", (0, 0, 267, 205), COMMON, {"focusable"}, None, None),
    (3, "progress bar", "", (32, 8, 200, 16), COMMON | {"horizontal"}, {"focusable"}, (0, 100, 0), None),
    (3, "progress bar", "", (8, 8, 17, 169), COMMON | {"vertical"}, {"focusable"}, (0, 100, 0), None),
    (3, "link", "{caption}", (0, 183, 267, 22), COMMON, {"focusable"}, None, [("click", "")]),
    (3, "slider", "", (32, 32, 100, 28), COMMON | {"horizontal"}, {"focusable"}, (0, 100, 0), None),
    (3, "slider", "", (32, 64, 100, 28), COMMON | {"horizontal"}, {"focusable"}, (0, 100, 0), None),
    (3, "push button", "Change colour scheme", (32, 152, 180, 25),
     COMMON | {"focusable", "focused"}, {"pressed", "default"}, None, [("click", "")]),
]


QT_SILENT = False


def tree_for(backend):
    """The tree as the backend's bridge shows it."""
    if backend != "qt6":
        return TREE
    # Qt's bridge gives everything with a value its own Increase and Decrease actions (by
    # the value's step, through the value's setter, which a progress bar refuses).
    steps = [("Increase", ""), ("Decrease", "")]
    return [(d - (d >= 2), role, name, rect, present - {"horizontal", "vertical"}, absent, value,
             steps if value is not None and actions is None else actions)
            for d, role, name, rect, present, absent, value, actions in TREE
            if role != "drawing area"]


EVENTS = ["object:state-changed:focused", "object:state-changed:pressed",
          "object:property-change:accessible-value", "object:bounds-changed"]

# Headless references: the same states reached with input the snapshot tool plays.
REFERENCE_SCRIPT = """snap start.png
key Space
snap scheme2.png
move NuvTrackBar1 5 14
press
move NuvTrackBar1 50 14
release
move NuvPanel1 150 110
snap upper50.png
"""


def reexec_in_session(script):
    """Runs script (a harness script's own path) again inside dbus-run-session, so every bus it
    starts ends with it; does nothing when it already runs in one."""
    if os.environ.get(SESSION_MARK) == "1":
        return
    env = dict(os.environ)
    env[SESSION_MARK] = "1"
    try:
        os.execvpe("dbus-run-session", ["dbus-run-session", "--", sys.executable,
                                        os.path.abspath(script), *sys.argv[1:]], env)
    except FileNotFoundError:
        print("FAIL  dbus-run-session not found (scripts/install-deps.sh installs dbus-daemon)")
        sys.exit(1)


def let_programs_find_the_bridge(s):
    """Programs the session starts from now on reach the accessibility bus: the harness
    otherwise keeps them off it (NO_AT_BRIDGE)."""
    original_env = s.env

    def env_with_bridge():
        env = original_env()
        env.pop("NO_AT_BRIDGE", None)
        return env
    s.env = env_with_bridge


class AtspiClient:
    """libatspi in this process, with a log of the events asked for."""

    def __init__(self, display):
        # The accessibility bus is found through the session bus (or the X root window).
        os.environ["DISPLAY"] = display
        try:
            import gi
            gi.require_version("Atspi", "2.0")
            from gi.repository import Atspi, GLib
        except (ImportError, ValueError) as e:
            raise Failure(f"{sys.executable}: no AT-SPI bindings ({e}); scripts/install-deps.sh "
                          "installs python3-gi and gir1.2-atspi-2.0")
        self.Atspi, self.GLib = Atspi, GLib
        self.events = []
        self.listener = Atspi.EventListener.new(self._event)
        for name in EVENTS:
            self.listener.register(name)

    def _event(self, event):
        try:
            source = (event.source.get_role_name(), event.source.get_name())
        except Exception:  # the object may be gone already
            source = ("?", "?")
        self.events.append((event.type, source, event.detail1))

    def pump(self, seconds=0.0):
        """Dispatches what arrived (events, replies) for about that long."""
        end = time.monotonic() + seconds
        context = self.GLib.MainContext.default()
        while True:
            while context.iteration(False):
                pass
            if time.monotonic() >= end:
                return
            time.sleep(0.01)

    def wait(self, condition, timeout):
        def poll():
            self.pump()
            return condition()
        return wait_until(poll, timeout, 0.02)

    def application(self, name):
        desktop = self.Atspi.get_desktop(0)
        desktop.clear_cache()
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name:
                return app
        return None

    def states(self, acc):
        return {s.value_nick for s in acc.get_state_set().get_states()}

    def interfaces(self, acc):
        return set(acc.get_interfaces())

    def extents(self, acc):
        e = self.Atspi.Component.get_extents(acc, self.Atspi.CoordType.SCREEN)
        return (e.x, e.y, e.width, e.height)

    def value(self, acc):
        v = self.Atspi.Value
        return (round(v.get_minimum_value(acc)), round(v.get_maximum_value(acc)),
                round(v.get_current_value(acc)))

    def set_value(self, acc, number):
        return self.Atspi.Value.set_current_value(acc, float(number))

    def actions(self, acc):
        a = self.Atspi.Action
        return [(a.get_action_name(acc, i), a.get_key_binding(acc, i))
                for i in range(a.get_n_actions(acc))]

    def act(self, acc, index=0):
        return self.Atspi.Action.do_action(acc, index)

    def walk(self, acc, depth=0, out=None):
        """[(depth, accessible)] depth first."""
        out = [] if out is None else out
        out.append((depth, acc))
        for i in range(acc.get_child_count()):
            child = acc.get_child_at_index(i)
            if child is not None:
                self.walk(child, depth + 1, out)
        return out

    def describe(self, depth, acc):
        """One line of an accerciser-style dump."""
        line = f"{'  ' * depth}[{acc.get_role_name()}] {acc.get_name()!r}"
        line += "  states: " + " ".join(sorted(self.states(acc)))
        ifaces = self.interfaces(acc)
        if "Component" in ifaces:
            line += "  extents: ({}, {}, {} x {})".format(*self.extents(acc))
        if "Value" in ifaces:
            line += "  value: {1} in {0}..{2}".format(*(lambda m: (m[0], m[2], m[1]))(self.value(acc)))
        if "Action" in ifaces:
            line += "  actions: " + ", ".join(f"{n}" + (f" ({k})" if k else "")
                                              for n, k in self.actions(acc))
        return line


class AccessibilityBus:
    """at-spi-bus-launcher on the session bus; waits until it hands out the bus address."""

    def __init__(self, s):
        if not os.access(BUS_LAUNCHER, os.X_OK):
            raise Failure(f"{BUS_LAUNCHER} missing (scripts/install-deps.sh installs at-spi2-core)")
        self.log_path = os.path.join(s.workdir, "at-spi-bus.log")
        with open(self.log_path, "wb") as log:
            self.proc = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=s.env(),
                                         stdout=log, stderr=log, stdin=subprocess.DEVNULL,
                                         start_new_session=True)
        from gi.repository import Gio, GLib
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

        def address():
            try:
                reply = bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                      None, GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NONE,
                                      2000, None)
                return reply.unpack()[0]
            except GLib.Error:
                return None
        if not wait_until(address, 20, 0.1):
            self.stop()
            raise Failure("the accessibility bus did not come up in 20 s; see " + self.log_path)

    def stop(self):
        if self.proc.poll() is None:
            os.killpg(self.proc.pid, 15)
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, 9)
                self.proc.wait()


def start_demo(s, a, at):
    """The demo with the accessibility bridge on; once more if its tree does not appear in
    time."""
    # nuv_demo runs nuv_demo_qt6 for Qt under its own name.
    program = "nuv_demo"
    for attempt in range(2):
        # Qt's bridge starts when the bus says a reader is there; none asks here.
        env = {**harness.BACKEND.env(s), "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
        proc = s.start(harness.BACKEND.argv(a.demo), f"demo{attempt}", env)
        wid = s.x.find_window("NuvControls demo")

        def tree():
            root = at.application(program)
            if root is None or root.get_child_count() < 1:
                return None
            frame = root.get_child_at_index(0)
            area = frame.get_child_at_index(0) if frame and frame.get_child_count() else None
            return (root, proc, wid) if area is not None and area.get_child_count() > 0 else None
        found = at.wait(tree, 20)
        if found:
            return found
        proc.kill()
        time.sleep(0.5)
    raise Failure("the demo never showed up on the accessibility bus")


def events_of(at, kind, role, detail=None, since=0):
    return [e for e in at.events[since:] if e[0] == kind and e[1][0] == role and
            (detail is None or e[2] == detail)]


def test(a):
    checks = harness.Checks()
    os.makedirs(a.out, exist_ok=True)
    caption = harness.lfm_label_caption(a.lfm)
    with Session() as s:
        refdir = os.path.join(s.workdir, "headless")
        os.makedirs(refdir)
        script = os.path.join(refdir, "input.txt")
        with open(script, "w") as f:
            f.write(REFERENCE_SCRIPT)
        r = subprocess.run([a.snapshot, "--form", "TfrmMain", "--out",
                            os.path.join(refdir, "initial.png"), "--script", script],
                           capture_output=True, text=True, timeout=60)
        if r.returncode != 0:
            raise Failure(f"{a.snapshot}: {r.stderr.strip()}")
        expected = {n: images.read_png(os.path.join(refdir, n + ".png"))
                    for n in ("start", "scheme2", "upper50")}

        bus = AccessibilityBus(s)
        try:
            started = time.monotonic()
            at = AtspiClient(s.x.display)
            # The demo must find the bridge's bus: the environment says where.
            let_programs_find_the_bridge(s)
            root, app, wid = start_demo(s, a, at)
            print(f"(on the accessibility bus after {time.monotonic() - started:.1f} s)", flush=True)
            run_checks(checks, s, a, at, root, app, wid, expected, caption)
        finally:
            bus.stop()
    return checks


def run_checks(checks, s, a, at, root, app, wid, expected, caption):
    TREE = tree_for(harness.BACKEND.name)  # noqa: N806
    # Qt 6.4's bridge relays a focus arriving, values and names, but no focus leaving, no
    # pressed state and no bounds of an object that is not a window: there the states and
    # extents are read back instead of waiting for those events.
    global QT_SILENT
    QT_SILENT = harness.BACKEND.name == "qt6"
    frame = root.get_child_at_index(0)
    nodes = at.walk(frame)
    dump = "\n".join(at.describe(d, acc) for d, acc in nodes)
    with open(os.path.join(a.out, "tree.txt"), "w") as f:
        f.write(dump + "\n")
    print(dump, flush=True)

    # ---- the tree
    checks.equal([(d, acc.get_role_name()) for d, acc in nodes], [(t[0], t[1]) for t in TREE],
                 "roles in z-order and parent order")
    by_role = {}
    for (depth, acc), row in zip(nodes, TREE):
        _, role, name, rect, present, absent, value, actions = row
        by_role.setdefault(role, []).append(acc)
        what = f"{role} {acc.get_name()!r}"
        checks.equal(acc.get_name(), name.format(caption=caption), f"{role}: name")
        states = at.states(acc)
        if present or absent:
            checks.expect(present <= states and not (absent & states),
                          f"{what}: states {sorted(states)} hold {sorted(present)}, "
                          f"none of {sorted(absent)}")
        if rect:
            screen = (ORIGIN[0] + rect[0], ORIGIN[1] + rect[1], rect[2], rect[3])
            checks.equal(at.extents(acc), screen, f"{what}: screen extents")
        ifaces = at.interfaces(acc)
        if role not in ("frame", "drawing area"):
            checks.equal("Value" in ifaces, value is not None, f"{what}: a value interface only with a value")
            checks.equal("Action" in ifaces, actions is not None, f"{what}: an action interface only with actions")
        if value is not None and "Value" in ifaces:
            checks.equal(at.value(acc), value, f"{what}: minimum, maximum, current")
        if actions is not None and "Action" in ifaces:
            checks.equal(at.actions(acc), actions, f"{what}: actions and key bindings")
    if not checks.expect(not checks.failures, "the tree is as expected; the rest builds on it"):
        return
    button = by_role["push button"][0]
    link = by_role["link"][0]
    upper, lower = by_role["slider"]
    bar1, bar2 = by_role["progress bar"]
    panel = by_role["panel"][0]

    # ---- focus events: the window loses the keyboard focus and gets it back
    mark = len(at.events)
    s.x.x.focus_root()
    if QT_SILENT:
        at.wait(lambda: "focused" not in at.states(button), 5)
    else:
        lost = at.wait(lambda: events_of(at, EVENTS[0], "push button", 0, mark), 5)
        checks.expect(bool(lost), "focus leaves the window: the button reports focused off")
    checks.expect("focused" not in at.states(button), "and no longer has the focused state")
    mark = len(at.events)
    s.x.xdotool("windowfocus", "--sync", wid)
    back = at.wait(lambda: events_of(at, EVENTS[0], "push button", 1, mark), 5)
    checks.expect(bool(back), "focus back: the button reports focused on")
    checks.expect("focused" in at.states(button), "and has the focused state again")
    ok, shot = harness.wait_stable(s, wid, expected["start"])
    harness.report_compare(checks, ok, shot, expected["start"], a.out, "a11y-start", "before any action")

    # ---- the button's click action: the next colour scheme, as Space would give it
    checks.equal(at.act(button), True, "the button's click action is carried out")
    ok, shot = harness.wait_stable(s, wid, expected["scheme2"])
    harness.report_compare(checks, ok, shot, expected["scheme2"], a.out, "a11y-clicked",
                           "after the click action: scheme 2")

    # ---- values: through the track bar's setter, which clamps and fires OnChange
    for number, want in ((150, 100), (-5, 0), (50, 50)):
        mark = len(at.events)
        checks.equal(at.set_value(upper, number), True, f"upper track bar set to {number}")
        got = at.wait(lambda: at.value(upper)[2] == want and at.value(bar1)[2] == want and
                      (at.value(upper), at.value(bar1)), 5) or (at.value(upper), at.value(bar1))
        checks.equal(got, ((0, 100, want), (0, 100, want)),
                     f"set to {number}: track bar and its progress bar read {want}")
        seen = at.wait(lambda: events_of(at, EVENTS[2], "slider", since=mark) and
                       events_of(at, EVENTS[2], "progress bar", since=mark), 5)
        checks.expect(bool(seen), f"set to {number}: value changes of the slider and the progress bar "
                                  "are announced")
    checks.equal((at.value(lower), at.value(bar2)), ((0, 100, 0), (0, 100, 0)),
                 "the lower bars stay where they were")
    # The bridge answers a value assignment as a property write, successful or not.
    at.set_value(bar1, 20)
    at.pump(0.2)
    checks.equal(at.value(bar1)[2], 50, "a progress bar's value is not for setting: it stays 50")
    ok, shot = harness.wait_stable(s, wid, expected["upper50"])
    harness.report_compare(checks, ok, shot, expected["upper50"], a.out, "a11y-upper50",
                           "upper track bar at 50: thumb and progress bar as after a drag there")

    # ---- the link's click action runs its handler: the browser opens the caption
    checks.equal(at.act(link), True, "the link's click action is carried out")
    wait_until(lambda: s.browser.calls(), 5)
    time.sleep(0.3)
    checks.equal(s.browser.calls(), [[caption]], "it opens the caption, once, as one argument")

    # ---- pressed while held down (released outside: no click)
    left, top = ORIGIN[0] + 32, ORIGIN[1] + 152
    s.x.move(left + 90, top + 12)
    mark = len(at.events)
    s.x.xdotool("mousedown", 1)
    down = at.wait(lambda: (QT_SILENT or events_of(at, EVENTS[1], "push button", 1, mark)) and
                   "pressed" in at.states(button), 5)
    checks.expect(bool(down), "the button held down reports pressed")
    s.x.move(ORIGIN[0] + 150, ORIGIN[1] + 110)
    s.x.xdotool("mouseup", 1)
    up = at.wait(lambda: (QT_SILENT or events_of(at, EVENTS[1], "push button", 0, mark)) and
                 "pressed" not in at.states(button), 5)
    checks.expect(bool(up), "dragged off and let go, it reports pressed off")

    # ---- a drag announces the values it passes through
    mark = len(at.events)
    s.x.move(ORIGIN[0] + 32 + 5, ORIGIN[1] + 64 + 14)
    s.x.xdotool("mousedown", 1)
    s.x.move(ORIGIN[0] + 32 + 50, ORIGIN[1] + 64 + 14)
    s.x.xdotool("mouseup", 1)
    dragged = at.wait(lambda: at.value(lower)[2] == 50 and at.value(bar2)[2] == 50 and
                      events_of(at, EVENTS[2], "slider", since=mark) and
                      events_of(at, EVENTS[2], "progress bar", since=mark), 5)
    checks.expect(bool(dragged), "the lower thumb dragged to 50: both lower bars read 50, and say so "
                                 f"({at.value(lower)}, {at.value(bar2)})")

    # ---- extents follow the window when it moves and when it is resized
    s.x.xdotool("windowmove", wid, 300, 200)
    moved = wait_until(lambda: s.x.geometry(wid)[:2] == (300, 200), 5)
    checks.expect(bool(moved), "window moved to (300, 200)")
    checks.equal(at.wait(lambda: at.extents(button) == (332, 352, 180, 25), 5) and at.extents(button),
                 (332, 352, 180, 25), "moved: the button's screen extents moved with it")
    mark = len(at.events)
    s.x.xdotool("windowsize", wid, 400, 300)
    wait_until(lambda: s.x.geometry(wid)[2:] == (400, 300), 5)
    checks.equal(at.wait(lambda: at.extents(link) == (300, 478, 400, 22), 5) and at.extents(link),
                 (300, 478, 400, 22), "resized to 400 x 300: the link is still the bottom 22 rows")
    checks.equal(at.extents(panel), (300, 200, 400, 300), "and the panel fills the window")
    if not QT_SILENT:
        checks.expect(bool(at.wait(lambda: events_of(at, EVENTS[3], "panel", since=mark), 5)),
                      "the panel's new bounds are announced")

    harness.close_and_wait(checks, s, wid, app, "demo")


# ---------------------------------------------------------------- a form of the newer properties

FEATURES_TITLE = "NuvControls accessible features"  # the description's Caption
# Beneath the form's widget (the drawing area on GTK), depth first: role, name, description,
# form rectangle, states that must be there and ones that must not, value (minimum, maximum,
# current), the value's smallest step, and the relations (type, role and name of the
# target).
FEATURES = [
    (1, "progress bar", "Searching", "", (10, 10, 300, 16), COMMON | {"horizontal", "busy"},
     {"focusable"}, (0, 100, 0), None, []),
    (1, "progress bar", "", "20 of 80 files", (10, 34, 300, 16), COMMON | {"horizontal"},
     {"focusable", "busy"}, (0, 80, 20), None, []),
    (1, "label", "Volume", "", (10, 66, 80, 18), COMMON, {"focusable"}, None, None,
     [("label for", "slider", "Volume")]),
    (1, "push button", "Apply settings", "Keeps the volume and closes the window",
     (10, 150, 140, 25), COMMON | {"focusable"}, {"busy"}, None, None, []),
    (1, "slider", "Volume", "", (100, 60, 200, 28), COMMON | {"horizontal", "focusable"},
     {"focused", "busy"}, (0, 100, 50), 5, [("labelled by", "label", "Volume")]),
    (1, "slider", "Balance", "Left to right", (100, 100, 200, 28), COMMON | {"horizontal"},
     {"focusable"}, (0, 100, 50), 1, []),
]


def features_for(backend):
    """The rows as the backend's bridge shows them: Qt's has no orientation states, and its
    busy bar is not also indeterminate."""
    if backend != "qt6":
        return FEATURES
    return [(d, role, name, text, rect, present - {"horizontal", "vertical"}, absent, value,
             step, rel)
            for d, role, name, text, rect, present, absent, value, step, rel in FEATURES]


def relations(at, acc):
    """[(type, target role, target name)] of the object's relation set, in a fixed order."""
    out = []
    for r in acc.get_relation_set():
        kind = at.Atspi.Relation.get_relation_type(r).value_nick.replace("-", " ")
        for i in range(r.get_n_targets()):
            target = r.get_target(i)
            out.append((kind, target.get_role_name(), target.get_name()))
    return sorted(out)


def start_described(s, a, at):
    """The description program with the accessibility bridge on, and the widget whose
    children are the form's controls."""
    env = {**harness.BACKEND.env(s), "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
    app = s.start(harness.BACKEND.argv(a.program, a.description), "described", env)
    wid = s.x.find_window(FEATURES_TITLE)
    name = os.path.basename(a.program)

    def widget():
        root = at.application(name)
        if root is None or root.get_child_count() < 1:
            return None
        frame = root.get_child_at_index(0)
        for _, acc in at.walk(frame):
            if (acc.get_child_count() >= len(FEATURES)
                    and acc.get_child_at_index(0).get_role_name() == "progress bar"):
                return frame, acc
        return None
    found = at.wait(widget, 20)
    if not found:
        raise Failure(f"{name}'s form never showed up on the accessibility bus; "
                      f"stderr: {app.stderr()}")
    return app, wid, found[0], found[1]


def test_features(a):
    checks = harness.Checks()
    os.makedirs(a.out, exist_ok=True)
    rows = features_for(harness.BACKEND.name)
    with Session() as s:
        bus = AccessibilityBus(s)
        try:
            at = AtspiClient(s.x.display)
            let_programs_find_the_bridge(s)
            app, wid, frame, widget = start_described(s, a, at)
            s.x.xdotool("windowfocus", "--sync", wid)
            nodes = at.walk(widget)
            dump = "\n".join(at.describe(d, acc) + (f"  description: {acc.get_description()!r}"
                                                     if acc.get_description() else "")
                             for d, acc in nodes)
            with open(os.path.join(a.out, "tree.txt"), "w") as f:
                f.write(dump + "\n")
            print(dump, flush=True)
            checks.equal(frame.get_name(), FEATURES_TITLE,
                         "the window is the frame, named by the caption")
            checks.equal([(d, acc.get_role_name()) for d, acc in nodes[1:]],
                         [(r[0], r[1]) for r in rows],
                         "the form's controls, windowless ones first")
            x0, y0, _, _ = s.x.geometry(wid)
            by_name = {}
            for (_, acc), row in zip(nodes[1:], rows):
                _, role, name, text, rect, present, absent, value, step, rel = row
                what = f"{role} {name!r}"
                by_name[(role, name)] = acc
                checks.equal(acc.get_name(), name, f"{what}: name")
                checks.equal(acc.get_description(), text, f"{what}: description")
                states = at.states(acc)
                checks.expect(present <= states and not (absent & states),
                              f"{what}: states {sorted(states)} hold {sorted(present)}, "
                              f"none of {sorted(absent)}")
                checks.equal(at.extents(acc), (x0 + rect[0], y0 + rect[1], rect[2], rect[3]),
                             f"{what}: screen extents")
                if value is not None:
                    checks.equal(at.value(acc), value, f"{what}: minimum, maximum, current")
                if step is not None:
                    checks.equal(at.Atspi.Value.get_minimum_increment(acc), float(step),
                                 f"{what}: minimum increment (the line size)")
                checks.equal(relations(at, acc), rel, f"{what}: relations")
            if not checks.expect(not checks.failures,
                                 "the tree is as expected; the keys build on it"):
                return checks
            volume = by_name[("slider", "Volume")]

            # ---- the label's accelerator focuses its control; the keys then move it
            mark = len(at.events)
            s.x.xdotool("keydown", "alt", "keydown", "v", "keyup", "v", "keyup", "alt")
            focused = at.wait(lambda: "focused" in at.states(volume), 5)
            checks.expect(bool(focused),
                          f"Alt+V focuses the volume slider ({sorted(at.states(volume))})")
            if harness.BACKEND.name != "qt6":
                checks.expect(bool(events_of(at, EVENTS[0], "slider", 1, mark)),
                              "and the slider reports focused on")
            # Left at Min moves nothing, so nothing is announced.
            for key, want, moves in (("Right", 55, True), ("Prior", 75, True), ("Home", 0, True),
                                     ("Left", 0, False), ("End", 100, True)):
                mark = len(at.events)
                s.x.xdotool("key", key)
                got = at.wait(lambda: at.value(volume)[2] == want, 5)
                checks.expect(bool(got), f"{key}: the slider reads {want} ({at.value(volume)})")
                if moves:
                    announced = at.wait(lambda: events_of(at, EVENTS[2], "slider", since=mark), 5)
                    checks.expect(bool(announced), f"{key}: its new value is announced")
                else:
                    at.pump(0.3)
                    checks.equal(events_of(at, EVENTS[2], "slider", since=mark), [],
                                 f"{key}: no value change is announced")
            s.x.screenshot(wid).write_png(os.path.join(a.out, "features-keys.png"))
            harness.close_and_wait(checks, s, wid, app, "described form")
        finally:
            bus.stop()
    return checks


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--demo")
    parser.add_argument("--snapshot")
    parser.add_argument("--lfm")
    parser.add_argument("--program", help="nuv_description_form, for --description")
    parser.add_argument("--description", help="a form description to check in place of the demo")
    parser.add_argument("--out", default=".")
    parser.add_argument("--backend", choices=["gtk3", "qt6"], default="gtk3")
    a = parser.parse_args()
    if a.description:
        if not a.program:
            parser.error("--description needs --program")
    elif not (a.demo and a.snapshot and a.lfm):
        parser.error("the demo's check needs --demo, --snapshot and --lfm")
    harness.BACKEND = harness.Backend(a.backend)
    reexec_in_session(__file__)
    warnings.simplefilter("ignore", DeprecationWarning)
    return harness.run_checks(test_features if a.description else test, a)


if __name__ == "__main__":
    sys.exit(main())
