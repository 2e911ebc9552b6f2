#!/usr/bin/env bash
# A new board colour accepted in the middle of a game, with the real game under Xvfb and the
# real mouse: the restored 3 x 3 game, 300 s played, on its dark red board with white outlines;
# in the settings dialog the white box, then the green tick. The board turns white and the
# outlines black, every piece shows where it lay, and the session written at exit holds the same
# piece places and a time that ran on from 300 s.
#   color.sh GAME PROBE
set -u
game=$(realpath "$1") probe=$(realpath "$2")
. "$(dirname "$0")/partida3x3.sh"
start_saved_game 1024 768 1 "" 300
before=$(sed -n '14,22p' "$player/TESEL31.INI")

open_dialog "the settings dialog"
dialog_click $(( 282 + 13 + 16 )) $(( 145 + 30 + 16 ))  # the white box
dialog_click $(( 558 + 28 )) $(( 414 + 28 ))           # the green tick
wait_gone "$(dialog_size)" "the dialog after the green tick"
wait_pixel 950 700 FFFFFF "the board in white"
for i in $(seq 9); do
  expect_pixel ${px[i]} ${py[i]} 000000 "piece $i's outline, black on the white board"
  expect_pixel $(( px[i] + 20 )) $(( py[i] + 20 )) "$(colour $(( ox[i] + 20 )) $(( oy[i] + 20 )))" "piece $i's picture"
done

exit_game "command 11"
ini="$player/TESEL31.INI"
IFS=, read -r _ _ fondo _ <<<"$(sed -n 1p "$ini" | tr -d '\r')"
[ "$fondo" = 0 ] || fail "the session's board colour is $fondo, not 0 (white)"
IFS=, read -r _ _ _ _ _ _ seconds _ <<<"$(sed -n 13p "$ini" | tr -d '\r')"
[ "$seconds" -ge 300 ] || fail "the time restarted: $seconds s"
[ "$(sed -n '14,22p' "$ini")" = "$before" ] || fail "the pieces moved: $(sed -n '14,22p' "$ini" | tr '\r\n' '  ')"
echo "ok: a new colour mid-game kept every piece and the time ($seconds s)"
