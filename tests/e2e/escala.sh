#!/usr/bin/env bash
# The game at a whole-number scale under Xvfb: on a WIDTH x HEIGHT screen, with the desktop at
# DPI (96 is 100 %) and TESELORA_ESCALA as the caller exports it, the game must play at SCALE.
# A saved 3 x 3 game is restored; each game pixel must show as a SCALE x SCALE block of its own
# colour (no blur), the hand pointer must be SCALE times its size, every piece dragged home with
# the real mouse must land, and the closing message must stand in the middle of the screen.
# Then the settings dialog, opened with the mouse on command 2's button, must lie wholly on the
# screen at SCALE times its 640 x 480, its red cross and green tick showing; the cross closes it
# and the game goes on to its own exit.
#   escala.sh GAME PROBE WIDTH HEIGHT DPI SCALE
set -u
game=$(realpath "$1") probe=$(realpath "$2") width=$3 height=$4 dpi=$5 scale=$6
. "$(dirname "$0")/partida3x3.sh"
before_start() { echo "Xft.dpi: $dpi" | xrdb -nocpp -merge || fail "xrdb could not set Xft.dpi"; }
start_saved_game "$width" "$height"

# block X Y RRGGBB [WHAT]: the game pixel (X, Y) covers scale x scale screen pixels of that
# colour; with WHAT, the first that does not ends the test. X and Y count from the screen
# pixel (at_x, at_y), the screen's corner unless set.
at_x=0 at_y=0
block() {
  local i j got x y
  for i in $(seq 0 $(( scale - 1 ))); do
    for j in $(seq 0 $(( scale - 1 ))); do
      x=$(( at_x + $1 * scale + i )) y=$(( at_y + $2 * scale + j ))
      got=$("$probe" pixel $x $y)
      [ "$got" = "$3" ] && continue
      [ $# -ge 4 ] || return 1
      fail "$4: screen pixel ($x, $y) of game pixel ($1, $2) is $got, not $3"
    done
  done
}
# Once the board is drawn whole; then checked again, to name what is wrong.
restored() {  # [WHAT]
  local what=("$@") p x y
  block 950 700 800000 "${what[@]}" || return 1
  block ${px[9]} ${py[9]} FFFFFF "${what[@]}" || return 1
  for p in "10 10" "11 10" "10 11" "57 33"; do
    read -r x y <<<"$p"
    block $(( px[9] + x )) $(( py[9] + y )) "$(colour "$x" "$y")" "${what[@]}" || return 1
  done
}
wait_for 30 restored
restored "the restored board"

# The hand over a loose piece: the red hand, scale times as large, its hot spot on the same
# pixel of the hand.
xdotool mousemove --sync $(( (px[5] + 50) * scale )) $(( (py[5] + 40) * scale ))
want="$(( 32 * scale ))x$(( 32 * scale )) $(( 12 * scale )),$(( 1 * scale ))"
hand() { [ "$("$probe" cursor)" = "$want" ]; }
wait_for 30 hand || fail "the hand over a piece is $("$probe" cursor), not $want"

drag_home

# The screen in game pixels, what the game sees as its screen.
gw=$(( width / scale )) gh=$(( height / scale ))
wait_for 60 closing_message "$gw" "$gh" || { "$probe" shot "$work/shot.png"; fail "no closing message in the middle of the screen"; }
for p in "0 0" "105 40" "106 40" "50 79" "50 80" "211 159" "212 160" "317 239" "160 120"; do
  set -- $p
  block "$1" "$2" "$(colour "$1" "$2")" "the finished picture"
done
[ "${TESELORA_E2E_SHOT:-}" ] && "$probe" shot "$TESELORA_E2E_SHOT"

# The settings dialog over the finished game, wherever it stands: wholly on the screen.
close_message "the closing message"
raised_before 2
open_dialog "the settings dialog"
(( dialog_x >= 0 && dialog_y >= 0 && dialog_x + 640 * scale <= width && dialog_y + 480 * scale <= height )) ||
  fail "the dialog $(dialog_size) at ($dialog_x, $dialog_y) is not wholly on the ${width}x${height} screen"
# The red cross and the green tick, each on its 56 x 56 button: the grey ground and the middle of
# the drawing.
buttons() {  # [WHAT]
  local p bx by x y want
  for p in "462 414 6 6 C3C3C3" "462 414 13 13 E02018" "462 414 26 26 E02018" \
           "558 414 6 6 C3C3C3" "558 414 43 13 28B828" "558 414 20 39 28B828"; do
    read -r bx by x y want <<<"$p"
    block $(( bx + x )) $(( by + y )) "$want" "$@" || return 1
  done
}
at_x=$dialog_x at_y=$dialog_y
wait_for 30 buttons
buttons "the dialog's red cross and green tick"
at_x=0 at_y=0
# The cross closes it; the board it covered is drawn again, the finished picture is as it was,
# command 2's button comes up again, and the game ends by its own exit command.
dialog_click $(( 462 + 28 )) $(( 414 + 28 ))
wait_gone "$(dialog_size)" "the dialog after the red cross"
wait_raised 2 "the red cross"
board_again() { block $(( gw / 2 )) $(( gh / 2 )) 800000 && block 160 120 "$(colour 160 120)"; }
wait_for 30 board_again || { "$probe" shot "$work/shot.png"; fail "the board was not drawn again where the dialog stood"; }
exit_game "command 11 after the dialog"
echo "ok: ${width}x${height} at $dpi dpi${TESELORA_ESCALA:+, TESELORA_ESCALA=$TESELORA_ESCALA}: played at $scale, the screen ${gw}x${gh} game pixels; the dialog at ($dialog_x, $dialog_y)"
