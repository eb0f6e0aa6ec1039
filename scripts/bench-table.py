#!/usr/bin/env python3
"""Merges the benchmark binaries' Google Benchmark JSON and prints the ratios with targets.

  bench-table.py merge OUT.json IN.json...   one file, every case tagged with its binary
  bench-table.py table RESULTS.json [STARTUP.json]
                                             the table: min, median and max of the
                                             repetitions, ratio of the medians

Every ratio divides two cases of the same binary, so both come from one run of it; the
start-up rows (scripts/startup-bench.py) divide the demonstration's figures by the stock
GTK 3 peer's from the same interleaved run.
"""
import json
import os
import sys


def merge(out_path, in_paths):
    merged = {"context": None, "binaries": [], "benchmarks": []}
    for path in in_paths:
        if not os.path.exists(path) or os.path.getsize(path) == 0:
            continue  # a filter that matched none of the binary's cases
        with open(path) as f:
            data = json.load(f)
        binary = os.path.splitext(os.path.basename(path))[0]
        if merged["context"] is None:
            merged["context"] = data.get("context", {})
        merged["binaries"].append({"name": binary, "context": data.get("context", {})})
        for b in data.get("benchmarks", []):
            b["binary"] = binary
            merged["benchmarks"].append(b)
    with open(out_path, "w") as f:
        json.dump(merged, f, indent=1)


def spread(values):
    """(min, median, max) of a list of figures."""
    v = sorted(values)
    n = len(v)
    mid = v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2
    return (v[0], mid, v[-1])


def statistics(results):
    """(binary, case name) -> (min, median, max) of the repetitions' CPU time in ns."""
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    runs = {}
    medians = {}
    for b in results["benchmarks"]:
        key = (b["binary"], b.get("run_name", b["name"]))
        t = b["cpu_time"] * scale.get(b.get("time_unit", "ns"), 1.0)
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                medians[key] = t
        elif not b.get("error_occurred"):
            runs.setdefault(key, []).append(t)
            # A figure a case reports as a counter is a row of its own: "case#counter".
            for counter in COUNTERS:
                if counter in b:
                    runs.setdefault((key[0], f"{key[1]}#{counter}"), []).append(b[counter])
    out = {key: spread(ts) for key, ts in runs.items()}
    for key, t in medians.items():  # the repetitions themselves are kept out of the file
        if key not in out:
            out[key] = (t, t, t)
    return out


COUNTERS = ["kib_per_window", "kib_per_window_drawn", "server_ms", "total_ms"]
WINDOW = "ref/memcpy_window/267x205"
GRADIENT_SIZES = ["267x205", "1920x1080", "3840x2160"]
# DrawGradient against memset of the same bytes, by direction and size.
MEMSET_TARGETS = {
    "vertical": [1.3, 1.1, 1.1],
    "horizontal": [1.6, 1.3, 1.3],
    "diagonal": [1.8, 1.8, 1.3],
}
# Against cairo's linear gradient of the same rectangle (None: reported, no target).
CAIRO_TARGETS = {
    "vertical": [0.2, 0.2, None],
    "horizontal": [0.6, 1.0, 1.0],
    "diagonal": [0.05, 0.05, 0.05],
}


