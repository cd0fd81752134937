#!/bin/sh
# Usage: package_under_wine.sh WINE_RUN WINESERVER BIN_DIR SCRATCH
# The Windows packages made from the programs in BIN_DIR: the zip's programs run from an
# unrelated folder and find the collection beside them, its text files have CR LF; the
# installer, in a Wine prefix of its own made afresh, installs silently for the user alone
# (the programs, Start menu entries, saylet at sign-in when asked, an entry among the installed
# programs) and its uninstaller takes all that away again and keeps %APPDATA%\Taglines.
set -u
wine_run=$1
wineserver=$2
bin=$3
scratch=$4
here=$(cd "$(dirname "$0")/../.." && pwd)
status=0
fail() {
  echo "FAIL: $1" >&2
  status=1
}
rm -rf "$scratch"
mkdir -p "$scratch/elsewhere"
packages=$("$here/scripts/make-windows-package.sh" --programs "$bin" "$scratch/out" 2>"$scratch/make.err") ||
  { cat "$scratch/make.err" >&2; exit 1; }
zip=$(echo "$packages" | sed -n 1p)
setup=$(echo "$packages" | sed -n 2p)
name=$(basename "$zip" .zip)

# The zip, unpacked anywhere.
python3 -m zipfile -e "$zip" "$scratch" || fail "cannot unpack $zip"
for file in deskquote.exe saylet.exe linequote.exe tagtool.exe tags.dat README.txt LICENSE.txt; do
  [ -f "$scratch/$name/$file" ] || fail "the zip has no $file"
done
for text in README.txt LICENSE.txt; do
  [ "$(grep -c "$(printf '\r')\$" "$scratch/$name/$text")" -eq "$(wc -l <"$scratch/$name/$text")" ] ||
    fail "$text has lines without CR LF"
done
cd "$scratch/elsewhere" || exit 1
saying=$("$wine_run" "$scratch/$name/linequote.exe" --print 2>"$scratch/err")
[ -n "$saying" ] || fail "the zip's linequote --print from elsewhere: '$saying' $(cat "$scratch/err")"
"$wine_run" "$scratch/$name/tagtool.exe" check --quiet >/dev/null 2>"$scratch/err" ||
  fail "the zip's tagtool check from elsewhere: $(cat "$scratch/err")"
for program in deskquote saylet; do
  "$wine_run" "$scratch/$name/$program.exe" --version 2>&1 | grep -q "$program" ||
    fail "the zip's $program --version"
done

# The installer, in a prefix of its own.
WINEPREFIX=$scratch/prefix
export WINEPREFIX
"$wine_run" wineboot.exe --init >/dev/null 2>&1
"$wine_run" "$setup" /S /SIGNIN >/dev/null 2>&1 || fail "the installer ended with $?"
"$wineserver" -w
user=$(ls "$WINEPREFIX/drive_c/users" | grep -v '^Public$' | head -1)
home=$WINEPREFIX/drive_c/users/$user
installed=$home/AppData/Local/Programs/Taglines
menu="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
for file in deskquote.exe saylet.exe linequote.exe tagtool.exe tags.dat uninstall.exe; do
  [ -f "$installed/$file" ] || fail "installed no $file"
done
# Windows' names know no case; Wine spells the folder StartUp.
startup=$(find "$menu" -maxdepth 1 -iname startup | head -1)
for entry in "$menu/Taglines/deskquote.lnk" "$menu/Taglines/saylet.lnk" "$startup/saylet.lnk"; do
  [ -f "$entry" ] || fail "no $(basename "$(dirname "$entry")")/$(basename "$entry")"
done
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Taglines'
"$wine_run" reg.exe query "$key" /v DisplayName 2>/dev/null | grep -q Taglines ||
  fail "no entry among the installed programs"
saying=$("$wine_run" "$installed/linequote.exe" --print 2>/dev/null)
[ -n "$saying" ] || fail "the installed linequote found no collection"

mkdir -p "$home/AppData/Roaming/Taglines"
printf 'Mine.\r\n' >"$home/AppData/Roaming/Taglines/tags.dat"
"$wine_run" "$installed/uninstall.exe" /S >/dev/null 2>&1 || fail "the uninstaller ended with $?"
"$wineserver" -w
[ ! -e "$installed" ] || fail "the uninstaller left $(ls "$installed")"
[ ! -e "$menu/Taglines" ] || fail "the uninstaller left the Start menu folder"
[ ! -e "$startup/saylet.lnk" ] || fail "the uninstaller left saylet at sign-in"
"$wine_run" reg.exe query "$key" >/dev/null 2>&1 && fail "the uninstaller left its entry"
[ "$(cat "$home/AppData/Roaming/Taglines/tags.dat")" = "$(printf 'Mine.\r\n')" ] ||
  fail "the uninstaller took the user's own collection"
"$wineserver" -k 2>/dev/null
exit $status
