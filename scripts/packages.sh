#!/usr/bin/env bash
# Installs the Debian packages that building and testing Vendriks needs, when
# any of them is missing. Shared by ./run and ./test.
set -euo pipefail

VENDRIKS_PACKAGES=(
  g++ cmake ninja-build pkg-config
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The import reads JSON with this header-only library.
  nlohmann-json3-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  # The charts, and the OpenGL files their CMake package asks for.
  qt6-charts-dev libqt6opengl6-dev
  fonts-dejavu-core fonts-liberation
  desktop-file-utils appstream dpkg-dev
  # The package's checker, its manual page reader, and the export's tests,
  # which read the calendar back with an iCalendar parser and expand its
  # recurrences.
  lintian man-db python3 python3-icalendar python3-dateutil
  # The end-to-end test runs the program on its own X server and types into it.
  xvfb xdotool
  # The permission tests run commands as an ordinary account (setpriv), and
  # the password prompt's test types into a shell with job control.
  util-linux bash
)

# The screen-reader test: a virtual X display, a private session bus, the
# accessibility bus and registry, the Python client that walks the tree as a
# screen reader does, xprop for what the window manager is told, and xdotool
# for the one thing a window manager would do: give a window the focus.
VENDRIKS_PACKAGES+=(
  xvfb dbus at-spi2-core python3 python3-pyatspi gir1.2-atspi-2.0 python3-gi x11-utils xdotool
)

missing=()
for p in "${VENDRIKS_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Vendriks needs these packages: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
