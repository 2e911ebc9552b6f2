#!/usr/bin/env bash
# The Debian package: CPack builds it from the build tree; it holds the installed tree under
# /usr and depends on the libraries the program links and on its font; unpacked with dpkg-deb
# into a scratch root, the game starts from there under Xvfb with an empty home, through the
# splash to the settings dialog over its own pictures.
#   paquete.sh BUILD_DIR
set -u
build=$(realpath "$1")
. "$(dirname "$0")/xvfb.sh"
start_e2e 1024 768
cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/cpack/teselora_*.deb 2>/dev/null)
[ -f "$deb" ] || fail "no package made: $(ls "$work/cpack")"

depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6gui6 libqt6widgets6 libasound2 libjpeg62-turbo libpng16-16 fonts-liberation2; do
  [[ ",$depends" == *", $p"* || "$depends" == "$p"* ]] || fail "the package does not depend on $p: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section $(dpkg-deb -f "$deb" Section)"
listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
for f in ./usr/bin/teselora ./usr/share/applications/es.teselora.Teselora.desktop \
  ./usr/share/metainfo/es.teselora.Teselora.metainfo.xml ./usr/share/man/es/man6/teselora.6 \
  ./usr/share/icons/hicolor/48x48/apps/teselora.png; do
  grep -qxF "$f" <<<"$listed" || fail "the package lacks $f"
done
[ "$(wc -l <<<"$listed")" = 13 ] || fail "the package holds other files: $listed"

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
export HOME="$work/home"
unset XDG_DATA_HOME
mkdir "$HOME" "$work/start"
(cd "$work/start" && exec "$root/usr/bin/teselora") >"$work/game.log" 2>&1 &
game_pid=$!

alive() { kill -0 $game_pid 2>/dev/null || fail "the game ended early"; }
viewable() {  # GEOMETRY: the viewable window of that geometry ("640x480+192+144"), or nothing
  local id
  for id in $(xwininfo -root -tree 2>/dev/null | awk -v g=" $1 " 'index($0, g) { print $1 }'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && { echo "$id"; return; }
  done
}
focused() { [ "$(( $(xdotool getwindowfocus 2>/dev/null || echo 0) ))" -eq "$(( $1 ))" ]; }
message_box() {
  xwininfo -root -tree 2>/dev/null | awk '/ 400x[0-9]+\+312\+/{ print $1 }' | while read -r id; do
    xwininfo -id "$id" | grep -q 'Map State: IsViewable' && { echo "$id"; break; }; done
}
geometry() { xwininfo -id "$1" 2>/dev/null | awk '/Map State: IsViewable/ { v = 1 } /geometry/ { g = $2 } END { if (v) print g }'; }
# A key ends the splash; a message, should one come, is answered once it has the keyboard, and
# the next key waits for it to go (or to show the next message at another size).
dialog=""
to_dialog() {
  local box shown
  alive
  dialog=$(viewable 640x480+192+144)
  [ -n "$dialog" ] && return 0
  box=$(message_box)
  if [ -n "$box" ]; then
    focused "$box" || return 1
    shown=$(geometry "$box")
    xdotool key space
    taken() { alive; [ "$(geometry "$box")" != "$shown" ]; }
    wait_for 60 taken || fail "the message box $box stayed after a key"
  elif [ -n "$(viewable 1024x768+0+0)" ]; then
    xdotool key space
  fi
  return 1
}
wait_for 90 to_dialog || fail "the settings dialog did not open"
data="$HOME/.local/share/teselora"
for p in mosaico vidriera paisaje; do
  [ "$(head -c 2 "$data/$p.bmp" 2>/dev/null)" = BM ] || fail "the game's own picture $p.bmp is not in $data"
done
[ -z "$(ls -A "$work/start")" ] || fail "the game wrote into the folder it started in"
echo "ok: the package unpacked into a scratch root starts the game to its settings dialog"
