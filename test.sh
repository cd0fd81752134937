#!/usr/bin/env bash
# Checks that no include runs back up the layers, then builds and runs every test: the suite
# in a debug build with warnings as errors, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the Windows programs cross-built and tested under Wine, the web
# page in headless Chromium, the Debian package made from a release build and checked, and a
# short run of each fuzzer.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [[ "${1:-}" == "--help" || "${1:-}" == "-h" ]]; then
  cat <<'USAGE'
Usage: ./test.sh
Installs the packages the tests need (apt-get, through sudo when not root), checks the
layers, builds and runs every test in a debug build with warnings as errors and under
AddressSanitizer and UndefinedBehaviorSanitizer, cross-builds the Windows programs and runs
their tests under Wine (skipped, by name, when mingw-w64 or Wine is missing), builds the web
page and runs it in headless Chromium (skipped, by name, when emscripten, Chromium or Python's
websockets is missing), makes the Debian package in build/package and checks it (files, control
fields, lintian), and runs each fuzzer for FUZZ_SECONDS (default 20).
USAGE
  exit 0
fi
cd "$here"
jobs=$(nproc)

scripts/install-packages.sh --tests

echo "== layers"
scripts/check_layers.py

for preset in debug sanitize; do
  echo "== $preset build and tests"
  cmake --preset "$preset" -DTAGLINES_WERROR=ON >/dev/null
  cmake --build "build/$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs"
done

echo "== windows build and tests under Wine"
windows_tools=(x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres /usr/lib/wine/wine64)
missing_tools=()
for tool in "${windows_tools[@]}"; do
  command -v "$tool" >/dev/null || missing_tools+=("$tool")
done
if [[ ${#missing_tools[@]} -eq 0 ]]; then
  cmake --preset windows -DTAGLINES_WERROR=ON >/dev/null
  cmake --build build/windows -j"$jobs"
  ctest --preset windows -j"$jobs"
else
  echo "skipped: ${missing_tools[*]} not installed"
fi

echo "== web page in headless Chromium"
tests/web/run-web-tests.sh build/debug

echo "== package"
package=$(scripts/make-package.sh "$here/build/package")
scripts/check-package.sh "$package"

echo "== fuzzers"
cmake --preset fuzz -DTAGLINES_WERROR=ON >/dev/null
cmake --build build/fuzz -j"$jobs"
for fuzzer in build/fuzz/bin/*_fuzzer; do
  corpus="$here/build/fuzz/corpus/$(basename "$fuzzer")"
  mkdir -p "$corpus"
  "$fuzzer" -max_total_time="${FUZZ_SECONDS:-20}" -print_final_stats=1 "$corpus" 2>&1 | tail -n 3
done
echo "== all tests passed"
