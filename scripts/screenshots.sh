#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the help document's pictures again: scripts/screenshots.sh [BUILD-DIR [OUTPUT-DIR]]
#
# Writes the full sample disc, starts the program from BUILD-DIR (default build) on an
# 800 x 600 virtual screen with that disc as drive E:, clicks its way through the windows
# with xdotool and captures the screen with ImageMagick's `import`.  Then it starts the program
# once more on a 1600 x 1200 screen scaled twice (QT_SCALE_FACTOR=2), as on a high-density
# screen, and captures the main window there (main-window-2x).  The pictures go to
# OUTPUT-DIR (default docs/help) as 8-bit palette PNG files.  Settings, the screen-saver
# selection and the lock file live in a temporary folder, so a user's own are not touched.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
out=$(mkdir -p "${2:-$here/docs/help}" && cd "${2:-$here/docs/help}" && pwd)

if [ "${KG_SHOTS_INSIDE:-}" != 1 ]; then
  for tool in Xvfb xvfb-run xdotool import; do
    command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
  done
  KG_SHOTS_INSIDE=1 xvfb-run -a -s "-screen 0 800x600x24" "$0" "$build" "$out"
  KG_SHOTS_INSIDE=1 KG_SHOTS_RATIO=2 exec xvfb-run -a -s "-screen 0 1600x1200x24" "$0" "$build" "$out"
fi
# The device pixel ratio of this pass: positions below are those of the 800 x 600 layout,
# multiplied by it on the screen.
ratio=${KG_SHOTS_RATIO:-1}
if [ "$ratio" != 1 ]; then
  export QT_SCALE_FACTOR=$ratio
fi

work=$(mktemp -d)
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export KESTRANA_DRIVES="E=$work/disc" KESTRANA_PRINT_PDF="$work/printout.pdf"
export QT_QPA_PLATFORM=xcb
"$build/tools/kestrana-sampledisc" "$work/disc" >/dev/null

click() { xdotool mousemove $(($1 * ratio)) $(($2 * ratio)) click 1; sleep "${3:-1}"; }
# A menu's items are chosen from the keyboard (their access keys).
key() { xdotool key "$@"; sleep "${KEY_WAIT:-1.5}"; }
# Waits until a window of the program titled exactly $1 is shown.
window() {
  for _ in $(seq 1 60); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return
    sleep 0.5
  done
  echo "screenshots: the window \"$1\" did not appear" >&2
  exit 1
}
# Captures the screen, the mouse moved out of the way, into OUTPUT-DIR/$1.png as a palette PNG
# ($1-2x.png on the screen scaled twice).
shot() {
  local name=$1
  [ "$ratio" = 1 ] || name="$1-${ratio}x"
  xdotool mousemove $((800 * ratio - 1)) $((600 * ratio - 1))
  sleep 0.5
  import -window root "$work/shot.png"
  convert "$work/shot.png" -dither None -colors 256 -define png:compression-level=9 "PNG8:$out/$name.png"
  echo "wrote $out/$name.png"
}

"$build/kestrana-gallerion" >"$work/program.log" 2>&1 &
program_pid=$!
window "The Kestrana Gallerion  2001"
sleep 2

# Positions are those of the 800 x 600 layout, in screen pixels: without a window manager
# the main window stands at 0, 0.  Menu bar at y 8 (its titles placed by the program's own
# face), top-row buttons at y 27, year bar rows at y 534 and 558.
click 400 300            # the first click on the bare window selects 1953
click 352 534            # the year button "63"
click 516 27             # Nose Emblem
click 272 27             # Script
click 340 27             # Rear Emblem
shot main-window
# On the screen scaled twice, the main window is the one picture taken.
[ "$ratio" = 1 ] || exit 0
click 516 27; click 272 27; click 340 27

click 44 27 2            # Description: the document viewer
window "The Kestrana Gallerion     1963 Description"
shot document-viewer
xdotool key ctrl+f; sleep 0.5   # the viewer's find bar
xdotool type --delay 80 coupe; sleep 1
xdotool key Return; sleep 0.5
shot find-bar
xdotool key Escape; sleep 0.5
click 383 503            # its OK bar

# The disc search of the main window (without a window manager the main window takes the
# keyboard only when it is given it).
xdotool search --onlyvisible --name "^The Kestrana Gallerion  2001\$" windowfocus; sleep 0.5
xdotool key ctrl+f
window "Search the disc"
xdotool type --delay 80 coupe; sleep 1
shot disc-search
xdotool key Escape; sleep 0.5

click 73 8 2             # Sound Effects
shot sound-effects
click 519 410            # Close

key alt+f; key b         # File > Print Booklet
click 245 151 0.5        # Cover
click 245 231 0.5        # Description
click 289 360 0.5        # from 1955
click 401 399 0.5        # to 1958
shot booklet
click 527 387            # Cancel

click 515 8              # SlideShow
window "Kestrana Gallerion Slide Show"
sleep 2
shot slide-show
click 530 531            # the bar's Exit
