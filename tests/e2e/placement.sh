#!/bin/bash
# Where the windows appear on a small screen (640 x 480): a main window that fits is centred;
# a playfield that does not fit gets a window as large as the screen in that direction, with
# the view scrolling inside; the options dialog is centred at every opening, wherever it was
# left.
# A File menu closed with Esc hands the keys back: the next Esc quits.
set -u
bin=$(readlink -f "$1")
XVFB_SCREEN=640x480x24
. "$(dirname "$0")/../support/xserver.sh"

fail() { echo "FAIL: $*"; exit 1; }
need_tools Xvfb xdotool xwininfo xprop
session_with_copy "$bin"

# The settings file for a playfield of $1 x $2 cells, other values the defaults.
settings()
{
    for v in 0 100 "$1" "$2" 5; do
        printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24 & 255)))"
    done >.pebblorama
}

# "x y width height" of a window on the screen (no window manager: no frame around it).
geometry()
{
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                             /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}

# Where a window of this size belongs along one side of $4 pixels: centred when it fits.
# Checks $1 (the position) against it, within a pixel.
placed()
{
    local at=$1 size=$2 name=$3 screen=$4 want=0
    [ "$size" -le "$screen" ] && want=$(((screen - size) / 2))
    [ $((at - want)) -ge -1 ] && [ $((at - want)) -le 1 ] ||
        fail "$name at $at, wanted $want (size $size of $screen)"
}

start()
{
    ./pebblorama >"$work/stderr" 2>&1 &
    app_pid=$!
    main=$(viewable Pebblorama) || fail "no main window: $(cat "$work/stderr")"
}

quit()
{
    xdotool windowfocus --sync "$main"
    xdotool key --clearmodifiers Escape
    app_wait || fail "still running after Esc"
    [ "$app_rc" -eq 0 ] || fail "exit code $app_rc: $(cat "$work/stderr")"
}

# 999 x 20 cells is 23976 pixels wide; 40 x 16 only too wide; 16 x 40 too high; 16 x 16 fits.
for size in "999 20" "40 16" "16 40" "16 16"; do
    set -- $size
    settings "$1" "$2"
    start
    read -r x y w h < <(geometry "$main")
    echo "$1 x $2 cells: window ${w}x${h} at $x,$y"
    if [ $((24 * $1)) -le 640 ] && [ $((24 * $2)) -le 440 ]; then
        [ "$w" -eq $((24 * $1)) ] || fail "window $w pixels wide for $1 cells"
    else
        [ "$w" -le 640 ] && [ "$h" -le 480 ] || fail "window ${w}x${h} larger than the screen"
        [ "$w" -eq 640 ] || [ "$h" -eq 480 ] || fail "window ${w}x${h} does not take the screen"
    fi
    placed "$x" "$w" "left edge" 640
    placed "$y" "$h" "top edge" 480
    quit
done

# The dialog is centred when it opens, and again after it was moved away and closed.
start
xdotool windowfocus --sync "$main"
for round in 1 2; do
    # Typed at the focused window: a key sent to the window itself reopened the dialog once
    # the main window had the focus back, which no keyboard does.
    xdotool key o
    dlg=$(viewable Option) || fail "O did not open the dialog"
    read -r x y w h < <(geometry "$dlg")
    echo "dialog opening $round: ${w}x${h} at $x,$y"
    placed "$x" "$w" "dialog's left edge" 640
    placed "$y" "$h" "dialog's top edge" 480
    xdotool windowmove --sync "$dlg" 3 5
    read -r x y w h < <(geometry "$dlg")
    [ "$x,$y" = "3,5" ] || fail "the dialog did not move: at $x,$y"
    # Cancel by the mouse, in the middle of the button.
    xdotool mousemove --window "$dlg" 177 120 click 1
    for _ in $(seq 50); do xdotool search --onlyvisible --name '^Option$' >/dev/null 2>&1 || break; sleep 0.1; done
    xdotool search --onlyvisible --name '^Option$' >/dev/null 2>&1 && fail "Cancel did not close the dialog"
    xdotool windowfocus --sync "$main"
done

# File opened with the mouse, closed with Esc; the next Esc quits.
menu_open()
{
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _MENU && return 0
    done
    return 1
}
xdotool mousemove --window "$main" 15 8 click 1
poll 50 menu_open || fail "the click on File did not open the menu"
xdotool key --clearmodifiers Escape
poll 50 eval '! menu_open' || fail "Esc did not close the menu"
# Had the main window taken the Esc as well, it would be ending by now.
sleep 0.3
kill -0 "$app_pid" 2>/dev/null || fail "the Esc that closed the menu ended the program"
quit

echo "window placement on a small screen: ok"
