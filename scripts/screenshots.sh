#!/usr/bin/env bash
# Starts the desktop program on a private X server, drives it through start-up, the SI choice,
# a Run and the post-calculation menu, and saves a screenshot of the screen after each step.
#   scripts/screenshots.sh [BUILD_DIR]     (default: build; screenshots go to BUILD_DIR/screenshots)
# Needs xvfb, xdotool and imagemagick (scripts/install-deps.sh --test).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
program="$build/ui/coilgui"
out="$build/screenshots"
[[ -x "$program" ]] || { echo "screenshots: $program not built" >&2; exit 1; }
mkdir -p "$out"

# A free display number.
display=99
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do
  display=$((display + 1))
done
export DISPLAY=:$display

Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
app_pid=
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

for _ in $(seq 50); do
  xdotool getmouselocation >/dev/null 2>&1 && break
  sleep 0.1
done

launched=$(date +%s%N)
# The fin-block picture is looked up in the working directory, beside the program.
(cd "$(dirname "$program")" && QT_QPA_PLATFORM=xcb exec "$program") >"$out/coilgui.log" 2>&1 &
app_pid=$!

window() { # the X window whose title is $1
  timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}
click() { # window title, x, y in its client area
  local id
  id=$(window "$1")
  xdotool mousemove --window "$id" "$2" "$3" click 1
  sleep 0.5
}
shot() {
  sleep 0.5
  import -window root "$out/$1.png"
  echo "screenshots: $out/$1.png"
}
answer() { # type a line into the text area of the main window and press Enter
  local id
  id=$(window MAINFORM)
  xdotool mousemove --window "$id" 200 700
  [[ -n "$1" ]] && xdotool type --delay 50 "$1"
  xdotool key Return
  sleep 1
}

window MAINFORM >/dev/null
echo "screenshots: main window on screen $(( ($(date +%s%N) - launched) / 1000000 )) ms after launch"
window FORM3 >/dev/null
shot 01-start-up

click FORM3 244 204 # BUTTON16, SI units
shot 02-si-units

click MAINFORM 875 399 # BUTTON1, Run
sleep 2
shot 03-run

answer 3 # accuracy display, then the print menu
shot 04-accuracy

answer 3 # back to the post-calculation menu
answer 2 # recalculate: the end step clears the text area
shot 05-recalculated

kill "$app_pid" 2>/dev/null || true
app_pid=
