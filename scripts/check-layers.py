#!/usr/bin/env python3
"""Fails when an include points up the layers.

Every quoted include of the repository's C++ files is classified by the layer of the
including file and the layer of the included file (the longest matching path in LAYERS
wins), and must name a layer the including one may use. Three further rules:
  - window-system headers (GTK, GDK, ATK) are included only by the GTK 3 backend (and by
    tests and benchmarks, which may compare with a stock window);
  - a header in an internal/ folder is private to its layer (tests and benchmarks may use it),
    and no public header of the library includes one, since internal headers are not installed;
  - a repository path that does not exist is an error, so a stale include after a move shows.

  check-layers.py [--root DIR]   check the tree at DIR (default: the repository)
  check-layers.py --self-test    plant faults in scratch trees and check that each is caught
"""
import argparse
import os
import re
import sys
import tempfile

# Bottom up. (name, paths, layers it may include besides itself). A path ending in "/" is a
# folder; any other is one file, which overrides its folder.
LAYERS = [
    ("graphics", ["platform/graphics/"], []),
    ("input", ["platform/input/"], []),
    ("backend-interface", ["platform/backend/Backend.h"], ["graphics", "input"]),
    ("ui", ["platform/ui/"], ["graphics", "input", "backend-interface"]),
    ("streaming", ["platform/streaming/"], ["graphics", "input", "backend-interface", "ui"]),
    ("backends", ["platform/backend/"], ["graphics", "input", "backend-interface", "ui"]),
    ("controls", ["controls/"], ["graphics", "input", "ui"]),
    ("programs", ["demo/", "tools/"],
     ["graphics", "input", "backend-interface", "ui", "streaming", "backends", "controls"]),
    ("checks", ["tests/", "fuzz/", "bench/", "examples/"],
     ["graphics", "input", "backend-interface", "ui", "streaming", "backends", "controls",
      "programs"]),
]
# Layers that may read the internal headers of any layer, and window-system headers.
INTERNAL_READERS = {"checks"}
WINDOW_SYSTEM_READERS = {"checks"}
WINDOW_SYSTEM_HEADER = re.compile(r"^(gtk|gdk|atk|gdk-pixbuf)/")
WINDOW_SYSTEM_LAYER_PATH = "platform/backend/gtk3/"
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c")
SKIP_DIRS = {".git", "build", "node_modules"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    best, best_len = None, -1
    for name, paths, _ in LAYERS:
        for p in paths:
            hit = path.startswith(p) if p.endswith("/") else path == p
            if hit and len(p) > best_len:
                best, best_len = name, len(p)
    return best


ALLOWED = {name: set(may) | {name} for name, _, may in LAYERS}


def is_internal(path):
    return "/internal/" in path


def owning_folder_of_internal(path):
    return path[: path.index("/internal/") + 1]


def source_files(root):
    for top in sorted({p.split("/")[0] for _, paths, _ in LAYERS for p in paths}):
        base = os.path.join(root, top)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames[:] = sorted(d for d in dirnames
                                 if d not in SKIP_DIRS and not d.startswith("build"))
            for f in sorted(filenames):
                if f.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(dirpath, f), root).replace(os.sep, "/")


def resolve(root, including, target):
    """The repository path an include names, or None when it is not the repository's."""
    if layer_of(target) is not None or target.split("/")[0] in ("platform", "controls"):
        return target
    local = os.path.normpath(os.path.join(os.path.dirname(including), target)).replace(os.sep, "/")
    if os.path.isfile(os.path.join(root, local)):
        return local
    return None


def check(root):
    problems = []
    for src in source_files(root):
        src_layer = layer_of(src)
        if src_layer is None:
            continue
        with open(os.path.join(root, src), encoding="utf-8", errors="replace") as fh:
            lines = fh.readlines()
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            kind, target = m.groups()
            where = f"{src}:{number}"
            if kind == "<":
                if (WINDOW_SYSTEM_HEADER.match(target) and src_layer not in WINDOW_SYSTEM_READERS
                        and not src.startswith(WINDOW_SYSTEM_LAYER_PATH)):
                    problems.append(f"{where}: <{target}> is a window-system header; only "
                                    f"{WINDOW_SYSTEM_LAYER_PATH} may include one")
                continue
            path = resolve(root, src, target)
            if path is None:
                continue
            if not os.path.isfile(os.path.join(root, path)):
                problems.append(f'{where}: "{target}" does not exist')
                continue
            dst_layer = layer_of(path)
            if dst_layer is None:
                continue
            if dst_layer not in ALLOWED[src_layer]:
                problems.append(f'{where}: {src_layer} includes "{target}" of {dst_layer}, '
                                f"a layer above it or beside it")
            elif (is_internal(path) and src_layer not in INTERNAL_READERS
                  and not src.startswith(owning_folder_of_internal(path))):
                problems.append(f'{where}: "{target}" is internal to '
                                f"{owning_folder_of_internal(path)}")
            elif (is_internal(path) and src_layer not in INTERNAL_READERS
                  and src.endswith((".h", ".hpp")) and not is_internal(src)):
                problems.append(f'{where}: a public header includes the internal "{target}", '
                                f"which is not installed")
    return problems


