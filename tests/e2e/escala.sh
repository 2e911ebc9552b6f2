#!/usr/bin/env bash
# The game at a whole-number scale under Xvfb: on a WIDTH x HEIGHT screen, with the desktop at
# DPI (96 is 100 %) and TESELORA_ESCALA as the caller exports it, the game must play at SCALE.
# A saved 3 x 3 game is restored; each game pixel must show as a SCALE x SCALE block of its own
# colour (no blur), the hand pointer must be SCALE times its size, every piece dragged home with
# the real mouse must land, and the closing message must stand in the middle of the screen.
#   escala.sh GAME PROBE WIDTH HEIGHT DPI SCALE
set -u
game=$(realpath "$1") probe=$(realpath "$2") width=$3 height=$4 dpi=$5 scale=$6
. "$(dirname "$0")/partida3x3.sh"
before_start() { echo "Xft.dpi: $dpi" | xrdb -nocpp -merge || fail "xrdb could not set Xft.dpi"; }
start_saved_game "$width" "$height"

# block X Y RRGGBB [WHAT]: the game pixel (X, Y) covers scale x scale screen pixels of that
# colour; with WHAT, the first that does not ends the test.
block() {
  local i j got
  for i in $(seq 0 $(( scale - 1 ))); do
    for j in $(seq 0 $(( scale - 1 ))); do
      got=$("$probe" pixel $(( $1 * scale + i )) $(( $2 * scale + j )))
      [ "$got" = "$3" ] && continue
      [ $# -ge 4 ] || return 1
      fail "$4: screen pixel ($(( $1 * scale + i )), $(( $2 * scale + j ))) of game pixel ($1, $2) is $got, not $3"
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
# The message box, 400 x 151 and grey, in the middle of the screen in game pixels.
mx=$(( (gw - 400) / 2 )) my=$(( (gh - 151) / 2 ))
message_shown() {
  kill -0 $game_pid 2>/dev/null || fail "the game died"
  for p in "10 75" "390 100" "200 120"; do
    set -- $p
    [ "$(pixel $(( mx + $1 )) $(( my + $2 )))" = C0C0C0 ] || return 1
  done
}
wait_for 60 message_shown || { "$probe" shot "$work/shot.png"; fail "no closing message in the middle of the screen"; }
for p in "0 0" "105 40" "106 40" "50 79" "50 80" "211 159" "212 160" "317 239" "160 120"; do
  set -- $p
  block "$1" "$2" "$(colour "$1" "$2")" "the finished picture"
done
[ "${TESELORA_E2E_SHOT:-}" ] && "$probe" shot "$TESELORA_E2E_SHOT"
echo "ok: ${width}x${height} at $dpi dpi${TESELORA_ESCALA:+, TESELORA_ESCALA=$TESELORA_ESCALA}: played at $scale, the screen ${gw}x${gh} game pixels"
