#!/usr/bin/env bash
# `cmake --install` into an empty prefix: exactly the program and what the desktop needs of it,
# where the desktop looks (GNU folders). The desktop entry and the AppStream file pass their
# validators and name what was installed; every icon is a PNG of its folder's size; both manual
# pages format without a warning; the installed program runs from there and reports the
# version the AppStream release carries.
#   instalacion.sh BUILD_DIR
set -u
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
bad() { echo "FAIL: $*"; failures=$((failures + 1)); }
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }

id=es.teselora.Teselora
sizes="16 22 24 32 48 64 128 256"
expected=$( {
  echo bin/teselora
  echo share/applications/$id.desktop
  echo share/metainfo/$id.metainfo.xml
  echo share/man/man6/teselora.6
  echo share/man/es/man6/teselora.6
  for s in $sizes; do echo "share/icons/hicolor/${s}x$s/apps/teselora.png"; done
} | sort)
got=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
[ "$got" = "$expected" ] || bad "the installed files differ from the expected ones: $(diff <(echo "$expected") <(echo "$got") | grep '^[<>]')"
[ -x "$prefix/bin/teselora" ] || bad "the program is not executable"

desktop="$prefix/share/applications/$id.desktop"
out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] || bad "desktop-file-validate: $out"
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Name)" = Teselora ] || bad "Name=$(key Name)"
[ -n "$(key 'Comment\[es\]')" ] && [ -n "$(key Comment)" ] || bad "no Spanish comment with its English fallback"
[ "$(key Categories)" = "Game;LogicGame;" ] || bad "Categories=$(key Categories)"
[ "$(key Exec)" = teselora ] && [ "$(key Icon)" = teselora ] || bad "Exec or Icon do not name what was installed"

metainfo="$prefix/share/metainfo/$id.metainfo.xml"
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || bad "appstreamcli validate: $out"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || bad "the AppStream file does not launch the desktop entry"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || bad "no OARS content rating"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -1)
version=$(env -i PATH=/usr/bin:/bin HOME="$work" "$prefix/bin/teselora" --version) || bad "the installed program does not run"
[ "$version" = "Teselora $release" ] || bad "the program says \"$version\", the AppStream release is $release"

for s in $sizes; do
  png="$prefix/share/icons/hicolor/${s}x$s/apps/teselora.png"
  head=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
  [ "${head:0:16}" = 89504e470d0a1a0a ] || { bad "${s}x$s: not a PNG"; continue; }
  [ $((16#${head:32:8})) = "$s" ] && [ $((16#${head:40:8})) = "$s" ] ||
    bad "${s}x$s: the icon is $((16#${head:32:8})) x $((16#${head:40:8}))"
done

for page in man/man6 man/es/man6; do
  file="$prefix/share/$page/teselora.6"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || bad "$page: $warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$file" 2>/dev/null)
  for option in --carpeta --help --version XDG_DATA_HOME TESEL31.INI; do
    grep -q -- "$option" <<<"$text" || bad "$page does not tell of $option"
  done
done
grep -q '^NOMBRE' <(LC_ALL=C.UTF-8 man -l "$prefix/share/man/es/man6/teselora.6" 2>/dev/null) || bad "the Spanish page is not in Spanish"

[ "$failures" = 0 ] || exit 1
echo "ok: the install tree holds the program, its desktop entry, icons, AppStream file and manual pages, all valid"
