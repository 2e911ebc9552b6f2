#!/usr/bin/env bash
# Installs what is missing, builds the game into build/ and starts it in the player's folder.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target teselora >/dev/null
data="${XDG_DATA_HOME:-$HOME/.local/share}/teselora"
mkdir -p "$data"
game="$PWD/build/teselora"
cd "$data"
exec "$game"
