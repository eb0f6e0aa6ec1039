#!/usr/bin/python3
"""The demo's button at device scale 1, enlarged by nearest neighbour, beside the same button
rendered at device scale 2: everything but the caption is the same, the caption's glyphs have
device pixels of their own. Both halves are zoomed further so the pixels can be seen.

  hidpi-caption.py SCALE1.png SCALE2.png OUT.png
"""
import sys

import gi

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf  # noqa: E402

BUTTON = (32, 152, 180, 25)  # the demo button's place in the form, logical pixels
ZOOM = 2                     # device pixels shown per screen pixel, for both halves
GAP = 12


def enlarged(pixbuf, factor):
    return pixbuf.scale_simple(pixbuf.get_width() * factor, pixbuf.get_height() * factor,
                               GdkPixbuf.InterpType.NEAREST)


def main(one, two, out):
    x, y, w, h = BUTTON
    left = enlarged(GdkPixbuf.Pixbuf.new_from_file(one).new_subpixbuf(x, y, w, h), 2 * ZOOM)
    right = enlarged(GdkPixbuf.Pixbuf.new_from_file(two).new_subpixbuf(2 * x, 2 * y, 2 * w, 2 * h),
                     ZOOM)
    sheet = GdkPixbuf.Pixbuf.new(GdkPixbuf.Colorspace.RGB, False, 8,
                                 left.get_width() * 2 + GAP, left.get_height())
    sheet.fill(0xFFFFFFFF)
    left.copy_area(0, 0, left.get_width(), left.get_height(), sheet, 0, 0)
    right.copy_area(0, 0, right.get_width(), right.get_height(), sheet, left.get_width() + GAP, 0)
    sheet.savev(out, "png", [], [])


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
