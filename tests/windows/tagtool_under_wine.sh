#!/bin/sh
# Usage: tagtool_under_wine.sh WINE_RUN TAGTOOL.exe NATIVE_TAGTOOL SCRATCH
# tagtool for Windows against the Linux build's, command by command: the same standard output,
# standard error, exit code and written collection for sayings in several scripts and code
# pages, another encoding (and bytes not of it), check, show and list; and its refusals to write over what is no
# plain file or a collection already there.
set -u
wine_run=$1
windows=$2
native=$3
scratch=$4
status=0
fail() {
  echo "FAIL: $1" >&2
  status=1
}
rm -rf "$scratch"
mkdir -p "$scratch/linux" "$scratch/windows"
printf 'Ceci est d\303\251j\303\240 \302\253tr\303\250s\302\273 bien \342\200\224 merci.\n\305\201\303\263d\305\272 is a city, \302\2512024.\n\316\232\316\261\316\273\316\267\316\274\341\275\263\317\201\316\261 \316\272\317\214\317\203\316\274\316\265!\n\320\242\320\270\321\210\320\265 \320\265\320\264\320\265\321\210\321\214.\n' >"$scratch/sayings.txt"
printf 'caf\351 au lait\nna\357ve\n' >"$scratch/latin1.txt"

# Runs "$@" as tagtool in each build, in a folder of its own holding the inputs, and compares.
same() {
  for side in linux windows; do
    rm -rf "$scratch/$side" && mkdir -p "$scratch/$side"
    cp "$scratch/sayings.txt" "$scratch/latin1.txt" "$scratch/$side/"
    [ -f "$scratch/tags.dat" ] && cp "$scratch/tags.dat" "$scratch/$side/"
    if [ "$side" = linux ]; then
      (cd "$scratch/$side" && "$native" "$@" >out 2>err; echo $? >code)
    else
      (cd "$scratch/$side" && "$wine_run" "$windows" "$@" >out 2>err; echo $? >code)
    fi
  done
  for file in out err code made.dat; do
    [ -f "$scratch/linux/$file" ] || continue
    cmp -s "$scratch/linux/$file" "$scratch/windows/$file" ||
      fail "tagtool $*: $file differs: $(od -c "$scratch/windows/$file" | head -3)"
  done
}

for page in 437 866 737 852 850; do
  same import --codepage "$page" -o made.dat sayings.txt
done
same import --encoding latin1 latin1.txt
same import --encoding UTF-8 latin1.txt
cp "$scratch/linux/made.dat" "$scratch/tags.dat" 2>/dev/null ||
  "$native" import -o "$scratch/tags.dat" "$scratch/sayings.txt" 2>/dev/null
same check tags.dat
same show 2 tags.dat
same list tags.dat

# An encoding of more than one byte a character is iconv's alone: named as unknown there.
cd "$scratch/windows" || exit 1
"$wine_run" "$windows" import --encoding UTF-16 latin1.txt >/dev/null 2>err
code=$?
[ "$code" -eq 2 ] || fail "--encoding UTF-16: exit code $code"
grep -q "unknown encoding 'UTF-16'" err || fail "--encoding UTF-16: $(cat err)"

# Refusals, each with exit code 2 and the file's name, leaving what is there as it was.
for device in NUL con.txt COM1; do
  "$wine_run" "$windows" import -o "$device" --force sayings.txt >/dev/null 2>err
  code=$?
  [ "$code" -eq 2 ] || fail "-o $device: exit code $code"
  grep -q "is a device" err || fail "-o $device: $(cat err)"
done
printf 'old\r\n' >kept.dat
"$wine_run" "$windows" import -o kept.dat sayings.txt >/dev/null 2>err
code=$?
[ "$code" -eq 2 ] || fail "-o kept.dat without --force: exit code $code"
grep -q "exists already" err || fail "-o kept.dat without --force: $(cat err)"
[ "$(cat kept.dat)" = "$(printf 'old\r\n')" ] || fail "kept.dat was changed"
exit $status