def self_test():
    """Each case is a tree of files and whether the check must pass on it."""
    ok_tree = {
        "platform/graphics/Canvas.h": "",
        "platform/graphics/internal/Raster.h": "",
        "platform/graphics/Canvas.cpp": '#include "platform/graphics/internal/Raster.h"\n',
        "platform/input/Messages.h": "",
        "platform/backend/Backend.h": '#include "platform/input/Messages.h"\n',
        "platform/ui/Control.h": '#include "platform/graphics/Canvas.h"\n'
                                 '#include "platform/backend/Backend.h"\n',
        "platform/streaming/FormStream.h": '#include "platform/ui/Control.h"\n',
        "platform/backend/gtk3/Gtk3Window.cpp": "#include <gtk/gtk.h>\n"
                                                '#include "platform/ui/Control.h"\n',
        "controls/NuvPanel.cpp": '#include "platform/ui/Control.h"\n',
        "tests/unit/raster_test.cpp": '#include "platform/graphics/internal/Raster.h"\n'
                                      '#include "local.h"\n',
        "tests/unit/local.h": "",
    }
    cases = [
        ("the layered tree", {}, True),
        ("graphics includes ui", {"platform/graphics/Color.h": '#include "platform/ui/Control.h"\n'},
         False),
        ("input includes ui", {"platform/input/Keys.h": '  #  include "platform/ui/Control.h"\n'},
         False),
        ("backend interface includes ui",
         {"platform/backend/Backend.h": '#include "platform/ui/Control.h"\n'}, False),
        ("ui includes the form text",
         {"platform/ui/Form.cpp": '#include "platform/streaming/FormStream.h"\n'}, False),
        ("ui includes a backend",
         {"platform/ui/Application.cpp": '#include "platform/backend/gtk3/Gtk3Window.cpp"\n'},
         False),
        ("ui includes GTK", {"platform/ui/Application.cpp": "#include <gtk/gtk.h>\n"}, False),
        ("the demo includes GDK", {"demo/program.cpp": "#include <gdk/gdk.h>\n"}, False),
        ("a benchmark includes GTK", {"bench/peer/Peer.h": "#include <gtk/gtk.h>\n"}, True),
        ("controls include the form text",
         {"controls/NuvButton.cpp": '#include "platform/streaming/FormStream.h"\n'}, False),
        ("a public header includes an internal one",
         {"platform/graphics/Bitmap.h": '#include "platform/graphics/internal/Raster.h"\n'}, False),
        ("controls include an internal header",
         {"controls/NuvGraphics.cpp": '#include "platform/graphics/internal/Raster.h"\n'}, False),
        ("the form text includes a backend",
         {"platform/streaming/FormReader.cpp": '#include "platform/backend/gtk3/Gtk3Window.cpp"\n'},
         False),
        ("a backend includes a control",
         {"platform/backend/headless/Driver.cpp": '#include "controls/NuvPanel.cpp"\n'}, False),
        ("an include of a moved header", {"controls/NuvTrackBar.cpp": '#include "platform/ui/Gone.h"\n'},
         False),
    ]
    failures = 0
    for title, plant, must_pass in cases:
        with tempfile.TemporaryDirectory() as tmp:
            for rel, text in {**ok_tree, **plant}.items():
                os.makedirs(os.path.dirname(os.path.join(tmp, rel)), exist_ok=True)
                with open(os.path.join(tmp, rel), "w", encoding="utf-8") as fh:
                    fh.write(text)
            problems = check(tmp)
            if (not problems) != must_pass:
                failures += 1
                print(f"self-test: {title}: expected {'no problem' if must_pass else 'a problem'}, "
                      f"got {problems or 'none'}")
    print(f"self-test: {len(cases) - failures} of {len(cases)} cases behave")
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    problems = check(args.root)
    for p in problems:
        print(p)
    if problems:
        print(f"check-layers: {len(problems)} include(s) against the layer order")
        return 1
    print("check-layers: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
