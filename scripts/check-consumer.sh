#!/usr/bin/env bash
# Installs the library into a scratch prefix and builds and runs a consumer project against
# the installed CMake package and pkg-config file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build-consumer"
rm -rf "$work"
cmake -S "$root" -B "$work/lib" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$work/prefix" >/dev/null
cmake --build "$work/lib" -j "$(nproc)" --target nuvcontrols
cmake --install "$work/lib" >/dev/null
cmake -S "$root/tests/consumer" -B "$work/app" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/app" -j "$(nproc)"
"$work/app/consumer"
# The pkg-config file must describe the same library.
PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig" pkg-config --exists --print-errors nuvcontrols
echo "consumer: package works (CMake config and pkg-config)"
