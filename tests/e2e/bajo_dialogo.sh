#!/usr/bin/env bash
# What the settings dialog covered, with the real game under Xvfb and real mouse events: on a
# 640 x 480 screen the dialog covers the whole window. A restored 3 x 3 game at the slowest
# speed, command 2, 10 x 10 pieces, the green tick: while the 100 pieces are dealt one by one
# (the game serves no events meanwhile) the command bar, its count of placed pieces and the
# chronometer show their own faces, not the dialog's pixels. The game is stopped with SIGSTOP
# in the middle of the deal, so the screen is looked at while the deal is surely under way.
#   bajo_dialogo.sh GAME PROBE
set -u
game=$(realpath "$1") probe=$(realpath "$2")
. "$(dirname "$0")/partida3x3.sh"
start_e2e 640 480
player="$work/player"
mkdir "$player"
write_game "$player" 1
sed -i '1s/,100,2,2\r$/,0,2,2\r/' "$player/TESEL31.INI"
grep -q ',0,2,2' "$player/TESEL31.INI" || fail "the session's speed was not set"
: >"$player/TESEL31.HIS"  # an empty history: start-up has nothing to say about it
start_game
alive() { kill -0 $game_pid 2>/dev/null || fail "the game ended early"; }

# The bar stands in two columns at (504, 0): command 1's button at (507, 3), command 2's at
# (507, 61), the count of placed pieces at (508, 351). The chronometer is just left of it, at
# (442, 0), its switch halves green and red.
chrono_face() {
  [ "$(pixel 452 8)" = 008000 ] && [ "$(pixel 487 8)" = FF0000 ]
}
shown() {
  alive
  [ $(( polls += 1 )) -gt 1 ] && [ $(( polls % 5 )) -eq 0 ] && xdotool key space  # the splash
  chrono_face && [ "$(pixel 535 31)" != 800000 ] && [ "$(pixel 540 362)" = FFFFFF ]
}
polls=0
wait_for 60 shown || { "$probe" shot "$work/shot.png"; fail "the restored game, its bar and chronometer did not show"; }
xdotool mousemove 200 430
"$probe" crop 507 3 56 56 "$work/button1.png"
"$probe" crop 507 61 56 56 "$work/button2.png"
"$probe" crop 508 351 114 23 "$work/count.png"

# The dialog, over everything; 10 x 10 from its piece-count list, and the green tick.
xdotool mousemove 535 89 click 1
dialog() { alive; [ "$(pixel 639 300)" = 808080 ] && [ "$(pixel 300 0)" = FFFFFF ] && ! chrono_face; }
wait_for 60 dialog || fail "the settings dialog did not show over the whole window"
xdotool mousemove 520 162 click 1
xdotool mousemove 586 442 click 1

# The deal has begun once the board where the dialog lay is dark red again.
dealing() { alive; [ "$("$probe" count 800000)" -gt 150000 ]; }
wait_for 60 dealing || fail "no deal on the board"
kill -STOP $game_pid
pressed=$("$probe" compare "$work/button2.png" 507 61)
button1=$("$probe" compare "$work/button1.png" 507 3)
count=$("$probe" compare "$work/count.png" 508 351)
face=$(chrono_face && echo yes)
kill -CONT $game_pid
[ "$pressed" != 0 ] || fail "the deal had ended before the game was stopped: command 2's button was raised"
[ "$button1" = 0 ] || fail "during the deal command 1's button showed what the dialog had drawn there ($button1 pixels)"
[ "$count" = 0 ] || fail "during the deal the count of placed pieces showed what the dialog had drawn there ($count pixels)"
[ "$face" = yes ] || fail "during the deal the chronometer showed what the dialog had drawn there, not its face"

raised() { alive; [ "$("$probe" compare "$work/button2.png" 507 61)" = 0 ]; }
wait_for 120 raised || fail "command 2 did not end"
echo "ok: the command bar, its count and the chronometer under the closed dialog showed their faces while the pieces were dealt"
