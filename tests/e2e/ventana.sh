#!/usr/bin/env bash
# The main window following the size it is given, with the real game under Xvfb, where no window
# manager runs and a request to resize goes straight through. A saved 3 x 3 game is restored
# full screen on a 1024 x 768 screen; the window is given 1000 x 700, then 1024 x 768 again;
# then the screen itself grows to 1400 x 900 (RandR) and the full-screen window follows it. Each
# time the command bar, the corner between the scroll bars and the bars must show inside the
# window at their new places and the board reach them; pieces dragged home with the real mouse
# land, and the closing message stands in the middle of the window.
#   ventana.sh GAME PROBE
set -u
game=$(realpath "$1") probe=$(realpath "$2")
. "$(dirname "$0")/partida3x3.sh"

# The server's screen can grow up to 1400 x 900; the game starts on a 1024 x 768 mode of it.
before_start() {
  xrandr --newmode teselora1024 60 1024 1100 1200 1300 768 770 775 800 >/dev/null 2>&1
  xrandr --addmode screen teselora1024 && xrandr --output screen --mode teselora1024 ||
    fail "the screen could not be set to 1024 x 768"
  [ "$("$probe" size)" = 1024x768 ] || fail "the screen is $("$probe" size), not 1024x768"
}
start_saved_game 1400 900

# The always-visible bar holds every command in one column, 62 x 667, against the vertical
# bar: its buttons (the part above the count of placed pieces) are the reference.
"$probe" crop $(( 1024 - 16 - 62 )) 0 62 640 "$work/botones.png" || fail "no picture of the command bar"

# laid_out W H: the window of W x H shows the bar's buttons against the vertical scroll bar,
# the grey corner between the bars, the bars themselves (neither board nor the black screen
# behind the window) and the board up to them; beyond the window the screen is black.
laid_out() {
  local w=$1 h=$2 p
  [ "$("$probe" compare "$work/botones.png" $(( w - 16 - 62 )) 0)" = 0 ] || return 1
  [ "$(pixel $(( w - 6 )) $(( h - 6 )))" = C0C0C0 ] || return 1
  for p in "$(( w - 8 )) $(( h / 2 ))" "$(( w / 2 )) $(( h - 8 ))"; do
    case "$(pixel $p)" in 800000 | 000000 | "") return 1 ;; esac
  done
  [ "$(pixel $(( w - 20 )) $(( h - 20 )))" = 800000 ] && [ "$(pixel $(( w / 2 )) $(( h - 20 )))" = 800000 ] || return 1
  if [ "$w" -lt "$("$probe" size | cut -dx -f1)" ]; then [ "$(pixel $(( w + 8 )) 300)" = 000000 ] || return 1; fi
  return 0
}
wait_laid_out() {  # W H WHAT
  wait_for 30 laid_out "$1" "$2" && return 0
  "$probe" shot "$work/shot.png"
  fail "$3: the window of $1 x $2 is not laid out for it"
}
wait_laid_out 1024 768 "full screen"

# drag_one I: piece I by the middle of its rectangle to the middle of its place; it must land.
drag_one() {
  local i=$1 s x y tx ty
  x=$(( px[i] + 53 )) y=$(( py[i] + 40 )) tx=$(( ox[i] + 53 )) ty=$(( oy[i] + 40 ))
  xdotool mousemove --sync "$x" "$y" mousedown 1
  for s in 1 2 3 4 5 6 7 8; do xdotool mousemove --sync $(( x + (tx - x) * s / 8 )) $(( y + (ty - y) * s / 8 )); done
  xdotool mouseup 1
  kill -0 $game_pid 2>/dev/null || fail "the game died while piece $i was dragged"
  wait_pixel $(( ox[i] + 30 )) $(( oy[i] + 20 )) "$(colour $(( ox[i] + 30 )) $(( oy[i] + 20 )))" "piece $i at its place"
  wait_pixel $(( px[i] + 30 )) $(( py[i] + 20 )) 800000 "piece $i gone from where it lay"
}

"$probe" resize $game_pid 1000 700 || fail "the window could not be resized"
wait_laid_out 1000 700 "smaller than the screen"
drag_one 1

"$probe" resize $game_pid 1024 768 || fail "the window could not be resized"
wait_laid_out 1024 768 "back to the screen's size"

# The screen grows under the full-screen window, which grows with it; the board grows too.
xrandr --output screen --mode 1400x900 || fail "the screen could not be set to 1400 x 900"
[ "$("$probe" size)" = 1400x900 ] || fail "the screen is $("$probe" size), not 1400x900"
wait_laid_out 1400 900 "on the larger screen"
expect_pixel 1300 800 800000 "the board grown with the window"
for i in $(seq 2 9); do drag_one "$i"; done

# The last piece ended the game: the closing message in the middle of the window.
wait_for 60 closing_message 1400 900 || { "$probe" shot "$work/shot.png"; fail "no closing message in the middle of the window"; }
[ "${TESELORA_E2E_SHOT:-}" ] && "$probe" shot "$TESELORA_E2E_SHOT"
echo "ok: laid out at 1024 x 768, 1000 x 700, 1024 x 768 and on a 1400 x 900 screen; 9 pieces home"
