#!/usr/bin/env bash
# A key that types nothing closes a message box, with the real game under Xvfb: the first
# start in an empty folder opens the settings dialog, whose green tick, with no picture in the
# folder, shows a message asking for one; Shift closes it.
set -u
game=$(realpath "$1")
. "$(dirname "$0")/xvfb.sh"
start_e2e 1024 768
mkdir "$work/player"
(cd "$work/player" && exec "$game" --carpeta "$work/player") >"$work/game.log" 2>&1 &
game_pid=$!

# The dialog (640 x 480, centred), once mapped and drawn (its frame's grey right edge, where
# the splash is black); nothing is pressed until then (the splash ends by itself).
dialog_ready() {
  kill -0 $game_pid 2>/dev/null || fail "the game ended early"
  local id
  id=$(xwininfo -root -tree 2>/dev/null | awk '/ 640x480\+192\+144 /{ print $1; exit }')
  [ -n "$id" ] && xwininfo -id "$id" | grep -q 'Map State: IsViewable' &&
    [ "$(( $(xdotool getwindowfocus 2>/dev/null || echo 0) ))" -eq "$(( id ))" ]
}
wait_for 60 dialog_ready || fail "no settings dialog; windows: $(xwininfo -root -tree | head -20)"
xdotool mousemove $(( 192 + 586 )) $(( 144 + 442 )) click 1  # the green tick

# The message box, 400 x 199 for its four lines, in the middle of the screen.
box=""
for _ in $(seq 600); do
  kill -0 $game_pid 2>/dev/null || fail "the game ended early"
  box=$(xwininfo -root -tree 2>/dev/null | awk '/ 400x199\+312\+284 /{ print $1; exit }')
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

# Closed, it is no longer shown.
xdotool key Shift_L
for _ in $(seq 200); do
  info=$(xwininfo -id "$box")
  { grep -q 'Map State: IsViewable' <<<"$info" && grep -q 'Height: 199' <<<"$info"; } ||
    { echo "ok: Shift closed the message box"; exit 0; }
  kill -0 $game_pid 2>/dev/null || fail "the game died"
  sleep 0.1
done
fail "the message box stayed open after Shift"
