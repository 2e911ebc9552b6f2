# Sourced by the end-to-end scripts.

# wait_for SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds, and
# fails when it has not within SECONDS. The limit only bounds a run that fails: choose it far
# above any real wait, for a loaded machine.
wait_for() {
  local limit=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$limit" ] || return 1
    sleep 0.1
  done
}

# start_xvfb WIDTH HEIGHT LOGFILE starts a private Xvfb on a display number it chooses itself
# (safe when several tests start at once), exports DISPLAY and sets xvfb_pid. Returns non-zero
# when the server does not come up. The server does not reset when its last client leaves
# (-noreset): a reset refuses the next client for a moment, and the probe that found it up, or
# a game that just ended, is often that last client.
start_xvfb() {
  local fifo number
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${1}x${2}x24" -nolisten tcp -noreset 3>"$fifo" >"$3" 2>&1 &
  xvfb_pid=$!
  read -r -t 60 number <"$fifo"
  rm -f "$fifo"
  [ -n "$number" ] || return 1
  export DISPLAY=":$number"
  wait_for 60 xdpyinfo >/dev/null 2>&1
}

# start_e2e WIDTH HEIGHT: what a script that starts the game needs first: a work folder
# ($work, removed at the end, with the game in $game_pid and the server stopped), a private
# Xvfb of that size ($screen_w x $screen_h), Qt on it with its own runtime folder. fail MESSAGE
# says what went wrong, shows the game's and the server's output and ends the script.
start_e2e() {
  screen_w=$1 screen_h=$2
  work=$(mktemp -d)
  game_pid="" xvfb_pid=""
  trap '[ -n "$game_pid" ] && kill $game_pid 2>/dev/null; [ -n "$xvfb_pid" ] && kill $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
  start_xvfb "$1" "$2" "$work/xvfb.log" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/xdg"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}
fail() {
  echo "FAIL: $*"
  [ -f "$work/game.log" ] && { echo "--- game output"; cat "$work/game.log"; }
  [ -s "$work/xvfb.log" ] && { echo "--- Xvfb output (display $DISPLAY)"; cat "$work/xvfb.log"; }
  exit 1
}

alive() { kill -0 $game_pid 2>/dev/null || fail "the game ended early"; }

# The game's top-level windows, in screen pixels; the message box is 400 game pixels wide, the
# game's scale (${scale:-1}) times as many on the screen.
#   window GEOMETRY   the id of the viewable window of that geometry ("640x480+192+144"), of
#                     that size anywhere ("640x480") or that width ("400"), or nothing
#   geometry ID       its geometry while it is viewable, or nothing
#   focused ID        true while it has the keyboard
#   wait_window GEOMETRY WHAT, wait_gone GEOMETRY WHAT (up to 60 s, the game alive)
#   message_box       the id of the viewable message box, or nothing
#   close_message WHAT [LINES]
#                     waits for a message box (of LINES lines of text, when given), closes it
#                     with a key once it has the keyboard, and waits for it to go
window() {
  local id
  for id in $(xwininfo -root -tree 2>/dev/null |
    awk -v g="$1" '{ for (i = 2; i <= NF; i++) if (index($i, g) == 1 && substr($i, length(g) + 1, 1) ~ /^[x+]?$/ && $i ~ /^[0-9]+x[0-9]+[+-]/) { print $1; break } }'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && { echo "$id"; return; }
  done
}
geometry() { xwininfo -id "$1" 2>/dev/null | awk '/Map State: IsViewable/ { v = 1 } /geometry/ { g = $2 } END { if (v) print g }'; }
focused() { [ "$(( $(xdotool getwindowfocus 2>/dev/null || echo 0) ))" -eq "$(( $1 ))" ]; }
wait_window() {  # geometry what
  shown() { alive; [ -n "$(window "$1")" ]; }
  wait_for 60 shown "$1" && return 0
  "$probe" shot "$work/shot.png" 2>/dev/null
  fail "$2 did not show; windows: $(xwininfo -root -tree | grep -E '[0-9]+x[0-9]+\+' | head -8)"
}
wait_gone() {  # geometry what
  gone() { alive; [ -z "$(window "$1")" ]; }
  wait_for 60 gone "$1" || fail "$2 stayed open"
}
message_box() { window $(( 400 * ${scale:-1} )); }
close_message() {  # what [lines]
  local box="" want
  box_up() { alive; box=$(message_box); [ -n "$box" ]; }
  wait_for 60 box_up || fail "$1 did not show"
  if [ $# -ge 2 ]; then
    want="$(( 400 * ${scale:-1} ))x$(( (16 * $2 + 135) * ${scale:-1} ))"
    [[ "$(geometry "$box")" == "$want"+* ]] || fail "$1 is $(geometry "$box"), not $want: not $2 lines"
  fi
  box_focused() { alive; focused "$box"; }
  wait_for 60 box_focused || fail "$1 never had the keyboard"
  xdotool key space
  box_gone() { alive; [ -z "$(geometry "$box")" ]; }
  wait_for 60 box_gone || fail "$1 stayed open after a key"
}

# write_picture FILE: an ordinary picture to play, 320 x 240, 24-bit BMP.
write_picture() {
  LC_ALL=C awk 'function le(v, n,   i) { for (i = 0; i < n; i++) { printf "%c", v % 256; v = int(v / 256) } }
  BEGIN {
    w = 320; h = 240; size = w * h * 3
    printf "BM"; le(54 + size, 4); le(0, 4); le(54, 4)
    le(40, 4); le(w, 4); le(h, 4); le(1, 2); le(24, 2); le(0, 4); le(size, 4); le(2835, 4); le(2835, 4); le(0, 4); le(0, 4)
    for (y = h - 1; y >= 0; y--) for (x = 0; x < w; x++) printf "%c%c%c", x % 256, y % 256, (x + y) % 256
  }' >"$1"
}

# write_checks FILE WIDTH HEIGHT: a picture of that size in squares of 50 pixels of two colours
# that nothing else on the game's screen has, $check1 and $check2; 24-bit BMP.
check1=3C9A5F check2=9A3C5F
write_checks() {
  LC_ALL=C awk -v w="$2" -v h="$3" -v c1="$check1" -v c2="$check2" '
  function le(v, n,   i) { for (i = 0; i < n; i++) { printf "%c", v % 256; v = int(v / 256) } }
  function bgr(c) { return sprintf("%c%c%c", hex(substr(c, 5, 2)), hex(substr(c, 3, 2)), hex(substr(c, 1, 2))) }
  function hex(s,   i, v) { v = 0; for (i = 1; i <= 2; i++) v = v * 16 + index("0123456789ABCDEF", substr(s, i, 1)) - 1; return v }
  BEGIN {
    pad = (4 - w * 3 % 4) % 4; size = (w * 3 + pad) * h
    printf "BM"; le(54 + size, 4); le(0, 4); le(54, 4)
    le(40, 4); le(w, 4); le(h, 4); le(1, 2); le(24, 2); le(0, 4); le(size, 4); le(2835, 4); le(2835, 4); le(0, 4); le(0, 4)
    a = bgr(c1); b = bgr(c2)
    for (x = 0; x < w; x++) { row0 = row0 (int(x / 50) % 2 ? b : a); row1 = row1 (int(x / 50) % 2 ? a : b) }
    for (i = 0; i < pad; i++) { row0 = row0 "\0"; row1 = row1 "\0" }
    for (y = h - 1; y >= 0; y--) printf "%s", (int(y / 50) % 2 ? row1 : row0)
  }' >"$1"
}
