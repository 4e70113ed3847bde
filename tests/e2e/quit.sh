#!/bin/sh
# Starts the built program in a real X server, checks its window, quits it with Esc.
# Usage: quit.sh PATH_TO_PEBBLORAMA [SCREENSHOT.png]
prog=$1
shot=$2
fail() { echo "FAIL: $*"; exit 1; }
. "$(dirname "$0")/../support/xserver.sh"
[ -x "$prog" ] || fail "no program at '$prog'"
for tool in Xvfb xdotool xwininfo; do
  command -v $tool >/dev/null 2>&1 || fail "$tool is missing (install xvfb, xdotool, x11-utils)"
done

session_start || fail "could not start Xvfb"

# A fresh folder: the settings file follows argument 0, so it lands here.
cp "$prog" "$work/pebblorama" || fail "cannot copy the program"
cd "$work" || fail "cannot enter $work"
./pebblorama >"$work/app.log" 2>&1 &
app_pid=$!

win=""
i=0
while [ $i -lt 20 ] && [ -z "$win" ]; do
  win=$(timeout 1 xdotool search --sync --onlyvisible --name '^Pebblorama$' 2>/dev/null | head -n 1)
  kill -0 $app_pid 2>/dev/null || { cat "$work/app.log"; app_pid=""; fail "the program ended before its window showed"; }
  i=$((i + 1))
done
[ -n "$win" ] || { cat "$work/app.log"; fail "no window named Pebblorama within 20 s"; }

# Give the window a moment to be mapped and laid out.
i=0
while [ $i -lt 50 ]; do
  xwininfo -id "$win" | grep -q 'Map State: IsViewable' && break
  sleep 0.1
  i=$((i + 1))
done
width=$(xwininfo -id "$win" | sed -n 's/^ *Width: *//p')
height=$(xwininfo -id "$win" | sed -n 's/^ *Height: *//p')
echo "window $win: ${width}x${height}"
[ "$width" = 576 ] || fail "window is $width pixels wide, expected 576"
[ "$height" -gt 480 ] && [ "$height" -lt 540 ] ||
  fail "window is $height pixels high, expected 480 plus a menu bar"

if [ -n "$shot" ]; then
  sleep 1
  import -window "$win" "$shot" || echo "note: no screenshot taken"
fi

xdotool windowfocus --sync "$win" || fail "cannot focus the window"
xdotool key --clearmodifiers Escape || fail "cannot send Escape"

app_wait || { cat "$work/app.log"; fail "the program still runs 10 s after Escape"; }
[ $app_rc -eq 0 ] || { cat "$work/app.log"; fail "exit code $app_rc, expected 0"; }
[ -f "$work/.pebblorama" ] || echo "note: no settings file written beside the program (settings not built yet?)"
echo "PASS: window 576x480 below a menu bar, Escape quit with exit code 0"
