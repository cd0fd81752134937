#!/usr/bin/env bash
# Builds the web page (the web preset, in build/web) and writes its static files as
# taglines-<version>-web.zip, for any web server: one folder, index.html at its top.
# Usage: scripts/make-web-package.sh [OUTPUT_FOLDER]   (default build/package); prints the zip's path.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
output=${1:-$here/build/package}
"$here/scripts/install-packages.sh" --web
cmake --preset web -S "$here" >/dev/null
cmake --build "$here/build/web" -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))" >/dev/null
version=$(sed -n 's/^project(Taglines VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
mkdir -p "$output"
zip="$output/taglines-$version-web.zip"
python3 - "$here/build/web/bin" "$zip" "taglines-$version-web" <<'PY'
import os
import sys
import zipfile

folder, zip_path, top = sys.argv[1:]
files = ["index.html", "taglines-page.js", "taglines-page.css", "taglines.js", "taglines.wasm",
         "tagtool.js", "tagtool.wasm", "tags.dat"]
with zipfile.ZipFile(zip_path + ".part", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as out:
    for name in files:
        out.write(os.path.join(folder, name), f"{top}/{name}")
os.replace(zip_path + ".part", zip_path)
PY
echo "$zip"
