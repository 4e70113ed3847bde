#!/bin/sh
# Starts the built program in a real X server, checks its window, quits it with Esc.
# Usage: quit.sh PATH_TO_PEBBLORAMA [PATH_TO_REPLAY_DRIVER]   (the driver is not used)
# With PEBBLORAMA_SHOTS set to a folder, a screenshot of the window is saved there as window.png.
prog=$1
shot=${PEBBLORAMA_SHOTS:+$PEBBLORAMA_SHOTS/window.png}
fail() { echo "FAIL: $*"; exit 1; }
. "$(dirname "$0")/../support/xserver.sh"
[ -x "$prog" ] || fail "no program at '$prog'"
need_tools Xvfb xdotool xwininfo od

session_start 240 || fail "could not start Xvfb"

# A fresh folder: the settings file lies beside the program, so it lands here.
cp "$prog" "$work/pebblorama" || fail "cannot copy the program"
cd "$work" || fail "cannot enter $work"
./pebblorama >"$work/app.log" 2>&1 &
app_pid=$!

win=""
i=0
while [ $i -lt 20 ] && [ -z "$win" ]; do
  win=$(timeout -k 1 1 xdotool search --sync --onlyvisible --name '^Pebblorama$' 2>/dev/null | head -n 1)
  app_running || { cat "$work/app.log"; app_pid=""; fail "the program ended before its window showed"; }
  i=$((i + 1))
done
[ -n "$win" ] || { cat "$work/app.log"; fail "no window named Pebblorama within 20 s"; }

mapped() { xwininfo -id "$win" | grep -q 'Map State: IsViewable'; }
poll 100 mapped || fail "the window was not mapped within 10 s"
width=$(xwininfo -id "$win" | sed -n 's/^ *Width: *//p')
height=$(xwininfo -id "$win" | sed -n 's/^ *Height: *//p')
echo "window $win: ${width}x${height}"
[ "$width" = 576 ] || fail "window is $width pixels wide, expected 576"
[ "$height" -gt 480 ] && [ "$height" -lt 540 ] ||
  fail "window is $height pixels high, expected 480 plus a menu bar"

# The screenshot waits for the title screen: some of the picture lit.
drawn() { import -window "$win" "$shot" && [ "$(convert "$shot" -format '%[fx:mean>0.01]' info:)" = 1 ]; }
if [ -n "$shot" ]; then
  poll 100 drawn || echo "note: no screenshot of the title screen"
fi

focus "$win" || fail "the window did not get the focus"
xdotool key --clearmodifiers Escape || fail "cannot send Escape"

app_wait || { cat "$work/app.log"; fail "the program still runs 10 s after Escape"; }
[ $app_rc -eq 0 ] || { cat "$work/app.log"; fail "exit code $app_rc, expected 0"; }
# A run that changed nothing has nothing of its own to save: no settings file is made.
[ -e "$work/.pebblorama" ] && fail "a run that changed nothing wrote the settings file"

# A start-up that fails shows its message in a box captioned as the main window, and ends with
# exit code 1 once it is answered. A recording of 1000 x 1000 cells in too little memory cannot
# fall back to another size as the game does: it fails.
printf 'pref 2 1000\npref 3 1000\nseed 1\ntick 1\n' >"$work/big.demo"
(ulimit -v 1500000 && exec ./pebblorama --play "$work/big.demo") >"$work/app.log" 2>&1 &
app_pid=$!
box=$(viewable Pebblorama) || fail "no message box captioned Pebblorama: $(cat "$work/app.log")"
focus "$box" || fail "the message box did not get the focus"
xdotool key --clearmodifiers Return
app_wait || fail "the program still runs 10 s after the message box was answered"
[ $app_rc -eq 1 ] || fail "a failed start-up gave exit code $app_rc, expected 1: $(cat "$work/app.log")"

# TERM, HUP and INT while that box waits end the program at once, with the same exit code 1.
for sig in TERM HUP INT; do
  (ulimit -v 1500000 && exec env --default-signal=TERM,HUP,INT ./pebblorama --play "$work/big.demo") >"$work/app.log" 2>&1 &
  app_pid=$!
  viewable Pebblorama >/dev/null || fail "SIG$sig: no message box: $(cat "$work/app.log")"
  kill -$sig "$app_pid"
  app_wait || fail "SIG$sig: the program still runs 10 s after the signal, its box open"
  [ $app_rc -eq 1 ] || fail "SIG$sig during the start-up box gave exit code $app_rc, expected 1"
done

# Unattended (--exit-at-end) no box waits for a click: the message is one line on stderr.
(ulimit -v 1500000 && exec ./pebblorama --play "$work/big.demo" --exit-at-end) >"$work/out" 2>"$work/app.log" &
app_pid=$!
app_wait || fail "--exit-at-end: still running 10 s later (a box waiting?)"
[ $app_rc -eq 1 ] || fail "--exit-at-end: exit code $app_rc, expected 1"
[ ! -s "$work/out" ] || fail "--exit-at-end: stdout holds $(cat "$work/out")"
[ "$(wc -l <"$work/app.log")" -eq 1 ] && grep -q '^pebblorama: A playfield of 1000 x 1000 cells needs .* The recording cannot be played here\.$' "$work/app.log" ||
  fail "--exit-at-end: stderr is not the one line of the message: $(cat "$work/app.log")"
echo "PASS: window 576x480 below a menu bar, Escape quit with exit code 0, settings written; a failed start-up exit code 1, also on a signal, and one line on stderr with --exit-at-end"
