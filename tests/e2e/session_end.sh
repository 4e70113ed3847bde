#!/bin/bash
# The session ends under a running game: TERM, HUP and INT close it as Quit does (settings
# saved, exit code 0), also with the options dialog or the help open, and so does a main window
# destroyed by another X client; an X server that goes away still leaves the settings saved,
# and the toolkit's exit code 1. Each after a change in
# the dialog, and each recording the game over an earlier recording, which it replaces complete.
# Usage: session_end.sh PATH_TO_PEBBLORAMA
set -u
bin=$(readlink -f "$1")
. "$(dirname "$0")/../support/xserver.sh"

fail() { echo "FAIL: $*"; exit 1; }
need_tools Xvfb xdotool xwininfo od
session_with_copy "$bin"

# A script's background job starts with INT ignored, which the game leaves as it finds it.
start()
{
    printf '# an earlier game\n' >"$work/rec/game.demo"
    env --default-signal=TERM,HUP,INT ./pebblorama --record "$work/rec/game.demo" >"$work/stderr" 2>&1 &
    app_pid=$!
    main=$(viewable Pebblorama) || fail "no main window: $(cat "$work/stderr")"
    focus "$main" || fail "the main window did not get the focus"
}

open_dialog() { xdotool search --onlyvisible --name '^Option$' >/dev/null 2>&1; }
closed_dialog() { ! open_dialog; }

# Opens the options dialog and types interval $1 into it.
type_wait()
{
    focus "$main" || fail "the main window did not get the focus"
    xdotool key --clearmodifiers o
    dlg=$(viewable Option) || fail "O did not open the Option window"
    focus "$dlg" || fail "the dialog did not get the focus"
    xdotool key --delay 50 ctrl+a
    xdotool type --delay 50 "$1"
}

# The same, confirmed with OK (Alt+O; under Xvfb the first Alt chord after typing may be lost).
set_wait()
{
    type_wait "$1"
    for _ in 1 2 3 4 5; do
        xdotool key alt+o
        poll 20 closed_dialog && return 0
    done
    fail "Alt+O did not close the dialog"
}

# The recording is in place, complete to the final state, with the interval $1 in it.
recorded()
{
    [ "$(ls "$work/rec")" = game.demo ] || fail "$2: the recording's folder holds $(ls "$work/rec" | tr '\n' ' ')"
    grep -q "^options $1 " "$work/rec/game.demo" && tail -n 1 "$work/rec/game.demo" | grep -q '^# {"step":' ||
        fail "$2: the recording is not complete: $(head -c 300 "$work/rec/game.demo")"
}

# The settings file beside the program holds the defaults with interval $1.
saved_with()
{
    want="00 00 00 00 $(printf %02x "$1") 00 00 00 18 00 00 00 14 00 00 00 05 00 00 00"
    got=$(od -An -v -tx1 .pebblorama 2>/dev/null | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
    [ "$got" = "$want" ] || fail "$2: settings file holds '$got', wanted '$want'"
}

mkdir "$work/rec"
wait=200
for sig in TERM HUP INT; do
    rm -f .pebblorama
    wait=$((wait + 1))
    start
    set_wait $wait
    kill -$sig "$app_pid"
    app_wait || fail "SIG$sig: still running 10 s later"
    [ "$app_rc" -eq 0 ] || fail "SIG$sig: exit code $app_rc: $(cat "$work/stderr")"
    saved_with $wait "SIG$sig"
    recorded $wait "SIG$sig"
done

# With the dialog open, what was typed there is forgotten as Cancel would, the rest is saved.
rm -f .pebblorama
start
set_wait 210
type_wait 999
kill -TERM "$app_pid"
app_wait || fail "SIGTERM with the dialog open: still running 10 s later"
[ "$app_rc" -eq 0 ] || fail "SIGTERM with the dialog open: exit code $app_rc: $(cat "$work/stderr")"
saved_with 210 "SIGTERM with the dialog open"

# With How to play open (Alt+H, then H), the same.
open_help() { viewable_now 'Pebblorama - How to play'; }
rm -f .pebblorama
start
set_wait 215
for _ in 1 2 3 4 5; do
    focus "$main" || fail "the main window did not get the focus"
    xdotool key alt+h
    xdotool key h
    poll 20 open_help && break
done
open_help || fail "Alt+H, H did not open How to play"
kill -TERM "$app_pid"
app_wait || fail "SIGTERM with the help open: still running 10 s later"
[ "$app_rc" -eq 0 ] || fail "SIGTERM with the help open: exit code $app_rc: $(cat "$work/stderr")"
saved_with 215 "SIGTERM with the help open"

# Logging out sends TERM to two copies on one settings file at once: A with a confirmed
# interval, B untouched. B has nothing of its own to save and must not put back what it read.
two_windows() { [ "$(xdotool search --onlyvisible --name '^Pebblorama$' 2>/dev/null | wc -l)" -ge 2 ]; }
for round in 1 2 3; do
    rm -f .pebblorama
    start
    set_wait 230
    env --default-signal=TERM ./pebblorama >"$work/stderr.b" 2>&1 &
    b_pid=$!
    poll 200 two_windows || fail "logout, round $round: no second window: $(cat "$work/stderr.b")"
    kill -TERM "$app_pid" "$b_pid"
    app_wait || fail "logout, round $round: A still running 10 s later"
    [ "$app_rc" -eq 0 ] || fail "logout, round $round: A's exit code $app_rc: $(cat "$work/stderr")"
    wait "$b_pid" || fail "logout, round $round: B's exit code $?: $(cat "$work/stderr.b")"
    saved_with 230 "logout, round $round"
done

# Another X client destroys the main window: it ends as a close by the window system does.
rm -f .pebblorama
start
set_wait 218
xdotool windowclose "$main"
app_wait || fail "the window destroyed: still running 10 s later"
[ "$app_rc" -eq 0 ] || fail "the window destroyed: exit code $app_rc: $(cat "$work/stderr")"
saved_with 218 "the window destroyed"
recorded 218 "the window destroyed"
[ ! -s "$work/stderr" ] || fail "the window destroyed: stderr holds $(cat "$work/stderr")"

# The X server killed under the game.
rm -f .pebblorama
start
set_wait 220
kill -KILL "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=""
app_wait || fail "the X server gone: still running 10 s later"
[ "$app_rc" -eq 1 ] || fail "the X server gone: exit code $app_rc, expected 1: $(cat "$work/stderr")"
saved_with 220 "the X server gone"
recorded 220 "the X server gone"
echo "PASS: TERM, HUP, INT, two copies ended at once and a lost X server all leave the settings saved and the recording complete"
