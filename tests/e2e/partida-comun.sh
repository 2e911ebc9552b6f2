# Sourced by the end-to-end scripts that play a saved game of 3 x 3 rectangles: its picture,
# the session file that holds it, and waiting for the game to show it.
#   write_picture FILE       a 320 x 240 24-bit BMP, every pixel its own colour, never white
#   colour X Y               the picture's colour at (X, Y), as RRGGBB
#   write_session FILE DIR [CHRONO] [RIGHT_BAR] [SECONDS]
#                            the game: pieces of 106 x 80 on dark red, sounds off, speed 100;
#                            chronometer 1 shown or 2 hidden (default 2); RIGHT_BAR the commands
#                            (space-separated) also on the right-button bar; piece i lies at
#                            (px[i], py[i]) below and right of the target area
#   wait_board PROBE PID     waits for the restored board (keys close a splash or a message
#                            meanwhile); fails when the game ends first
#   pixel X Y, expect_pixel X Y RRGGBB WHAT
#                            the screen's colour at (X, Y) through $probe; a mismatch calls the
#                            script's own fail
declare -a px py ox oy
for i in $(seq 9); do
  cell=$(( 9 - i )); ox[i]=$(( cell % 3 * 106 )); oy[i]=$(( cell / 3 * 80 ))
  px[i]=$(( 400 + (i - 1) % 3 * 130 )); py[i]=$(( 300 + (i - 1) / 3 * 110 ))
done

colour() { printf '%02X%02X%02X' $(( ($1 * 3 + $2) % 256 )) $(( ($2 * 2) % 256 )) $(( ($1 + $2 * 5) % 256 )); }

write_picture() {
  LC_ALL=C awk 'function le(v, n,   i) { for (i = 0; i < n; i++) { printf "%c", v % 256; v = int(v / 256) } }
  BEGIN {
    w = 320; h = 240; size = w * h * 3
    printf "BM"; le(54 + size, 4); le(0, 4); le(54, 4)
    le(40, 4); le(w, 4); le(h, 4); le(1, 2); le(24, 2); le(0, 4); le(size, 4); le(2835, 4); le(2835, 4); le(0, 4); le(0, 4)
    for (y = h - 1; y >= 0; y--)
      for (x = 0; x < w; x++) printf "%c%c%c", (x + y * 5) % 256, (y * 2) % 256, (x * 3 + y) % 256
  }' >"$1"
}

write_session() {
  local file=$1 dir=$2 chrono=${3:-2} right=" ${4:-} " seconds=${5:-0} i
  {
    printf '"%s",50,3,%d,#FALSE#,"E2E      ",100,2,2\r\n' "$dir/foto.bmp" "$chrono"
    for i in $(seq 11); do
      if [[ "$right" == *" $i "* ]]; then printf '#TRUE#,#TRUE#\r\n'; else printf '#TRUE#,#FALSE#\r\n'; fi
    done
    printf '"foto.bmp",9,3,0,0,-1,%d,100,"/t","%s"\r\n' "$seconds" "$dir"
    for i in $(seq 9); do printf '%d,%d,%d,%d,%d\r\n' ${px[i]} ${py[i]} ${ox[i]} ${oy[i]} $i; done
  } >"$file"
}

wait_board() {
  local t
  for t in $(seq 120); do
    kill -0 "$2" 2>/dev/null || return 1
    if [ "$("$1" pixel ${px[9]} ${py[9]})" = FFFFFF ] &&
       [ "$("$1" pixel $(( px[9] + 10 )) $(( py[9] + 10 )))" = "$(colour 10 10)" ]; then
      return 0
    fi
    [ $(( t % 5 )) -eq 0 ] && xdotool key space
    sleep 0.25
  done
  return 1
}

pixel() { "$probe" pixel "$1" "$2" 2>/dev/null; }
expect_pixel() {
  local got; got=$(pixel "$1" "$2")
  [ "$got" = "$3" ] || fail "$4: pixel ($1, $2) is $got, not $3"
}
