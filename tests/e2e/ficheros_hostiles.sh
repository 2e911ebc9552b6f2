#!/usr/bin/env bash
# Starts the real game under Xvfb on hostile files, each in an empty folder of its own, and
# checks that each gives its message and then a board within a few seconds, never a hang, and
# that the game's peak resident memory (VmHWM) stays under 100 MB. After the message the settings
# dialog asks for a picture: each folder holds an ordinary one, which the dialog chooses and its
# green tick accepts.
#   fifo_ini   TESEL31.INI is a FIFO: the error message, then the new game's board;
#   zero_ini   TESEL31.INI is a link to /dev/zero: the same;
#   fifo_bmp   a saved game whose picture is a FIFO: "Cargar Imagen", then a board;
#   huge_bmp   a saved game at zoom 100 whose picture is a 1 KB RLE BMP claiming 10000 x 10000
#              (named .dat, so that the dialog does not list it): "Imagen no válida", then a board;
#   links      links planted at the old fixed temporary names (TESEL31.INI.tmp, TESEL31.HIS.tmp)
#              lead to a file elsewhere, TESEL31.INI is the player's link to a file not made yet
#              and TESEL31.HIS a link to an empty history, and a crash left a temporary file of
#              the game's pattern: the first-start message, then a board; start-up has removed
#              the leftover, and the save that SIGTERM makes goes into the link's target, leaves
#              both links links and the file elsewhere as it was.
# Every wait is for an event, with a generous limit. Usage: ficheros_hostiles.sh GAME PROBE [CASE...]
set -u
game=$(realpath "$1") probe=$(realpath "$2")
shift 2
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(fifo_ini zero_ini fifo_bmp huge_bmp links)
width=1024 height=768
limit_kb=$((100 * 1024))
. "$(dirname "$0")/xvfb.sh"
start_e2e "$width" "$height"

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }

# The message box: 400 pixels wide, 16 per line plus 135 high, in the middle of the screen, grey.
message_shown() {  # LINES
  local h=$(( 16 * $1 + 135 )) x=$(( (width - 400) / 2 )) y
  y=$(( (height - h) / 2 ))
  xwininfo -root -tree 2>/dev/null | grep -qE "\s400x${h}\+" || return 1
  [ "$("$probe" pixel $(( x + 10 )) $(( y + 6 )))" = C0C0C0 ] && [ "$("$probe" pixel $(( x + 390 )) $(( y + h - 6 )))" = C0C0C0 ]
}
# The board: the main window over the whole screen, its dark red background around the pieces.
board_shown() {
  xwininfo -root -tree 2>/dev/null | grep -qE "\s${width}x${height}\+0\+0\s" || return 1
  [ "$("$probe" count 800000)" -gt 100000 ]
}
# The message answered (a key, again while it stands: the box may not have the keyboard yet),
# the settings dialog's green tick clicked, then the board.
dialog_shown() {
  xwininfo -root -tree 2>/dev/null | grep -qE "\s640x480\+$(( (width - 640) / 2 ))\+$(( (height - 480) / 2 ))\s"
}
board_after_message() {  # LINES
  if message_shown "$1"; then xdotool key Shift_L; return 1; fi  # a key the dialog below takes for nothing
  if dialog_shown; then
    xdotool mousemove $(( (width - 640) / 2 + 586 )) $(( (height - 480) / 2 + 442 )) click 1
    return 1
  fi
  board_shown
}
# CONDITION, with the game still running (it must not end on the way).
alive_and() {  # WHAT CONDITION...
  local what=$1; shift
  kill -0 "$game_pid" 2>/dev/null || fail "$case: the game ended while waiting for $what"
  "$@"
}
# Waits up to 60 s for CONDITION.
wait_game() {  # WHAT CONDITION...
  wait_for 60 alive_and "$@" || fail "$case: no $1 after 60 s: the game hangs"
}

# A saved 3 x 3 game of rectangles on dark red whose picture is `$1`.
write_session() {
  printf '"%s",50,3,2,#FALSE#,"E2E      ",100,2,2\r\n' "$1"
  for _ in $(seq 11); do printf '#TRUE#,#FALSE#\r\n'; done
  printf '"foto.bmp",9,3,0,0,-1,0,100,"/t","%s"\r\n' "$(dirname "$1")"
  for i in $(seq 9); do printf '%d,%d,%d,%d,%d\r\n' $(( i * 40 )) 300 $(( (9 - i) % 3 * 106 )) $(( (9 - i) / 3 * 80 )) "$i"; done
}

