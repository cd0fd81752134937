#!/usr/bin/env bash
# Installs the Debian packages that building (and, with --tests, testing; with --web, the web
# page) needs, when any of them is missing. Quick when everything is there: it only asks dpkg.
set -euo pipefail

build_packages=(g++ cmake make pkg-config libsdl2-dev libsdl2-ttf-dev libxrandr-dev libfontconfig-dev fonts-dejavu-core libpng-dev)
test_packages=(python3 mandoc desktop-file-utils appstream lintian dpkg-dev file fortunes-min openbox libgtest-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xfonts-base xdotool imagemagick libx11-dev libxtst-dev libxext-dev libxdamage-dev libxfixes-dev xterm locales dbus-x11 strace sway xwayland grim wtype libwayland-dev i3-wm x11-xserver-utils g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 nsis zip)
# The web page: emscripten's compiler, and node's acorn for its optimiser; its tests run it in
# headless Chromium, driven from Debian's Python with websockets.
web_packages=(emscripten node-acorn)
web_test_packages=(chromium python3-websockets)

wanted=("${build_packages[@]}")
case "${1:-}" in
  --tests) wanted+=("${test_packages[@]}" "${web_packages[@]}" "${web_test_packages[@]}") ;;
  --web) wanted+=("${web_packages[@]}") ;;
esac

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
