#!/usr/bin/env bash
# The settings dialog's clipboard button with the real game under Xvfb, the clipboard owned by
# another program (teselora-e2e-dueno-portapapeles) that offers a PNG:
#   stall   the owner never hands the PNG over: after the toolkit's wait the game says that the
#           clipboard's picture could not be read;
#   vanish  the owner ends when asked for it: the same message;
#   mute    the owner does not even say what it holds: the dialog opens after the toolkit's
#           wait with the button enabled, and the button gives the same message;
#   huge    a 1 KB PNG whose header claims 15000 x 15000: the refusal of a picture that no zoom
#           brings within the limits, with little memory;
#   keep    an ordinary 400 x 300 PNG, taken and shown in the preview, then the red cross: no
#           file is written, and the game goes on with its own picture;
#   serve   the same, then the green tick: only now is it written, as "tsp00001.bmp", and the
#           session written at the game's exit names it.
# After each message the dialog goes on: its green tick closes it over the board. Nothing but
# the last accept writes a file. Every wait is for an event, with a generous limit.
# Usage: portapapeles.sh GAME PROBE OWNER
set -u
game=$(realpath "$1") probe=$(realpath "$2") owner=$(realpath "$3")
. "$(dirname "$0")/partida3x3.sh"
start_saved_game
width=1024 height=768
limit_kb=$((100 * 1024))
owner_pid=""
trap '[ -n "$owner_pid" ] && kill $owner_pid 2>/dev/null; [ -n "$game_pid" ] && kill $game_pid 2>/dev/null; [ -n "$xvfb_pid" ] && kill $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }
alive() { kill -0 "$game_pid" 2>/dev/null || fail "$case: the game ended"; }

# The dialog in the middle of the screen; its clipboard button, its green tick; command 2.
dialog="640x480\\+$(( (width - 640) / 2 ))\\+$(( (height - 480) / 2 ))"
button_x=$(( 192 + 5 + 8 + 120 )) button_y=$(( 144 + 6 + 178 + 11 ))
tick_x=778 tick_y=586 cross_x=682
preview_x=$(( 192 + 5 + 8 + 120 )) preview_y=$(( 144 + 6 + 209 + 90 ))
command_x=977 command_y=$(( 3 + 58 + 28 ))
dialog_shown() { alive; xwininfo -root -tree 2>/dev/null | grep -qE "\s${dialog}\s"; }
dialog_gone() { alive; ! xwininfo -root -tree 2>/dev/null | grep -qE "\s${dialog}\s"; }
# The message box of LINES lines: 400 wide, 16 a line plus 135 high, centred, grey.
message_shown() {  # LINES
  local h=$(( 16 * $1 + 135 )) x=$(( (width - 400) / 2 )) y
  y=$(( (height - h) / 2 ))
  alive
  xwininfo -root -tree 2>/dev/null | grep -qE "\s400x${h}\+${x}\+${y}\s" || return 1
  [ "$("$probe" pixel $(( x + 10 )) $(( y + 6 )))" = C0C0C0 ] && [ "$("$probe" pixel $(( x + 390 )) $(( y + h - 6 )))" = C0C0C0 ]
}
message_gone() {  # LINES
  alive
  ! xwininfo -root -tree 2>/dev/null | grep -qE "\s400x$(( 16 * $1 + 135 ))\+"
}
# The main window over the screen, its dark red board around the pieces.
board_again() {
  alive
  xwininfo -root -tree 2>/dev/null | grep -qE "\s${width}x${height}\+0\+0\s" || return 1
  [ "$("$probe" count 800000)" -gt 100000 ]
}
owner_ready() { grep -qx ready "$work/owner.out" 2>/dev/null; }
# The black picture served, in the preview.
taken() { alive; [ "$("$probe" pixel $preview_x $preview_y)" = 000000 ]; }
clipboard_file() { compgen -G "$player/tsp*.bmp"; }

run_case() {  # CASE MESSAGE_LINES (0: none) CLOSE_X OWNER_ARGS...
  case=$1 lines=$2 close_x=$3
  shift 3
  "$owner" "$@" >"$work/owner.out" 2>&1 &
  owner_pid=$!
  wait_for 30 owner_ready || fail "$case: the clipboard's owner did not start"
  xdotool mousemove $command_x $command_y click 1
  wait_for 60 dialog_shown || fail "$case: no settings dialog"
  xdotool mousemove $button_x $button_y
  sleep 0.2
  start=$(now)
  xdotool click 1
  if [ "$lines" -gt 0 ]; then
    wait_for 60 message_shown "$lines" || { "$probe" shot "$work/shot.png"; fail "$case: no message of $lines lines after 60 s"; }
    echo "ok ($case): the message after $(since "$start") s"
    [ "${TESELORA_E2E_SHOT:-}" ] && "$probe" shot "${TESELORA_E2E_SHOT%.png}-$case.png"
    # A key closes it once it has the keyboard; sent again while it stands. Shift, which the
    # dialog below takes for nothing, should one arrive after the message has gone.
    wait_for 60 eval 'message_gone '"$lines"' || { xdotool key Shift_L; false; }' || fail "$case: the message stayed open"
  else
    wait_for 60 taken || { "$probe" shot "$work/shot.png"; fail "$case: the clipboard's picture is not in the preview"; }
  fi
  [ -n "$(clipboard_file)" ] && fail "$case: $(clipboard_file) was written before accept"
  # The game goes on: the dialog answers its green tick or red cross.
  dialog_shown || fail "$case: the dialog went with the message"
  xdotool mousemove "$close_x" $tick_y click 1
  wait_for 60 dialog_gone || fail "$case: the dialog did not close"
  wait_for 60 board_again || fail "$case: no board after the dialog"
  kill "$owner_pid" 2>/dev/null
  wait "$owner_pid" 2>/dev/null
  owner_pid=""
}

unreadable=4 refused=9
run_case stall $unreadable $tick_x stall
run_case vanish $unreadable $tick_x vanish
run_case mute $unreadable $tick_x mute
run_case huge $refused $tick_x serve 1 1 15000 15000
run_case keep 0 $cross_x serve 400 300
[ -n "$(clipboard_file)" ] && fail "keep: $(clipboard_file) was written though the dialog was cancelled"
run_case serve 0 $tick_x serve 400 300
wait_for 60 test -s "$player/tsp00001.bmp" || fail "serve: tsp00001.bmp was not written at accept"
w=$(od -An -tu4 -j18 -N4 "$player/tsp00001.bmp" | tr -d ' ') h=$(od -An -tu4 -j22 -N4 "$player/tsp00001.bmp" | tr -d ' ')
[ "$w x $h" = "400 x 300" ] || fail "tsp00001.bmp is $w x $h, not 400 x 300"
hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$game_pid/status")
[ "$hwm" -lt "$limit_kb" ] || fail "peak resident memory ${hwm} kB, not under ${limit_kb} kB"
exit_game "leaving the game"
line1=$(head -n 1 "$player/TESEL31.INI" | tr -d '\r')
[[ "$line1" == "\"$player/tsp00001.bmp\","* ]] || fail "the session's picture: $line1"
echo "ok: the clipboard's picture read or refused, with a message when it must, written only at accept, peak resident memory ${hwm} kB"
