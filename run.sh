#!/usr/bin/env bash
# Builds what is needed and runs one program on the bundled collection in data/, or on the
# collection in TAGLINES_DIR when that is set.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

usage() {
  cat <<'USAGE'
Usage: ./run.sh [PROGRAM [ARGS...]]
       ./run.sh web [PORT]
Builds what is needed (a release build in build/release) and runs PROGRAM on the bundled
collection in data/, or on the one in TAGLINES_DIR when that is set.
PROGRAM is deskquote, saylet, linequote or graphics_demo; without one, deskquote where a
display is available and linequote otherwise. ARGS go to the program (saylet's seconds).
With web, builds the web page (build/web, with emscripten) and serves it on localhost, at
PORT or the first free port after it (8000 by default), printing its address.
USAGE
}
if [[ "${1:-}" == "--help" || "${1:-}" == "-h" ]]; then usage; exit 0; fi

if [[ "${1:-}" == "web" ]]; then
  "$here/scripts/install-packages.sh" --web
  cmake --preset web -S "$here" >/dev/null
  if [[ ! -f "$here/build/web/bin/taglines.wasm" ]]; then
    echo "run.sh: building the web page for the first time (a few minutes)..." >&2
  fi
  cmake --build "$here/build/web" -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))" >/dev/null
  exec python3 "$here/scripts/serve-web.py" "$here/build/web/bin" "${2:-8000}"
fi

"$here/scripts/install-packages.sh"
cmake --preset release -S "$here" >/dev/null
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then default=deskquote; else default=linequote; fi
program=${1:-$default}
[[ $# -gt 0 ]] && shift
case "$program" in
  deskquote | saylet | linequote | graphics_demo) ;;
  *)
    echo "run.sh: no program called '$program' (try deskquote, saylet, linequote or graphics_demo)" >&2
    exit 2
    ;;
esac
if [[ ! -x "$here/build/release/bin/$program" ]]; then
  echo "run.sh: building $program for the first time (a minute or two)..." >&2
  cmake --build "$here/build/release" -j"$(nproc)" --target "$program"
else
  cmake --build "$here/build/release" -j"$(nproc)" --target "$program" >/dev/null
fi
export TAGLINES_DIR="${TAGLINES_DIR:-$here/data}"
exec "$here/build/release/bin/$program" "$@"
