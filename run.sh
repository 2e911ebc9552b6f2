#!/usr/bin/env bash
# Installs what is missing, builds the game into build/ and starts it with the arguments given
# (the game finds and makes the player's folder itself).
# TESELORA_GAME names a game already built to start instead (the end-to-end tests).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

if [ -n "${TESELORA_GAME:-}" ]; then
  game=$(realpath "$TESELORA_GAME")
else
  "$here/scripts/install-deps.sh"
  cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$here/build" -j "$(nproc)" --target teselora >/dev/null
  game="$here/build/teselora"
fi
exec "$game" "$@"
