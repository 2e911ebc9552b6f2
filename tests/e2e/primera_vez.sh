#!/usr/bin/env bash
# A new player, with the real game under Xvfb and real mouse and key events:
#  1. an empty home, ./run.sh: the splash, and then, with no message about the history or
#     session file that a first start has not, the settings dialog in the middle of the screen
#     over the game's own pictures, written into its data folder, the largest chosen; a click on
#     another and back, and on the green tick, deal a puzzle of it;
#  2. command 2 again: another shape and piece count, accepted, build another puzzle;
#  3. command 2 once more: changes, then the red cross: the board is as it was;
#  4. a JPEG (4000 x 3000, zoomed to fit) and a PNG in the folder are listed and played; the
#     game's resident memory with the JPEG's puzzle dealt stays under 70 MB;
#  5. leaving the game writes what was played into the session file.
#   primera_vez.sh GAME PROBE CUT_TOOL
set -u
game=$(realpath "$1") probe=$(realpath "$2") cut=$(realpath "$3")
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/xvfb.sh"
start_e2e 1024 768
export HOME="$work/home"
unset XDG_DATA_HOME
mkdir "$HOME"
data="$HOME/.local/share/teselora"

pixel() { "$probe" pixel "$1" "$2" 2>/dev/null; }
expect_pixel() {  # x y RRGGBB what
  local got; got=$(pixel "$1" "$2")
  [ "$got" = "$3" ] || fail "$4: pixel ($1, $2) is $got, not $3"
}
# Through a first start to the settings dialog: a key ends the splash, and no message box
# comes before the dialog (a box stays until it is answered, and nothing here answers one).
through_to_dialog() {
  for _ in $(seq 900); do
    alive
    [ -n "$(message_box)" ] && { "$probe" shot "$work/shot.png" 2>/dev/null; fail "a message box before the settings dialog of a first start"; }
    [ -n "$(window $dialog)" ] && return 0
    [ -n "$(window 1024x768+0+0)" ] && xdotool key space  # the splash
    sleep 0.1
  done
  fail "no settings dialog after the splash of a first start"
}
# The X server handles the test's input in order and the press carries its own position (Qt
# makes the move it implies when it has not seen one), so nothing waits between the two.
click() { xdotool mousemove "$1" "$2" click 1; }
board_changed_from() {  # FILE: how many pixels of the board (left of the bar) differ from it now
  "$probe" compare "$1" 0 0 2>/dev/null
}
snap_board() { "$probe" crop 0 0 850 740 "$1" 2>/dev/null || fail "no screenshot"; }

# The dialog lies at (192, 144) on this screen; its controls, in screen pixels:
dialog=640x480+192+144
files_x=349 files_y=212         # the first entry of the file list
tick_x=778 tick_y=586           # accept
cross_x=682 cross_y=586         # cancel
shape_x() { echo $(( 192 + 284 + 13 + 45 * ($1 % 3) + 16 )); }
shape_y() { echo $(( 144 + 8 + 30 + 45 * ($1 / 3) + 16 )); }
colour_x() { shape_x "$1"; }
colour_y() { echo $(( 144 + 147 + 30 + 45 * ($1 / 3) + 16 )); }
counts_x=700 counts_y=216       # the first entry of the piece-count list
preview_x=309 preview_y=423     # inside the preview
# The always-visible bar: one column against the vertical scroll bar.
command_x=977
command_y() { echo $(( 3 + ($1 - 1) * 58 + 28 )); }
# Command 2's button, 56 x 56 at (949, 61): pressed while its command runs, raised again once
# the command has ended, the new puzzle dealt and drawn.
button2_y=$(( 3 + 58 ))

# The dialog shown for the player: mapped, drawn (the grey right edge and the white top edge of
# its frame; the window is drawn whole at once, its controls with it) and holding the keyboard,
# so that keys reach it and not the window below.
dialog_ready() {
  local id
  alive
  id=$(window $dialog)
  [ -n "$id" ] && focused "$id" && [ "$(pixel $(( 192 + 639 )) $(( 144 + 300 )))" = 808080 ] &&
    [ "$(pixel $(( 192 + 300 )) 144)" = FFFFFF ]
}
wait_dialog() {  # what
  wait_window $dialog "$1"
  wait_for 60 dialog_ready || fail "$1 was not drawn, or never had the keyboard"
}
raised_before() { "$probe" crop 949 $button2_y 56 56 "$work/button2.png" 2>/dev/null || fail "no screenshot"; }
raised_again() { alive; [ "$("$probe" compare "$work/button2.png" 949 $button2_y 2>/dev/null)" = 0 ]; }
wait_command2() {  # what
  wait_for 60 raised_again || { "$probe" shot "$work/shot.png" 2>/dev/null; fail "$1: command 2 did not end"; }
}

# ---- 1. The first start.
TESELORA_GAME="$game" "$root/run.sh" >"$work/game.log" 2>&1 &
game_pid=$!
through_to_dialog
wait_dialog "the settings dialog, centred"
expect_pixel $(( 192 + 639 )) $(( 144 + 300 )) 808080 "the dialog's frame"
expect_pixel $(( 192 + 300 )) 144 FFFFFF "the dialog's frame"
for p in mosaico vidriera paisaje; do
  [ "$(head -c 2 "$data/$p.bmp" 2>/dev/null)" = BM ] || fail "the game's own picture $p.bmp is not in $data"
