#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when missing.
# Exit codes: 0 all present, 1 install failed, 2 packages missing and no way to install.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config python3
  libpango1.0-dev libcairo2-dev libglib2.0-dev fonts-dejavu-core fontconfig
  libgtk-3-dev qt6-base-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-apps imagemagick xdg-utils xsettingsd
  file bc doxygen
  dbus-daemon at-spi2-core gir1.2-atspi-2.0 python3-gi python3-pyatspi
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  SUDO=(sudo -n)
else
  echo "install-deps: not root and no password-less sudo; install these as root:" >&2
  echo "  apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 2
fi

export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q || { echo "install-deps: apt-get update failed" >&2; exit 1; }
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" \
  || { echo "install-deps: apt-get install failed for: ${missing[*]}" >&2; exit 1; }
echo "install-deps: installed ${missing[*]}"
