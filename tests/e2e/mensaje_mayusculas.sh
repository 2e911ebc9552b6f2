#!/usr/bin/env bash
# A key that types nothing closes a message box, with the real game under Xvfb: the first
# start in an empty folder shows a message (no history file); Shift closes it.
set -u
game=$(realpath "$1")
. "$(dirname "$0")/xvfb.sh"
start_e2e 1024 768
mkdir "$work/player"
(cd "$work/player" && exec "$game" --carpeta "$work/player") >"$work/game.log" 2>&1 &
game_pid=$!

# The message box, 400 x 167 for its two lines, in the middle of the screen; until it is
# found, nothing is pressed (the splash ends by itself).
box=""
for _ in $(seq 600); do
  kill -0 $game_pid 2>/dev/null || fail "the game ended early"
  box=$(xwininfo -root -tree 2>/dev/null | awk '/ 400x167\+312\+300 /{ print $1; exit }')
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

# Closed, it is no longer shown with that size: the box of the next message (the missing
# session file, three lines) may take the same window.
xdotool key Shift_L
for _ in $(seq 200); do
  info=$(xwininfo -id "$box")
  { grep -q 'Map State: IsViewable' <<<"$info" && grep -q 'Height: 167' <<<"$info"; } ||
    { echo "ok: Shift closed the message box"; exit 0; }
  kill -0 $game_pid 2>/dev/null || fail "the game died"
  sleep 0.1
done
fail "the message box stayed open after Shift"
