#!/usr/bin/env bash
# A picture chosen in the settings dialog gets the zoom that brings it within the working image's
# limits on this screen, with the real game under Xvfb and the real mouse: on a WIDTH x HEIGHT
# screen at 100 %, where the game plays at SCALE, over a restored 3 x 3 game, a click on the PICTURE_W x PICTURE_H picture of
# the folder shows the adjustment message of LINES lines (0: no message), then its size; the
# green tick deals it in SIDE x SIDE pieces, whose assembly area the board shows framed at the
# size the zoom gives, the pieces in the picture's colours; the game's own exit writes the
# picture, the zoom ZOOM and the side into the session file.
#   zoom.sh GAME PROBE WIDTH HEIGHT SCALE PICTURE_W PICTURE_H ZOOM SIDE LINES
set -u
game=$(realpath "$1") probe=$(realpath "$2") width=$3 height=$4 scale=$5 pw=$6 ph=$7 zoom=$8 side=$9 lines=${10}
. "$(dirname "$0")/partida3x3.sh"
# After foto.bmp, the second entry of the file list.
before_start() { write_checks "$player/imagen.bmp" "$pw" "$ph"; }
start_saved_game "$width" "$height"

raised_before 2
open_dialog "the settings dialog"
# Pic_DatosBmp, 85 x 64 at (168, 401) of the dialog, shows the working image's size once the
# picture is taken, after any message about it has been answered.
data() { echo $(( dialog_x + 168 * scale )) $(( dialog_y + 401 * scale )); }
"$probe" crop $(data) $(( 85 * scale )) $(( 64 * scale )) "$work/data.png" || fail "no screenshot"
dialog_click 157 82
[ "$lines" -gt 0 ] && close_message "the adjustment message" "$lines"
data_shown() { alive; [ "$("$probe" compare "$work/data.png" $(data))" != 0 ]; }
wait_for 60 data_shown || {
  box=$(message_box)
  [ -n "$box" ] && fail "a message box of $(geometry "$box") came for the ${pw}x$ph picture"
  fail "the dialog did not take the ${pw}x$ph picture"
}
[ -z "$(message_box)" ] || fail "a message box is open after the ${pw}x$ph picture was taken"
dialog_click $(( 558 + 28 )) $(( 414 + 28 ))
wait_gone "$(dialog_size)" "the dialog after the green tick"
wait_raised 2 "the green tick"

# The frame of the assembly area: the lines x = AnchoImagen and y = AltoImagen, white on the dark
# red board, which no dealt piece covers; the command bar (62 x 667) stands over the top right.
iw=$(( pw * zoom / 100 )) ih=$(( ph * zoom / 100 ))
ancho=$(( iw / side * side )) alto=$(( ih / side * side ))
top=0
[ "$ancho" -ge $(( width / scale - 78 )) ] && top=667
# Pieces of the picture on the board: at least a tenth of it shows in its two colours (about half
# of it does, wherever the deal puts the pieces).
shown=0
dealt() {  # [WHAT]: once the screen shows the whole deal; then checked again, to name what is wrong
  local row x
  row=$("$probe" firstrow $(( ancho * scale )) $(( top * scale )) $(( alto * scale - 1 )) FFFFFF)
  [ "$row" = -1 ] || { [ $# -eq 0 ] && return 1; fail "$1: the frame's line x = $ancho is not white at y = $row"; }
  for x in 0 $(( ancho / 3 )) $(( ancho * 2 / 3 )) $(( ancho - 1 )); do
    [ "$(pixel "$x" "$alto")" = FFFFFF ] || { [ $# -eq 0 ] && return 1; fail "$1: the frame's line y = $alto is $(pixel "$x" "$alto") at x = $x"; }
  done
  shown=$(( $("$probe" count "$check1") + $("$probe" count "$check2") ))
  [ "$shown" -ge $(( iw * ih * scale * scale / 10 )) ] || { [ $# -eq 0 ] && return 1; fail "$1: only $shown pixels of the ${iw}x$ih picture show"; }
}
wait_for 30 dealt
dealt "the board dealt"

exit_game "command 11"
ini="$player/TESEL31.INI"
line1=$(sed -n 1p "$ini" | tr -d '\r') line13=$(sed -n 13p "$ini" | tr -d '\r')
[[ "$line1" == "\"$player/imagen.bmp\","* ]] || fail "the session's picture: $line1"
IFS=, read -r name _ got_side _ _ _ _ got_zoom _ <<<"$line13"
[ "$name" = '"imagen.bmp"' ] && [ "$got_zoom" = "$zoom" ] && [ "$got_side" = "$side" ] ||
  fail "the session's puzzle: $line13; imagen.bmp at zoom $zoom in $side a side wanted"
echo "ok: ${width}x$height at scale $scale: the ${pw}x$ph picture at zoom $zoom, ${iw}x$ih in $side x $side pieces; $shown of its pixels on the board"
