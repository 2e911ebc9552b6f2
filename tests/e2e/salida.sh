#!/usr/bin/env bash
# Leaving the game never loses it, with the real game under Xvfb and real mouse events:
#  1. a restored game shows the command bar at the top right against the vertical scroll bar
#     and the chronometer beside it, whose display changes at each tick; stopped, it shows the
#     time the session file gets; a right click opens the right-button bar at the mouse, and
#     "Salir de la aplicación" there, answered "Sí", ends the game and writes it back;
#  2. a second start restores it, and a desktop close request answered "Sí" writes the same
#     file again, byte for byte but for the time; a close request while the settings dialog is
#     open is asked once the dialog is cancelled;
#  3. SIGTERM saves it without a question;
#  4. SIGTERM during start-up, before the game is restored, writes nothing.
set -u
game=$(realpath "$1") probe=$(realpath "$2") clock=$(realpath "$3")
. "$(dirname "$0")/partida3x3.sh"
start_e2e 1024 768
width=1024
player="$work/player"
mkdir "$player"
session="$player/TESEL31.INI"
# The chronometer shown; commands 4 and 11 on the right-button bar as well; 100 seconds played.
write_game "$player" 1 "4 11" 100
: >"$player/TESEL31.HIS"  # an empty history: start-up has nothing to say about it
cp "$session" "$work/F0"

seconds() { awk -F, 'NR == 13 { print $7 }' "$1"; }
without_seconds() { awk -F, 'BEGIN { OFS = "," } NR == 13 { $7 = "-" } { print }' "$1"; }
same_but_seconds() {  # A B what
  cmp -s <(without_seconds "$1") <(without_seconds "$2") || { diff <(without_seconds "$1") <(without_seconds "$2") | head; fail "$3"; }
}

# The bar: 11 buttons in one column, 62 wide, against the scroll bar at x 1008; the chronometer,
# 62 wide, left of it at the top.
bar=$(( width - 16 - 62 )) clock_x=$(( width - 16 - 62 - 62 ))

# ---- 1
echo "run 1"
start_game
wait_for_board
# The chronometer is shown after the window, and may reach the screen a moment later.
wait_pixel $(( clock_x + 15 )) 9 008000 "the chronometer's green half"
expect_pixel $bar 10 FFFFFF "the bar's left edge"
expect_pixel $(( bar + 61 )) 10 808080 "the bar's right edge"
expect_pixel $(( bar + 2 )) 1 C0C0C0 "the bar"
expect_pixel $(( bar + 6 )) 646 FFFFFF "the info box at the bottom of the bar"
expect_pixel $(( bar + 10 )) 700 800000 "the board below the bar"
expect_pixel $(( clock_x + 45 )) 9 FF0000 "the chronometer's red half"
expect_pixel $(( clock_x + 4 )) 9 000000 "the green half pressed: the chronometer runs"

# The display (54 x 16 from (4, 19) of the panel) changes at each tick.
display_x=$(( clock_x + 4 ))
"$probe" crop $display_x 19 54 16 "$work/before.png" 2>/dev/null
changes=0
for _ in $(seq 200); do
  if [ "$("$probe" compare "$work/before.png" $display_x 19 2>/dev/null)" != 0 ]; then
    changes=$(( changes + 1 ))
    "$probe" crop $display_x 19 54 16 "$work/before.png" 2>/dev/null
    [ $changes -ge 3 ] && break
  fi
  sleep 0.2
done
[ $changes -ge 3 ] || fail "the chronometer's display changed $changes times in 40 s"

# Stopped with its red half, the display keeps the time that the session file gets at exit.
xdotool mousemove $(( clock_x + 45 )) 9 click 1
# The display is drawn on the same panel before the switch: once the switch shows stopped, the
# display shows the last time counted, and no tick draws another.
wait_pixel $(( clock_x + 4 )) 9 FFFFFF "the red half pressed: the chronometer stopped"
"$probe" crop $display_x 19 54 16 "$work/shown.png" 2>/dev/null

# A right click opens the right-button bar at the mouse: commands 4 and 11, one column.
xdotool mousemove 300 200 click 3
wait_pixel 300 200 FFFFFF "the right-button bar's corner at the mouse"
expect_pixel 301 201 C0C0C0 "the right-button bar"
expect_pixel $(( 300 + 60 )) $(( 200 + 118 )) 808080 "the right-button bar's far corner"
xdotool mousemove 331 289 click 1   # "Salir de la aplicación", its second button
question_yes
wait_end "command 11 answered yes"
[ "$status" = 0 ] || fail "command 11 ended the game with status $status"
cp "$session" "$work/F1"
same_but_seconds "$work/F0" "$work/F1" "the game written at exit differs from the one restored"
[ "$(seconds "$work/F1")" -gt 100 ] || fail "the time saved is $(seconds "$work/F1")"
shown=$("$clock" "$(seconds "$work/F1")" "$work/shown.png") ||
  fail "the display did not show the $(seconds "$work/F1") seconds saved ($shown pixels differ)"

# ---- 2
echo "run 2"
start_game
wait_for_board
for i in $(seq 9); do
  expect_pixel $(( px[i] + 30 )) $(( py[i] + 20 )) "$(colour $(( ox[i] + 30 )) $(( oy[i] + 20 )))" "piece $i restored"
done
# One close request from the window manager, one question.
"$probe" close $game_pid 2>/dev/null || fail "no window to ask to close"
question_yes
wait_end "the close request answered yes"
[ "$status" = 0 ] || fail "the close request ended the game with status $status"
cp "$session" "$work/F2"
same_but_seconds "$work/F1" "$work/F2" "an exit without a change wrote another game"

# ---- 2b: a close request while the settings dialog is open waits for it to close.
echo "run 2b"
start_game
wait_for_board
xdotool mousemove 977 $(( 3 + 58 + 28 )) click 1  # command 2, the settings dialog
dx=$(( (width - 640) / 2 )) dy=$(( (768 - 480) / 2 ))
wait_pixel $(( dx + 639 )) $(( dy + 300 )) 808080 "the settings dialog's frame"
"$probe" close $game_pid 2>/dev/null || fail "no window to ask to close"
xdotool mousemove $(( dx + 490 )) $(( dy + 442 )) click 1  # its red cross: cancel
question_yes
wait_end "the close request kept while the dialog was open, answered yes"
[ "$status" = 0 ] || fail "the close request ended the game with status $status"
cp "$session" "$work/F2"
same_but_seconds "$work/F1" "$work/F2" "an exit after a cancelled dialog wrote another game"

# ---- 3
echo "run 3"
start_game
wait_for_board
kill -TERM $game_pid
wait_end "SIGTERM"
[ "$status" = 0 ] || fail "SIGTERM ended the game with status $status"
cp "$session" "$work/F3"
same_but_seconds "$work/F2" "$work/F3" "SIGTERM wrote another game"

echo "run 4"
# ---- 4: the picture is gone, so start-up stops at its message before the game is restored.
mv "$player/foto.bmp" "$work/"
start_game
wait_pixel 322 300 C0C0C0 "the message that the picture is missing"
kill -TERM $game_pid
wait_end "SIGTERM during start-up"
cmp -s "$session" "$work/F3" || fail "SIGTERM during start-up wrote over the saved game"

echo "ok: bar, chronometer and right-button bar shown; command 11, the close request and SIGTERM saved the game; start-up wrote nothing"
