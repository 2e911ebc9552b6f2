#!/usr/bin/env bash
# Resident memory of the running game with a saved 800-piece game (20 x 20 stars inside
# rectangles on a 1024 x 768 picture) and an empty history restored on a 1024 x 768 screen
# under Xvfb, the splash ended by a key.
#   tools/memoria.sh BUILD_DIR [--maps|--raw]   prints VmRSS and VmHWM of the game once it is
#       on screen; with --maps the resident kB of each mapped file (anonymous memory summed),
#       with --raw of each mapping above 64 kB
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
: >"$work/player/TESEL31.HIS"
(cd "$work/player" && exec "$build/teselora" --carpeta "$work/player") >"$work/game.log" 2>&1 &
game_pid=$!
on_screen() { xwininfo -root -tree 2>/dev/null | grep -q '1024x768+0+0'; }
wait_for 30 on_screen || { echo "the game did not show"; exit 1; }
xdotool key space  # ends the splash
sleep 3
grep -E '^(VmRSS|VmHWM)' "/proc/$game_pid/status"
case "${2:-}" in
  --maps) awk '/^[0-9a-f]+-[0-9a-f]+ /{name=$6 ? $6 : "[anonymous]"} /^Rss:/{kb[name]+=$2}
               END{for (n in kb) print kb[n], n}' "/proc/$game_pid/smaps" | sort -rn | head -40 ;;
  --raw) awk '/^[0-9a-f]+-[0-9a-f]+ /{m=$0} /^Rss:/{if ($2 > 64) print $2, m}' "/proc/$game_pid/smaps" | sort -rn | head -30 ;;
esac
