#!/usr/bin/env bash
# Runs the benchmarks of the real game on a private Xvfb, of 1024 x 768 unless a size is given.
#   bench/juego/en-xvfb.sh BUILD_DIR [WIDTHxHEIGHT] [BENCHMARK ARGUMENTS...]
# For example, the cold start alone, and on a 4K screen:
#   bench/juego/en-xvfb.sh build --benchmark_filter=Arranque
#   bench/juego/en-xvfb.sh build 3840x2160 --benchmark_filter=Arranque
# TESELORA_RONDAS sets the rounds, TESELORA_JUEGO another build of the game to measure,
# TESELORA_ESCALA the scale both the game and the bare window draw at.
set -u
build=$(realpath "${1:-build}")
shift
width=1024 height=768
if [[ ${1:-} =~ ^([0-9]+)x([0-9]+)$ ]]; then
  width=${BASH_REMATCH[1]} height=${BASH_REMATCH[2]}
  shift
fi
. "$(dirname "$0")/../../tests/e2e/xvfb.sh"
work=$(mktemp -d)
trap 'kill $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb "$width" "$height" "$work/xvfb.log" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/xdg" XVFB_PID=$xvfb_pid
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$build/bench/bench_juego" "$@"