done
# The largest of them, paisaje.bmp (1024 x 768), the second in the list, is chosen and shown
# in the preview: a click on the first picture changes the preview, the arrow key down to the
# second brings it back.
[ "$(pixel $preview_x $preview_y)" != FFFFFF ] || fail "the preview is blank"
"$probe" crop $(( preview_x - 90 )) $(( preview_y - 60 )) 180 120 "$work/preview1.png"
preview_differs() { "$probe" compare "$work/preview1.png" $(( preview_x - 90 )) $(( preview_y - 60 )); }
click $files_x $files_y
preview_changed() { alive; [ "$(preview_differs)" != 0 ]; }
wait_for 60 preview_changed || fail "choosing the first picture left the preview as it was"
xdotool key Down
preview_back() { alive; [ "$(preview_differs)" = 0 ]; }
wait_for 60 preview_back || fail "the picture chosen at the first start is not paisaje.bmp, the second"
click $tick_x $tick_y
wait_gone $dialog "the dialog after the green tick"
# The main window shows once the puzzle is dealt; its board is drawn from the dealt pieces
# after the window itself, whose bar shows first.
background=""
dealt() {
  alive
  [ -n "$(window 1024x768+0+0)" ] && [ "$(pixel 946 10)" = FFFFFF ] || return 1
  background=$("$probe" count 800000)
  [ "$background" -lt $(( 1024 * 768 * 9 / 10 )) ]
}
wait_for 60 dealt || fail "no puzzle on the board: ${background:-no} pixels of dark red"
snap_board "$work/board1.png"
raised_before

# ---- 2. Another shape and piece count.
click $command_x "$(command_y 2)"
wait_dialog "the dialog of command 2"
click "$(shape_x 0)" "$(shape_y 0)"  # rectangles
click $counts_x $counts_y            # 8 a side, then 10
xdotool key Down Down
click $tick_x $tick_y
wait_gone $dialog "the dialog after the second accept"
xdotool mousemove 500 700
wait_command2 "the second accept"
[ "$(board_changed_from "$work/board1.png")" -gt 1000 ] || fail "the puzzle was not built again"
snap_board "$work/board2.png"

# ---- 3. Changes, then cancel: the game as before, once what the dialog covered is drawn again.
click $command_x "$(command_y 2)"
wait_dialog "the dialog of command 2, once more"
click "$(shape_x 5)" "$(shape_y 5)"    # stars
click "$(colour_x 1)" "$(colour_y 1)"  # yellow
click $cross_x $cross_y
wait_gone $dialog "the dialog after cancel"
xdotool mousemove 500 700
wait_command2 "cancel"
as_before() { alive; [ "$(board_changed_from "$work/board2.png")" = 0 ]; }
wait_for 60 as_before || fail "cancel changed the board: $(board_changed_from "$work/board2.png") pixels differ"

# ---- 4. A JPEG and a PNG of the player's.
"$cut" --sample 4000 3000 "$data/foto.jpg" || fail "no JPEG"
"$cut" --sample 640 480 "$data/foto.png" || fail "no PNG"
# The list: foto.jpg, foto.png, mosaico.bmp, paisaje.bmp, vidriera.bmp.
click $command_x "$(command_y 2)"
wait_dialog "the dialog for the JPEG"
click $files_x $files_y
close_message "the zoom's message for the JPEG" 8
click $tick_x $tick_y
wait_gone $dialog "the dialog after the JPEG"
xdotool mousemove 500 700
wait_command2 "the JPEG's accept"
[ "$(board_changed_from "$work/board2.png")" -gt 1000 ] || fail "no puzzle of the JPEG"
rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$game_pid/status")
echo "VmRSS with the 4000 x 3000 JPEG's puzzle dealt: $rss kB"
[ "$rss" -lt $(( 70 * 1024 )) ] || fail "the game holds $rss kB with the JPEG's puzzle"
snap_board "$work/board3.png"

click $command_x "$(command_y 2)"
wait_dialog "the dialog for the PNG"
click $files_x $(( files_y + 14 ))  # the second entry
click $tick_x $tick_y
wait_gone $dialog "the dialog after the PNG"
xdotool mousemove 500 700
wait_command2 "the PNG's accept"
[ "$(board_changed_from "$work/board3.png")" -gt 1000 ] || fail "no puzzle of the PNG"

# ---- 5. Leaving: the session file holds the last game.
click $command_x "$(command_y 11)"
question_shown() { alive; [ "$(pixel 322 383)" = C0C0C0 ]; }
wait_for 60 question_shown || fail "command 11 asked nothing"
click 440 418
ended() { ! kill -0 $game_pid 2>/dev/null; }
wait_for 60 ended || fail "the game did not end"
game_pid=""
ini="$data/TESEL31.INI"
[ -f "$ini" ] || fail "no session file"
line1=$(sed -n 1p "$ini" | tr -d '\r') line13=$(sed -n 13p "$ini" | tr -d '\r')
[[ "$line1" == "\"$data/foto.png\","* ]] || fail "the session's picture: $line1"
IFS=, read -r name count side _ shape _ _ zoom _ <<<"$line13"
[ "$name" = '"foto.png"' ] && [ "$count" = 100 ] && [ "$side" = 10 ] && [ "$shape" = 0 ] && [ "$zoom" = 100 ] ||
  fail "the session's puzzle: $line13"
echo "ok: a first start dealt the game's own picture; the settings changed and kept the puzzle; a JPEG and a PNG were played"
