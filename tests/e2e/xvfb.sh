# Sourced by the end-to-end scripts: start_xvfb WIDTH HEIGHT LOGFILE starts a private Xvfb on
# a display number it chooses itself (safe when several tests start at once), exports DISPLAY
# and sets xvfb_pid. Returns non-zero when the server does not come up.
start_xvfb() {
  local fifo number
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${1}x${2}x24" -nolisten tcp 3>"$fifo" >"$3" 2>&1 &
  xvfb_pid=$!
  read -r -t 20 number <"$fifo"
  rm -f "$fifo"
  [ -n "$number" ] || return 1
  export DISPLAY=":$number"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
