#!/usr/bin/env bash
# Builds what is needed and runs one program on the bundled collection in data/:
#   ./run.sh [PROGRAM [ARGS...]]
# PROGRAM is linequote or graphics_demo (more programs come as they are built).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

"$here/scripts/install-packages.sh"
cmake --preset release -S "$here" >/dev/null
program=${1:-linequote}
[[ $# -gt 0 ]] && shift
case "$program" in
  linequote | graphics_demo) ;;
  *)
    echo "run.sh: no program called '$program' (try linequote or graphics_demo)" >&2
    exit 2
    ;;
esac
cmake --build "$here/build/release" -j"$(nproc)" --target "$program" >/dev/null
cd "$here/data"
exec "$here/build/release/bin/$program" "$@"
