#!/usr/bin/env bash
# Makes the help document's pictures again: scripts/screenshots.sh [BUILD-DIR [OUTPUT-DIR]]
#
# Writes the full sample disc, starts the program from BUILD-DIR (default build) on an
# 800 x 600 virtual screen with that disc as drive E:, clicks its way through the windows
# with xdotool and captures the screen with ImageMagick's `import`.  The pictures go to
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
  KG_SHOTS_INSIDE=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$build" "$out"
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

click() { xdotool mousemove "$1" "$2" click "${3:-1}"; sleep "${4:-1}"; }
key() { xdotool key "$@"; sleep 1; }
# The window of the program whose title is exactly $1, once it is shown.
window() {
  local id
  for _ in $(seq 1 40); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1) && [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.5
  done
  echo "screenshots: the window \"$1\" did not appear" >&2
  exit 1
}
# Captures the screen into OUTPUT-DIR/$1.png as a palette PNG.
shot() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -colors 256 -define png:compression-level=9 "PNG8:$out/$1.png"
  echo "wrote $out/$1.png"
}

"$build/kestrana-gallerion" &
program_pid=$!
main=$(window "The Kestrana Gallerion  2001")
sleep 2

# The main window: 1963, its first photograph, with the nose emblem, the script badge and
# the rear emblem laid over it.  Positions are the 800 x 600 layout's, in screen pixels.
click 400 300            # the first click on the bare window selects 1953
click 290 545            # the year button "63"
click 479 32             # Nose Emblem
click 256 32             # Script
click 301 32             # Rear Emblem
shot main-window
click 479 32 && click 256 32 && click 301 32

# The document viewer with the year's description.
click 45 32 1 2
shot document-viewer
key Escape
xdotool search --onlyvisible --name "The Kestrana Gallerion     " windowclose 2>/dev/null || true
sleep 1

# The sound-effects panel, then the booklet panel.
xdotool windowactivate --sync "$main" key alt+e
sleep 1
shot sound-effects
click 400 300 && xdotool key Escape
xdotool windowactivate --sync "$main" key alt+f b
sleep 1
shot booklet

# The slide show, photographs stepping by hand.
xdotool windowactivate --sync "$main" key alt+s
slide=$(window "Kestrana Gallerion Slide Show")
sleep 2
shot slide-show
