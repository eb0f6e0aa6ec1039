#!/usr/bin/env bash
# A program's own tests under ThreadSanitizer, as the README shows: the ThreadSanitizer build
# of the library installed into a prefix, two programs built against it through pkg-config
# with -fsanitize=thread, run with the suppressions installed beside it. One of them lays out
# text, which starts Pango's fontconfig threads.
#   check-tsan-consumer.sh BUILD_TSAN_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
grep -Eqi '^NUV_TSAN:BOOL=(ON|TRUE|YES|Y|1)$' "$build/CMakeCache.txt" \
  || { echo "tsan-consumer: $build is not a ThreadSanitizer build (NUV_TSAN)" >&2; exit 1; }
prefix="$build/consumer-prefix"
work="$build/consumer"
rm -rf "$prefix" "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$prefix" >/dev/null
supp="$prefix/share/nuvcontrols/tsan.supp"
[ -f "$supp" ] || { echo "tsan-consumer: the package has no share/nuvcontrols/tsan.supp" >&2; exit 1; }
flags=$(PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags --libs nuvcontrols)
# shellcheck disable=SC2086  # the flags are words
g++ -fsanitize=thread -g -O1 -o "$work/consumer" "$root/tests/consumer/main.cpp" $flags &
# shellcheck disable=SC2086
g++ -fsanitize=thread -g -O1 -o "$work/custom_scheme" "$root/examples/custom_scheme/custom_scheme.cpp" $flags &
rc=0
for pid in $(jobs -p); do wait "$pid" || rc=1; done
[ $rc -eq 0 ] || { echo "tsan-consumer: a program did not build against the ThreadSanitizer install" >&2; exit 1; }
export TSAN_OPTIONS="halt_on_error=1:suppressions=$supp"
"$work/consumer" >/dev/null
"$work/custom_scheme" "$work/custom_scheme.png" >/dev/null
echo "tsan-consumer: programs built against the ThreadSanitizer install run clean with its tsan.supp"
