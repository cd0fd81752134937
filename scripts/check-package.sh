#!/usr/bin/env bash
# Checks a built taglines .deb: that it holds the programs and everything that goes with them
# and nothing of the build (graphics_demo, the resource compiler, headers, libraries); that
# its folders are lower case and 0755; that its control fields are complete, with a Depends
# naming the package of every library the programs link; that its AppStream metadata is
# valid with the desktop entries and icons beside it; and that lintian, info and pedantic
# tags included, finds nothing but the one tag a package outside Debian always has.
# Every failure is printed before it ends with exit code 1.
#
#   scripts/check-package.sh PACKAGE.deb
set -euo pipefail
if [[ $# -ne 1 || ! -f $1 ]]; then
  echo "Usage: scripts/check-package.sh PACKAGE.deb" >&2
  exit 2
fi
deb=$1
failures=0
fail() {
  echo "check-package: FAILED: $*" >&2
  failures=$((failures + 1))
}

# --- files -----------------------------------------------------------------------------
listing=$(dpkg-deb -c "$deb")
# "drwxr-xr-x root/root 0 2026-12-23 14:44 ./usr/bin/" -> "d /usr/bin", and so on.
entries=$(awk '{ path = $6; sub(/^\./, "", path); sub(/\/$/, "", path);
                 print substr($1, 1, 1), $1, $2, path }' <<<"$listing")
paths=$(awk '{ print $4 }' <<<"$entries")

required=(
  /usr/bin/linequote /usr/bin/deskquote /usr/bin/saylet /usr/bin/tagtool
  /usr/share/taglines/tags.dat
  /usr/share/man/man6/linequote.6.gz /usr/share/man/man6/deskquote.6.gz
  /usr/share/man/man6/saylet.6.gz /usr/share/man/man5/tags.dat.5.gz
  /usr/share/man/man1/tagtool.1.gz
  /usr/share/doc/taglines/README.md /usr/share/doc/taglines/copyright
  /usr/share/doc/taglines/changelog.Debian.gz
  /usr/share/metainfo/org.example.taglines.deskquote.metainfo.xml
  /usr/share/metainfo/org.example.taglines.saylet.metainfo.xml
)
for path in "${required[@]}"; do
  grep -qxF "$path" <<<"$paths" || fail "no $path in the package"
done
# Patterns for what the desktop folder installs, whatever its files are called.
for pattern in '^/usr/share/applications/[^/]*deskquote[^/]*\.desktop$' \
               '^/usr/share/applications/[^/]*saylet[^/]*\.desktop$' \
               '^/usr/share/icons/hicolor/[0-9]+x[0-9]+/apps/[^/]+\.png$'; do
  grep -qE "$pattern" <<<"$paths" || fail "nothing in the package matches $pattern"
done

unwanted=$(grep -E 'graphics_demo|taglines_rc|^/usr/include|\.(h|hpp|a|so[.0-9]*|o|cmake)$' \
  <<<"$paths" || true)
[[ -z $unwanted ]] || fail "build files in the package:"$'\n'"$unwanted"
# Only the programs and tagtool are executable, and only they are in bin.
in_bin=$(grep -E '^/usr/bin/.' <<<"$paths" | sort | tr '\n' ' ')
[[ $in_bin == "/usr/bin/deskquote /usr/bin/linequote /usr/bin/saylet /usr/bin/tagtool " ]] ||
  fail "/usr/bin holds $in_bin, not just the three programs and tagtool"
capitalised=$(awk '$1 == "d" && $4 ~ /[A-Z]/ { print $4 }' <<<"$entries")
[[ -z $capitalised ]] || fail "folders with capital letters:"$'\n'"$capitalised"
bad_modes=$(awk '$1 == "d" && $2 != "drwxr-xr-x" { print $2, $4 }
                 $1 == "-" && $4 ~ /^\/usr\/bin\// && $2 != "-rwxr-xr-x" { print $2, $4 }
                 $1 == "-" && $4 !~ /^\/usr\/bin\// && $2 != "-rw-r--r--" { print $2, $4 }
                 $3 != "root/root" { print $3, $4 }' <<<"$entries")
[[ -z $bad_modes ]] || fail "modes or owners other than 0755, 0644 and root:"$'\n'"$bad_modes"

# --- control fields -----------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == taglines ]] || fail "Package is '$(field Package)', not taglines"
version=$(field Version)
architecture=$(field Architecture)
[[ $(basename "$deb") == "taglines_${version}_${architecture}.deb" ]] ||
  fail "the file name $(basename "$deb") is not taglines_${version}_${architecture}.deb"
[[ $(field Section) =~ ^(utils|games)$ ]] || fail "Section is '$(field Section)'"
[[ $(field Priority) == optional ]] || fail "Priority is '$(field Priority)', not optional"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
description=$(field Description)
[[ $(wc -l <<<"$description") -ge 3 && -n $(head -n 1 <<<"$description") ]] ||
  fail "the Description has no synopsis and long description:"$'\n'"$description"
depends=$(field Depends)
# The names in Depends, without versions or alternatives' bars.
depend_names=$(tr ',|' '\n\n' <<<"$depends" | sed -E 's/\(.*\)//; s/^ +//; s/ +$//' | sort -u)
for package in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 libc6; do
  grep -qxF "$package" <<<"$depend_names" || fail "Depends has no $package: $depends"
done
# The C++ run-time is linked into the programs, so that their start-up does not load it.
for package in libstdc++6 libgcc-s1; do
  if grep -qxF "$package" <<<"$depend_names"; then fail "Depends names $package: $depends"; fi
done
if grep -qE -- '-dev$' <<<"$depend_names"; then fail "Depends names a -dev package: $depends"; fi
# A title bar on a compositor that draws none needs a libdecor plugin, which SDL's own
# package does not bring.
recommends=$(field Recommends)
grep -qE '(^|[ ,|])libdecor-0-plugin-1-cairo([ ,|]|$)' <<<"$recommends" ||
  fail "Recommends has no libdecor plugin for the title bar on Wayland: $recommends"

# Every library a program loads directly comes from a package that Depends names.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
library_packages=""
for program in "$unpacked"/usr/bin/*; do
  for soname in $(readelf -d "$program" | sed -nE 's/.*\(NEEDED\).*\[(.*)\]/\1/p'); do
    # "libsdl2-2.0-0:amd64: /usr/lib/...", or "a:amd64, b:amd64: /path" for a shared path.
    owners=$(dpkg-query -S "*/$soname" 2>/dev/null | sed -nE 's/: \/.*//p' |
      sed -E 's/, /\n/g' | sed -E 's/:.*//' | sort -u)
    if [[ -z $owners ]]; then
      fail "$(basename "$program") needs $soname, which no installed package holds"
    elif ! grep -qxFf <(echo "$owners") <<<"$depend_names"; then
      fail "$(basename "$program") needs $soname from $(echo $owners), not in Depends: $depends"
    fi
    library_packages+="$owners"$'\n'
  done
done
# dpkg-shlibdeps gives a dependency a lowest version unless every symbol the programs use is as
# old as the library's symbols file goes; a hand-written one has none and holds no library the
# programs load.
unversioned=$(tr ',' '\n' <<<"$depends" | grep -v '(' | sed -E 's/^ +//; s/ +$//' || true)
for package in $unversioned; do
  grep -qxF "$package" <<<"$library_packages" ||
    fail "Depends names $package without a version, and no program loads a library of it"
done

# The changelog's newest entry is this version.
changelog=$unpacked/usr/share/doc/taglines/changelog.Debian.gz
if [[ -f $changelog ]]; then
  changelog_top=$(gzip -dc "$changelog" | head -n 1 || true)
  [[ $changelog_top == "taglines ($version) "* ]] ||
    fail "the changelog's newest entry is '$changelog_top', not version $version"
fi

# --- AppStream ----------------------------------------------------------------------------
# The metadata as installed: each launchable names a desktop entry of the package, whose icon
# the package has.
if command -v appstreamcli >/dev/null; then
  # It passes metadata with pedantic and info notes; they are faults here too.
  if ! appstream_report=$(appstreamcli validate-tree --pedantic --no-net --no-color \
                             "$unpacked" 2>&1) ||
     grep -qE '^ *[EWIP]: ' <<<"$appstream_report"; then
    fail "appstreamcli validate-tree finds fault with the installed metadata:"$'\n'"$appstream_report"
  fi
else
  fail "appstreamcli is not installed (Debian: appstream)"
fi

# --- lintian ------------------------------------------------------------------------------
# Every tag lintian has, info and pedantic included, is a fault but one:
# initial-upload-closes-no-bugs asks the first changelog entry of a package new to Debian to
# close the bug that asked for it, and this package is not uploaded to Debian; there is no
# such bug to name. lintian warns that it runs as root (CI does); that line says nothing of
# the package.
allowed_tag='^W: taglines: initial-upload-closes-no-bugs( |$)'
if command -v lintian >/dev/null; then
  lintian_report=$(lintian --display-info --pedantic "$deb" 2>&1 |
    grep -v "running with root privileges" || true)
  if [[ -n $lintian_report ]]; then
    echo "lintian:"
    sed 's/^/  /' <<<"$lintian_report"
  fi
  unexpected=$(grep -vE "$allowed_tag" <<<"$lintian_report" || true)
  [[ -z $unexpected ]] || fail "lintian reports more than initial-upload-closes-no-bugs (above)"
else
  fail "lintian is not installed"
fi

if [[ $failures -ne 0 ]]; then
  echo "check-package: $failures check(s) failed for $deb" >&2
  exit 1
fi
echo "check-package: $deb has its files, fields, dependencies and valid AppStream metadata;"
echo "  lintian (info, pedantic) finds nothing but initial-upload-closes-no-bugs"
echo "  Depends: $depends"
