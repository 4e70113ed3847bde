#!/bin/bash
# The program under a window manager (openbox on 1280 x 1024): the main window with its frame
# lies inside the screen, for a field far larger than the screen and for the default one, which
# keeps its size and is centred with its frame; a main window destroyed by another client ends
# the program as a close does.
set -u
bin=$(readlink -f "$1")
. "$(dirname "$0")/../support/xserver.sh"

fail() { echo "FAIL: $*"; exit 1; }
need_tools Xvfb xdotool xwininfo xprop openbox
session_with_copy "$bin"
wm_start "$work" || fail "openbox does not manage windows: $(cat "$work/openbox.log")"

# The settings file for a playfield of $1 x $2 cells, other values the defaults.
settings()
{
    for v in 0 100 "$1" "$2" 5; do
        printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24 & 255)))"
    done >.pebblorama
}

# "x y width height" of window $1 with its frame: the client from xwininfo, the frame's extents
# (left, right, top, bottom) from the window manager. Fails while it has not framed it.
framed()
{
    local ext
    ext=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ,)
    [ -n "$ext" ] || return 1
    xwininfo -id "$1" | awk -v ext="$ext" 'BEGIN {split(ext, e, " ")}
        /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF}
        END {print x - e[1], y - e[3], w + e[1] + e[2], h + e[3] + e[4]}'
}

inside()
{
    read -r x y w h < <(framed "$main") || return 1
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1280 ] && [ $((y + h)) -le 1024 ]
}

for size in "1000 1000" "24 20"; do
    set -- $size
    settings "$1" "$2"
    ./pebblorama >"$work/stderr" 2>&1 &
    app_pid=$!
    main=$(viewable Pebblorama) || fail "no main window: $(cat "$work/stderr")"
    poll 100 framed "$main" >/dev/null || fail "$1 x $2 cells: never framed"
    poll 100 inside || fail "$1 x $2 cells: window with frame $(framed "$main") is not inside 1280x1024"
    read -r x y w h < <(framed "$main")
    echo "$1 x $2 cells: window with frame ${w}x${h} at $x,$y"
    if [ "$1" -eq 24 ]; then
        read -r cw ch < <(xwininfo -id "$main" | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}')
        [ "$cw" -eq 576 ] || fail "the default window is $cw pixels wide"
        [ $(((1280 - w) / 2 - x)) -ge -1 ] && [ $(((1280 - w) / 2 - x)) -le 1 ] || fail "not centred across: at $x"
        [ $(((1024 - h) / 2 - y)) -ge -1 ] && [ $(((1024 - h) / 2 - y)) -le 1 ] || fail "not centred down: at $y"
    fi
    focus "$main" || fail "no focus"
    xdotool key --clearmodifiers Escape
    app_wait || fail "still running after Esc"
    [ "$app_rc" -eq 0 ] || fail "exit code $app_rc: $(cat "$work/stderr")"
done
# Another X client destroys the main window: it ends as a close by the window system does,
# the settings saved, exit code 0.
rm -f .pebblorama
./pebblorama >"$work/stderr" 2>&1 &
app_pid=$!
main=$(viewable Pebblorama) || fail "no main window: $(cat "$work/stderr")"
poll 100 framed "$main" >/dev/null || fail "never framed"
# A confirmed interval of 217, which the close must save (a run with nothing of its own saves
# nothing).
focus "$main" || fail "the main window did not get the focus"
xdotool key --clearmodifiers o
dlg=$(viewable Option) || fail "O did not open the Option window"
focus "$dlg" || fail "the dialog did not get the focus"
xdotool key --delay 50 ctrl+a
xdotool type --delay 50 217
dialog_gone() { ! xdotool search --onlyvisible --name '^Option$' >/dev/null 2>&1; }
for _ in 1 2 3 4 5; do
    xdotool key alt+o
    poll 20 dialog_gone && break
done
dialog_gone || fail "Alt+O did not close the dialog"
xdotool windowclose "$main"
app_wait || fail "still running 10 s after its window was destroyed"
[ "$app_rc" -eq 0 ] || fail "the window destroyed: exit code $app_rc: $(cat "$work/stderr")"
[ "$(od -An -v -tu4 -j4 -N4 .pebblorama 2>/dev/null | tr -d ' ')" = 217 ] ||
    fail "the window destroyed: the settings were not saved"
echo "the window under a window manager: ok"
