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
# Xvfb of that size, Qt on it with its own runtime folder. fail MESSAGE says what went wrong,
# shows the game's and the server's output and ends the script.
start_e2e() {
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
