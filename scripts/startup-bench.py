#!/usr/bin/env python3
"""Start-up of the demonstration beside the stock GTK 3 peer, from exec to first frame, and
of the demonstration on Qt 6 beside a stock Qt Widgets peer where the Qt 6 backend is built.

  startup-bench.py BUILD OUT.json [--reps N] [--cpu C]

Both programs run on a private Xvfb with the benchmark's GTK module loaded through
GTK_MODULES (bench/startup/FirstFrameModule.c): the process ends right after its first frame
is on the X server, so neither program carries a switch for this. Every repetition runs the
four cases (each program at 267x205 and at 1920x1080) and the large window (400 controls,
nuv_grid_program, beside nuv_gtk3_peer --grid at 1600x1000) once, in a fresh random order; this
process and so every program it starts is pinned to core C (the same call as taskset), the
X server to the next one. For every run: wall time from spawn to exit, user + system CPU
time and peak resident set size of the program (wait4's rusage). The Qt programs (the demo
with --backend qt6, nuv_qt6_peer) are ended the same way by a library preloaded into them
(bench/startup/FirstFrameQt6.cpp), at 267x205 only.

Both see an empty user configuration (XDG_CONFIG_HOME, XDG_DATA_HOME, no GTK_THEME), so the
stock window gets GTK's default theme whatever the home folder holds, and no accessibility
bus is looked for (NO_AT_BRIDGE=1), as in the real-window tests.
"""
import argparse
import json
import os
import random
import select
import subprocess
import sys
import tempfile
import time

SIZES = ["267x205", "1920x1080"]
# The large window's own size: 400 controls (bench/GridContent.h) beside 400 stock widgets.
GRID_SIZE = "1600x1000"


def start_xvfb(cpu, log):
    read_end, write_end = os.pipe()
    proc = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "2560x1600x24",
         "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdout=log, stderr=log, start_new_session=True,
        preexec_fn=lambda: os.sched_setaffinity(0, {cpu}))
    os.close(write_end)
    number = b""
    end = time.monotonic() + 15
    while not number.endswith(b"\n"):
        left = end - time.monotonic()
        if left <= 0 or not select.select([read_end], [], [], left)[0]:
            proc.kill()
            sys.exit("startup-bench: Xvfb did not report a display")
        chunk = os.read(read_end, 16)
        if not chunk:
            sys.exit("startup-bench: Xvfb exited")
        number += chunk
    os.close(read_end)
    return proc, ":" + number.decode().strip()


def run_once(program, size, env, report):
    argv, extra = program
    env = {**env, **extra}
    env["NUV_FIRST_FRAME_REPORT"] = report
    if size != SIZES[0]:
        env["NUV_FIRST_FRAME_SIZE"] = size
    if os.path.exists(report):
        os.unlink(report)
    with open(os.devnull, "wb") as null:
        t0 = time.perf_counter()
        pid = os.posix_spawn(argv[0], argv, env,
                             file_actions=[(os.POSIX_SPAWN_DUP2, null.fileno(), 1)])
        _, status, usage = os.wait4(pid, 0)
        t1 = time.perf_counter()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"startup-bench: {argv[0]} at {size} ended with {os.waitstatus_to_exitcode(status)}")
    try:
        with open(report) as f:
            drawn = f.read().strip()
    except OSError:
        sys.exit(f"startup-bench: {argv[0]} ended without its first frame")
    return {"wall_ms": (t1 - t0) * 1e3, "cpu_ms": (usage.ru_utime + usage.ru_stime) * 1e3,
            "rss_kib": usage.ru_maxrss, "drawn": drawn}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("out")
    ap.add_argument("--reps", type=int, default=15)
    ap.add_argument("--cpu", type=int, default=2)
    args = ap.parse_args()
    peer = os.path.join(args.build, "bench", "nuv_gtk3_peer")
    programs = {
        "demo": ([os.path.join(args.build, "demo", "nuv_demo")], {}),
        "peer": ([peer], {}),
        "grid": ([os.path.join(args.build, "bench", "nuv_grid_program")], {}),
        "peer-grid": ([peer, "--grid"], {}),
    }
    module = os.path.abspath(os.path.join(args.build, "bench", "libnuv-first-frame.so"))
    for path in [argv[0] for argv, _ in programs.values()] + [module]:
        if not os.path.exists(path):
            sys.exit(f"startup-bench: {path} is missing (built with GTK 3?)")
    sizes = {p: SIZES for p in programs}
    sizes["grid"] = sizes["peer-grid"] = [GRID_SIZE]
    qt_module = os.path.abspath(os.path.join(args.build, "bench", "libnuv-first-frame-qt6.so"))
    qt_demo = os.path.join(args.build, "demo", "nuv_demo_qt6")
    qt_peer = os.path.join(args.build, "bench", "nuv_qt6_peer")
    if all(os.path.exists(p) for p in (qt_module, qt_demo, qt_peer)):
        qt_env = {"LD_PRELOAD": qt_module, "QT_QPA_PLATFORM": "xcb"}
        programs["demo-qt6"] = ([qt_demo, "--backend", "qt6"], qt_env)
        programs["peer-qt6"] = ([qt_peer], qt_env)
        sizes["demo-qt6"] = sizes["peer-qt6"] = SIZES[:1]
    ncpu = os.cpu_count() or 1
    cpu = args.cpu % ncpu
    with tempfile.TemporaryDirectory(prefix="nuv-startup-") as tmp:
        with open(os.path.join(tmp, "xvfb.log"), "wb") as log:
            xvfb, display = start_xvfb((cpu + 1) % ncpu, log)
        try:
            for d in ("config", "data"):
                os.mkdir(os.path.join(tmp, d))
            env = {k: v for k, v in os.environ.items()
                   if k not in ("GTK_THEME", "WAYLAND_DISPLAY", "GTK_MODULES", "GDK_SCALE")}
            runtime = os.path.join(tmp, "runtime")
            os.mkdir(runtime, 0o700)
            env.update(DISPLAY=display, GDK_BACKEND="x11", NO_AT_BRIDGE="1", GTK_MODULES=module,
                       XDG_CONFIG_HOME=os.path.join(tmp, "config"),
                       XDG_DATA_HOME=os.path.join(tmp, "data"), XDG_RUNTIME_DIR=runtime)
            os.sched_setaffinity(0, {cpu})
            report = os.path.join(tmp, "frame.txt")
            cases = [(p, s) for p in programs for s in sizes[p]]
            for p, s in cases:  # warm: libraries, fonts and caches in memory
                run_once(programs[p], s, env, report)
            runs = {c: [] for c in cases}
            for _ in range(args.reps):
                order = cases[:]
                random.shuffle(order)
                for p, s in order:
                    r = run_once(programs[p], s, env, report)
                    if r["drawn"] != s and not (p in ("peer", "peer-grid") and s in (SIZES[0], GRID_SIZE)):
                        sys.exit(f"startup-bench: {p} drew its first frame at {r['drawn']}, not {s}")
                    runs[(p, s)].append(r)
        finally:
            xvfb.terminate()
            xvfb.wait()
    out = {"cpu": cpu, "repetitions": args.reps, "cases": []}
    for (p, s), rs in runs.items():
        out["cases"].append({"program": p, "size": s, "drawn": rs[0]["drawn"],
                             **{k: [r[k] for r in rs] for k in ("wall_ms", "cpu_ms", "rss_kib")}})
    with open(args.out, "w") as f:
        json.dump(out, f, indent=1)


if __name__ == "__main__":
    main()
