#!/usr/bin/python3
"""A host example as assistive technology sees it, through AT-SPI under Xvfb with a D-Bus
session and an accessibility bus of its own: the form's controls are children of the form's
widget inside the program's window, beside the toolkit's own entry, with their roles,
names, states, values, places and actions; the scheme button's click through AT-SPI acts
as a click does (the form's pixels equal the headless render after one click).

  host_accessibility.py --prog PROG --render PROG --out DIR [--backend gtk3|qt6]

On Qt 6 the form's widget is the program's TFormWidget, a filler to Qt's bridge, which has
no orientation states.

Needs the system interpreter with gi (python3-gi, gir1.2-atspi-2.0) and at-spi2-core.
"""
import argparse
import os
import sys
import warnings

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness  # noqa: E402
import images  # noqa: E402
from accessibility import (AccessibilityBus, AtspiClient, let_programs_find_the_bridge,  # noqa: E402
                           reexec_in_session)
from xsession import Failure, Session, wait_until  # noqa: E402

TITLES = {"gtk3": "NuvControls in a GTK window", "qt6": "NuvControls in a Qt window"}
WIDGET_ROLES = {"gtk3": "drawing area", "qt6": "filler"}
FORM_HEIGHT = 130
COMMON = {"enabled", "sensitive", "visible", "showing"}
# Beneath the form's widget, depth first and in z-order (windowless controls beneath
# windowed ones): depth, role, name, form rectangle, states, value.
FORM_TREE = [
    (0, "drawing area", "", (0, 0, 280, 130), set(), None),
    (1, "panel", "", (0, 0, 280, 130), COMMON, None),
    (2, "progress bar", "", (20, 12, 240, 16), COMMON | {"horizontal"}, (0, 100, 0)),
    (2, "label", "Drag the thumb or click", (20, 104, 240, 18), COMMON, None),
    (2, "slider", "", (20, 36, 240, 28), COMMON | {"horizontal"}, (0, 100, 0)),
    (2, "push button", "Next colour scheme", (20, 72, 240, 25), COMMON | {"focusable"}, None),
]


def tree_for(backend):
    """The form's tree as the backend's bridge shows it."""
    if backend != "qt6":
        return FORM_TREE
    return [(d, WIDGET_ROLES["qt6"] if d == 0 else role, name, rect, states - {"horizontal"}, value)
            for d, role, name, rect, states, value in FORM_TREE]


def test(a):
    checks = harness.Checks()
    title = TITLES[a.backend]
    widget_role = WIDGET_ROLES[a.backend]
    form_tree = tree_for(a.backend)
    os.makedirs(a.out, exist_ok=True)
    name = os.path.basename(a.prog)
    with Session() as s:
        bus = AccessibilityBus(s)
        try:
            at = AtspiClient(s.x.display)
            let_programs_find_the_bridge(s)
            # Qt's bridge starts when the bus says a reader is there; none asks here.
            env = {**harness.Backend(a.backend).env(s), "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
            app = s.start([a.prog], "host", env)
            wid = s.x.find_window(title)
            s.x.xdotool("windowfocus", "--sync", wid)

            def area():
                root = at.application(name)
                if root is None or root.get_child_count() < 1:
                    return None
                for depth, acc in at.walk(root.get_child_at_index(0)):
                    # The widget holding the form's panel (Qt's plain widgets are fillers too).
                    if (acc.get_role_name() == widget_role and acc.get_child_count() > 0
                            and acc.get_child_at_index(0).get_role_name() == "panel"):
                        return root, acc
                return None
            found = at.wait(area, 20)
            if not found:
                raise Failure(f"{name}'s form never showed up on the accessibility bus")
            root, widget = found
            frame = root.get_child_at_index(0)
            everything = at.walk(frame)
            dump = "\n".join(at.describe(d, acc) for d, acc in everything)
            with open(os.path.join(a.out, "tree.txt"), "w") as f:
                f.write(dump + "\n")
            print(dump, flush=True)
            checks.equal((frame.get_role_name(), frame.get_name()), ("frame", title),
                         "the program's window is the frame")
            roles = [acc.get_role_name() for _, acc in everything]
            checks.expect("text" in roles or "entry" in roles,
                          "the toolkit's entry is in the same window's tree")
            parent = widget.get_parent()
            beside = [parent.get_child_at_index(i).get_role_name()
                      for i in range(parent.get_child_count())] if parent else []
            checks.expect("text" in beside or "entry" in beside,
                          f"the form's widget lies in the window's own container, beside the "
                          f"entry ({parent.get_role_name() if parent else None}: {beside})")

            x0, y0, _, height = s.x.geometry(wid)
            top = height - FORM_HEIGHT
            nodes = at.walk(widget)
            checks.equal([(d, acc.get_role_name()) for d, acc in nodes],
                         [(t[0], t[1]) for t in form_tree], "the form's controls beneath its widget")
            button = None
            for (_, acc), (_, role, label, rect, states, value) in zip(nodes, form_tree):
                checks.equal(acc.get_name(), label, f"{role}: name")
                have = at.states(acc)
                checks.expect(states <= have, f"{role}: states {sorted(have)} hold {sorted(states)}")
                checks.equal(at.extents(acc), (x0 + rect[0], y0 + top + rect[1], rect[2], rect[3]),
                             f"{role}: place on the screen")
                if value:
                    checks.equal(at.value(acc), value, f"{role}: value")
                if role == "push button":
                    button = acc
                    checks.equal([n for n, _ in at.actions(acc)], ["click"], "push button: actions")

            # The button's click through AT-SPI is a click.
            if button is not None:
                checks.expect(at.act(button), "the scheme button clicked through AT-SPI")
                expected = harness.render(a.render, ["hosted", "--size", "280", str(FORM_HEIGHT),
                                                     "--clicks", "1", "--unfocused"],
                                          s.workdir, "clicked")
                shot = [None]

                def same():
                    at.pump()
                    shot[0] = s.x.screenshot(wid).crop(0, top, 280, FORM_HEIGHT)
                    return images.difference(shot[0], expected)[0] == 0
                ok = wait_until(same, 5, 0.1)
                harness.report_compare(checks, ok, shot[0], expected, a.out, "at-clicked",
                                       "after the click through AT-SPI")
            app.kill()
        finally:
            bus.stop()
    return checks


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--prog", required=True)
    parser.add_argument("--render", required=True)
    parser.add_argument("--out", default=".")
    parser.add_argument("--backend", choices=["gtk3", "qt6"], default="gtk3")
    a = parser.parse_args()
    reexec_in_session(__file__)
    warnings.simplefilter("ignore", DeprecationWarning)
    return harness.run_checks(test, a)


if __name__ == "__main__":
    sys.exit(main())
