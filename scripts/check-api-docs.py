#!/usr/bin/env python3
"""Fails when a public class, property or event of an installed header has no doc comment.

The installed headers are those cmake/PublicHeaders.cmake lists.
In them:
  - every class or struct definition needs a /// comment above it;
  - every property needs one: a public getter P() with a setter SetP() in the same class,
    documented above the getter (or above a ///@{ group holding both);
  - every event needs one: a public member named On... (a std::function handler).
Doxygen then builds the reference from these comments (make api-docs).

  check-api-docs.py [--root DIR] [--list]   --list prints what was checked
"""
import argparse
import os
import re
import subprocess
import sys

CLASS = re.compile(r'^\s*(?:template\s*<[^>]*>\s*)?(class|struct)\s+(?:NUV_API\s+)?(\w+)\b(?!\s*;)([^;]*)$')
GETTER = re.compile(r'^\s*(?:virtual\s+|static\s+)?(?:const\s+)?[\w:<>,]+\s*[&*]?\s+(\w+)\(\)\s*const\b')
SETTER = re.compile(r'^\s*(?:virtual\s+)?void\s+Set(\w+)\(')
EVENT = re.compile(r'^\s*[\w:<>]+(?:Event|Handler|std::function<[^;]*>)\s+(On\w+)\s*(?:=[^;]*)?;')
ACCESS = re.compile(r'^\s*(public|private|protected)\s*:')


def documented(lines, i):
    """A /// or /** comment (or a ///@{ opened under one) right above line i."""
    j = i - 1
    while j >= 0 and (lines[j].strip() in ("///@{", "/// @{") or lines[j].lstrip().startswith("template")):
        j -= 1
    if j < 0:
        return False
    s = lines[j].strip()
    if s in ("///@}", "/// @}"):
        return False
    return s.startswith("///") or s.endswith("*/") and "/**" in "".join(lines[max(0, j - 20):j + 1])


def headers(root):
    """The installed headers, as the install rule lists them (cmake/PublicHeaders.cmake)."""
    listed = subprocess.run(["cmake", f"-DNUV_ROOT={root}", "-P",
                             os.path.join(root, "cmake", "PublicHeaders.cmake")],
                            capture_output=True, text=True, check=True).stderr.split()
    for rel in listed:
        if not os.path.isfile(os.path.join(root, "src", rel)):
            sys.exit(f"check-api-docs: cannot list the public headers: {listed}")
        yield os.path.join("src", rel)


def check_file(root, rel, seen):
    lines = open(os.path.join(root, rel), encoding="utf-8").read().split("\n")
    problems = []
    # A stack of open classes: [name, access, depth at which its body opened, getters, setters]
    stack = []
    depth = 0
    pending = None
    for i, line in enumerate(lines):
        code = re.sub(r"//.*", "", line)
        m = CLASS.match(code)
        if m and (not stack or stack[-1][1] == "public") and not code.strip().startswith("friend"):
            seen.append(("class", m[2]))
            if not documented(lines, i):
                problems.append(f"{rel}:{i + 1}: class {m[2]} has no doc comment")
            pending = [m[2], "public" if m[1] == "struct" else "private", None, {}, set()]
        if stack and stack[-1][1] == "public" and depth == stack[-1][2]:
            a = ACCESS.match(code)
            g = GETTER.match(code)
            s = SETTER.match(code)
            e = EVENT.match(code)
            if g:
                stack[-1][3].setdefault(g[1], i)
            if s:
                stack[-1][4].add(s[1])
            if e:
                seen.append(("event", e[1]))
                if not documented(lines, i) and "///<" not in line:
                    problems.append(f"{rel}:{i + 1}: event {stack[-1][0]}::{e[1]} has no doc comment")
        if stack and depth == stack[-1][2]:
            a = ACCESS.match(code)
            if a:
                stack[-1][1] = a[1]
        for ch in code:
            if ch == "{":
                depth += 1
                if pending is not None:
                    pending[2] = depth
                    stack.append(pending)
                    pending = None
            elif ch == "}":
                if stack and depth == stack[-1][2]:
                    name, _, _, getters, setters = stack.pop()
                    for prop, at in getters.items():
                        if prop in setters:
                            seen.append(("property", f"{name}::{prop}"))
                            if not documented(lines, at) and "///<" not in lines[at]:
                                problems.append(f"{rel}:{at + 1}: property {name}::{prop} has no doc comment")
                depth -= 1
        if pending is not None and code.rstrip().endswith(";") and "{" not in code:
            pending = None
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--list", action="store_true")
    a = parser.parse_args()
    problems, seen = [], []
    for rel in headers(a.root):
        problems += check_file(a.root, rel, seen)
    if a.list:
        for kind, name in seen:
            print(kind, name)
    for p in problems:
        print(p)
    counts = {k: sum(1 for s in seen if s[0] == k) for k in ("class", "property", "event")}
    plural = {"class": "classes", "property": "properties", "event": "events"}
    summary = ", ".join(f"{v} {plural[k]}" for k, v in counts.items())
    if problems:
        print(f"check-api-docs: {len(problems)} undocumented of {summary}")
        return 1
    print(f"check-api-docs: every one documented ({summary})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
