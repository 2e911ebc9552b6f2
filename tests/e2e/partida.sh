#!/usr/bin/env bash
# Plays a whole saved game with the real game under Xvfb: a session file and its picture are
# written into an empty folder, the game is started there and restores them, every piece is
# dragged home with xdotool (the positions are those written in the session file), and the
# screen must show the restored board first, then the clean picture and the closing message.
set -u
game=$(realpath "$1") probe=$(realpath "$2")
width=1024 height=768
work=$(mktemp -d)
game_pid="" xvfb_pid=""
trap '[ -n "$game_pid" ] && kill $game_pid 2>/dev/null; [ -n "$xvfb_pid" ] && kill $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; [ -f "$work/game.log" ] && { echo "--- game output"; cat "$work/game.log"; }; exit 1; }

. "$(dirname "$0")/xvfb.sh"
start_xvfb "$width" "$height" "$work/xvfb.log" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The picture, 320 x 240, 24-bit BMP: every pixel its own colour, never the white of the outlines.
player="$work/player"
mkdir "$player"
colour() { printf '%02X%02X%02X' $(( ($1 * 3 + $2) % 256 )) $(( ($2 * 2) % 256 )) $(( ($1 + $2 * 5) % 256 )); }
LC_ALL=C awk 'function le(v, n,   i) { for (i = 0; i < n; i++) { printf "%c", v % 256; v = int(v / 256) } }
BEGIN {
  w = 320; h = 240; size = w * h * 3
  printf "BM"; le(54 + size, 4); le(0, 4); le(54, 4)
  le(40, 4); le(w, 4); le(h, 4); le(1, 2); le(24, 2); le(0, 4); le(size, 4); le(2835, 4); le(2835, 4); le(0, 4); le(0, 4)
  for (y = h - 1; y >= 0; y--)
    for (x = 0; x < w; x++) printf "%c%c%c", (x + y * 5) % 256, (y * 2) % 256, (x * 3 + y) % 256
}' >"$player/foto.bmp"

# The session: a 3 x 3 game of rectangles (pieces of 106 x 80) on dark red, chronometer hidden,
# sounds off, speed 100; piece i lies at (px[i], py[i]) below and right of the target area.
declare -a px py ox oy
{
  printf '"%s",50,3,2,#FALSE#,"E2E      ",100,2,2\r\n' "$player/foto.bmp"
  for _ in $(seq 11); do printf '#TRUE#,#FALSE#\r\n'; done
  printf '"foto.bmp",9,3,0,0,-1,0,100,"/t","%s"\r\n' "$player"
  for i in $(seq 9); do
    cell=$(( 9 - i )); ox[i]=$(( cell % 3 * 106 )); oy[i]=$(( cell / 3 * 80 ))
    px[i]=$(( 400 + (i - 1) % 3 * 130 )); py[i]=$(( 300 + (i - 1) / 3 * 110 ))
    printf '%d,%d,%d,%d,%d\r\n' ${px[i]} ${py[i]} ${ox[i]} ${oy[i]} $i
  done
} >"$player/TESEL31.INI"

pixel() { "$probe" pixel "$1" "$2"; }
expect_pixel() {  # x y RRGGBB what
  local got; got=$(pixel "$1" "$2")
  [ "$got" = "$3" ] || fail "$4: pixel ($1, $2) is $got, not $3"
}

(cd "$player" && exec "$game") >"$work/game.log" 2>&1 &
game_pid=$!

# Wait for the restored board: piece 9 (the top-left cell) shows at its saved place with its
# white outline. Keys close whatever start-up shows before it (a splash, a message).
ready=""
for t in $(seq 120); do
  kill -0 $game_pid 2>/dev/null || fail "the game ended early"
  if [ "$(pixel ${px[9]} ${py[9]})" = FFFFFF ] && [ "$(pixel $(( px[9] + 10 )) $(( py[9] + 10 )))" = "$(colour 10 10)" ]; then
    ready=yes; break
  fi
  [ $(( t % 5 )) -eq 0 ] && xdotool key space
  sleep 0.25
done
[ -n "$ready" ] || { "$probe" shot "$work/shot.png" 2>/dev/null; fail "the saved board did not show"; }
sleep 0.5
expect_pixel 950 700 800000 "the board's background"
expect_pixel 50 40 800000 "the target area before the game"
for i in $(seq 9); do
  expect_pixel $(( px[i] + 30 )) $(( py[i] + 20 )) "$(colour $(( ox[i] + 30 )) $(( oy[i] + 20 )))" "piece $i restored"
done

# Drag every piece by the middle of its rectangle to the middle of its place, in small steps.
for i in $(seq 9); do
  x=$(( px[i] + 53 )) y=$(( py[i] + 40 )) tx=$(( ox[i] + 53 )) ty=$(( oy[i] + 40 ))
  xdotool mousemove "$x" "$y"; sleep 0.1
  xdotool mousedown 1; sleep 0.1
  for s in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $(( x + (tx - x) * s / 8 )) $(( y + (ty - y) * s / 8 )); sleep 0.03
  done
  sleep 0.1
  xdotool mouseup 1; sleep 0.3
  kill -0 $game_pid 2>/dev/null || fail "the game died while piece $i was dragged"
done
sleep 1

# The last piece ended the game: the message box stands in the middle of the screen (400 x 151,
# grey), and the target area shows the picture without the outlines on the pieces' borders.
for p in "322 383" "702 408" "512 428"; do expect_pixel $p C0C0C0 "the message box"; done
for p in "0 0" "105 40" "106 40" "50 79" "50 80" "211 159" "212 160" "317 239" "160 120"; do
  set -- $p
  expect_pixel "$1" "$2" "$(colour "$1" "$2")" "the finished picture"
done
[ "${TESELORA_E2E_SHOT:-}" ] && "$probe" shot "$TESELORA_E2E_SHOT"
kill -0 $game_pid 2>/dev/null || fail "the game died"
echo "ok: 9 pieces dragged home, the picture is whole and the message is shown"
