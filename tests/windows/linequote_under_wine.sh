#!/bin/sh
# Usage: linequote_under_wine.sh WINE_RUN LINEQUOTE.exe TAGS.DAT SCRATCH
# linequote for Windows end to end: the saying as plain text on standard output (--print, and
# when there is no console), the console's saying in bright white, the programs' folder found
# from TAGLINES_DIR and beside the program (an unpacked zip run from anywhere), the missing
# collection's run-time error, exit code and line, and the host's own --version.
set -u
wine_run=$1
program=$2
collection=$3
scratch=$4
status=0
fail() {
  echo "FAIL: $1" >&2
  status=1
}
rm -rf "$scratch"
mkdir -p "$scratch/data" "$scratch/zip" "$scratch/empty" "$scratch/elsewhere"
cp "$collection" "$scratch/data/tags.dat"
cp "$program" "$collection" "$scratch/zip/"
saying_of() {  # whether $1 is a whole line of the collection (code page 437, lines ending in CR LF)
  iconv -f CP437 -t UTF-8 "$collection" | tr -d '\r' | grep -qxF -- "$1"
}

cd "$scratch/data" || exit 1
out=$("$wine_run" "$program" --print 2>"$scratch/err")
code=$?
[ "$code" -eq 0 ] || fail "--print in the collection's folder: exit code $code"
saying_of "$out" || fail "--print wrote '$out', not a line of tags.dat"
[ ! -s "$scratch/err" ] || fail "--print wrote on standard error: $(cat "$scratch/err")"
"$wine_run" "$program" --print | od -An -c | grep -q '\\r' && fail "--print wrote a CR"
"$wine_run" "$program" --print | od -An -tx1 | grep -q ' 1b' && fail "--print wrote an escape"

cd "$scratch/elsewhere" || exit 1
out=$(TAGLINES_DIR="Z:$scratch/data" "$wine_run" "$program" --print)
saying_of "$out" || fail "TAGLINES_DIR: wrote '$out'"
out=$("$wine_run" "$scratch/zip/linequote.exe" --print)
saying_of "$out" || fail "beside the program, run from another folder: wrote '$out'"

# No collection anywhere: the run-time's error 2 on standard error, after it the host's line
# naming where it looked, and exit code 2.
cd "$scratch/empty" || exit 1
out=$(APPDATA='C:\nowhere' "$wine_run" "$program" --print 2>"$scratch/err")
code=$?
[ "$code" -eq 2 ] || fail "no collection: exit code $code, not 2"
grep -q '^Runtime error 002 at ' "$scratch/err" || fail "no collection: no run-time error 2 in: $(cat "$scratch/err")"
grep -q '^linequote: no tags.dat in .*empty' "$scratch/err" ||
  fail "no collection: no line naming where it looked in: $(cat "$scratch/err")"
[ -z "$out" ] || fail "no collection: wrote '$out' on standard output"

# On a console (Wine's, on a pseudo-terminal): the saying in bright white, colours put back.
cd "$scratch/data" || exit 1
if command -v script >/dev/null 2>&1; then
  script -qec "\"$wine_run\" \"$program\"" /dev/null </dev/null >"$scratch/console" 2>&1
  code=$?
  [ "$code" -eq 0 ] || fail "on a console: exit code $code"
  od -An -c "$scratch/console" | tr -d ' \n' | grep -q '033\[97;40m' ||
    grep -q "$(printf '\033')\[97" "$scratch/console" ||
    fail "on a console: no bright white in: $(od -c "$scratch/console" | head -5)"
  grep -q "$(printf '\033')\[39m" "$scratch/console" ||
    fail "on a console: the colours were not put back"
fi

out=$("$wine_run" "$program" --version)
[ "$out" = "linequote (Taglines) 1.0.0" ] || fail "--version wrote '$out'"
exit $status
