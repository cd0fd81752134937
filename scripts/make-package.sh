#!/usr/bin/env bash
# Makes the Debian package taglines_<version>_<arch>.deb: a release build of the programs
# alone (no tests or benchmarks) with the compiler and linker flags Debian builds its own
# packages with, then CPack. Prints the package's path on standard output.
#
#   scripts/make-package.sh [BUILD_DIR [CMAKE_OPTION...]]     (default: build/package)
#
# CMake options after the folder go to the configuration, such as
# -DTAGLINES_SCREENSHOT_URL_BASE=https://... for the AppStream metadata's screenshots.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/package}
shift $(($# > 0 ? 1 : 0))

# Debian's hardening: fortified string functions, stack protector, read-only relocations
# bound at start-up. dpkg-buildflags is what a Debian package build asks for them.
cppflags="" cxxflags="" ldflags=""
if command -v dpkg-buildflags >/dev/null; then
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  cppflags=$(dpkg-buildflags --get CPPFLAGS)
  cxxflags=$(dpkg-buildflags --get CXXFLAGS)
  ldflags=$(dpkg-buildflags --get LDFLAGS)
fi

# The build's own output goes to standard error: standard output is the package's path.
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DTAGLINES_TESTS=OFF -DTAGLINES_BENCHMARKS=OFF -DTAGLINES_WERROR=ON \
  -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "$@" >/dev/null
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >&2

# A package left from an earlier version would be taken for this one.
rm -f "$build"/taglines_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
packages=("$build"/taglines_*.deb)
if [[ ${#packages[@]} -ne 1 || ! -f ${packages[0]} ]]; then
  echo "make-package: CPack made no single taglines_*.deb in $build" >&2
  exit 1
fi
echo "${packages[0]}"