def rows():
    """(section, label, binary, numerator, denominator, target or None)."""
    g = "nuv_bench_gradient"
    for direction, targets in MEMSET_TARGETS.items():
        for size, target in zip(GRADIENT_SIZES, targets):
            for placement in ("rectangle", "origin"):
                yield ("DrawGradient vs memset", f"{direction} {placement} {size}", g,
                       f"gradient/{direction}/{placement}/{size}", f"memset/{size}", target)
    for direction, targets in CAIRO_TARGETS.items():
        for size, target in zip(GRADIENT_SIZES, targets):
            for placement in ("rectangle", "origin"):
                yield ("DrawGradient vs cairo linear gradient", f"{direction} {placement} {size}", g,
                       f"gradient/{direction}/{placement}/{size}", f"cairo/{direction}/{size}", target)

    c = "nuv_bench_controls"
    for name, size, target in [
        ("panel", "267x183", None), ("panel", "1920x1080", 2.5), ("panel", "3840x2160", None),
        ("progressbar", "200x16", None), ("progressbar_vertical", "17x169", None),
        ("progressbar", "1920x16", None), ("trackbar", "100x28", None),
        ("trackbar", "1920x28", None), ("button", "180x25", None), ("button", "75x25", None),
        ("button_nocaption", "75x25", None), ("button", "400x60", None)]:
        yield ("Full paint vs fill + copy of its area", f"{name} {size}", c,
               f"paint/{name}/{size}", f"ref/fill_copy/{size}", target)
    for name, size, target, note in [
        ("button", "180x25", 1.0, "caption \"Change colour scheme\""),
        ("button", "75x25", 0.5, "caption \"Cancel\""),
        ("button_nocaption", "75x25", 0.5, "no caption"),
        ("button", "400x60", None, "caption \"Change colour scheme\""),
        ("trackbar", "100x28", None, ""), ("progressbar", "200x16", None, ""),
        ("panel", "267x183", None, "")]:
        label = f"{name} {size}" + (f" ({note})" if note else "")
        yield ("Full paint vs one memcpy of the 267x205 window", label, c,
               f"paint/{name}/{size}", WINDOW, target)

    t = "nuv_bench_text"
    for op in ("measure", "draw"):
        for fresh in ("fresh_fontmap", "fresh_context"):
            yield ("Text: fresh vs cached layout (caption of 20 characters)",
                   f"{op}: {fresh} / cached", t, f"text/{op}/{fresh}", f"text/{op}/cached", None)
    for case in ("measure/fresh_fontmap", "measure/fresh_context", "measure/cached",
                 "draw/fresh_fontmap", "draw/fresh_context", "draw/cached",
                 "draw/cached_layout_new_background"):
        yield ("Text vs one memcpy of the window", case, t, f"text/{case}", WINDOW, None)

    d = "nuv_bench_demo"
    for case, label, ref, target in [
            ("demo/drag_step", "drag step (move, drag, OnChange, bar repaint, present)", WINDOW, None),
            ("demo/click_scheme_cycle", "button click with scheme cycle + paint cycle", WINDOW, 6),
            ("demo/full_repaint/267x205", "whole window repainted and presented", WINDOW, 4),
            ("demo/full_repaint/1920x1080", "whole window at 1920x1080 (vs its own memcpy)",
             "ref/memcpy_window/1920x1080", 4)]:
        yield ("Demo window vs one memcpy of the window", label, d, case, ref, target)
    for size in ("267x205", "1920x1080"):
        yield ("A quiet window's picture kept compact and brought back vs its whole repaint",
               f"compact + expand {size}", d, f"demo/compact_expand/{size}",
               f"demo/full_repaint/{size}", None)
    yield ("Demo window at device scale 2 vs scale 1 (four times the pixels)",
           "whole window 267x205 repainted and presented", d, "demo/full_repaint_scale2/267x205",
           "demo/full_repaint/267x205", 4.5)
    for scale, suffix in ((1, ""), (2, "_scale2")):
        yield ("First paint of a window grown to 3840x2160 vs its repaint at that size",
               f"device scale {scale}", d, f"demo/first_paint{suffix}/3840x2160",
               f"demo/full_repaint{suffix}/3840x2160", 10)
    for case, peer, label in [
            ("demo/full_repaint/267x205", "peer/full_redraw", "whole window redraw 267x205"),
            ("demo/click_scheme_cycle", "peer/click_scheme", "scheme click + repaint")]:
        yield ("Demo window vs the stock GTK 3 peer (gtk_widget_draw onto an image)", label, d,
               case, peer, None)

    yield ("Demo window vs the stock GTK 3 peer (gtk_widget_draw onto an image)",
           "whole window redraw 3840x2160", d, "demo/full_repaint/3840x2160",
           "peer/full_redraw/3840x2160", 0.6)

    yield ("Demo window on Qt 6 vs the stock Qt Widgets peer (shown windows, same run)",
           "whole window redraw 267x205 (repaint into Qt's backing store, flush)", "nuv_bench_qt6",
           "qt6/demo/full_redraw/267x205", "qt6/peer/full_redraw/267x205", 0.2)

    gr = "nuv_bench_grid"
    sec = "400 controls at 1600x1000 vs the stock GTK 3 peer (offscreen, same run)"
    for case, peer, label, target in [
            ("grid/full_repaint/captions:85", "peer/grid/full_redraw", "whole repaint", 0.08),
            ("grid/drag_step", "peer/grid/drag_step", "track bar drag: one motion", 0.4),
            ("grid/animation_tick", "peer/grid/animation_tick", "timer-driven bar: one tick", 0.6),
            ("grid/resize_storm", "peer/grid/resize_storm", "resize storm: 200 sizes", 0.8)]:
        yield (sec, label, gr, case, peer, target)
    yield (sec, "86 distinct captions per kind vs 85 (no step)", gr,
           "grid/full_repaint/captions:86", "grid/full_repaint/captions:85", 1.1)

    w = "nuv_bench_window"
    sec = "Real windows on the X server vs stock GTK 3 windows (same process, same run)"
    yield (sec, "400 controls 1600x1000: CPU per presented frame", w, "window/grid/frame",
           "peer/window/grid/frame", 0.12)
    yield (sec, "400 controls: resize storm, 200 sizes a frame apart", w,
           "window/grid/resize_storm/iterations:1", "peer/window/grid/resize_storm/iterations:1", 0.8)
    yield (sec, "400 controls: X server CPU per presented frame", w, "window/grid/frame#server_ms",
           "peer/window/grid/frame#server_ms", None)
    yield (sec, "400 controls: X server CPU in the resize storm", w,
           "window/grid/resize_storm/iterations:1#server_ms",
           "peer/window/grid/resize_storm/iterations:1#server_ms", None)
    # The stock windows' pixels are drawn by the server, ours by the program: the sum is the
    # like-for-like figure.
    yield (sec, "400 controls: program + X server CPU per presented frame", w,
           "window/grid/frame#total_ms", "peer/window/grid/frame#total_ms", None)
    yield (sec, "400 controls: program + X server CPU in the resize storm", w,
           "window/grid/resize_storm/iterations:1#total_ms",
           "peer/window/grid/resize_storm/iterations:1#total_ms", None)
    yield (sec, "20 windows of the demo's content: memory per extra window, quiet", w,
           "window/demo/20_windows/iterations:1#kib_per_window",
           "peer/window/demo/20_windows/iterations:1#kib_per_window", 2.0)
    yield (sec, "  the same right after the first picture", w,
           "window/demo/20_windows/iterations:1#kib_per_window_drawn",
           "peer/window/demo/20_windows/iterations:1#kib_per_window_drawn", None)

    lim = "nuv_bench_limits"
    for cls in ("NuvButton", "Label", "NuvPanel"):
        for kind in ("tabs", "lines", "combining", "bidi", "words"):
            yield ("Description at the reader's limits: read + first paint vs 50 ms",
                   f"{cls}, 1 MB caption of {kind}", lim, f"limits/{cls}-{kind}", 50e6, 1.0)
    yield ("Description at the reader's limits: read + first paint vs 50 ms",
           "panel, three buttons, 4 MB of text", lim, "limits/text-at-the-limit", 50e6, 1.0)
    yield ("Description at the reader's limits: read + first paint vs 50 ms",
           "10,000 objects (ratio: per object)", lim, "limits/objects-at-the-limit", 50e6 * 1e4, 1.0)

    b = "nuv_bench_bitmap"
    for size in ("267x205", "267x183", "200x16", "17x169", "100x28", "180x25", "1920x1080"):
        for case in ("create_free", "create_fill_free", "cairo_create_fill_destroy"):
            yield ("Bitmap per paint vs fill + copy of its area", f"{case} {size}", b,
                   f"bitmap/{case}/{size}", f"ref/fill_copy/{size}", None)


