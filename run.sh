#!/usr/bin/env bash
# Builds what is needed and runs one program on the bundled collection in data/:
#   ./run.sh [PROGRAM [ARGS...]]
# PROGRAM is deskquote, saylet, linequote or graphics_demo; without one, deskquote where a
# display is available and linequote otherwise. ARGS go to the program (saylet's seconds).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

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
cmake --build "$here/build/release" -j"$(nproc)" --target "$program" >/dev/null
cd "$here/data"
exec "$here/build/release/bin/$program" "$@"
