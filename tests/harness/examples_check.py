#!/usr/bin/env python3
"""Real-window check of the example programs: the hello window built in code and, with
--prog2, the same window read from its form description, which must look the same at
every step. Uses the harness's X server session and checks.

  examples_check.py --prog PROG [--prog2 PROG] --out DIR
"""
import argparse
import os
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import images  # noqa: E402
from harness import CLICK_GAP, Checks, close_and_wait, run_checks  # noqa: E402
from xsession import Session, wait_until  # noqa: E402

HELLO_TITLE = "Hello NuvControls"
HELLO_GEOMETRY = (200, 150, 240, 130)
HELLO_TRACK = (20, 36, 200, 28)    # client rectangles of the example's controls
HELLO_BUTTON = (20, 72, 200, 25)


def run_hello(checks, s, prog, outdir, tag):
    """Starts one hello example, plays a drag and a click and returns its screenshots."""
    app = s.start([prog], tag)
    wid = s.x.find_window(HELLO_TITLE)
    checks.equal(s.x.geometry(wid), HELLO_GEOMETRY, f"{tag}: client area 240 x 130 at (200, 150)")
    wait_until(lambda: s.x.focused_window() == wid, 3)
    x0, y0 = HELLO_GEOMETRY[:2]
    shots = {}

    def settle(name):
        last = [None]

        def stable():
            shot = s.x.screenshot(wid)
            same = last[0] is not None and images.difference(shot, last[0])[0] == 0
            last[0] = shot
            return same
        wait_until(stable, 5, 0.15)
        shots[name] = last[0]
        last[0].write_png(os.path.join(outdir, f"{tag}-{name}.png"))

    s.x.move(x0 + 1, y0 + 1)
    settle("start")
    tx, ty, tw, th = HELLO_TRACK
    s.x.move(x0 + tx + 6, y0 + ty + th // 2)
    s.x.xdotool("mousedown", 1)
    s.x.move(x0 + tx + tw // 2, y0 + ty + th // 2)
    s.x.xdotool("mouseup", 1)
    s.x.move(x0 + 1, y0 + 1)
    settle("dragged")
    bx, by, bw, bh = HELLO_BUTTON
    time.sleep(CLICK_GAP)
    s.x.move(x0 + bx + bw // 2, y0 + by + bh // 2)
    s.x.xdotool("click", 1)
    s.x.move(x0 + 1, y0 + 1)
    settle("clicked")
    close_and_wait(checks, s, wid, app, tag)
    return shots


def test_examples(a):
    """The hello example in a real window; with --prog2, the same window from its form
    description must look the same at every step."""
    checks = Checks()
    os.makedirs(a.out, exist_ok=True)
    with Session() as s:
        first = run_hello(checks, s, a.prog, a.out, os.path.basename(a.prog))
        checks.expect(images.difference(first["start"], first["dragged"])[0] > 0,
                      "dragging the thumb changes the window (progress bar follows)")
        checks.expect(images.difference(first["dragged"], first["clicked"])[0] > 0,
                      "a click on the button changes the colour scheme")
        if a.prog2:
            second = run_hello(checks, s, a.prog2, a.out, os.path.basename(a.prog2))
            for step in ("start", "dragged", "clicked"):
                count, box = images.difference(first[step], second[step])
                checks.equal((count, box) if count else 0, 0,
                             f"{step}: the window from the description equals the one built "
                             f"in code")
    return checks


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--prog", required=True)
    parser.add_argument("--prog2")
    parser.add_argument("--out", default=".")
    a = parser.parse_args()
    return run_checks(test_examples, a)


if __name__ == "__main__":
    sys.exit(main())
