# Sourced by the end-to-end scripts that play a saved game: a 3 x 3 game of rectangles on a
# 320 x 240 picture, written into a folder, and the probes that look at it on screen. Needs
# $game and $probe (teselora-xprobe).
#   start_saved_game [WIDTH HEIGHT]
#                     Xvfb at 1024 x 768 or the size given (see start_e2e), the game written
#                     into $player (with what before_start adds there, when the script defines
#                     it) and started there ($game_pid), and wait_for_board
#   drag X Y TX TY    drags with the left button from (X, Y) to (TX, TY) on the screen
#   drag_piece I      drags piece I by the middle of its rectangle to the middle of its place
#   drag_home         drags every piece so, piece 1 first
#   write_game DIR [CHRONO [RIGHT_BAR [SECONDS]]]
#                     writes DIR/foto.bmp and DIR/TESEL31.INI, of pieces of the shape $shape
#                     (TipoPieza, 0 unless the script sets it); piece i (1..9) lies at
#                     (px[i], py[i]) and belongs at (ox[i], oy[i]), 106 x 80 pixels; the
#                     chronometer 1 shown or 2 hidden (the default), RIGHT_BAR the commands
#                     (space-separated) also on the right-button bar, SECONDS the time played
#   write_photo FILE WIDTH HEIGHT, write_session DIR SIDE [CHRONO [RIGHT_BAR [SECONDS]]]
#                     the two halves of write_game for another game: the picture, and a game of
#                     SIDE x SIDE rectangles of foto.bmp whose piece i lies at (px[i], py[i]),
#                     its place (ox[i], oy[i]), Orden the identity
#   colour X Y        the picture's colour at (X, Y), as RRGGBB
#   wait_for_board    waits (up to 60 s) until the restored board shows
#   pixel X Y, expect_pixel X Y RRGGBB WHAT, wait_pixel X Y RRGGBB WHAT (up to 30 s)
# Positions are in game pixels: with $scale set (the game's scale, 1 unless the script says),
# the probes and the mouse go to the screen pixel scale times as far.
#   start_game        starts the game in $player ($game_pid), its output added to the log
#   question_yes      answers the exit question in the middle of the screen with "Sí"
#   wait_end WHAT     waits (up to 60 s) for the game to end; its exit status in $status
# The always-visible bar, every command on it in one column against the vertical scroll bar:
#   click_command I   a click on command I's button
#   raised_before I, wait_raised I WHAT
#                     keeps the look of command I's button, and waits (up to 60 s) for it to
#                     show that look again: pressed while its command runs, raised once it ended
#   exit_game WHAT    command 11 answered "Sí": the game ends with status 0
# The settings dialog, 640 x 480 game pixels at ($dialog_x, $dialog_y) on the screen:
#   open_dialog WHAT  command 2, and the wait for the dialog drawn and holding the keyboard
#   dialog_click X Y  a click at (X, Y) inside the dialog
#   dialog_pixel X Y  the colour at (X, Y) inside the dialog
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

# Every pixel of the picture its own colour, never the white of the outlines.
colour() { printf '%02X%02X%02X' $(( ($1 * 3 + $2) % 256 )) $(( ($2 * 2) % 256 )) $(( ($1 + $2 * 5) % 256 )); }

