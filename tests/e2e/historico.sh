#!/usr/bin/env bash
# The history of solved puzzles with the real game under Xvfb: a saved 3 x 3 game that counts
# is played to its end by dragging every piece home, after RECORDS solved puzzles in the
# history file (none unless told). The file then holds those, unchanged, and the new record
# with the game's values, on a line of its own.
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
kill -0 $game_pid 2>/dev/null || fail "the game died"
echo "ok: the solved game's record follows the $records records there were"
