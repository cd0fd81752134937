#!/usr/bin/env bash
# Builds what is needed and runs one program on the bundled collection in data/:
#   ./run.sh [PROGRAM [ARGS...]]
# PROGRAM is linequote (more programs come as they are built).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

"$here/scripts/install-packages.sh"
cmake --preset release -S "$here" >/dev/null
cmake --build "$here/build/release" -j"$(nproc)" --target linequote >/dev/null

program=${1:-linequote}
[[ $# -gt 0 ]] && shift
binary="$here/build/release/bin/$program"
if [[ ! -x "$binary" ]]; then
  echo "run.sh: no program called '$program' (try linequote)" >&2
  exit 2
fi
cd "$here/data"
exec "$binary" "$@"