def fmt_time(ns):
    for unit, div in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= div:
            return f"{ns / div:.3g} {unit}"
    return f"{ns:.3g} ns"


# Start-up of the demonstration against the stock GTK 3 peer: measure, size, target.
STARTUP_TARGETS = [
    ("wall_ms", "267x205", 0.6), ("cpu_ms", "267x205", 0.6), ("rss_kib", "267x205", 1.0),
    ("wall_ms", "1920x1080", 0.8), ("cpu_ms", "1920x1080", 0.8), ("rss_kib", "1920x1080", 1.3),
]
# The large window (scripts/startup-bench.py's grid programs): start-up as it was measured
# when the target was set; peak RSS reported beside it.
GRID_STARTUP_SIZE = "1600x1000"
GRID_STARTUP_TARGETS = [("wall_ms", 0.36), ("cpu_ms", 0.30), ("rss_kib", None)]
# The demonstration on Qt 6 against the stock Qt Widgets peer, at the demo's own size.
QT6_STARTUP_TARGETS = [("wall_ms", "267x205", 1.0), ("cpu_ms", "267x205", 1.0),
                       ("rss_kib", "267x205", 1.1)]
STARTUP_LABELS = {"wall_ms": "exec -> first frame", "cpu_ms": "user + system CPU",
                  "rss_kib": "peak RSS"}


def fmt_kib(kib):
    return f"{kib / 1024:.1f} MiB" if abs(kib) >= 1024 else f"{kib:.0f} KiB"


