#!/usr/bin/env bash
# Resident memory of the running game with a saved 800-piece game (20 x 20 stars inside
# rectangles on a 1024 x 768 picture) restored on a 1024 x 768 screen under Xvfb.
#   tools/memoria.sh BUILD_DIR      prints VmRSS and VmHWM of the game once it is on screen
set -u
build=$(realpath "${1:-build}")
work=$(mktemp -d)
game_pid=""
trap '[ -n "$game_pid" ] && kill $game_pid 2>/dev/null; kill $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$0")/../tests/e2e/xvfb.sh"
start_xvfb 1024 768 "$work/xvfb.log" || { echo "Xvfb did not start"; exit 1; }
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/player"
"$build/tools/teselora-partida" "$work/player" 5 20 || exit 1
(cd "$work/player" && exec "$build/teselora") >"$work/game.log" 2>&1 &
game_pid=$!
for _ in $(seq 300); do
  xwininfo -root -tree 2>/dev/null | grep -q '1024x768+0+0' && break
  sleep 0.1
done
sleep 1; xdotool key space; sleep 3
build/tools/teselora-xprobe shot /tmp/memshot.png; grep -E "^(VmRSS|VmHWM)" /proc/$game_pid/status; awk "/^[0-9a-f]+-[0-9a-f]+ /{name=\$6} /^Rss:/{r[name]+=\$2} END{for(n in r) print r[n], n}" /proc/$game_pid/smaps | sort -rn | head -45
