#!/usr/bin/env python3
"""Screenshots of the host examples for the README: each program's window under a private X
server, text typed into its entry and the thumb dragged, written as PNG files.

  host-screenshots.py --gtk3 PROG --out FILE [--qt6 PROG --qt6-out FILE]
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "harness"))

import harness  # noqa: E402
import images  # noqa: E402
from xsession import Session, wait_until  # noqa: E402

TITLES = {"gtk3": "NuvControls in a GTK window", "qt6": "NuvControls in a Qt window"}
FORM_HEIGHT = 130


def shoot(s, prog, backend, out):
    title = TITLES[backend]
    app = s.start([prog], os.path.basename(prog), harness.Backend(backend).env(s))
    wid = s.x.find_window(title)
    s.x.xdotool("windowfocus", "--sync", wid)
    x0, y0, width, height = s.x.geometry(wid)
    top = height - FORM_HEIGHT
    s.x.move(x0 + width // 2, y0 + top - 16)
    s.x.xdotool("click", 1)
    s.x.xdotool("type", "--delay", "20", "Text in the toolkit's entry")
    s.x.move(x0 + 26, y0 + top + 50)
    s.x.xdotool("mousedown", 1)
    s.x.move(x0 + 180, y0 + top + 50)
    s.x.xdotool("mouseup", 1)
    s.x.move(x0 + width + 40, y0 + height + 40)  # off the window
    last = [None]

    def stable():
        shot = s.x.screenshot(wid)
        same = last[0] is not None and images.difference(shot, last[0])[0] == 0
        last[0] = shot
        return same
    wait_until(stable, 5, 0.2)
    last[0].write_png(out)
    app.kill()
    print(f"{out}: {last[0].width} x {last[0].height}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--gtk3", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--qt6")
    parser.add_argument("--qt6-out")
    a = parser.parse_args()
    if bool(a.qt6) != bool(a.qt6_out):
        parser.error("--qt6 and --qt6-out go together")
    with Session() as s:
        shoot(s, a.gtk3, "gtk3", a.out)
        if a.qt6:
            shoot(s, a.qt6, "qt6", a.qt6_out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
