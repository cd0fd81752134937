#!/usr/bin/env bash
# Makes the Windows packages: taglines-<version>-windows-x64.zip (deskquote, saylet, linequote,
# tagtool, tags.dat, README.txt and LICENSE.txt with CR LF line ends) and the installer
# taglines-<version>-setup.exe (NSIS, packaging/windows/installer.nsi). Builds the programs for
# Windows first (a release build without tests, cross-built with mingw-w64), unless --programs
# names a folder that holds them already. Prints the two packages' paths on standard output.
#
#   scripts/make-windows-package.sh [--programs BIN_DIR] [OUT_DIR]   (default: build/windows-package)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
programs=""
if [[ "${1:-}" == "--programs" ]]; then
  programs=$(cd "$2" && pwd)
  shift 2
fi
if [[ "${1:-}" == -* ]]; then
  echo "usage: make-windows-package.sh [--programs BIN_DIR] [OUT_DIR]" >&2
  exit 2
fi
out=${1:-$here/build/windows-package}
mkdir -p "$out"
out=$(cd "$out" && pwd)
version=$(sed -n 's/^project(Taglines VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
[[ -n "$version" ]] || { echo "make-windows-package: no version in CMakeLists.txt" >&2; exit 1; }

if [[ -z "$programs" ]]; then
  # The build's own output goes to standard error: standard output is the packages' paths.
  build=$out/build
  cmake -S "$here" -B "$build" --toolchain "$here/cmake/windows-x64-toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DTAGLINES_TESTS=OFF -DTAGLINES_BENCHMARKS=OFF \
    -DTAGLINES_WERROR=ON >/dev/null
  cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-8}" \
    --target deskquote saylet linequote tagtool >&2
  programs=$build/bin
fi

name=taglines-$version-windows-x64
stage=$out/$name
rm -rf "$stage" "$out/$name.zip" "$out/taglines-$version-setup.exe"
mkdir -p "$stage"
for program in deskquote saylet linequote tagtool; do
  cp "$programs/$program.exe" "$stage/"
done
cp "$here/data/tags.dat" "$stage/"
# Text as Windows' own editors expect it: CR LF at each line's end.
sed 's/\r$//; s/$/\r/' "$here/README.md" >"$stage/README.txt"
sed 's/\r$//; s/$/\r/' "$here/LICENSE" >"$stage/LICENSE.txt"

# Entries in a fixed order with no extra fields, so the same files make the same zip.
(cd "$out" && find "$name" -type f | LC_ALL=C sort | zip -X -q -@ "$name.zip")
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" \
  -DICON="$here/programs/deskquote/deskquote.ico" -DOUTFILE="$out/taglines-$version-setup.exe" \
  "$here/packaging/windows/installer.nsi" >&2
echo "$out/$name.zip"
echo "$out/taglines-$version-setup.exe"
