#!/usr/bin/env bash
# A key that types nothing closes a message box, with the real game under Xvfb: the first
# start in an empty folder shows a message (no session file); Shift closes it.
set -u
game=$(realpath "$1")
. "$(dirname "$0")/xvfb.sh"
start_e2e 1024 768
mkdir "$work/player"
(cd "$work/player" && exec "$game") >"$work/game.log" 2>&1 &
game_pid=$!

# The message box, 400 x 183 for its three lines, in the middle of the screen; until it is
# found, nothing is pressed (a splash ends by itself).
box=""
for _ in $(seq 600); do
  kill -0 $game_pid 2>/dev/null || fail "the game ended early"
  box=$(xwininfo -root -tree 2>/dev/null | awk '/ 400x183\+312\+292 /{ print $1; exit }')
  [ -n "$box" ] && xwininfo -id "$box" | grep -q 'Map State: IsViewable' && break
  box=""
  sleep 0.1
done
[ -n "$box" ] || fail "no message box in the middle of the screen; windows: $(xwininfo -root -tree | head -20)"

# It has the keyboard once the window system has given it the focus.
focused=""
for _ in $(seq 200); do
  [ "$(( $(xdotool getwindowfocus 2>/dev/null || echo 0) ))" -eq "$(( box ))" ] && { focused=yes; break; }
  sleep 0.1
done
[ -n "$focused" ] || fail "the message box never had the keyboard focus"

xdotool key Shift_L
for _ in $(seq 200); do
  xwininfo -id "$box" | grep -q 'Map State: IsViewable' || { echo "ok: Shift closed the message box"; exit 0; }
  kill -0 $game_pid 2>/dev/null || fail "the game died"
  sleep 0.1
done
fail "the message box stayed open after Shift"
