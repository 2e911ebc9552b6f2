#!/usr/bin/env bash
# Plays a whole saved game with the real game under Xvfb: a session file and its picture are
# written into an empty folder, the game is started there and restores them, every piece is
# dragged home with xdotool (the positions are those written in the session file), and the
# screen must show the restored board first, then the clean picture and the closing message.
set -u
game=$(realpath "$1") probe=$(realpath "$2")
. "$(dirname "$0")/partida3x3.sh"
start_saved_game
# Every piece and the background, once the board is drawn whole; then checked one by one, to
# name what is wrong.
all_shown() {
  local i
  [ "$(pixel 950 700)" = 800000 ] && [ "$(pixel 50 40)" = 800000 ] || return 1
  for i in $(seq 9); do
    [ "$(pixel $(( px[i] + 30 )) $(( py[i] + 20 )))" = "$(colour $(( ox[i] + 30 )) $(( oy[i] + 20 )))" ] || return 1
  done
}
wait_for 30 all_shown
expect_pixel 950 700 800000 "the board's background"
expect_pixel 50 40 800000 "the target area before the game"
for i in $(seq 9); do
  expect_pixel $(( px[i] + 30 )) $(( py[i] + 20 )) "$(colour $(( ox[i] + 30 )) $(( oy[i] + 20 )))" "piece $i restored"
done

# Drag every piece by the middle of its rectangle to the middle of its place.
drag_home

# The last piece ended the game: the message box stands in the middle of the screen (400 x 151,
# grey), and the target area shows the picture without the outlines on the pieces' borders.
message_shown() {
  kill -0 $game_pid 2>/dev/null || fail "the game died"
  for p in "322 383" "702 408" "512 428"; do [ "$(pixel $p)" = C0C0C0 ] || return 1; done
}
wait_for 60 message_shown
for p in "322 383" "702 408" "512 428"; do expect_pixel $p C0C0C0 "the message box"; done
for p in "0 0" "105 40" "106 40" "50 79" "50 80" "211 159" "212 160" "317 239" "160 120"; do
  set -- $p
  expect_pixel "$1" "$2" "$(colour "$1" "$2")" "the finished picture"
done
[ "${TESELORA_E2E_SHOT:-}" ] && "$probe" shot "$TESELORA_E2E_SHOT"
kill -0 $game_pid 2>/dev/null || fail "the game died"
echo "ok: 9 pieces dragged home, the picture is whole and the message is shown"
