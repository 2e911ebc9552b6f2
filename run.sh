#!/usr/bin/env bash
# Installs what is missing, builds the game into build/ and starts it in the player's folder.
# TESELORA_GAME names a game already built to start instead (the end-to-end tests).
set -euo pipefail
cd "$(dirname "$0")"

die() {
  echo "run.sh: $*" >&2
  exit 1
}

# The player's folder, as the game reckons it: $XDG_DATA_HOME/teselora when that is an absolute
# path, else $HOME/.local/share/teselora. Found and made before the build, so that a home where
# it cannot be is told at once.
if [[ "${XDG_DATA_HOME:-}" == /* ]]; then
  data="$XDG_DATA_HOME/teselora"
else
  home="${HOME:-}"
  [ -n "$home" ] || die "HOME is not set (nor XDG_DATA_HOME to an absolute path): there is no player's folder to start the game in"
  [[ "$home" == /* ]] || die "HOME ($home) is not an absolute path: there is no player's folder to start the game in"
  [ -d "$home" ] || die "HOME ($home) is not a folder: there is no player's folder to start the game in"
  data="$home/.local/share/teselora"
fi
if [ ! -d "$data" ]; then
  [ ! -e "$data" ] || die "the player's folder $data is not a folder"
  why=$(mkdir -p -- "$data" 2>&1) || die "cannot make the player's folder $data (${why##*: })"
fi
[ -x "$data" ] || die "cannot enter the player's folder $data (permission denied)"

if [ -n "${TESELORA_GAME:-}" ]; then
  game=$(realpath "$TESELORA_GAME")
else
  ./scripts/install-deps.sh
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(nproc)" --target teselora >/dev/null
  game="$PWD/build/teselora"
fi
cd "$data"
exec "$game"
