#!/usr/bin/env bash
# Runs the benchmarks of the real game on a private Xvfb of 1024 x 768.
#   bench/juego/en-xvfb.sh BUILD_DIR [BENCHMARK ARGUMENTS...]
# For example, the cold start alone:
#   bench/juego/en-xvfb.sh build --benchmark_filter=Arranque
# TESELORA_RONDAS sets the rounds, TESELORA_JUEGO another build of the game to measure.
set -u
build=$(realpath "${1:-build}")
shift
. "$(dirname "$0")/../../tests/e2e/xvfb.sh"
work=$(mktemp -d)
trap 'kill $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb 1024 768 "$work/xvfb.log" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/xdg" XVFB_PID=$xvfb_pid
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$build/bench/bench_juego" "$@"
