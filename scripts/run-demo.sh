#!/usr/bin/env bash
# Runs the demo in a window; without a usable display, says so in one line and writes the
# headless renders instead, printing each file's absolute path on a line of its own.
set -uo pipefail
BUILD=${1:-build}
DEMO="$BUILD/demo/nuv_demo"
SNAP="$BUILD/tools/nuv_snapshot"
OUT=${NUV_DEMO_OUT:-$BUILD/demo-renders}

if [ -n "${DISPLAY:-}" ]; then
  err=$(mktemp)
  "$DEMO" 2>"$err"
  rc=$?
  if [ $rc -ne 2 ]; then
    cat "$err" >&2
    rm -f "$err"
    exit $rc
  fi
  reason=$(sed 's/^nuv_demo: //' "$err" | head -n 1)
  rm -f "$err"
else
  reason="DISPLAY is not set"
fi

echo "No window can be opened ($reason): writing headless renders of the demo instead."
mkdir -p "$OUT"
exec "$SNAP" --form TfrmMain --out "$OUT/demo-start.png" --script scripts/demo-renders.txt
