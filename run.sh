#!/usr/bin/env bash
# Installs what is missing, builds the game into build/ and starts it in the player's folder.
# TESELORA_GAME names a game already built to start instead (the end-to-end tests).
set -euo pipefail
cd "$(dirname "$0")"
if [ -n "${TESELORA_GAME:-}" ]; then
  game=$(realpath "$TESELORA_GAME")
else
  ./scripts/install-deps.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(nproc)" --target teselora >/dev/null
  game="$PWD/build/teselora"
fi
data="${XDG_DATA_HOME:-$HOME/.local/share}/teselora"
mkdir -p "$data"
cd "$data"
exec "$game"
