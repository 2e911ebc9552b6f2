#!/usr/bin/env bash
# The game's command line, the real program with no display: --help and --version answer on
# stdout with status 0, a wrong line is refused with the usage line on stderr (status 2), and
# a game to play with no display to play it on says so in one line (status 1, no core dump).
# None of them makes or touches a file, in the current folder or in the home.
#   linea_de_ordenes.sh GAME
set -u
game=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
bad() { echo "FAIL: $*"; failures=$((failures + 1)); }
uso='Uso: teselora [--carpeta CARPETA] [--help] [--version]'

# Patterns are bash's extended regular expressions over a whole output, its last newline
# included; $n is a newline.
n=$'\n'
matches() {  # FILE PATTERN
  local text
  text=$(cat "$1"; echo .)
  [[ "${text%.}" =~ $2 ]]
}

# case STATUS STDOUT_PATTERN STDERR_PATTERN -- VARIABLES... -- ARGUMENTS...: the game run in an
# empty folder with an empty home and only the variables named; "" for no output.
case_() {
  local status=$1 out_pattern=$2 err_pattern=$3 vars=() args=()
  shift 4
  while [ "$1" != -- ]; do vars+=("$1"); shift; done
  shift
  args=("$@")
  local what="teselora ${args[*]} (${vars[*]})"
  rm -rf "$work/here" "$work/home"
  mkdir "$work/here" "$work/home"
  (cd "$work/here" && env -i PATH="$PATH" HOME="$work/home" "${vars[@]}" "$game" "${args[@]}" \
    >"$work/out" 2>"$work/err" </dev/null)
  local got=$?
  [ "$got" = "$status" ] || bad "$what: status $got, not $status; stderr: $(cat "$work/err")"
  if [ -n "$out_pattern" ]; then
    matches "$work/out" "$out_pattern" || bad "$what: stdout \"$(cat "$work/out")\" is not /$out_pattern/"
  else
    [ ! -s "$work/out" ] || bad "$what: printed \"$(cat "$work/out")\" on stdout"
  fi
  if [ -n "$err_pattern" ]; then
    matches "$work/err" "$err_pattern" || bad "$what: stderr \"$(cat "$work/err")\" is not /$err_pattern/"
  else
    [ ! -s "$work/err" ] || bad "$what: printed \"$(cat "$work/err")\" on stderr"
  fi
  [ -z "$(ls -A "$work/here" "$work/home" | grep -v ':$' | grep .)" ] ||
    bad "$what: files were made: $(find "$work/here" "$work/home" -mindepth 1)"
}

uso_re='Uso: teselora \[--carpeta CARPETA\] \[--help\] \[--version\]'
help="^$uso_re$n.*--carpeta CARPETA.*--help.*--version.*$n\$"
refused() { echo "^teselora: $1$n$uso_re$n\$"; }
nodisplay="^teselora: no hay pantalla gráfica \(DISPLAY no está definida\)[^$n]*$n\$"
#      status stdout  stderr                                                   variables     arguments
case_  0 "$help" ""                                                            --            -- --help
case_  0 "$help" ""                                                            -- DISPLAY=:99999 -- --help
case_  0 "$help" ""                                                            --            -- -h
case_  0 "$help" ""                                                            --            -- --version --help
case_  0 "$help" ""                                                            --            -- --carpeta x --help
case_  0 "^Teselora [0-9]+\.[0-9]+$n\$" ""                                     --            -- --version
case_  2 "" "$(refused "opción desconocida: --nada")"                          --            -- --nada
case_  2 "" "$(refused "opción desconocida: -platform")"                       --            -- -platform offscreen
case_  2 "" "$(refused "opción desconocida: --nada")"                          --            -- --help --nada
case_  2 "" "$(refused "argumento de más: foto.bmp")"                          --            -- foto.bmp
case_  2 "" "$(refused "a la opción --carpeta le falta la carpeta")"           --            -- --carpeta
case_  1 "" "$nodisplay"                                                       --            --
case_  1 "" "$nodisplay"                                                       -- DISPLAY=   -- --carpeta dentro
case_  1 "" "^teselora: no se puede conectar con la pantalla :99999$n\$"       -- DISPLAY=:99999 --
case_  1 "" "$nodisplay"                                                       -- XDG_SESSION_TYPE=wayland --
# Qt told to use a platform it has not: its fatal message ends the game in a line, with no core.
case_  1 "" "${n}teselora: no se puede abrir la pantalla: [^$n]+$n\$"          -- QT_QPA_PLATFORM=ninguna --

[ "$failures" = 0 ] || exit 1
echo "ok: --help, --version, wrong lines and no display answered without a window or a file"
