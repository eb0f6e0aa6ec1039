#!/usr/bin/env python3
"""Fails when an include points up the layers.

Every include of the repository's C++ files that names a file of the repository (the
library's headers as <nuvcontrols/...>, anything else by a quoted path from the root or from
the including file) is classified by the layer of the including file and the layer of the
included file (the longest matching path in LAYERS wins), and must name a layer the including
one may use. Further rules:
  - a window system's headers (GTK, GDK and ATK; Qt; Xlib and xcb) are included only by that
    window system's backend folder (and by tests and benchmarks, which may compare with stock
    windows);
  - GLib's headers (GLib, GObject, GIO) are included in the library only by the graphics
    layer's text engine, which runs on Pango, and by the backends; ui, the form text and the
    controls stay free of them, so a window system of another family can take their place;
  - a header in an internal/ folder is private to its layer (tests and benchmarks may use it),
    and no public header of the library includes one, since internal headers are not installed;
  - a library header is included as <nuvcontrols/...>, as a program of a user includes it;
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
# folder; any other is one file, which overrides its folder. The library's headers are
# included as <nuvcontrols/...>, which names src/nuvcontrols/...; everything else of the
# repository by its path from the root ("demo/main.h") or from the including file.
LIB = "src/nuvcontrols/"
# The core library, and the window systems: libraries of their own on top of it, which the
# core never names, so that a program links and loads only the window system it uses.
CORE_LAYERS = ["export", "graphics", "input", "ui", "streaming", "backends", "controls"]
WINDOW_SYSTEM_LAYERS = ["gtk3", "qt6"]
LIBRARY_LAYERS = CORE_LAYERS + WINDOW_SYSTEM_LAYERS
LAYERS = [
    ("export", [LIB + "Export.h", LIB + "Set.h"], []),
    ("graphics", [LIB + "graphics/"], ["export"]),
    ("input", [LIB + "input/"], ["export"]),
    ("ui", [LIB + "ui/"], ["export", "graphics", "input"]),
    ("streaming", [LIB + "streaming/"], ["export", "graphics", "input", "ui"]),
    ("backends", [LIB + "backend/"], ["export", "graphics", "input", "ui"]),
    ("gtk3", [LIB + "backend/gtk3/"], ["export", "graphics", "input", "ui", "backends"]),
    ("qt6", [LIB + "backend/qt6/"], ["export", "graphics", "input", "ui", "backends"]),
    ("controls", [LIB + "controls/"], ["export", "graphics", "input", "ui"]),
    ("umbrella", [LIB + "nuvcontrols.h"], CORE_LAYERS),
    ("programs", ["demo/", "tools/"], LIBRARY_LAYERS + ["umbrella"]),
    ("checks", ["tests/", "fuzz/", "bench/", "examples/"],
     LIBRARY_LAYERS + ["umbrella", "programs"]),
]
# Layers that may read the internal headers of any layer, and window-system headers.
INTERNAL_READERS = {"checks"}
WINDOW_SYSTEM_READERS = {"checks"}
# Each window system's headers, and the one backend folder that may include them.
WINDOW_SYSTEMS = [
    (re.compile(r"^(gtk|gdk|atk|gdk-pixbuf)/"), [LIB + "backend/gtk3/"]),
    (re.compile(r"^(Qt[A-Za-z]*/|Q[A-Z][A-Za-z]*$)"), [LIB + "backend/qt6/"]),
    (re.compile(r"^(X11|xcb)/"), [LIB + "backend/gtk3/", LIB + "backend/qt6/"]),
]
# GLib's headers, and the library files that may include them.
GLIB = re.compile(r"^(glib\.h|glib-object\.h|gio/|glib/|gobject/)")
GLIB_READERS = [LIB + "graphics/TextEngine.cpp", LIB + "graphics/Accelerator.cpp", LIB + "backend/"]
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


def resolve(root, including, kind, target):
    """The repository path an include names, or None when it is not the repository's."""
    if kind == "<":
        return "src/" + target if target.startswith("nuvcontrols/") else None
    if layer_of(target) is not None:
        return target
    local = os.path.normpath(os.path.join(os.path.dirname(including), target)).replace(os.sep, "/")
    if os.path.isfile(os.path.join(root, local)):
        return local
    return None


