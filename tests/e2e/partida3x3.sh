# Sourced by the end-to-end scripts that play a saved game: a 3 x 3 game of rectangles on a
# 320 x 240 picture, written into a folder, and the probes that look at it on screen. Needs
# $game and $probe (teselora-xprobe).
#   start_saved_game [WIDTH HEIGHT]
#                     Xvfb at 1024 x 768 or the size given (see start_e2e), the game written
#                     into $player (with what before_start adds there, when the script defines
#                     it) and started there ($game_pid), and wait_for_board
#   drag_piece I      drags piece I by the middle of its rectangle to the middle of its place
#   drag_home         drags every piece so, piece 1 first
#   write_game DIR [CHRONO [RIGHT_BAR [SECONDS]]]
#                     writes DIR/foto.bmp and DIR/TESEL31.INI, of pieces of the shape $shape
#                     (TipoPieza, 0 unless the script sets it); piece i (1..9) lies at
#                     (px[i], py[i]) and belongs at (ox[i], oy[i]), 106 x 80 pixels; the
#                     chronometer 1 shown or 2 hidden (the default), RIGHT_BAR the commands
#                     (space-separated) also on the right-button bar, SECONDS the time played
#   colour X Y        the picture's colour at (X, Y), as RRGGBB
#   wait_for_board    waits (up to 60 s) until the restored board shows
#   pixel X Y, expect_pixel X Y RRGGBB WHAT, wait_pixel X Y RRGGBB WHAT (up to 30 s)
# Positions are in game pixels: with $scale set (the game's scale, 1 unless the script says),
# the probes and the mouse go to the screen pixel scale times as far.
#   start_game        starts the game in $player ($game_pid), its output added to the log
#   question_yes      answers the exit question in the middle of a 1024 x 768 screen with "Sí"
#   wait_end WHAT     waits (up to 60 s) for the game to end; its exit status in $status
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

# Every pixel of the picture its own colour, never the white of the outlines.
colour() { printf '%02X%02X%02X' $(( ($1 * 3 + $2) % 256 )) $(( ($2 * 2) % 256 )) $(( ($1 + $2 * 5) % 256 )); }

# The session: sounds off, speed 100, dark red board, every command on the always-visible bar;
# piece i lies below and right of the target area.
declare -a px py ox oy
write_game() {
  LC_ALL=C awk 'function le(v, n,   i) { for (i = 0; i < n; i++) { printf "%c", v % 256; v = int(v / 256) } }
BEGIN {
  w = 320; h = 240; size = w * h * 3
  printf "BM"; le(54 + size, 4); le(0, 4); le(54, 4)
  le(40, 4); le(w, 4); le(h, 4); le(1, 2); le(24, 2); le(0, 4); le(size, 4); le(2835, 4); le(2835, 4); le(0, 4); le(0, 4)
  for (y = h - 1; y >= 0; y--)
    for (x = 0; x < w; x++) printf "%c%c%c", (x + y * 5) % 256, (y * 2) % 256, (x * 3 + y) % 256
}' >"$1/foto.bmp"
  local chrono=${2:-2} right=" ${3:-} " seconds=${4:-0} i
  {
    printf '"%s",50,3,%d,#FALSE#,"E2E      ",100,2,2\r\n' "$1/foto.bmp" "$chrono"
    for i in $(seq 11); do
      if [[ "$right" == *" $i "* ]]; then printf '#TRUE#,#TRUE#\r\n'; else printf '#TRUE#,#FALSE#\r\n'; fi
    done
    printf '"foto.bmp",9,3,0,%d,-1,%d,100,"/t","%s"\r\n' "${shape:-0}" "$seconds" "$1"
    for i in $(seq 9); do
      cell=$(( 9 - i )); ox[i]=$(( cell % 3 * 106 )); oy[i]=$(( cell / 3 * 80 ))
      px[i]=$(( 400 + (i - 1) % 3 * 130 )); py[i]=$(( 300 + (i - 1) / 3 * 110 ))
      printf '%d,%d,%d,%d,%d\r\n' ${px[i]} ${py[i]} ${ox[i]} ${oy[i]} $i
    done
    printf '"ImagenOrientada",#FALSE#\r\n'  # the picture as stored, as the game writes it last
  } >"$1/TESEL31.INI"
}

scale=${scale:-1}
pixel() { "$probe" pixel $(( $1 * scale )) $(( $2 * scale )); }
expect_pixel() {  # x y RRGGBB what
  local got; got=$(pixel "$1" "$2")
  [ "$got" = "$3" ] || fail "$4: pixel ($1, $2) is $got, not $3"
}
wait_pixel() {  # x y RRGGBB what
  for _ in $(seq 150); do [ "$(pixel "$1" "$2")" = "$3" ] && return 0; sleep 0.2; done
  fail "$4: pixel ($1, $2) is $(pixel "$1" "$2"), not $3"
}

start_game() {
  (cd "$player" && exec "$game") >>"$work/game.log" 2>&1 &
  game_pid=$!
}
question_yes() {
  wait_pixel 322 383 C0C0C0 "the exit question"
  xdotool mousemove 440 418 click 1
}
wait_end() {  # what
  for _ in $(seq 300); do
    if ! kill -0 $game_pid 2>/dev/null; then wait $game_pid; status=$?; game_pid=""; return 0; fi
    sleep 0.2
  done
  fail "$1: the game did not end"
}

# The restored board: piece 9 (the top-left cell) shows at its saved place with its white
# outline. Keys close whatever start-up shows before it (a splash, a message).
polls=0
board_shown() {
  kill -0 $game_pid 2>/dev/null || fail "the game ended early"
  [ "$(pixel ${px[9]} ${py[9]})" = FFFFFF ] && [ "$(pixel $(( px[9] + 10 )) $(( py[9] + 10 )))" = "$(colour 10 10)" ] && return 0
  polls=$((polls + 1))
  [ $(( polls % 5 )) -eq 0 ] && xdotool key space
  return 1
}
wait_for_board() {
  wait_for 60 board_shown && return 0
  "$probe" shot "$work/shot.png" 2>/dev/null
  fail "the saved board did not show"
}

# In small steps; the X server hands the game the events in order, and each move is made
# before the next is sent.
drag_piece() {
  local i=$1 s x y tx ty
  x=$(( px[i] + 53 )) y=$(( py[i] + 40 )) tx=$(( ox[i] + 53 )) ty=$(( oy[i] + 40 ))
  xdotool mousemove --sync $(( x * scale )) $(( y * scale )) mousedown 1
  for s in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --sync $(( (x + (tx - x) * s / 8) * scale )) $(( (y + (ty - y) * s / 8) * scale ))
  done
  xdotool mouseup 1
  kill -0 $game_pid 2>/dev/null || fail "the game died while piece $i was dragged"
}
drag_home() {
  local i
  for i in $(seq 9); do drag_piece "$i"; done
}

start_saved_game() {
  start_e2e "${1:-1024}" "${2:-768}"
  player="$work/player"
  mkdir "$player"
  write_game "$player"
  if declare -F before_start >/dev/null; then before_start; fi
  start_game
  wait_for_board
}