# 1080 bytes: a BMP header claiming 10000 x 10000 at 8 bits, RLE8, a whole palette, and an RLE
# stream that ends at once.
write_huge_rle() {
  LC_ALL=C awk 'function le(v, n,   i) { for (i = 0; i < n; i++) { printf "%c", v % 256; v = int(v / 256) } }
  BEGIN {
    printf "BM"; le(1080, 4); le(0, 4); le(1078, 4)
    le(40, 4); le(10000, 4); le(10000, 4); le(1, 2); le(8, 2); le(1, 4); le(2, 4); le(2835, 4); le(2835, 4); le(256, 4); le(0, 4)
    for (i = 0; i < 256; i++) { le(i, 1); le(128, 1); le(255 - i, 1); le(0, 1) }
    le(0, 1); le(1, 1)
  }' >"$1"
}

for case in "${cases[@]}"; do
  player="$work/$case"
  mkdir "$player"
  : >"$player/TESEL31.HIS"  # an empty history: start-up has nothing to say about it
  write_picture "$player/otra.bmp"
  case $case in
    fifo_ini) mkfifo "$player/TESEL31.INI"; lines=3 ;;
    zero_ini) ln -s /dev/zero "$player/TESEL31.INI"; lines=3 ;;
    fifo_bmp) mkfifo "$player/foto.bmp"; write_session "$player/foto.bmp" >"$player/TESEL31.INI"; lines=6 ;;
    huge_bmp) write_huge_rle "$player/foto.dat"; write_session "$player/foto.dat" >"$player/TESEL31.INI"; lines=6 ;;
    links)
      outside="$work/outside"
      mkdir "$outside"
      printf 'precious' >"$outside/victim"
      : >"$outside/history"
      rm "$player/TESEL31.HIS"
      ln -s "$outside/history" "$player/TESEL31.HIS"
      ln -s "$outside/session" "$player/TESEL31.INI"
      ln -s "$outside/victim" "$player/TESEL31.INI.tmp"
      ln -s "$outside/victim" "$player/TESEL31.HIS.tmp"
      printf 'half a save' >"$player/.teselora-Xy12ab34.tmp"
      printf 'the lock' >"$player/teselora.lock"
      lines=3 ;;
    *) echo "unknown case $case"; exit 2 ;;
  esac
  start=$(now)
  (cd "$player" && exec "$game" --carpeta "$player") >"$work/game.log" 2>&1 &
  game_pid=$!
  wait_game "message" message_shown "$lines"
  to_message=$(since "$start")
  [ "${TESELORA_E2E_SHOT:-}" ] && "$probe" shot "${TESELORA_E2E_SHOT%.png}-$case-message.png"
  wait_game "board after the message" board_after_message "$lines"
  to_board=$(since "$start")
  hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$game_pid/status")
  [ "$hwm" -lt "$limit_kb" ] || fail "$case: peak resident memory ${hwm} kB, not under ${limit_kb} kB"
  echo "ok ($case): message after ${to_message} s, board after ${to_board} s, peak resident memory ${hwm} kB"
  [ "${TESELORA_E2E_SHOT:-}" ] && "$probe" shot "${TESELORA_E2E_SHOT%.png}-$case-board.png"
  kill "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
  if [ "$case" = links ]; then
    [ ! -e "$player/.teselora-Xy12ab34.tmp" ] || fail "$case: the leftover temporary file is still there"
    [ "$(cat "$player/teselora.lock")" = "the lock" ] || fail "$case: start-up touched teselora.lock"
    [ "$(cat "$outside/victim")" = precious ] || fail "$case: a save wrote through a planted link"
    [ "$(readlink "$player/TESEL31.INI")" = "$outside/session" ] || fail "$case: TESEL31.INI is no longer the link"
    [ "$(readlink "$player/TESEL31.HIS")" = "$outside/history" ] || fail "$case: TESEL31.HIS is no longer the link"
    [ -f "$outside/session" ] && [ ! -L "$outside/session" ] && grep -q '^"' "$outside/session" ||
      fail "$case: SIGTERM did not save the game into the link's target"
    leftovers=$(find "$player" "$outside" -name '.teselora-*.tmp')
    [ -z "$leftovers" ] || fail "$case: temporary files left: $leftovers"
    echo "ok ($case): the leftover removed, the save in the link's target, nothing written through a planted link"
  fi
done
echo "ok: no hostile file hangs the game or swells it, nor makes a save write where it should not"
