#!/bin/sh
# A screen made smaller while the game runs (xrandr) fits the window again, as its start does:
# the whole window stays on the screen, the view scrolled. Xvfb keeps the one size it started
# with, so the game runs on a nested server that RandR may resize (Xephyr).
# Usage: screen_shrinks.sh PATH_TO_PEBBLORAMA
set -u
bin=$(readlink -f "$1")
. "$(dirname "$0")/../support/xserver.sh"

fail() { echo "FAIL: $*"; exit 1; }
need_tools Xvfb Xephyr xrandr xdotool xwininfo
session_with_copy "$bin"

nested=""
stop_nested() { [ -n "$nested" ] && kill "$nested" 2>/dev/null && wait "$nested" 2>/dev/null; nested=""; }
trap 'stop_nested; session_end' EXIT
Xephyr -displayfd 3 -screen 1024x768 -resizeable -nolisten tcp -noreset 3>"$work/nested" 2>"$work/xephyr.log" &
nested=$!
has_display() { [ -s "$work/nested" ]; }
poll 100 has_display || fail "Xephyr did not start: $(cat "$work/xephyr.log")"
DISPLAY=:$(cat "$work/nested")
export DISPLAY

# A field of 40 x 30 cells, 960 x 720 pixels: it fits 1024 x 768, not 800 x 600.
printf '\0\0\0\0\144\0\0\0\050\0\0\0\036\0\0\0\005\0\0\0' >.pebblorama
./pebblorama >"$work/stderr" 2>&1 &
app_pid=$!
main=$(viewable Pebblorama) || fail "no main window: $(cat "$work/stderr")"
size() { xwininfo -id "$main" | sed -n "s/^ *$1: *//p"; }
[ "$(size Width)" -ge 960 ] || fail "the window is $(size Width) wide on a screen it fits"

xrandr -s 800x600 2>/dev/null
[ "$(xrandr | sed -n 's/.*current \([0-9]*\) x \([0-9]*\).*/\1x\2/p')" = 800x600 ] || fail "xrandr did not make the screen 800 x 600"
fits() {
  x=$(size 'Absolute upper-left X'); y=$(size 'Absolute upper-left Y')
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + $(size Width))) -le 800 ] && [ $((y + $(size Height))) -le 600 ]
}
poll 100 fits || fail "the window, $(size Width) x $(size Height) at $(size 'Absolute upper-left X'),$(size 'Absolute upper-left Y'), was not fitted to the 800 x 600 screen: $(cat "$work/stderr")"
app_running || fail "the game ended: $(cat "$work/stderr")"

# Grown again, the whole field shows again.
xrandr -s 1024x768 2>/dev/null
whole() { [ "$(size Width)" -ge 960 ]; }
poll 100 whole || fail "the window stays $(size Width) wide on a screen it fits again"
echo "PASS: a screen made smaller or larger fits the window again"
