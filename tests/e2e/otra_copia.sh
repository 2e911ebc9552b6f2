#!/usr/bin/env bash
# One copy of the game at a time in a folder, with the real game under Xvfb:
#  1. a second copy started while a restored game is played shows, in the game's message box,
#     that the game is already running, and ends after a key with a non-zero status; the first
#     plays on, and the player's files are as they were, byte for byte;
#  2. a copy ended by SIGTERM while it shows that message writes nothing either;
#  3. after kill -9 of the first copy, which leaves its lock file behind, a new copy starts and
#     restores the game as it was, keeps a further copy out in its turn, and saves at SIGTERM.
set -u
game=$(realpath "$1") probe=$(realpath "$2")
. "$(dirname "$0")/partida3x3.sh"
start_e2e 1024 768
first="" second=""
trap 'kill $first $second $game_pid $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
player="$work/player"
mkdir "$player"
write_game "$player"
printf '"un histórico que no es suyo"\r\n' >"$player/TESEL31.HIS"  # start-up reports it, and never writes it

# Every file of the player's folder with its checksum, the lock file included.
files() { (cd "$player" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
same_files() {  # what
  files >"$work/now"
  cmp -s "$work/before" "$work/now" || { diff "$work/before" "$work/now"; fail "$1"; }
}
# The message box of three lines, 400 x 183 in the middle of the screen, as its window id.
message_box() {
  xwininfo -root -tree 2>/dev/null | awk '/ 400x183\+312\+292 /{ print $1 }' | while read -r id; do
    xwininfo -id "$id" | grep -q 'Map State: IsViewable' && { echo "$id"; break; }; done
}
focused() { [ "$(( $(xdotool getwindowfocus 2>/dev/null || echo 0) ))" -eq "$(( $1 ))" ]; }
# Starts another copy in the player's folder ($second) and waits for its message, drawn.
start_second() {
  (cd "$player" && exec "$game" --carpeta "$player") >>"$work/game.log" 2>&1 &
  second=$!
  box=""
  for _ in $(seq 600); do
    box=$(message_box)
    [ -n "$box" ] && break
    kill -0 $second 2>/dev/null || fail "the second copy ended without a message"
    sleep 0.1
  done
  [ -n "$box" ] || fail "the second copy showed no message"
  wait_pixel 313 293 FFFFFF "the message box's frame"
}
# A key on the second copy's message, once it has the keyboard; its exit status in $status.
close_second() {  # what
  for _ in $(seq 200); do focused "$box" && break; sleep 0.1; done
  focused "$box" || fail "$1: the message never had the keyboard"
  xdotool key space
  wait_second_end "$1"
  [ "$status" != 0 ] || fail "$1: the second copy ended with status 0"
}
wait_second_end() {  # what: its status in $status
  for _ in $(seq 300); do
    if ! kill -0 $second 2>/dev/null; then wait $second; status=$?; second=""; return 0; fi
    sleep 0.2
  done
  fail "$1: the second copy did not end"
}
first_plays_on() {  # what
  kill -0 $first 2>/dev/null || fail "$1: the first copy ended"
  # Piece 9 lies under where the message was: the first copy paints it again.
  wait_pixel ${px[9]} ${py[9]} FFFFFF "$1: the first copy's board"
  wait_pixel $(( px[9] + 10 )) $(( py[9] + 10 )) "$(colour 10 10)" "$1: the first copy's board"
}

# ---- 1
echo "run 1"
start_game
first=$game_pid
wait_for_board
game_pid=""
files >"$work/before"
grep -q ' ./teselora.lock$' "$work/before" || fail "the first copy made no lock file"

start_second
# The game's message box: its raised frame, and the exit door of command 11 as its one button,
# the same picture as the bar's (whose door lies at (952, 586)).
expect_pixel $(( 312 + 398 )) $(( 292 + 181 )) 808080 "the message box's frame"
expect_pixel 332 462 C0C0C0 "the message box"
"$probe" crop 952 586 48 48 "$work/door.png" 2>/dev/null
door() { [ "$("$probe" compare "$work/door.png" $(( 312 + 329 + 3 )) $(( 292 + 116 + 3 )) 2>/dev/null)" = 0 ]; }
wait_for 30 door || fail "the message's button is not the exit door"
sleep 1
kill -0 $second 2>/dev/null || fail "the second copy ended before a key"
close_second "a key on its message"
first_plays_on "after the second copy"
same_files "the second copy changed the player's files"

# ---- 2
echo "run 2"
start_second
kill -TERM $second
wait_second_end "SIGTERM on its message"
first_plays_on "after SIGTERM to a second copy"
same_files "a second copy ended by SIGTERM changed the player's files"

# ---- 3
echo "run 3"
kill -KILL $first
wait $first 2>/dev/null
first=""
same_files "kill -9 changed the player's files"
start_game
first=$game_pid
wait_for_board
game_pid=""
for i in $(seq 9); do
  expect_pixel $(( px[i] + 30 )) $(( py[i] + 20 )) "$(colour $(( ox[i] + 30 )) $(( oy[i] + 20 )))" "piece $i restored after kill -9"
done
[ -z "$(message_box)" ] || fail "a copy started after kill -9 of the first says the game is running"
# It holds the folder in its turn, on the lock file left behind, and leaves as a first copy does.
start_second
close_second "a key on the message of a copy after the new first one"
first_plays_on "after a second copy of the new first one"
game_pid=$first first=""
kill -TERM $game_pid
wait_end "SIGTERM to the new first copy"
[ "$status" = 0 ] || fail "SIGTERM ended the new first copy with status $status"

echo "ok: a second copy said the game was running and ended, leaving the files alone; after kill -9 a new copy played"
