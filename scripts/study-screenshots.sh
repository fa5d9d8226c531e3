#!/usr/bin/env bash
# The parameter-study window on a private X server under openbox: in each unit system a study of
# the relative humidity from 0 to 100 % over the sample coil (the dry coil turning wet), opened
# from a study file through the window's own menu and run with Ctrl+Enter; a screenshot of the
# study window with its chart, and one of its table; then the same study plotting the duty beside
# the second figure's duty (dashed).
#   scripts/study-screenshots.sh [BUILD_DIR]   (default: build; PNGs go to BUILD_DIR/screenshots)
#   STUDY_UNITS=si scripts/study-screenshots.sh  one unit system only (old, si; default both)
#   SCREENSHOT_LANG=en scripts/study-screenshots.sh  the English window, into
#                                                    BUILD_DIR/screenshots-en (default ja)
# Needs xvfb, openbox, xdotool and imagemagick (scripts/install-deps.sh --test).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
program="$build/ui/coilgui"
calc="$build/cli/coilcalc"
lang=${SCREENSHOT_LANG:-ja}
[[ $lang == ja || $lang == en ]] || { echo "study-screenshots: SCREENSHOT_LANG is ja or en" >&2; exit 1; }
out="$build/screenshots"
[[ $lang == en ]] && out="$build/screenshots-en"
# The windows' titles in the language of the window.
main_title='計算プログラム$' study_title='^パラメータスタディ$' open_title='スタディを開く'
if [[ $lang == en ]]; then
  main_title='calculator$' study_title='^Parameter Study$' open_title='Open Study'
fi
[[ -x "$program" && -x "$calc" ]] || { echo "study-screenshots: build first" >&2; exit 1; }
mkdir -p "$out"

# shellcheck source=scripts/x-session.sh
source "$repo/scripts/x-session.sh"
start_x_session 1600x1000 study-

window() { # a window of the program by its title
  timeout 10 xdotool search --all --sync --onlyvisible --pid "$app_pid" --name "$1" | head -n 1
}

# One study in one unit system: the file NAME.study with the humidity study over the sample case
# plotting Y, its chart as NAME.png and its table as NAME-table.png.
shoot_study() { # units name y
  local units=$1 name=$2 y=$3
  # The study file: the sample case and the humidity study in its #study lines.
  study="$out/$name.study"
  {
    echo "#study x = Phi"
    echo "#study range = 0:100:21"
    echo "#study family = Nh=2,4"
    echo "#study y = $y"
    cat "$repo/cases/sample-$units.case"
  } >"$study"

  (cd "$out" && CUPS_SERVER=127.0.0.1:9 QT_QPA_PLATFORM=xcb exec "$program" --lang "$lang") \
    >"$out/study-coilgui-$units.log" 2>&1 &
  app_pid=$!
  main=$(window "$main_title")
  unit_dialog=$(window '^FORM3$')
  # The unit choice: BUTTON15 (old units) or BUTTON16 (SI) of the unit-system dialog.
  if [[ $units == si ]]; then x=244; else x=84; fi
  xdotool mousemove --window "$unit_dialog" "$x" 204 click 1
  sleep 0.5
  xdotool windowactivate --sync "$main" key ctrl+p
  study_window=$(window "$study_title")
  xdotool windowsize "$study_window" 1500 900 windowmove "$study_window" 20 20
  sleep 0.5
  xdotool windowactivate --sync "$study_window" key ctrl+o
  dialog=$(window "$open_title")
  sleep 2
  xdotool type --window "$dialog" --delay 20 "$study"
  xdotool key --window "$dialog" Return 2>/dev/null || true
  sleep 2
  # The dialog's completer may have taken the first Enter for its own list.
  still=$(xdotool search --onlyvisible --pid "$app_pid" --name "$open_title" 2>/dev/null | head -n 1 || true)
  if [[ -n "$still" ]]; then
    xdotool key --window "$still" Return 2>/dev/null || true
    sleep 2
  fi
  # 実行, at the foot of the settings.
  xdotool mousemove --window "$study_window" 86 831 click 1
  sleep 3
  # The pointer off the chart, so that no tooltip covers it.
  xdotool mousemove 1590 990
  sleep 0.5
  import -window "$study_window" "$out/$name.png"
  echo "study-screenshots: $out/$name.png"
  # The table tab.
  xdotool mousemove --window "$study_window" 412 58 click 1
  sleep 1
  import -window "$study_window" "$out/$name-table.png"
  echo "study-screenshots: $out/$name-table.png"
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=
}

for units in ${STUDY_UNITS:-old si}; do
  # The duty and the wet zone's duty of the two-zone solution.
  shoot_study "$units" "study-$units" "Q,Q2"
  # Its duty beside the second figure's, which the chart draws in long dashes.
  shoot_study "$units" "study-$units-second" "Q,second_Q"
done
