#!/usr/bin/env python3
"""Real-window check of a host example: a toolkit's own window with a menu bar, a text entry
and the form of examples/hosted_form below them, driven like a user would. Text typed into
the entry, Tab into the form, a drag of the thumb, a click on the scheme button and Return
on it, Tab out and more text, the window resized: at every step the form's part of the
window equals the headless render of the same form at the same size, and the entry's part
changes only when the entry is typed into. At a device scale of 2 the form shows the
headless render at that scale.

  host_check.py --prog PROG --render PROG --out DIR [--backend gtk3|qt6]
"""
import argparse
import os
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness  # noqa: E402
import images  # noqa: E402
from harness import CLICK_GAP, Checks, close_and_wait, render, report_compare, run_checks  # noqa: E402
from xsession import Failure, Session, wait_until  # noqa: E402

TITLES = {"gtk3": "NuvControls in a GTK window", "qt6": "NuvControls in a Qt window"}
FORM_HEIGHT = 130                 # the form's client height, which its widget asks for
TRACK = (20, 36, 240, 28)         # form rectangles of its controls at the form's own size
BUTTON = (20, 72, 240, 25)


def settled(s, wid):
    """The window's screenshot once two in a row are the same."""
    last = [None]

    def stable():
        shot = s.x.screenshot(wid)
        same = last[0] is not None and images.difference(shot, last[0])[0] == 0
        last[0] = shot
        return same
    wait_until(stable, 5, 0.15)
    return last[0]


def test_host(a):
    checks = Checks()
    os.makedirs(a.out, exist_ok=True)
    title = TITLES[a.backend]
    with Session() as s:
        app = s.start([a.prog], "host", harness.Backend(a.backend).env(s))
        wid = s.x.find_window(title)
        # Without a window manager nobody gives the program's window the focus.
        s.x.xdotool("windowfocus", "--sync", wid)
        x0, y0, width, height = s.x.geometry(wid)
        top = height - FORM_HEIGHT  # the form fills the window's width below the entry
        checks.expect(top > 20, f"the menu bar and the entry lie above the form ({top} rows)")

        def form_part(shot, h=None):
            return shot.crop(0, top, shot.width, (h or shot.height - top))

        def entry_part(shot):
            return shot.crop(0, 0, shot.width, top)

        def expect_form(name, what, size=None, **state):
            w, h = size or (width, FORM_HEIGHT)
            args = ["hosted", "--size", str(w), str(h)]
            if state.get("position"):
                args += ["--position", str(state["position"])]
            if state.get("clicks"):
                args += ["--clicks", str(state["clicks"])]
            if not state.get("focused"):
                args.append("--unfocused")
            expected = render(a.render, args, s.workdir, name)
            shot = [None]

            def same():
                shot[0] = s.x.screenshot(wid)
                return images.difference(form_part(shot[0]), expected)[0] == 0
            ok = wait_until(same, 5, 0.1)
            report_compare(checks, ok, form_part(shot[0]), expected, a.out, name, what)
            return shot[0]

        s.x.move(x0 + width - 2, y0 + 2)
        start = expect_form("start", "at start, the focus in the entry")

        # Text into the entry: only the entry's part changes.
        s.x.move(x0 + width // 2, y0 + top - 16)
        s.x.xdotool("click", 1)
        s.x.xdotool("type", "--delay", "20", "hello")
        typed = settled(s, wid)
        checks.expect(images.difference(entry_part(start), entry_part(typed))[0] > 0,
                      "typing shows in the entry")
        checks.equal(images.difference(form_part(start), form_part(typed))[0], 0,
                     "typing into the entry leaves the form as it was")

        # Tab into the form: its first control in tab order (the scheme button) has the focus.
        s.x.xdotool("key", "Tab")
        expect_form("tabbed-in", "Tab from the entry into the form", focused=True)

        # A drag of the thumb past the track's right end: the bar follows to the end.
        tx, ty, tw, th = TRACK
        s.x.move(x0 + tx + 6, y0 + top + ty + th // 2)
        s.x.xdotool("mousedown", 1)
        s.x.move(x0 + tx + tw // 2, y0 + top + ty + th // 2)
        s.x.move(x0 + tx + tw + 30, y0 + top + ty + th // 2)
        s.x.xdotool("mouseup", 1)
        s.x.move(x0 + width - 2, y0 + 2)
        expect_form("dragged", "the thumb dragged to the end, the bar full", focused=True,
                    position=100)

        # The scheme button clicked, then Return on it.
        bx, by, bw, bh = BUTTON
        time.sleep(CLICK_GAP)
        s.x.move(x0 + bx + bw // 2, y0 + top + by + bh // 2)
        s.x.xdotool("click", 1)
        s.x.move(x0 + width - 2, y0 + 2)
        expect_form("clicked", "a click on the scheme button", focused=True, position=100,
                    clicks=1)
        s.x.xdotool("key", "Return")
        expect_form("return", "Return on the focused scheme button", focused=True,
                    position=100, clicks=2)

        # Tab out of the form, back to the entry, and more text.
        s.x.xdotool("key", "Tab")
        before = expect_form("tabbed-out", "Tab from the form's last control leaves it",
                             position=100, clicks=2)
        s.x.xdotool("type", "--delay", "20", "world")
        after = settled(s, wid)
        checks.expect(images.difference(entry_part(before), entry_part(after))[0] > 0,
                      "the entry takes text again after Tab out of the form")
        checks.equal(images.difference(form_part(before), form_part(after))[0], 0,
                     "typing into the entry again leaves the form as it was")

        # The window resized: the form takes the new room, its stretched controls with it.
        s.x.xdotool("windowsize", "--sync", wid, 420, height + 90)
        wait_until(lambda: s.x.geometry(wid)[2:] == (420, height + 90), 5)
        expect_form("resized", "resized to 420 wide and 90 rows taller",
                    size=(420, FORM_HEIGHT + 90), position=100, clicks=2)

        close_and_wait(checks, s, wid, app, os.path.basename(a.prog))

        # At a device scale of 2 the form paints device pixels of its own.
        app = s.start([a.prog], "host-scale-2", harness.Backend(a.backend).env(s, scale=2))
        wid = s.x.find_window(title)
        _, _, width, height = s.x.geometry(wid)
        top = height - 2 * FORM_HEIGHT
        expected = render(a.render, ["hosted", "--scale", "2", "--size", str(width // 2),
                                     str(FORM_HEIGHT), "--unfocused"], s.workdir, "scale-2")
        shot = [None]

        def same():
            shot[0] = s.x.screenshot(wid).crop(0, top, width, 2 * FORM_HEIGHT)
            return images.difference(shot[0], expected)[0] == 0
        ok = wait_until(same, 5, 0.1)
        report_compare(checks, ok, shot[0], expected, a.out, "scale-2", "at scale 2")
        close_and_wait(checks, s, wid, app, os.path.basename(a.prog) + " at scale 2")
    return checks


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--prog", required=True)
    parser.add_argument("--render", required=True)
    parser.add_argument("--out", default=".")
    parser.add_argument("--backend", default="gtk3", choices=["gtk3", "qt6"])
    a = parser.parse_args()
    harness.BACKEND = harness.Backend(a.backend)
    return run_checks(test_host, a)


if __name__ == "__main__":
    sys.exit(main())
