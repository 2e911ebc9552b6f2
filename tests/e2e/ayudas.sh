#!/usr/bin/env bash
# The play aids with the real game under Xvfb and real mouse clicks on the command bar:
#  1. a restored game with loose pieces and one in place: command 6 shows the placed piece green
#     and the loose ones red, and again their pictures; command 3 shows the model, in its frame, at its default
#     place; command 9 solves the game: the clean picture, and in the session file written at
#     exit every piece in place and the game marked as not counting for the history;
#  2. the same game again, every piece loose: command 7 lays every piece out on its slot inside
#     the board, as the session file written at exit shows too.
set -u
game=$(realpath "$1") probe=$(realpath "$2")
. "$(dirname "$0")/partida3x3.sh"
start_e2e 1024 768
player="$work/player"
mkdir "$player"
session="$player/TESEL31.INI"

piece_line() { awk -v n=$(( 13 + $1 )) 'NR == n' "$session" | tr -d '\r'; }  # X,Y,XOrigen,YOrigen,Orden
game_field() { awk -F, -v f="$1" 'NR == 13 { print $f }' "$session" | tr -d '\r'; }
# Piece i's middle shows its picture at (x, y) on the screen.
shows_piece() { [ "$(pixel $(( $2 + 53 )) $(( $3 + 40 )))" = "$(colour $(( ox[$1] + 53 )) $(( oy[$1] + 40 )))" ]; }

# ---- 1: piece 1 (the bottom-right cell) in its place
echo "run 1"
write_game "$player"
: >"$player/TESEL31.HIS"  # an empty history: start-up has nothing to say about it
sed -i "14s/.*/${ox[1]},${oy[1]},${ox[1]},${oy[1]},1\r/" "$session"
px[1]=${ox[1]} py[1]=${oy[1]}
start_game
wait_for_board

flat() {  # RRGGBB for the placed piece, RRGGBB for the loose ones
  local i want
  for i in $(seq 9); do
    want=$2; [ "$i" = 1 ] && want=$1
    [ "$(pixel $(( px[i] + 53 )) $(( py[i] + 40 )))" = "$want" ] || return 1
  done
}
pictures() { local i; for i in $(seq 9); do shows_piece "$i" "${px[i]}" "${py[i]}" || return 1; done; }
wait_for 60 pictures || fail "the restored pieces do not show"
raised_before 6
click_command 6
wait_for 60 flat 00FF00 FF0000 || fail "command 6: the placed piece is $(pixel $(( px[1] + 53 )) $(( py[1] + 40 ))), a loose one $(pixel $(( px[2] + 53 )) $(( py[2] + 40 ))); green 00FF00 and red FF0000 wanted"
wait_raised 6 "command 6"
click_command 6
wait_for 60 pictures || fail "command 6 again: the pieces do not show their pictures"

# The model, 160 x 120, centred across the screen with its bottom on the horizontal scroll bar:
# the 320 x 240 picture stretched into 156 x 116 inside its two-pixel sunken frame.
raised_before 3
click_command 3
model_x=$(( (1024 - 160) / 2 )) model_y=$(( 752 - 120 ))
wait_pixel $(( model_x + 10 )) $(( model_y + 10 )) "$(colour 17 17)" "command 3: the model"
for p in "2 2 1 1" "157 2 318 1" "2 117 1 238" "157 117 318 238" "80 60 161 121"; do
  set -- $p
  expect_pixel $(( model_x + $1 )) $(( model_y + $2 )) "$(colour "$3" "$4")" "the model at ($1, $2)"
done
expect_pixel "$model_x" "$model_y" 808080 "the model's frame, top left"
expect_pixel $(( model_x + 159 )) $(( model_y + 119 )) FFFFFF "the model's frame, bottom right"
expect_pixel $(( model_x - 1 )) $(( model_y + 10 )) 800000 "the board left of the model"
expect_pixel $(( model_x + 10 )) $(( model_y - 1 )) 800000 "the board above the model"
wait_raised 3 "command 3"

# The solve: every piece glides home, and the clean picture replaces the outlines.
raised_before 9
click_command 9
clean() {
  for p in "0 0" "105 40" "106 40" "50 79" "50 80" "211 159" "212 160" "317 239" "160 120"; do
    set -- $p
    [ "$(pixel "$1" "$2")" = "$(colour "$1" "$2")" ] || return 1
  done
}
wait_for 60 clean || fail "command 9: the clean picture does not show"
wait_raised 9 "command 9"
for i in $(seq 2 9); do expect_pixel $(( px[i] + 53 )) $(( py[i] + 40 )) 800000 "piece $i gone from where it lay"; done
[ "$(pixel 322 383)" != C0C0C0 ] || fail "command 9 showed a message"
exit_game "run 1"
for i in $(seq 9); do
  IFS=, read -r x y x0 y0 _ <<<"$(piece_line "$i")"
  [ "$x,$y" = "$x0,$y0" ] || fail "run 1: piece $i saved at ($x, $y), its place is ($x0, $y0)"
done
[ "$(game_field 4)" = -1 ] || fail "run 1: the clean picture is not saved as shown ($(game_field 4))"
[ "$(game_field 6)" = 0 ] || fail "run 1: the solved game still counts for the history ($(game_field 6))"
[ ! -s "$player/TESEL31.HIS" ] || fail "run 1: the solved game went into the history"

# ---- 2: every piece loose
echo "run 2"
write_game "$player"
: >"$player/TESEL31.HIS"
start_game
wait_for_board
wait_for 60 pictures || fail "run 2: the restored pieces do not show"
# The slots on this 1008 x 752 board, for 106 x 80 pieces and the 62-pixel bar, 1.1 cells apart:
# down the column at x 840 from y 0 in steps of 88, the ninth one left of the last. The pieces
# go there from the bottom of the stack (piece 9) up.
declare -a sx sy
for k in $(seq 8); do sx[k]=840 sy[k]=$(( 88 * (k - 1) )); done
sx[9]=724 sy[9]=616
sorted() { local i; for i in $(seq 9); do shows_piece "$i" "${sx[10 - i]}" "${sy[10 - i]}" || return 1; done; }
raised_before 7
click_command 7
wait_for 60 sorted || fail "command 7: the pieces do not show on their slots"
wait_raised 7 "command 7"
exit_game "run 2"
for i in $(seq 9); do
  IFS=, read -r x y _ <<<"$(piece_line "$i")"
  [ "$x,$y" = "${sx[10 - i]},${sy[10 - i]}" ] || fail "run 2: piece $i saved at ($x, $y), not on its slot (${sx[10 - i]}, ${sy[10 - i]})"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $(( x + 106 )) -le 1008 ] && [ $(( y + 80 )) -le 752 ] ||
    fail "run 2: piece $i at ($x, $y) is not wholly on the board"
done
[ "$(game_field 6)" = -1 ] || fail "run 2: the sorted game no longer counts for the history"
echo "ok: command 6 showed green and red pieces, command 3 the model, command 9 solved the game and command 7 laid the pieces out"
