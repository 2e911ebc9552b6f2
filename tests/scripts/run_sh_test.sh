#!/usr/bin/env bash
# ./run.sh starts the game from the folder it is run in, with the arguments it was given: the
# game finds its player's folder itself, whatever HOME and XDG_DATA_HOME say. The game is a
# stub that writes the folder it was started in and its arguments. run.sh runs from a copy
# elsewhere, so that nothing it might make beside itself escapes the test's folder.
#   run_sh_test.sh SOURCE_DIR
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/repo" "$work/here"
cp "$1/run.sh" "$work/repo/"
cat >"$work/stub" <<'STUB'
#!/bin/sh
{ pwd; for a in "$@"; do echo "[$a]"; done; } >"$STUB_OUT"
STUB
chmod +x "$work/stub"
failures=0
bad() { echo "FAIL: $*"; failures=$((failures + 1)); }

# starts WHAT VARIABLES... -- ARGUMENTS...: run.sh from $work/here with only the variables
# named; the stub must start there with exactly those arguments, and nothing be printed.
starts() {
  local what=$1 vars=() expected
  shift
  while [ "$1" != -- ]; do vars+=("$1"); shift; done
  shift
  expected=$(printf '%s\n' "$work/here"; for a in "$@"; do echo "[$a]"; done)
  rm -f "$work/started"
  (cd "$work/here" && env -i PATH="$PATH" TESELORA_GAME="$work/stub" STUB_OUT="$work/started" "${vars[@]}" \
    ../repo/run.sh "$@" >"$work/out" 2>&1)
  local status=$?
  [ "$status" = 0 ] || bad "$what: status $status ($(cat "$work/out"))"
  [ ! -s "$work/out" ] || bad "$what: printed \"$(cat "$work/out")\""
  [ "$(cat "$work/started" 2>/dev/null)" = "$expected" ] ||
    bad "$what: the game started as \"$(cat "$work/started" 2>/dev/null)\", not \"$expected\""
}

starts "no HOME" -- 
starts "a home" HOME="$work/home" --
starts "a relative XDG_DATA_HOME" XDG_DATA_HOME=data --
starts "the arguments" HOME="$work/home" -- --carpeta "a folder" --help
[ -z "$(ls -A "$work/here")" ] || bad "run.sh made files where it ran: $(ls -A "$work/here")"
[ "$(ls -A "$work/repo")" = run.sh ] || bad "run.sh made files beside itself: $(ls -A "$work/repo")"

[ "$failures" = 0 ] || exit 1
echo "ok: run.sh starts the game where it is run, with its arguments"
