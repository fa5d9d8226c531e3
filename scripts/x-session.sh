# Sourced by the screenshot scripts: a private X server on a free display, with the openbox window
# manager where it is installed, and a cleanup on exit that ends the program ($app_pid), the
# window manager and the server.
#   start_x_session WIDTHxHEIGHT LOG_PREFIX    (logs go to $out/LOG_PREFIXxvfb.log, ...openbox.log)
start_x_session() {
  local display=99
  while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do
    display=$((display + 1))
  done
  export DISPLAY=:$display
  Xvfb "$DISPLAY" -screen 0 "$1x24" -nolisten tcp >"$out/$2xvfb.log" 2>&1 &
  xvfb_pid=$!
  app_pid= wm_pid=
  trap stop_x_session EXIT
  for _ in $(seq 50); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
  done
  if command -v openbox >/dev/null; then
    openbox --sm-disable >"$out/$2openbox.log" 2>&1 &
    wm_pid=$!
    sleep 1
  fi
}
stop_x_session() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
