#!/usr/bin/env bash
# ./run.sh finds the player's folder, makes it and starts the game there; where there is none
# to be had it says what is wrong in one line and starts nothing. The game is a stub that
# writes the folder it was started in. run.sh runs from a copy, so that what it might make
# beside itself stays in the test's folder.
#   run_sh_test.sh SOURCE_DIR
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/repo"
cp "$1/run.sh" "$work/repo/"
run="$work/repo/run.sh"
cat >"$work/stub" <<'STUB'
#!/bin/sh
pwd >"$STUB_FOLDER"
STUB
chmod +x "$work/stub"
failures=0

# Runs run.sh with only the variables given (NAME=VALUE; HOME and XDG_DATA_HOME are unset
# unless named); its status, stdout and stderr in $status, $out, $err, and in $started the
# folder the stub was started in (empty when it was not).
run_with() {
  rm -f "$work/started"
  env -i PATH="$PATH" TESELORA_GAME="$work/stub" STUB_FOLDER="$work/started" "$@" \
    "$run" >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out") err=$(cat "$work/err")
  started=$(cat "$work/started" 2>/dev/null)
}
bad() { echo "FAIL: $*"; failures=$((failures + 1)); }

# starts WHAT FOLDER VARIABLES...: the game starts in FOLDER, which exists.
starts() {
  local what=$1 folder=$2
  shift 2
  run_with "$@"
  [ "$status" = 0 ] || bad "$what: status $status ($err)"
  [ -z "$err$out" ] || bad "$what: printed \"$out$err\""
  [ "$started" = "$folder" ] || bad "$what: the game started in \"$started\", not $folder"
}
# refuses WHAT PATTERN VARIABLES...: one line on stderr, naming what is wrong (an extended
# regular expression), a non-zero status, and no game.
refuses() {
  local what=$1 pattern=$2
  shift 2
  run_with "$@"
  [ "$status" != 0 ] || bad "$what: status 0"
  [ -z "$started" ] || bad "$what: the game started in $started"
  [ -z "$out" ] || bad "$what: printed \"$out\" on stdout"
  [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] || bad "$what: not one line on stderr: \"$err\""
  [[ "$err" =~ ^run\.sh:\  ]] || bad "$what: not our own line: \"$err\""
  printf '%s\n' "$err" | grep -Eq -- "$pattern" || bad "$what: \"$err\" does not say /$pattern/"
}

home="$work/home"
mkdir "$home"
printf 'x' >"$work/a file"
mkdir -p "$work/plain/.local/share" && printf 'x' >"$work/plain/.local/share/teselora"
mkdir "$work/dotlocal" && printf 'x' >"$work/dotlocal/.local"

refuses "HOME unset" "HOME is not set"
refuses "HOME empty" "HOME is not set" HOME=
refuses "HOME a file" "HOME \(.*a file\) is not a folder" HOME="$work/a file"
refuses "HOME missing" "HOME \(.*/nowhere\) is not a folder" HOME="$work/nowhere"
refuses "HOME relative" "HOME \(home\) is not an absolute path" HOME=home
refuses "HOME unset, XDG_DATA_HOME relative" "HOME is not set" XDG_DATA_HOME=data
refuses "the player's folder a file" "player's folder .*/plain/.local/share/teselora is not a folder" HOME="$work/plain"
refuses "a file in the way" "cannot make the player's folder .*/dotlocal/.local/share/teselora \(Not a directory\)" \
  HOME="$work/dotlocal"
refuses "XDG_DATA_HOME a file" "cannot make the player's folder .*a file/teselora \(Not a directory\)" \
  XDG_DATA_HOME="$work/a file" HOME="$home"

starts "a home" "$home/.local/share/teselora" HOME="$home"
starts "the same home again" "$home/.local/share/teselora" HOME="$home"
starts "XDG_DATA_HOME, no HOME" "$work/xdg/teselora" XDG_DATA_HOME="$work/xdg"
starts "XDG_DATA_HOME over a home that is a file" "$work/xdg/teselora" XDG_DATA_HOME="$work/xdg" HOME="$work/a file"
starts "a relative XDG_DATA_HOME left for the home" "$home/.local/share/teselora" XDG_DATA_HOME=data HOME="$home"
[ ! -e "$work/repo/data" ] || bad "a relative XDG_DATA_HOME made a folder beside run.sh"

[ "$failures" = 0 ] || exit 1
echo "ok: run.sh starts the game in the player's folder, and says in one line why when there is none"
