#!/bin/sh
# A key sent to one window acts in that window only: Esc sent to How to play, or held down on
# it, closes it and leaves the game running, Esc sent to the main window while How to play
# is open does nothing, and Esc held in another program's window does nothing when the focus
# comes to the game. Without a window manager and under one.
# Usage: key_target.sh PATH_TO_PEBBLORAMA
set -u
bin=$(readlink -f "$1")
. "$(dirname "$0")/../support/xserver.sh"

fail() { echo "FAIL: $*"; exit 1; }
need_tools Xvfb xdotool xwininfo openbox xprop xmessage
session_with_copy "$bin"

open_help() { viewable_now 'Pebblorama - How to play'; }
closed_help() { ! open_help; }

# Starts the game and opens How to play from the Help menu (Alt+H, then H).
start_with_help()
{
    ./pebblorama >"$work/stderr" 2>&1 &
    app_pid=$!
    main=$(viewable Pebblorama) || fail "$1: no main window: $(cat "$work/stderr")"
    for _ in 1 2 3 4 5; do
        focus "$main" || fail "$1: the main window did not get the focus"
        xdotool key alt+h
        xdotool key h
        poll 20 open_help && break
    done
    open_help || fail "$1: Alt+H, H did not open How to play"
    help=$id
}

# Esc sent to the main window while How to play is open, then Esc sent to How to play.
check()
{
    start_with_help "$1"
    # The main window's keys, sent to it, go nowhere while How to play is open.
    xdotool key --window "$main" Escape
    sleep 0.5
    app_running || fail "$1: Esc sent to the main window under How to play quit the game"
    open_help || fail "$1: Esc sent to the main window closed How to play"
    # Esc sent to How to play closes it, and only it. xdotool presses the key on the keyboard,
    # as How to play has the focus, but sends the release to How to play, gone by then: the
    # server holds the key down and repeats it into the main window.
    xdotool key --window "$help" Escape 2>/dev/null
    poll 50 closed_help || fail "$1: Esc sent to How to play did not close it"
    sleep 1.5
    app_running || fail "$1: Esc sent to How to play also quit the game: $(cat "$work/stderr")"
    viewable_now Pebblorama || fail "$1: the main window is gone"
    xdotool keyup Escape
    quit_with_esc "$1"

    # Esc held down on How to play closes it, and the repeats do not quit the game.
    start_with_help "$1"
    xdotool keydown Escape
    poll 50 closed_help || fail "$1: Esc held on How to play did not close it"
    sleep 1.5
    xdotool keyup Escape
    app_running || fail "$1: Esc held on How to play also quit the game"
    quit_with_esc "$1"

    # Esc held down in another program's window goes on repeating when the focus comes to the
    # game: neither its repeats nor its release are the game's.
    ./pebblorama >"$work/stderr" 2>&1 &
    app_pid=$!
    main=$(viewable Pebblorama) || fail "$1: no main window: $(cat "$work/stderr")"
    xmessage -name other -title other 'another program' &
    other_pid=$!
    other=$(viewable other) || fail "$1: no window of another program"
    focus "$other" || fail "$1: the other program's window did not get the focus"
    xdotool keydown Escape
    sleep 0.3
    focus "$main" || fail "$1: the main window did not get the focus"
    sleep 1.5
    xdotool keyup Escape
    sleep 0.3
    app_running || fail "$1: Esc held in another program's window quit the game"
    kill "$other_pid" 2>/dev/null
    wait "$other_pid" 2>/dev/null
    quit_with_esc "$1"
}

# The game's own Esc still quits it.
quit_with_esc()
{
    focus "$main" || fail "$1: the main window did not get the focus back"
    xdotool key Escape
    app_wait || fail "$1: Esc on the main window did not quit the game"
    [ "$app_rc" -eq 0 ] || fail "$1: exit code $app_rc: $(cat "$work/stderr")"
}

check "without a window manager"
wm_start "$work" || fail "openbox did not start"
check "under a window manager"
echo "PASS: Esc sent to How to play, or held on it, closes it and leaves the game running; Esc sent to the main window under How to play, or held in another program, does nothing"
