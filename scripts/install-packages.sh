#!/usr/bin/env bash
# Installs the Debian packages that building (and, with --tests, testing) needs, when any of
# them is missing. Quick when everything is there: it only asks dpkg.
set -euo pipefail

build_packages=(g++ cmake make pkg-config libsdl2-dev libsdl2-ttf-dev libxrandr-dev libfontconfig-dev fonts-dejavu-core libpng-dev)
test_packages=(python3 mandoc desktop-file-utils appstream lintian dpkg-dev file fortunes-min openbox libgtest-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xfonts-base xdotool imagemagick libx11-dev libxtst-dev libxext-dev libxdamage-dev libxfixes-dev xterm locales dbus-x11 strace sway xwayland grim wtype libwayland-dev i3-wm x11-xserver-utils g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 nsis zip)

wanted=("${build_packages[@]}")
if [[ "${1:-}" == "--tests" ]]; then wanted+=("${test_packages[@]}"); fi

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