# The session: sounds off, speed 100, dark red board, every command on the always-visible bar;
# piece i lies below and right of the target area.
declare -a px py ox oy
write_game() {
  local dir=$1 i cell
  shift
  write_photo "$dir/foto.bmp" 320 240
  for i in $(seq 9); do
    cell=$(( 9 - i )); ox[i]=$(( cell % 3 * 106 )); oy[i]=$(( cell / 3 * 80 ))
    px[i]=$(( 400 + (i - 1) % 3 * 130 )); py[i]=$(( 300 + (i - 1) / 3 * 110 ))
  done
  write_session "$dir" 3 "$@"
}
write_photo() {  # file width height
  LC_ALL=C awk -v w="$2" -v h="$3" 'function le(v, n,   i) { for (i = 0; i < n; i++) { printf "%c", v % 256; v = int(v / 256) } }
BEGIN {
  pad = (4 - w * 3 % 4) % 4; size = (w * 3 + pad) * h
  printf "BM"; le(54 + size, 4); le(0, 4); le(54, 4)
  le(40, 4); le(w, 4); le(h, 4); le(1, 2); le(24, 2); le(0, 4); le(size, 4); le(2835, 4); le(2835, 4); le(0, 4); le(0, 4)
  for (y = h - 1; y >= 0; y--) {
    for (x = 0; x < w; x++) printf "%c%c%c", (x + y * 5) % 256, (y * 2) % 256, (x * 3 + y) % 256
    for (i = 0; i < pad; i++) printf "%c", 0
  }
}' >"$1"
}
write_session() {  # dir side [chrono [right_bar [seconds]]]
  local side=$2 chrono=${3:-2} right=" ${4:-} " seconds=${5:-0} i
  {
    printf '"%s",50,3,%d,#FALSE#,"E2E      ",100,2,2\r\n' "$1/foto.bmp" "$chrono"
    for i in $(seq 11); do
      if [[ "$right" == *" $i "* ]]; then printf '#TRUE#,#TRUE#\r\n'; else printf '#TRUE#,#FALSE#\r\n'; fi
    done
    printf '"foto.bmp",%d,%d,0,%d,-1,%d,100,"/t","%s"\r\n' $(( side * side )) "$side" "${shape:-0}" "$seconds" "$1"
    for i in $(seq $(( side * side ))); do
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
  (cd "$player" && exec "$game" --carpeta "$player") >>"$work/game.log" 2>&1 &
  game_pid=$!
}
# The screen in game pixels, and the exit question's box (400 x 151) in its middle.
screen_gw() { echo $(( screen_w / scale )); }
screen_gh() { echo $(( screen_h / scale )); }
question_yes() {
  local qx=$(( ($(screen_gw) - 400) / 2 )) qy=$(( ($(screen_gh) - 151) / 2 ))
  wait_pixel $(( qx + 10 )) $(( qy + 75 )) C0C0C0 "the exit question"
  xdotool mousemove $(( (qx + 128) * scale )) $(( (qy + 110) * scale )) click 1
}
wait_end() {  # what
  for _ in $(seq 300); do
    if ! kill -0 $game_pid 2>/dev/null; then wait $game_pid; status=$?; game_pid=""; return 0; fi
    sleep 0.2
  done
  fail "$1: the game did not end"
}

# The restored board: piece $shown_piece (9, the top-left cell, unless set) shows at its saved
# place with its white outline. Keys close whatever start-up shows before it (a splash, a message).
polls=0 shown_piece=9
board_shown() {
  local i=$shown_piece
  kill -0 $game_pid 2>/dev/null || fail "the game ended early"
  [ "$(pixel ${px[i]} ${py[i]})" = FFFFFF ] &&
    [ "$(pixel $(( px[i] + 10 )) $(( py[i] + 10 )))" = "$(colour $(( ox[i] + 10 )) $(( oy[i] + 10 )))" ] && return 0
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
drag() {  # x y tx ty: with the left button, from (x, y) to (tx, ty)
  local s
  xdotool mousemove --sync $(( $1 * scale )) $(( $2 * scale )) mousedown 1
  for s in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --sync $(( ($1 + ($3 - $1) * s / 8) * scale )) $(( ($2 + ($4 - $2) * s / 8) * scale ))
  done
  xdotool mouseup 1
}
drag_piece() {  # i
  drag $(( px[$1] + 53 )) $(( py[$1] + 40 )) $(( ox[$1] + 53 )) $(( oy[$1] + 40 ))
  kill -0 $game_pid 2>/dev/null || fail "the game died while piece $1 was dragged"
}
drag_home() {
  local i
  for i in $(seq 9); do drag_piece "$i"; done
}

start_saved_game() {  # [width height [chrono [right_bar [seconds]]]]
  start_e2e "${1:-1024}" "${2:-768}"
  player="$work/player"
  mkdir "$player"
  write_game "$player" "${@:3}"
  if declare -F before_start >/dev/null; then before_start; fi
  start_game
  wait_for_board
}

# The closing message of a finished puzzle: the message box, 400 x 151 and grey, in the middle
# of a window of W x H game pixels.
closing_message() {  # W H
  local mx=$(( ($1 - 400) / 2 )) my=$(( ($2 - 151) / 2 )) x y
  kill -0 $game_pid 2>/dev/null || fail "the game died"
  for p in "10 75" "390 100" "200 120"; do
    read -r x y <<<"$p"
    [ "$(pixel $(( mx + x )) $(( my + y )))" = C0C0C0 ] || return 1
  done
}

# Command i's button: 56 x 56 at (bar + 3, 3 + 58 (i - 1)), the bar 62 wide against the 16 of
# the vertical scroll bar.
button_x() { echo $(( $(screen_gw) - 16 - 62 + 3 )); }
button_y() { echo $(( 3 + 58 * ($1 - 1) )); }
click_command() { xdotool mousemove $(( ($(button_x) + 28) * scale )) $(( ($(button_y "$1") + 28) * scale )) click 1; }
raised_before() {
  "$probe" crop $(( $(button_x) * scale )) $(( $(button_y "$1") * scale )) $(( 56 * scale )) $(( 56 * scale )) \
    "$work/button$1.png" 2>/dev/null || fail "no screenshot"
}
raised_again() { alive; [ "$("$probe" compare "$work/button$1.png" $(( $(button_x) * scale )) $(( $(button_y "$1") * scale )) 2>/dev/null)" = 0 ]; }
wait_raised() {  # i what
  wait_for 60 raised_again "$1" || fail "$2: command $1's button did not come up again"
}
exit_game() {  # what
  click_command 11
  question_yes
  wait_end "$1"
  [ "$status" = 0 ] || fail "$1: the game ended with status $status"
}

# The dialog is found by its size, wherever it stands; drawn, it shows the grey right edge and
# the white top edge of its frame (the window is drawn whole at once, its controls with it).
dialog_x="" dialog_y=""
dialog_pixel() { "$probe" pixel $(( dialog_x + $1 * scale )) $(( dialog_y + $2 * scale )); }
dialog_click() { xdotool mousemove $(( dialog_x + $1 * scale )) $(( dialog_y + $2 * scale )) click 1; }
dialog_size() { echo "$(( 640 * scale ))x$(( 480 * scale ))"; }
dialog_ready() {
  local id g
  alive
  id=$(window "$(dialog_size)")
  [ -n "$id" ] && focused "$id" || return 1
  g=$(geometry "$id")
  IFS=+ read -r _ dialog_x dialog_y <<<"$g"
  [ "$(dialog_pixel 639 300)" = 808080 ] && [ "$(dialog_pixel 300 0)" = FFFFFF ]
}
open_dialog() {  # what
  click_command 2
  wait_window "$(dialog_size)" "$1"
  wait_for 60 dialog_ready || fail "$1 was not drawn, or never had the keyboard"
}