def fmt_ms(ms):
    return fmt_time(ms * 1e6)


class Table:
    width = 56

    def __init__(self):
        self.section = None
        self.missed = 0

    def row(self, sec, label, stats, ratio, target, fmt):
        if sec != self.section:
            self.section = sec
            print(f"\n{sec}")
            print(f"  {'case':<{self.width}} {'min':>9} {'median':>9} {'max':>9} "
                  f"{'ratio':>7} {'target':>7}")
        if target is None:
            verdict, tgt = "", ""
        else:
            ok = ratio <= target
            self.missed += not ok
            verdict, tgt = ("ok" if ok else "MISSED"), f"<= {target:g}"
        lo, mid, hi = (fmt(v) for v in stats)
        r = "" if ratio is None else f"{ratio:.3f}"
        print(f"  {label:<{self.width}} {lo:>9} {mid:>9} {hi:>9} {r:>7} {tgt:>7} {verdict}")


def table(path, startup_path=None):
    with open(path) as f:
        results = json.load(f)
    stats = statistics(results)
    t = Table()
    for sec, label, binary, num, den, target in rows():
        # A number as the denominator is a fixed bound in ns rather than another case.
        a = stats.get((binary, num))
        b = (den, den, den) if isinstance(den, float) else stats.get((binary, den))
        if a is None or b is None:
            continue
        fmt = (fmt_kib if "#kib" in str(num) else fmt_ms if str(num).endswith("_ms")
               else fmt_time)
        t.row(sec, label, a, a[1] / b[1], target, fmt)
    if startup_path and os.path.exists(startup_path):
        with open(startup_path) as f:
            startup = json.load(f)
        cases = {(c["program"], c["size"]): c for c in startup["cases"]}
        sec = (f"Start-up, demo vs the stock GTK 3 peer ({startup['repetitions']} interleaved runs "
               f"each, core {startup['cpu']})")
        for measure, size, target in STARTUP_TARGETS:
            ours, peer = cases.get(("demo", size)), cases.get(("peer", size))
            if not ours or not peer:
                continue
            fmt = fmt_kib if measure == "rss_kib" else fmt_ms
            a, b = spread(ours[measure]), spread(peer[measure])
            t.row(sec, f"{STARTUP_LABELS[measure]} {size}: demo", a, a[1] / b[1], target, fmt)
            t.row(sec, f"{STARTUP_LABELS[measure]} {size}: stock GTK 3 peer", b, None, None, fmt)
        sec = (f"Start-up, 400 controls at {GRID_STARTUP_SIZE} vs 400 stock GTK 3 widgets "
               f"({startup['repetitions']} interleaved runs each, core {startup['cpu']})")
        for measure, target in GRID_STARTUP_TARGETS:
            ours, peer = cases.get(("grid", GRID_STARTUP_SIZE)), cases.get(("peer-grid", GRID_STARTUP_SIZE))
            if not ours or not peer:
                continue
            fmt = fmt_kib if measure == "rss_kib" else fmt_ms
            a, b = spread(ours[measure]), spread(peer[measure])
            t.row(sec, f"{STARTUP_LABELS[measure]}: 400 controls", a, a[1] / b[1], target, fmt)
            t.row(sec, f"{STARTUP_LABELS[measure]}: stock GTK 3 peer", b, None, None, fmt)
        sec = (f"Start-up, demo on Qt 6 vs the stock Qt Widgets peer ({startup['repetitions']} "
               f"interleaved runs each, core {startup['cpu']})")
        for measure, size, target in QT6_STARTUP_TARGETS:
            ours, peer = cases.get(("demo-qt6", size)), cases.get(("peer-qt6", size))
            if not ours or not peer:
                continue
            fmt = fmt_kib if measure == "rss_kib" else fmt_ms
            a, b = spread(ours[measure]), spread(peer[measure])
            t.row(sec, f"{STARTUP_LABELS[measure]} {size}: demo on Qt 6", a, a[1] / b[1], target, fmt)
            t.row(sec, f"{STARTUP_LABELS[measure]} {size}: stock Qt peer", b, None, None, fmt)
    print(f"\nratios of medians (CPU time for the Google Benchmark cases); "
          f"{t.missed} target(s) missed")


def main(argv):
    if len(argv) >= 3 and argv[1] == "merge":
        merge(argv[2], argv[3:])
    elif len(argv) in (3, 4) and argv[1] == "table":
        table(argv[2], argv[3] if len(argv) == 4 else None)
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
