#!/bin/sh
# Runs the snapshot tool on the demo under valgrind memcheck with the documented renders'
# input followed by more interaction; fails on any invalid access, use of undefined
# values or definite leak.
#   memcheck.sh VALGRIND SNAPSHOT SUPPRESSIONS OUTDIR SCRIPT...
set -eu
valgrind=$1 snapshot=$2 supp=$3 out=$4
shift 4
rm -rf "$out"
mkdir -p "$out/desktop"
cat "$@" > "$out/input.txt"
# A desktop without any URL handler, so clicking the link starts nothing, and GIO's local
# file system only (no D-Bus helpers started behind the test's back).
export XDG_DATA_HOME="$out/desktop" XDG_CONFIG_HOME="$out/desktop"
export XDG_DATA_DIRS="$out/desktop" XDG_CONFIG_DIRS="$out/desktop"
export GIO_USE_VFS=local
unset DISPLAY WAYLAND_DISPLAY
start=$(date +%s)
status=0
"$valgrind" --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
  --show-leak-kinds=definite --track-origins=yes --num-callers=40 --suppressions="$supp" \
  --log-file="$out/memcheck.log" \
  "$snapshot" --form TfrmMain --out "$out/start.png" --script "$out/input.txt" || status=$?
echo "memcheck run: $(( $(date +%s) - start )) s, exit $status, log $out/memcheck.log"
grep -E "ERROR SUMMARY|definitely lost:|suppressed:" "$out/memcheck.log" | sed 's/^==[0-9]*== //'
if [ "$status" -ne 0 ]; then
  # The errors themselves, so the test output shows them without opening the log.
  sed -n '/^==[0-9]*== [A-Z]/,$p' "$out/memcheck.log" | grep -v "^==[0-9]*== *$" | head -200
  exit 1
fi
