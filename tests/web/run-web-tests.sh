#!/usr/bin/env bash
# The web page's stage of ./test.sh: builds the page (the web preset), makes its zip, and runs
# the browser tests in headless Chromium on the zip's files served from a plain static server,
# against the sim host's pictures of a native build. A missing tool skips the stage, by name.
# Usage: tests/web/run-web-tests.sh NATIVE_BUILD_FOLDER [CASE...]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
native=${1:?usage: run-web-tests.sh NATIVE_BUILD_FOLDER [CASE...]}
shift

# The tests run on Debian's Python, where python3-websockets is installed.
python=/usr/bin/python3
missing=()
command -v emcc >/dev/null || missing+=("emcc (emscripten)")
[[ -f /usr/share/nodejs/acorn/package.json ]] || missing+=("acorn (node-acorn)")
command -v chromium >/dev/null || missing+=("chromium")
"$python" -c "import websockets" 2>/dev/null || missing+=("websockets (python3-websockets)")
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "web tests skipped: no ${missing[*]}"
  exit 0
fi

zip=$("$here/scripts/make-web-package.sh" "$here/build/web-package")
site=$(mktemp -d)
trap 'rm -rf "$site"' EXIT
"$python" -m zipfile -e "$zip" "$site"
cmake --build "$native" --target web_sim_reference tagtool >/dev/null
"$python" "$here/tests/web/web_tests.py" "$site"/taglines-*-web "$native/bin/web_sim_reference" "$@"
