#!/usr/bin/env bash
# The player's folder, with the real game under Xvfb started from another folder: for each
# XDG_DATA_HOME, HOME and --carpeta the game makes its folder, works there (its current folder
# and its lock file), writes its own pictures only into the data folder, and leaves the folder
# it was started from as it was. A data folder that cannot be made is told on stderr in one
# line and in the game's message box, and the game ends with status 1 after a key.
#   carpeta.sh GAME
set -u
game=$(realpath "$1")
. "$(dirname "$0")/xvfb.sh"
start_e2e 1024 768
home="$work/home" start="$work/start"
mkdir "$home" "$start"
printf 'x' >"$work/a file"

# run VARIABLES... -- ARGUMENTS...: the game from $start, with HOME and only the variables named.
run() {
  local vars=()
  while [ "$1" != -- ]; do vars+=("$1"); shift; done
  shift
  (cd "$start" && exec env -u XDG_DATA_HOME HOME="$home" "${vars[@]}" "$game" "$@") >"$work/game.log" 2>"$work/game.err" &
  game_pid=$!
}
# The game at work in FOLDER: its current folder, its lock there, then (the splash ended with a
# key) the settings dialog of a first start, after the game's own pictures are written.
at_work_in() {  # FOLDER
  in_folder() { alive; [ "$(readlink "/proc/$game_pid/cwd")" = "$1" ] && [ -f "$1/teselora.lock" ]; }
  wait_for 60 in_folder "$1" || fail "the game is not at work in $1 but in $(readlink "/proc/$game_pid/cwd")"
  first_dialog() {  # a key while the splash (the only window of the screen's size then) is up
    alive
    [ -n "$(window 640x480+192+144)" ] && return 0
    [ -n "$(window 1024x768+0+0)" ] && xdotool key space
    return 1
  }
  wait_for 60 first_dialog || fail "no settings dialog of a first start in $1"
  kill $game_pid; wait $game_pid 2>/dev/null; game_pid=""
  [ -z "$(ls -A "$start")" ] || fail "the game wrote into the folder it was started from: $(ls -A "$start")"
}
pictures() { [ -f "$1/mosaico.bmp" ] && [ -f "$1/vidriera.bmp" ] && [ -f "$1/paisaje.bmp" ]; }
mode() { stat -c %a "$1"; }

run XDG_DATA_HOME="$work/xdg" --
at_work_in "$work/xdg/teselora"
pictures "$work/xdg/teselora" || fail "no pictures of the game's own in the data folder"
[ "$(mode "$work/xdg")$(mode "$work/xdg/teselora")" = 700700 ] || fail "the folders made are not the player's alone"

run XDG_DATA_HOME=relative --
at_work_in "$home/.local/share/teselora"
pictures "$home/.local/share/teselora" || fail "no pictures of the game's own in the home's data folder"
[ ! -e "$start/relative" ] || fail "a relative XDG_DATA_HOME made a folder"
rm -rf "$home/.local"
run --
at_work_in "$home/.local/share/teselora"

run XDG_DATA_HOME="$work/xdg" -- --carpeta "$work/named/deep"
at_work_in "$work/named/deep"
! pictures "$work/named/deep" || fail "the game's own pictures were written into a folder of the player's"

# A relative --carpeta is taken from the folder the game is started in.
run -- --carpeta rel
in_rel() { alive; [ -f "$start/rel/teselora.lock" ]; }
wait_for 60 in_rel || fail "--carpeta rel is not made in the folder the game started in"
kill $game_pid; wait $game_pid 2>/dev/null; game_pid=""
rm -rf "$start/rel"

# A file where the data folder should be made.
run XDG_DATA_HOME="$work/a file" --
box=""
box_up() { alive; box=$(message_box); [ -n "$box" ] && focused "$box"; }
wait_for 60 box_up || fail "no message box for a data folder that cannot be made"
expected="teselora: no se puede crear la carpeta de datos $work/a file/teselora ($work/a file: no es una carpeta)"
[ "$(cat "$work/game.err")" = "$expected" ] || fail "stderr is \"$(cat "$work/game.err")\", not \"$expected\""
xdotool key space
ended() { ! kill -0 $game_pid 2>/dev/null; }
wait_for 60 ended || fail "the game did not end after the message"
wait $game_pid; status=$?; game_pid=""
[ "$status" = 1 ] || fail "the game ended with status $status, not 1"
[ -z "$(ls -A "$start")" ] && [ "$(cat "$work/a file")" = x ] || fail "files were touched"

echo "ok: the player's folder from XDG_DATA_HOME, HOME and --carpeta, made and worked in; one that cannot be made told and refused"
