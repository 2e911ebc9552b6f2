#!/usr/bin/env bash
# A first start of the real game under Xvfb shows the splash: the black screen with the framed
# viewport in its middle and the credits rising in it. A key ends it at once (here Shift, which
# types nothing): the splash goes while the credits are still on their first pass, and start-up
# goes on to the settings dialog of a first start.
set -u
game=$(realpath "$1") probe=$(realpath "$2")
width=1024 height=768
. "$(dirname "$0")/xvfb.sh"
start_e2e $width $height
mkdir "$work/player"

# The frame of the viewport (323 x 209, centred): its dark top edge, its light right edge; the
# viewport (287 x 150) at (15, 29) inside it. Column 150 of the viewport only sees the banner.
fx=$(( (width - 323) / 2 )) fy=$(( (height - 209) / 2 ))
vx=$(( fx + 15 + 150 )) vy0=$(( fy + 29 )) vy1=$(( fy + 29 + 149 ))
pixel() { "$probe" pixel "$1" "$2"; }
splash_shown() { [ "$(pixel $(( fx + 100 )) $(( fy + 27 )))" = 808080 ] && [ "$(pixel $(( fx + 304 )) $(( fy + 100 )))" = C0C0C0 ]; }
banner_top() { local r; r=$("$probe" firstrow $vx $vy0 $vy1 000000); [ "$r" -ge 0 ] && echo $(( r - vy0 )) || echo -1; }

(cd "$work/player" && exec "$game" --carpeta "$work/player") >"$work/game.log" 2>&1 &
game_pid=$!

alive_and_splash() { kill -0 $game_pid 2>/dev/null || fail "the game ended early"; splash_shown; }
wait_for 30 alive_and_splash || fail "no splash"
for p in "5 5" "$(( width - 5 )) $(( height - 5 ))" "$(( fx - 1 )) $(( fy + 100 ))" "$(( fx + 5 )) $(( fy + 5 ))"; do
  [ "$(pixel $p)" = 000000 ] || fail "the splash is not black at $p"
done

# Wait until the banner has risen into the lower half of the viewport, on the first pass, and
# press the key there. The banner rises a row a frame while the game runs, and its lower half
# lasts a little over half a second of the game's running: the game is stopped while the screen
# is looked at and the key is sent, so that the key finds the banner where it was seen, and a
# look, however slow, takes none of that half second.
risen() {
  kill -STOP $game_pid
  splash_shown || { kill -CONT $game_pid; fail "the splash went before the banner showed"; }
  top=$(banner_top)
  [ "$top" -ge 75 ] && xdotool key Shift_L
  kill -CONT $game_pid
  [ "$top" -ge 75 ]
}
wait_for 30 risen || fail "the banner never rose into the viewport"

# The splash must go before the banner, in the lower half of the viewport when the key went,
# has risen out of it: the credits never get to finish their first pass.
last=$top
gone() {
  local now; now=$(banner_top)
  splash_shown || return 0  # what was measured may already be the next window
  { [ "$now" -lt 0 ] || [ "$now" -gt "$last" ]; } && fail "the credits went on after the key (from row $top to $now)"
  last=$now
  return 1
}
wait_for 30 gone || fail "the splash did not go after the key"
echo "key pressed with the banner at row $top of the viewport; last seen at row $last"

# Start-up goes on: the settings dialog (640 x 480, centred), its grey right edge where the
# splash was black.
dialog_shown() {
  kill -0 $game_pid 2>/dev/null || fail "the game died after the splash"
  [ "$(pixel $(( (width - 640) / 2 + 639 )) $(( height / 2 )))" = 808080 ] &&
    [ "$(pixel $(( width / 2 )) $(( (height - 480) / 2 )))" = FFFFFF ]
}
wait_for 30 dialog_shown || fail "no settings dialog after the splash"
[ "${TESELORA_E2E_SHOT:-}" ] && "$probe" shot "$TESELORA_E2E_SHOT"
echo "ok: the splash showed, a key ended it and start-up went on"
