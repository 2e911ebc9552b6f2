#!/usr/bin/env bash
# The history of solved puzzles with the real game under Xvfb: a saved 3 x 3 game that counts
# is played to its end by dragging every piece home, after RECORDS solved puzzles in the
# history file (none unless told). The file then holds those, unchanged, and the new record
# with the game's values, on a line of its own. Command 10 then shows the history window
# centred on the screen; its pages show every record, the newest first, and the exit symbol
# closes it.
#   historico.sh GAME PROBE [RECORDS]
set -u
game=$(realpath "$1") probe=$(realpath "$2") records=${3:-0}
. "$(dirname "$0")/partida3x3.sh"

# The history so far: RECORDS solved puzzles, each its own line.
before_start() {
  local i n
  for i in $(seq "$records"); do
    n=$(( i % 18 + 3 ))
    printf '"%02d/01/2026","10:%02d:00","vieja%02d.bmp ",640,480,%d,1,%d,%d,%d,%d.5,%d,50,"Jugador%02d"\r\n' \
      $(( i % 28 + 1 )) $(( i % 60 )) $i $n $(( n * n )) $(( 640 / n )) $(( 480 / n )) $(( i * 5 % 100 )) $(( i * 37 )) $i
  done >"$work/before.his"
  [ "$records" -gt 0 ] && cp "$work/before.his" "$player/TESEL31.HIS"
}
start_saved_game
drag_home

# The closing message of the finished game.
closing_shown() { [ "$(pixel 322 383)" = C0C0C0 ] && [ "$(pixel 702 408)" = C0C0C0 ]; }
wait_for 60 closing_shown || fail "no closing message"

# The records that were there, unchanged, and the new one: today, the picture, the 318 x 240
# of the 3 x 3 rectangles of 106 x 80, their difficulty, the time, the attraction, the player.
his="$player/TESEL31.HIS"
[ -f "$his" ] || fail "no history file"
lines=$(wc -l <"$his")
[ "$lines" -eq $(( records + 1 )) ] || fail "the history file holds $lines lines, not $(( records + 1 ))"
head -n "$records" "$his" | cmp -s - "$work/before.his" || fail "the earlier records changed"
last=$(tail -n 1 "$his")
record_re='^"[0-9]{2}/[0-9]{2}/[0-9]{4}","[0-9]{2}:[0-9]{2}:[0-9]{2}","foto\.bmp    ",318,240,3,0,9,106,80,34\.86[0-9]*,[0-9]+,50,"E2E      "'$'\r''$'
[[ "$last" =~ $record_re ]] || fail "the new record reads: $last"
[[ "$last" == "\"$(date +%d/%m/%Y)\""* || "$last" == "\"$(date -d yesterday +%d/%m/%Y)\""* ]] ||
  fail "the new record is not of today: $last"

# Command 10, the tenth button of the bar against the vertical scroll bar, shows the window
# (541 x 344) in the middle of the screen, on the current game's sheet.
xdotool key space
closing_gone() { [ "$(pixel 322 383)" != C0C0C0 ]; }
wait_for 30 closing_gone || fail "the closing message stayed"
hx=$(( (1024 - 541) / 2 )) hy=$(( (768 - 344) / 2 ))
xdotool mousemove --sync $(( 1024 - 16 - 62 + 3 + 28 )) $(( 3 + 9 * 58 + 28 )) click 1
window_shown() { [ "$(pixel $hx $hy)" = A82020 ] && [ "$(pixel $(( hx + 540 )) $(( hy + 343 )))" = 500000 ]; }
wait_for 30 window_shown || fail "command 10 showed no history window centred on the screen"
expect_pixel $(( hx - 1 )) $(( hy + 100 )) 800000 "the board left of the window"
expect_pixel $(( hx + 15 )) $(( hy + 63 )) 800000 "the left tabs covered on the sheet"

# The right page corner turns to view 1: the newest record on the left page, the one before
# it on the right, and so on; after the last page of view 1, view 2 shows its tab on the left.
# The value columns are 90 x 290 from (161, 18) and (416, 18); the sheet's left one is blank.
column() { "$probe" crop $(( hx + $1 )) $(( hy + 18 )) 90 290 "$2"; }
differs() { "$probe" compare "$1" $(( hx + $2 )) $(( hy + 18 )); }
column 161 "$work/blank.png"
column 161 "$work/page.png"
total=$(( records + 1 )) pages=$(( (records + 2) / 2 ))
turned() { [ "$(differs "$work/page.png" 161)" -gt 0 ]; }  # the left page shows another record
# (No --sync for a pointer already there: xdotool would wait for a move that never comes.)
for page in $(seq $pages); do
  xdotool mousemove $(( hx + 498 )) $(( hy + 326 )) click 1
  wait_for 30 turned || fail "page $page of view 1: the left page did not turn"
  if [ $(( page * 2 )) -le $total ]; then
    [ "$(differs "$work/blank.png" 416)" -gt 0 ] || fail "page $page of view 1: no record on the right page"
  else
    [ "$(differs "$work/blank.png" 416)" -eq 0 ] || fail "page $page of view 1: a record on its empty right page"
  fi
  expect_pixel $(( hx + 15 )) $(( hy + 135 )) 800000 "page $page of view 1: the tab of view 2 covered"
  column 161 "$work/page.png"
done
xdotool mousemove $(( hx + 498 )) $(( hy + 326 )) click 1
view2() { [ "$(pixel $(( hx + 15 )) $(( hy + 135 )))" != 800000 ]; }
wait_for 30 view2 || fail "after the $pages pages of view 1, no view 2"

xdotool mousemove --sync $(( hx + 15 )) $(( hy + 15 )) click 1
window_gone() { [ "$(pixel $(( hx + 300 )) $(( hy + 100 )))" = 800000 ]; }
wait_for 30 window_gone || fail "the exit symbol did not close the history window"
kill -0 $game_pid 2>/dev/null || fail "the game died"
echo "ok: the solved game's record follows the $records records there were, and the window pages through all $total"
