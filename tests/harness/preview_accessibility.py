#!/usr/bin/python3
"""The live preview (nuv_snapshot --watch) as assistive technology sees it, through AT-SPI
under Xvfb with a D-Bus session and an accessibility bus of its own. A reader that has read
the window holds the shown form's controls, so after a save the new form is in a window of
its own: the reader finds the new form's controls, the old ones are gone with their window,
the program keeps running (nothing reaches a freed control), and closing ends it with 0.

  preview_accessibility.py --snapshot PROG --out DIR

Needs the system interpreter with gi (python3-gi, gir1.2-atspi-2.0), at-spi2-core and
dbus-run-session; it starts its own D-Bus session.
"""
import argparse
import os
import sys
import warnings

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness  # noqa: E402
from accessibility import (AccessibilityBus, AtspiClient, let_programs_find_the_bridge,  # noqa: E402
                           reexec_in_session)
from xsession import Failure, Session, wait_until  # noqa: E402

TITLE = harness.PREVIEW_TITLE


def buttons(at):
    """The names of the push buttons in every window of the preview, as the reader sees them."""
    app = at.application("nuv_snapshot")
    if app is None:
        return None
    names = []
    for i in range(app.get_child_count()):
        frame = app.get_child_at_index(i)
        if frame is None:
            continue
        names += [acc.get_name() for _, acc in at.walk(frame)
                  if acc.get_role_name() == "push button"]
    return names


def description(caption):
    return harness.preview_description("Panel").replace("Caption = 'Hover'",
                                                        f"Caption = '{caption}'")


def test(a):
    checks = harness.Checks()
    os.makedirs(a.out, exist_ok=True)
    with Session() as s:
        bus = AccessibilityBus(s)
        try:
            at = AtspiClient(s.x.display)
            let_programs_find_the_bridge(s)
            path = os.path.join(s.workdir, "form.lfm")
            with open(path, "w") as f:
                f.write(description("First"))
            app = s.start([a.snapshot, "--watch", path], "preview")

            def loads():
                with open(app.out_path, encoding="utf-8", errors="replace") as f:
                    return f.read().splitlines().count(f"{path}: ok")
            first = s.x.find_window(TITLE)
            seen = at.wait(lambda: buttons(at) == ["First"], 20)
            checks.expect(bool(seen), f"the reader finds the form's button ({buttons(at)})")

            with open(path, "w") as f:
                f.write(description("Second"))
            if not wait_until(lambda: loads() >= 2, 10):
                raise Failure(f"the save was not shown (stderr: {app.stderr().strip()!r})")
            swapped = at.wait(lambda: buttons(at) == ["Second"], 10)
            checks.expect(bool(swapped), f"after the save it finds the new form's button only "
                                         f"({buttons(at)})")
            second = s.x.find_window(TITLE)
            checks.expect(second != first, "in a window of its own, the read one gone")
            checks.expect(app.proc.poll() is None, "the program runs on")

            # A save with errors keeps that form, and the bar is nothing the reader sees.
            with open(path, "w") as f:
                f.write(description("Third").replace("Width = 220\n  Height",
                                                     "Width = x\n  Height"))
            wait_until(lambda: app.stderr().strip(), 10)
            checks.expect(f"{path}:4:11: integer expected for Width" in app.stderr(),
                          f"the error is said ({app.stderr().strip()!r})")
            checks.equal(at.wait(lambda: buttons(at) == ["Second"], 5) and buttons(at), ["Second"],
                         "the reader still finds the last good form")
            harness.close_and_wait(checks, s, second, app, "preview")
        finally:
            bus.stop()
    return checks


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--snapshot", required=True)
    parser.add_argument("--out", default=".")
    a = parser.parse_args()
    reexec_in_session(__file__)
    warnings.simplefilter("ignore", DeprecationWarning)
    return harness.run_checks(test, a)


if __name__ == "__main__":
    sys.exit(main())
