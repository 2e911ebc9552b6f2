#!/usr/bin/env bash
# A game played on a large screen, restored on a small one, with the real game under Xvfb and the
# real mouse: a 1600 x 1000 picture at zoom 100 in 12 x 12 pieces, as only a screen of about
# 1920 x 1080 lets one choose, every piece in its place but the bottom-right one, which lies on
# top of the others. On a 1024 x 768 screen the game is restored without a message, on a board
# larger than the screen with its scroll bars; the scroll bars' thumbs dragged to their ends
# bring the missing piece's place into view, and the piece dragged there with the mouse lands in
# it and finishes the puzzle.
#   pantalla_menor.sh GAME PROBE
set -u
game=$(realpath "$1") probe=$(realpath "$2")
. "$(dirname "$0")/partida3x3.sh"
start_e2e 1024 768
player="$work/player"
mkdir "$player"
write_photo "$player/foto.bmp" 1600 1000
# Pieces of 133 x 83; piece i in the cell 144 - i, counted along the rows.
for i in $(seq 144); do
  cell=$(( 144 - i )); ox[i]=$(( cell % 12 * 133 )); oy[i]=$(( cell / 12 * 83 )); px[i]=${ox[i]} py[i]=${oy[i]}
done
px[1]=850 py[1]=500
write_session "$player" 12
shown_piece=1
start_game
wait_for_board
[ -z "$(message_box)" ] || fail "a message box of $(geometry "$(message_box)") is open over the restored game"

# The board is the picture and 200 pixels, 1800 x 1200, on a visible 1008 x 752: the scroll
# bars go to 792 and 448. A bar at 0 has its thumb 30 pixels from its start; the thumb dragged
# past the other end brings the bar to its end, and the board moves when it is let go.
piece_at() {  # i x y: piece i shows at (x, y) on the screen, with its outline
  [ "$(pixel "$2" "$3")" = FFFFFF ] && [ "$(pixel $(( $2 + 10 )) $(( $3 + 10 )))" = "$(colour $(( ox[$1] + 10 )) $(( oy[$1] + 10 )))" ]
}
drag 30 760 1023 760
wait_for 30 piece_at 1 $(( 850 - 792 )) 500 || fail "the horizontal scroll bar did not take the board to its right end"
drag 1016 30 1016 767
wait_for 30 piece_at 1 $(( 850 - 792 )) $(( 500 - 448 )) || fail "the vertical scroll bar did not take the board to its bottom"
# Piece 1's place, (1463, 913) on the board, now on the screen and empty.
hx=$(( 1463 - 792 )) hy=$(( 913 - 448 ))
wait_pixel $(( hx + 66 )) $(( hy + 41 )) 800000 "the board at piece 1's place"

drag $(( 850 - 792 + 66 )) $(( 500 - 448 + 41 )) $(( hx + 66 )) $(( hy + 41 ))
close_message "the closing message" 1
# The finished picture where the piece lay and at its place.
for p in "10 10" "66 41" "120 70"; do
  read -r x y <<<"$p"
  wait_pixel $(( hx + x )) $(( hy + y )) "$(colour $(( 1463 + x )) $(( 913 + y )))" "piece 1 at its place"
  wait_pixel $(( 850 - 792 + x )) $(( 500 - 448 + y )) "$(colour $(( 850 + x )) $(( 500 + y )))" "where piece 1 lay"
done
exit_game "command 11"
line=$(sed -n 14p "$player/TESEL31.INI" | tr -d '\r')
[[ "$line" == 1463,913,1463,913,* ]] || fail "piece 1 in the session file: $line"
echo "ok: the 1600 x 1000 game restored on 1024 x 768, scrolled with its bars and finished with the mouse"
