#!/usr/bin/env bash
# Starts the real game under Xvfb on a WIDTH x HEIGHT screen, in a folder with a picture and no
# saved game, and checks that its main window covers the whole screen without a title bar.
set -u
game=$(realpath "$1") probe=$(realpath "$2") width=$3 height=$4
work=$(mktemp -d)
trap 'kill $game_pid $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

. "$(dirname "$0")/xvfb.sh"
start_xvfb "$width" "$height" "$work/xvfb.log" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export QT_QPA_PLATFORM=xcb

mkdir "$work/player"
write_picture "$work/player/foto.bmp"  # for the new game
(cd "$work/player" && exec "$game" --carpeta "$work/player") >"$work/game.log" 2>&1 &
game_pid=$!

alive() { kill -0 $game_pid 2>/dev/null || { echo "the game ended early:"; cat "$work/game.log"; exit 1; }; }
viewable() { xwininfo -root -tree 2>/dev/null | awk -v g=" $1 " 'index($0, g) { print $1 }' |
  while read -r id; do xwininfo -id "$id" | grep -q 'Map State: IsViewable' && { echo "$id"; break; }; done; }
# The folder is a first start: keys end the splash and answer the messages about the missing
# history and session files; then the settings dialog opens in the middle of the screen (its
# frame grey on the right, where the splash is black) with the picture chosen, and its green
# tick starts the game.
dx=$(( (width - 640) / 2 )) dy=$(( (height - 480) / 2 ))
dialog_shown() {
  alive
  dialog=$(viewable "640x480+$dx+$dy")
  if [ -n "$dialog" ]; then  # the dialog, or the splash where the screen is as large
    [ "$("$probe" pixel $(( dx + 639 )) $(( dy + 300 )))" = 808080 ] && return 0
    [ "$("$probe" pixel $(( dx + 639 )) $(( dy + 300 )))" = 000000 ] && xdotool key space 2>/dev/null
    return 1
  fi
  xdotool key space 2>/dev/null
  return 1
}
wait_for 40 dialog_shown || { echo "no settings dialog; windows:"; xwininfo -root -tree | head -30; cat "$work/game.log"; exit 1; }
# The X server hands the click to the dialog it shows, and the game takes it after the dialog's
# own start, which its frame on screen shows done.
xdotool mousemove $(( dx + 586 )) $(( dy + 442 )) click 1
dialog_gone() { alive; ! xwininfo -id "$dialog" 2>/dev/null | grep -q 'Map State: IsViewable'; }
wait_for 30 dialog_gone || { echo "the settings dialog stayed open"; exit 1; }

# Wait for a mapped top-level window of the screen's size at (0, 0).
window_shown() {
  alive
  xwininfo -root -tree 2>/dev/null | grep -qE "^\s+0x[0-9a-f]+ .*: \(.*\)\s+${width}x${height}\+0\+0\s"
}
if ! wait_for 40 window_shown; then
  echo "no ${width}x${height} window at (0, 0); windows:"; xwininfo -root -tree | head -30; cat "$work/game.log"; exit 1
fi
size=$("$probe" size)
[ "$size" = "${width}x${height}" ] || { echo "screen is $size"; exit 1; }
# The main window is orange where nothing covers it, and the new game's board dark red; once
# painted it shows at least some of them, and no window manager decoration (there is none
# under Xvfb) or foreign pixel covers the top row.
painted() {
  orange=$(( $("$probe" count FF8000) + $("$probe" count 800000) ))
  [ "$orange" -gt 0 ] && return 0
  xdotool key space 2>/dev/null
  return 1
}
wait_for 30 painted
echo "window ${width}x${height} at (0, 0); orange and board pixels: $orange"
[ "${TESELORA_E2E_SHOT:-}" ] && "$probe" shot "$TESELORA_E2E_SHOT"
[ "$orange" -gt 0 ] || { echo "no orange or board pixel on screen"; exit 1; }
kill -0 $game_pid 2>/dev/null || { echo "the game died"; cat "$work/game.log"; exit 1; }
echo "ok"
