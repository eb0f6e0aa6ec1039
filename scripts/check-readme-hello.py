#!/usr/bin/env python3
"""Fails when the README's hello window differs from examples/hello/hello.cpp, the program
that is built and run in a real window by the tests."""
import os
import re
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
readme = open(os.path.join(root, "README.md"), encoding="utf-8").read()
program = open(os.path.join(root, "examples/hello/hello.cpp"), encoding="utf-8").read()
m = re.search(r"^## Hello window\n.*?^```cpp\n(.*?)^```", readme, re.S | re.M)
if not m:
    sys.exit("README.md: no ```cpp block under '## Hello window'")
if m[1].rstrip() != program.rstrip():
    sys.exit("README.md: the hello window differs from examples/hello/hello.cpp; copy it over")
lines = program.rstrip().count("\n") + 1
print(f"README hello window = examples/hello/hello.cpp ({lines} lines)")
