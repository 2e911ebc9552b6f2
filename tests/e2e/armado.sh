#!/usr/bin/env bash
# An irregular puzzle assembled with the real mouse under Xvfb gives back its picture pixel for
# pixel, and so does it restored: a 3 x 3 game of irregular pieces on a picture that is 318 x 240
# where the pieces lie (106 x 80 each) is restored, its pieces dragged home one by one;
#  1. with eight home, the cells they fill without the last one (the top-left 212 x 160) show the
#     picture with its outlines, as the cut-inspection tool draws it;
#  2. with the last one home, the clean picture and the closing message;
#  3. ended by SIGTERM and started again, the clean picture again;
#  4. a click on the board brings the outlines back; ended and started again, the game draws
#     every piece at its place through its mask, and the whole target area is the picture with
#     its outlines: no pixel of the board between the pieces, none of a piece past its outline.
set -u
game=$(realpath "$1") probe=$(realpath "$2") cut=$(realpath "$3")
shape=1
. "$(dirname "$0")/partida3x3.sh"
start_saved_game
# The picture with its outlines, as the game cuts it.
QT_QPA_PLATFORM=offscreen "$cut" "$player/foto.bmp" 3 1 "$work/cut" >"$work/cut.txt" 2>&1 || { cat "$work/cut.txt"; fail "the cut tool"; }
grep -qx "holes=0" "$work/cut.txt" || fail "the cut tool finds holes: $(grep holes= "$work/cut.txt")"

differ() {  # FILE W H: the pixels of the screen's top-left W x H that differ from FILE's
  "$probe" compare "$1" 0 0 "$2" "$3"
}
same() {  # FILE W H
  [ "$(differ "$@")" = 0 ]
}
expect_same() {  # FILE W H what
  wait_for 30 same "$1" "$2" "$3" && return 0
  "$probe" shot "$work/shot.png" 2>/dev/null
  fail "$4: $(differ "$1" "$2" "$3") pixels of the target area differ from $(basename "$1")"
}

# ---- 1
for i in $(seq 2 9); do drag_piece "$i"; done
expect_same "$work/cut/bitmap.png" 212 160 "eight pieces home"

# ---- 2
drag_piece 1
message_shown() {
  kill -0 $game_pid 2>/dev/null || fail "the game died"
  for p in "322 383" "702 408" "512 428"; do [ "$(pixel $p)" = C0C0C0 ] || return 1; done
}
wait_for 60 message_shown || fail "no closing message"
expect_same "$player/foto.bmp" 318 240 "the finished puzzle"

# ---- 3
restart() {  # what
  kill -TERM $game_pid
  wait_end "$1"
  start_game
  # The board drawn: the background far from the target area and the picture at its corner.
  # Keys close whatever start-up shows before it (a splash, a message).
  polls=0
  restored() {
    kill -0 $game_pid 2>/dev/null || fail "the game ended early"
    [ "$(pixel 950 700)" = 800000 ] && [ "$(pixel 10 10)" = "$(colour 10 10)" ] && return 0
    polls=$((polls + 1))
    [ $(( polls % 5 )) -eq 0 ] && xdotool key space
    return 1
  }
  wait_for 60 restored || { "$probe" shot "$work/shot.png" 2>/dev/null; fail "$1: the saved board did not show"; }
}
restart "the finished game"
expect_same "$player/foto.bmp" 318 240 "the finished game restored"

# ---- 4
xdotool mousemove --sync 900 600 click 1
expect_same "$work/cut/bitmap.png" 318 240 "the outlines back"
restart "the assembled game"
expect_same "$work/cut/bitmap.png" 318 240 "the assembled game restored"
[ "${TESELORA_E2E_SHOT:-}" ] && "$probe" shot "$TESELORA_E2E_SHOT"
echo "ok: the irregular puzzle assembled by the mouse and restored is its picture, pixel for pixel"
