#!/usr/bin/env bash
# A program loads only the window system it uses: the libraries the loader maps for each
# program (ldd, so those its libraries bring in count too) hold no GTK 3 in a Qt 6 program
# and no Qt in a GTK 3 one.
#   window_system_libraries.sh --qt6 PROGRAM... --gtk3 PROGRAM...
set -euo pipefail
kind="" failed=0
for arg in "$@"; do
  case "$arg" in
    --qt6) kind=qt6; continue ;;
    --gtk3) kind=gtk3; continue ;;
  esac
  [ -n "$kind" ] || { echo "usage: $0 --qt6 PROGRAM... --gtk3 PROGRAM..." >&2; exit 64; }
  libs=$(ldd "$arg")
  if [ "$kind" = qt6 ]; then foreign='lib(gtk-3|gdk-3|atk-1\.0|atk-bridge-2\.0)\.so'; else foreign='libQt6'; fi
  if found=$(grep -E "$foreign" <<<"$libs"); then
    echo "$(basename "$arg") (on $kind) loads another window system's libraries:"
    echo "$found"
    failed=1
  else
    echo "$(basename "$arg") (on $kind): $(wc -l <<<"$libs") libraries, none of another window system"
  fi
done
exit $failed
