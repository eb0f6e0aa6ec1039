#!/usr/bin/env python3
"""Merges the benchmark binaries' Google Benchmark JSON and prints the ratios with targets.

  bench-table.py merge OUT.json IN.json...   one file, every case tagged with its binary
  bench-table.py table RESULTS.json          the table (medians of CPU time)

Every ratio divides two cases of the same binary, so both come from one run of it.
"""
import json
import os
import sys


def merge(out_path, in_paths):
    merged = {"context": None, "binaries": [], "benchmarks": []}
    for path in in_paths:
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


def medians(results):
    """(binary, case name) -> median CPU time in ns."""
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    out = {}
    runs = {}
    for b in results["benchmarks"]:
        key = (b["binary"], b.get("run_name", b["name"]))
        t = b["cpu_time"] * scale.get(b.get("time_unit", "ns"), 1.0)
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                out[key] = t
        else:
            runs.setdefault(key, []).append(t)
    for key, ts in runs.items():  # a run without repetitions has no aggregates
        if key not in out:
            ts.sort()
            out[key] = ts[len(ts) // 2]
    return out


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
    for case, label in [("demo/drag_step", "drag step (move, drag, OnChange, bar repaint, present)"),
                        ("demo/click_scheme_cycle", "button click with scheme cycle + paint cycle"),
                        ("demo/full_repaint", "whole window repainted and presented")]:
        yield ("Demo window vs one memcpy of the window", label, d, case, WINDOW, None)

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


def table(path):
    with open(path) as f:
        results = json.load(f)
    med = medians(results)
    missed = 0
    section = None
    width = 58
    for sec, label, binary, num, den, target in rows():
        a, b = med.get((binary, num)), med.get((binary, den))
        if a is None or b is None:
            continue
        if sec != section:
            section = sec
            print(f"\n{sec}")
            print(f"  {'case':<{width}} {'time':>9} {'ratio':>8} {'target':>8}")
        ratio = a / b
        if target is None:
            verdict, tgt = "", ""
        else:
            ok = ratio <= target
            missed += not ok
            verdict, tgt = ("ok" if ok else "MISSED"), f"<= {target:g}"
        print(f"  {label:<{width}} {fmt_time(a):>9} {ratio:>8.3f} {tgt:>8} {verdict}")
    print(f"\nmedians of CPU time; {missed} target(s) missed")


def main(argv):
    if len(argv) >= 3 and argv[1] == "merge":
        merge(argv[2], argv[3:])
    elif len(argv) == 3 and argv[1] == "table":
        table(argv[2])
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
