#!/usr/bin/env bash
# The chronometer stands still while the game is minimised, with the real game under Xvfb and a
# real window manager (openbox), which takes the window off the screen and puts it back as a
# desktop does: a restored game with the chronometer shown counts on from its saved time; the
# window is minimised for six seconds of the wall clock and activated again; the chronometer
# goes on; stopped with its red half, it shows the time the session file gets at SIGTERM. The
# seconds counted are at most those the window was on the screen (a timer never ticks more
# often than once a second, less 5 %) and a little slack for the moments the game takes to hear
# of the change: a chronometer that counted the six minimised seconds as well is caught. A busy
# machine only makes the game count fewer seconds, never more.
#   minimizado.sh GAME PROBE CLOCK
set -u
game=$(realpath "$1") probe=$(realpath "$2") clock=$(realpath "$3")
. "$(dirname "$0")/partida3x3.sh"
start_e2e 1024 768
width=1024
mkdir "$work/wm-home"
HOME="$work/wm-home" openbox --sm-disable >"$work/openbox.log" 2>&1 &  # it ends with the server
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 60 wm_ready || { cat "$work/openbox.log"; fail "openbox did not start"; }

player="$work/player"
mkdir "$player"
write_game "$player" 1 "" 100  # the chronometer shown, 100 seconds played
: >"$player/TESEL31.HIS"
session="$player/TESEL31.INI"
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
seconds() { awk -F, 'NR == 13 { print $7 }' "$1"; }

clock_x=$(( width - 16 - 62 - 62 )) display_x=$(( width - 16 - 62 - 62 + 4 ))
display() { "$probe" crop $display_x 19 54 16 "$1" 2>/dev/null || fail "no screenshot"; }
display_changed_from() { kill -0 $game_pid 2>/dev/null || fail "the game ended early"; [ "$("$probe" compare "$1" $display_x 19 2>/dev/null)" != 0 ]; }
# The time a display shows, looked for upwards from FROM (up to 600 seconds more).
shown_time() {  # FILE FROM
  local s
  for s in $(seq "$2" $(( $2 + 600 ))); do "$clock" "$s" "$1" >/dev/null 2>&1 && { echo "$s"; return 0; }; done
  fail "the display shows no time from $2 on"
}
map_state() { xwininfo -id "$window" 2>/dev/null | awk '/Map State/ { print $3 }'; }
is_state() { kill -0 $game_pid 2>/dev/null || fail "the game ended early"; [ "$(map_state)" = "$1" ]; }

start_game
wait_for_board
window=$(xdotool search --onlyvisible --pid $game_pid 2>/dev/null | head -1)
[ -n "$window" ] || fail "no window of the game"
wait_pixel $(( clock_x + 4 )) 9 000000 "the green half pressed: the chronometer runs"

# Just after a tick: the time shown, and when it was seen.
display "$work/d0.png"
wait_for 60 display_changed_from "$work/d0.png" || fail "the chronometer does not count"
t0=$(now_ms)
display "$work/d0.png"
v0=$(shown_time "$work/d0.png" 100)

xdotool windowminimize "$window"
wait_for 60 is_state IsUnMapped || fail "the window manager did not minimise the game"
t1=$(now_ms)
# Six seconds of the wall clock off the screen: the time the chronometer must not count.
off_screen() { kill -0 $game_pid 2>/dev/null || fail "the game ended while minimised"; [ $(( $(now_ms) - t1 )) -ge 6000 ]; }
wait_for 60 off_screen
xdotool windowactivate "$window" 2>/dev/null
wait_for 60 is_state IsViewable || fail "the window manager did not show the game again"
t2=$(now_ms)
wait_for_board
# Shown again, it counts on.
display "$work/d1.png"
wait_for 60 display_changed_from "$work/d1.png" || fail "the chronometer did not go on after the window came back"

xdotool mousemove $(( clock_x + 45 )) 9 click 1
wait_pixel $(( clock_x + 4 )) 9 FFFFFF "the red half pressed: the chronometer stopped"
t3=$(now_ms)
display "$work/d2.png"
v=$(shown_time "$work/d2.png" "$v0")
kill -TERM $game_pid
wait_end "SIGTERM"
[ "$(seconds "$session")" = "$v" ] || fail "the display showed $v seconds, the session file has $(seconds "$session")"

on_screen=$(( (t1 - t0) + (t3 - t2) ))
counted=$(( v - v0 ))
allowed=$(( (on_screen * 105 / 100 + 999) / 1000 + 3 ))
echo "counted $counted s from $v0 to $v; on the screen $on_screen ms, off it $(( t2 - t1 )) ms; allowed $allowed s"
[ "$counted" -ge 1 ] || fail "the chronometer counted nothing"
[ "$counted" -le "$allowed" ] || fail "the chronometer counted $counted s, of which only $allowed can have been on the screen"
echo "ok: the chronometer stood still while the game was minimised and went on when it came back"
