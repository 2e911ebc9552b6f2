#!/usr/bin/env bash
# A quick second press on a piece lifts it, with the real game under Xvfb: a saved 3 x 3 game
# is restored, piece 1 is clicked and at once pressed again at the same place (the second
# press of a double click) and dragged across the board: the piece follows the pointer and
# stays where it is let go.
set -u
game=$(realpath "$1") probe=$(realpath "$2")
. "$(dirname "$0")/partida3x3.sh"
start_saved_game

# Piece 1 by the middle of its rectangle, to an empty stretch of the board far from its place.
x=$(( px[1] + 53 )) y=$(( py[1] + 40 )) tx=600 ty=150
inside="$(colour $(( ox[1] + 30 )) $(( oy[1] + 20 )))"  # 30, 20 inside the piece
expect_pixel $(( px[1] + 30 )) $(( py[1] + 20 )) "$inside" "piece 1 restored"

# Whether piece 1 shows moved by (DX, DY) from its saved place; waits up to 20 s for it.
shows_piece_moved() {
  for _ in $(seq 200); do
    [ "$(pixel $(( px[1] + 30 + $1 )) $(( py[1] + 20 + $2 )))" = "$inside" ] && return 0
    sleep 0.1
  done
  return 1
}

xdotool mousemove "$x" "$y"
xdotool click 1 mousedown 1  # in one go: well inside the double-click time
for s in 1 2 3 4 5 6 7 8; do
  xdotool mousemove --sync $(( x + (tx - x) * s / 8 )) $(( y + (ty - y) * s / 8 ))
done
shows_piece_moved $(( tx - x )) $(( ty - y )) || { "$probe" shot "$work/shot.png"; fail "the piece did not follow the second press"; }
xdotool mouseup 1
shows_piece_moved $(( tx - x )) $(( ty - y )) || fail "the piece did not stay where it was let go"
expect_pixel $(( px[1] + 30 )) $(( py[1] + 20 )) 800000 "the board where the piece was"
kill -0 $game_pid 2>/dev/null || fail "the game died"
echo "ok: the second press lifted the piece and it was dragged"