def window_system_problem(src, target):
    for pattern, folders in WINDOW_SYSTEMS:
        if pattern.match(target) and not any(src.startswith(f) for f in folders):
            return (f"<{target}> is a window-system header; only "
                    f"{' and '.join(folders)} may include one")
    return None


def glib_problem(src, target):
    if GLIB.match(target) and not any(src == r or (r.endswith("/") and src.startswith(r))
                                      for r in GLIB_READERS):
        return (f"<{target}> is a GLib header; in the library only the text engine "
                f"({', '.join(r for r in GLIB_READERS if not r.endswith('/'))}) and "
                f"{', '.join(r for r in GLIB_READERS if r.endswith('/'))} may include one")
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
            if kind == "<" and src_layer not in WINDOW_SYSTEM_READERS:
                problem = window_system_problem(src, target)
                if problem:
                    problems.append(f"{where}: {problem}")
                    continue
            if kind == "<" and src_layer in LIBRARY_LAYERS:
                problem = glib_problem(src, target)
                if problem:
                    problems.append(f"{where}: {problem}")
                    continue
            path = resolve(root, src, kind, target)
            if path is None:
                continue
            if not os.path.isfile(os.path.join(root, path)):
                problems.append(f'{where}: {kind}{target}{">" if kind == "<" else kind} does not exist')
                continue
            if kind == '"' and path.startswith(LIB):
                problems.append(f'{where}: "{target}" is a library header: include it as '
                                f"<{path[len('src/'):]}>")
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
        "src/nuvcontrols/Export.h": "",
        "src/nuvcontrols/graphics/Canvas.h": "#include <nuvcontrols/Export.h>\n",
        "src/nuvcontrols/graphics/internal/Raster.h": "",
        "src/nuvcontrols/graphics/Canvas.cpp": "#include <nuvcontrols/graphics/internal/Raster.h>\n",
        "src/nuvcontrols/input/Messages.h": "",
        "src/nuvcontrols/ui/Backend.h": "#include <nuvcontrols/input/Messages.h>\n",
        "src/nuvcontrols/ui/Control.h": "#include <nuvcontrols/graphics/Canvas.h>\n"
                                        "#include <nuvcontrols/ui/Backend.h>\n",
        "src/nuvcontrols/streaming/FormStream.h": "#include <nuvcontrols/ui/Control.h>\n",
        "src/nuvcontrols/backend/gtk3/Gtk3Window.cpp": "#include <gtk/gtk.h>\n#include <X11/Xlib.h>\n"
                                                       "#include <nuvcontrols/ui/Control.h>\n",
        "src/nuvcontrols/backend/qt6/Qt6Window.cpp": "#include <QtWidgets/QWidget>\n#include <QImage>\n"
                                                     "#include <nuvcontrols/ui/Control.h>\n",
        "src/nuvcontrols/controls/NuvPanel.cpp": "#include <nuvcontrols/ui/Control.h>\n",
        "src/nuvcontrols/nuvcontrols.h": "#include <nuvcontrols/controls/NuvPanel.cpp>\n"
                                         "#include <nuvcontrols/streaming/FormStream.h>\n",
        "demo/main.h": "#include <nuvcontrols/nuvcontrols.h>\n",
        "tests/unit/raster_test.cpp": "#include <nuvcontrols/graphics/internal/Raster.h>\n"
                                      '#include "local.h"\n#include "demo/main.h"\n',
        "tests/unit/local.h": "",
    }
    cases = [
        ("the layered tree", {}, True),
        ("graphics includes ui",
         {"src/nuvcontrols/graphics/Color.h": "#include <nuvcontrols/ui/Control.h>\n"}, False),
        ("input includes ui",
         {"src/nuvcontrols/input/Keys.h": "  #  include <nuvcontrols/ui/Control.h>\n"}, False),
        ("the backend interface includes the form text",
         {"src/nuvcontrols/ui/Backend.h": "#include <nuvcontrols/streaming/FormStream.h>\n"}, False),
        ("ui includes the form text",
         {"src/nuvcontrols/ui/Form.cpp": "#include <nuvcontrols/streaming/FormStream.h>\n"}, False),
        ("ui includes a backend",
         {"src/nuvcontrols/ui/Application.cpp": "#include <nuvcontrols/backend/gtk3/Gtk3Window.cpp>\n"},
         False),
        ("ui includes GTK", {"src/nuvcontrols/ui/Application.cpp": "#include <gtk/gtk.h>\n"}, False),
        ("ui includes Qt", {"src/nuvcontrols/ui/Application.cpp": "#include <QtCore/QTimer>\n"}, False),
        ("the GTK backend includes Qt",
         {"src/nuvcontrols/backend/gtk3/Gtk3Timer.cpp": "#include <QTimer>\n"}, False),
        ("the Qt backend includes GTK",
         {"src/nuvcontrols/backend/qt6/Qt6Keys.cpp": "#include <gdk/gdkkeysyms.h>\n"}, False),
        ("the headless backend includes the GTK backend",
         {"src/nuvcontrols/backend/headless/Driver.cpp":
          "#include <nuvcontrols/backend/gtk3/Gtk3Window.cpp>\n"}, False),
        ("the Qt backend includes the GTK backend",
         {"src/nuvcontrols/backend/qt6/Qt6Keys.cpp":
          "#include <nuvcontrols/backend/gtk3/Gtk3Window.cpp>\n"}, False),
        ("the umbrella includes a window system's backend",
         {"src/nuvcontrols/nuvcontrols.h": "#include <nuvcontrols/backend/qt6/Qt6Window.cpp>\n"}, False),
        ("a window system's backend and the demo include the headless one",
         {"src/nuvcontrols/backend/headless/Driver.h": "",
          "src/nuvcontrols/backend/qt6/Qt6Keys.cpp": "#include <nuvcontrols/backend/headless/Driver.h>\n",
          "demo/program.cpp": "#include <nuvcontrols/backend/qt6/Qt6Window.cpp>\n"}, True),
        ("the headless backend includes Xlib",
         {"src/nuvcontrols/backend/headless/Driver.cpp": "#include <X11/Xlib.h>\n"}, False),
        ("the text engine and a backend include GLib",
         {"src/nuvcontrols/graphics/TextEngine.cpp": "#include <glib.h>\n",
          "src/nuvcontrols/backend/gtk3/Gtk3URL.cpp": "#include <gio/gio.h>\n",
          "tools/Script.cpp": "#include <glib.h>\n"}, True),
        ("ui includes GIO", {"src/nuvcontrols/ui/OpenURL.cpp": "#include <gio/gio.h>\n"}, False),
        ("a control includes GLib",
         {"src/nuvcontrols/controls/NuvButton.cpp": "#include <glib.h>\n"}, False),
        ("the canvas includes GObject",
         {"src/nuvcontrols/graphics/Canvas.cpp": "#include <glib-object.h>\n"}, False),
        ("the demo includes GDK", {"demo/program.cpp": "#include <gdk/gdk.h>\n"}, False),
        ("a benchmark includes GTK", {"bench/peer/Peer.h": "#include <gtk/gtk.h>\n"}, True),
        ("controls include the form text",
         {"src/nuvcontrols/controls/NuvButton.cpp": "#include <nuvcontrols/streaming/FormStream.h>\n"},
         False),
        ("a public header includes an internal one",
         {"src/nuvcontrols/graphics/Bitmap.h": "#include <nuvcontrols/graphics/internal/Raster.h>\n"},
         False),
        ("controls include an internal header",
         {"src/nuvcontrols/controls/NuvGraphics.cpp": "#include <nuvcontrols/graphics/internal/Raster.h>\n"},
         False),
        ("the form text includes a backend",
         {"src/nuvcontrols/streaming/FormReader.cpp":
          "#include <nuvcontrols/backend/gtk3/Gtk3Window.cpp>\n"}, False),
        ("a backend includes a control",
         {"src/nuvcontrols/backend/headless/Driver.cpp": "#include <nuvcontrols/controls/NuvPanel.cpp>\n"},
         False),
        ("a control includes the umbrella",
         {"src/nuvcontrols/controls/NuvButton.cpp": "#include <nuvcontrols/nuvcontrols.h>\n"}, False),
        ("the library includes a program",
         {"src/nuvcontrols/ui/Form.cpp": '#include "demo/main.h"\n'}, False),
        ("an include of a moved header",
         {"src/nuvcontrols/controls/NuvTrackBar.cpp": "#include <nuvcontrols/ui/Gone.h>\n"}, False),
        ("a library header included by its repository path",
         {"tests/unit/form_test.cpp": '#include "src/nuvcontrols/ui/Control.h"\n'}, False),
        ("a library header included by a relative path",
         {"src/nuvcontrols/ui/Form.cpp": '#include "Control.h"\n'}, False),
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
