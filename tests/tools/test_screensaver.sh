#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The screen-saver program Kestrana2001.scr on a private X server (Xvfb, on a display number
# it finds free): drawn into the window XScreenSaver names (-root with XSCREENSAVER_WINDOW)
# and into the root window, into a window given by -window-id, and full screen, where a key
# press or a mouse movement ends it; bad arguments give a message and a non-zero exit.
# usage: test_screensaver.sh <Kestrana2001.scr>
set -euo pipefail
saver=$1
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in Xvfb xev xdotool xwininfo import convert; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done

# The server writes the display number it chose to the file once it listens.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do grep -q '^[0-9]' "$work/display" 2>/dev/null && break; sleep 0.1; done
grep -q '^[0-9]' "$work/display" || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=:$(head -n1 "$work/display")
export QT_QPA_PLATFORM=xcb
echo "Xvfb on $DISPLAY"

# What the installation writes: one red 320 x 240 photograph, shown for a minute.
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$work/photos" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/kestrana-gallerion"
convert -size 320x240 xc:'#ff0000' "$work/photos/53A.jpg"
printf '[Settings]\nInterval=60\nKestranasDir=%s/photos/\n' "$work" \
  >"$XDG_CONFIG_HOME/kestrana-gallerion/SCRNSAVE: The Kestrana Gallerion 2001.ini"

# "r,g,b" of one pixel of a window.
pixel() {
  import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null \
    | sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
is_red() { local r g b; IFS=, read -r r g b <<<"$1"; [ "${r:-0}" -gt 200 ] && [ "${g:-255}" -lt 60 ] && [ "${b:-255}" -lt 60 ]; }
is_black() { [ "$1" = "0,0,0" ]; }
# Waits until pixel X,Y of window W is red.
wait_red() {
  local p=""
  for _ in $(seq 100); do p=$(pixel "$@"); is_red "$p" && return 0; sleep 0.1; done
  fail "pixel $2,$3 of window $1 is '$p', not the photograph's red"
}
# A window of the given size made by another program (xev), as a host for the saver.  Only
# exposures are selected: by default xev would also take its children's map requests, as a
# window manager does.
host_window() {
  xev -event expose -geometry "$1+0+0" -name "$2" >/dev/null 2>&1 &
  pids+=($!)
  timeout 10 xdotool search --sync --name "^$2\$" | head -n1
}
running() { kill -0 "$1" 2>/dev/null; }
# Waits for process P to end; its exit code in $ended.
wait_end() {
  for _ in $(seq 100); do running "$1" || break; sleep 0.1; done
  running "$1" && fail "the screen saver did not end ($2)"
  ended=0; wait "$1" || ended=$?
}

echo "--- bad arguments"
for args in "-bogus" "-window-id" "-window-id twelve" "-window-id 0x7ffffff0"; do
  code=0
  # shellcheck disable=SC2086
  timeout 20 "$saver" $args >/dev/null 2>"$work/err" || code=$?
  [ "$code" -ne 0 ] && [ "$code" -ne 124 ] || fail "'$args' exits with $code"
  grep -q '^Kestrana2001.scr: .*' "$work/err" && grep -q '^usage: ' "$work/err" \
    || fail "'$args' gives no message: $(cat "$work/err")"
  echo "$args: $(head -n1 "$work/err")"
done

echo "--- -window-id: drawn into the window given, which ends it"
host=$(host_window 400x240 kghost)
[ -n "$host" ] || fail "no host window"
"$saver" -window-id "$host" & s=$!; pids+=($s)
# The photograph fills the height, centred on black: red in the middle, black at the sides.
wait_red "$host" 200 120
is_black "$(pixel "$host" 10 120)" || fail "no black beside the photograph: $(pixel "$host" 10 120)"
xwininfo -id "$host" -children | grep -q '400x240+0+0' || fail "the saver does not fill its host window"
xdotool mousemove --window "$host" 50 50 key space mousemove --window "$host" 300 200
sleep 1
running "$s" || fail "an embedded screen saver ended on input: its host ends it"
kill "$s"; wait "$s" 2>/dev/null || true

echo "--- -root: drawn into XSCREENSAVER_WINDOW, else into the root window"
xs=$(host_window 320x240 kgxscreensaver)
XSCREENSAVER_WINDOW=$xs "$saver" -root & s=$!; pids+=($s)
wait_red "$xs" 160 120
kill "$s"; wait "$s" 2>/dev/null || true
XSCREENSAVER_WINDOW= "$saver" -root & s=$!; pids+=($s)
wait_red root 320 240
kill "$s"; wait "$s" 2>/dev/null || true

for ending in "key press" "mouse movement"; do
  echo "--- full screen, ended by a $ending"
  xdotool mousemove 5 5
  "$saver" & s=$!; pids+=($s)
  win=$(timeout 10 xdotool search --sync --name '^Kestrana2001$' | head -n1)
  [ -n "$win" ] || fail "no full-screen window"
  wait_red root 320 240
  geometry=$(xwininfo -id "$win" | sed -n 's/^ *-geometry *//p')
  case "$geometry" in 640x480+0+0 | 640x480-0-0 | 640x480+0-0) ;; *) fail "full-screen window is $geometry" ;; esac
  sleep 0.5
  if [ "$ending" = "key press" ]; then
    xdotool key space
  else
    xdotool mousemove 100 100 sleep 0.2 mousemove 300 300
  fi
  wait_end "$s" "$ending"
  [ "$ended" -eq 0 ] || fail "the screen saver ended with $ended after a $ending"
done
echo "PASS"
