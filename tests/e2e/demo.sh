#!/bin/bash
# A game recorded with --record in a real X server, played with real X events: a click to
# start, drags with the left button held, a right click, P twice, O with a typed tube count and
# OK, F1, a second game, Esc. The replay driver given the recording must end in the state the
# program wrote at exit, and so must --play with --speed and --exit-at-end. Where they part,
# the message names the first command after which they do (both programs trace every step
# into PEBBLORAMA_TRACE). The caption of --play names the recording, and says when it has
# ended. Then Esc ends a demo that still plays.
set -u
bin=$(readlink -f "$1")
driver=$(readlink -f "$2")
. "$(dirname "$0")/../support/xserver.sh"

fail() { echo "FAIL: $*"; exit 1; }
need_tools Xvfb xdotool xwininfo
session_with_copy "$bin"

# The recording's line that gives trace step $2 (the driver's numbering), for messages.
command_of_step()
{
    awk -v want="$2" '
        /^[ \t]*(#|$)/ { next }
        !body && ($1 == "pref" || $1 == "seed") { next }
        { body = 1; k = ($1 == "tick" && NF > 1) ? $2 : 1
          if (s + k >= want) { printf "line %d, \"%s\"", NR, $0; exit }
          s += k }' "$1"
}

# Why two traces of the recording $1 differ: the first command after which they part.
parting()
{
    local n
    n=$(cmp "$2" "$3" 2>&1 | sed -n 's/.* line \([0-9]*\).*/\1/p')
    if [ -z "$n" ]; then
        echo "  the traces agree as far as both go ($(wc -l < "$2") and $(wc -l < "$3") lines)"
        return
    fi
    if [ "$n" -eq 1 ]; then
        echo "  they differ from the start"
    else
        echo "  they part after step $((n - 1)): the recording's $(command_of_step "$1" $((n - 1)))"
    fi
    echo "  $4: $(sed -n "${n}p" "$2" | cut -c1-400)"
    echo "  $5: $(sed -n "${n}p" "$3" | cut -c1-400)"
}

PEBBLORAMA_TRACE="$work/program.jsonl" ./pebblorama --record "$work/game.rec" 2>"$work/stderr" &
app_pid=$!
main=$(viewable Pebblorama) || fail "no main window: $(cat "$work/stderr")"
xdotool windowfocus --sync "$main" || fail "cannot focus the main window"
bar=$(($(xwininfo -id "$main" | sed -n 's/.*Height: *//p') - 24 * 20))

# Window coordinates of the centre of cell (col, row); the view sits 8 pixels right.
cx() { echo $((8 + 24 * $1 + 12)); }
cy() { echo $((bar + 24 * $1 + 12)); }
drag()  # col row col row ...: the left button held from the first cell through the others
{
    xdotool mousemove --window "$main" "$(cx "$1")" "$(cy "$2")" mousedown 1
    shift 2
    while [ $# -ge 2 ]; do
        sleep 0.05
        xdotool mousemove --window "$main" "$(cx "$1")" "$(cy "$2")"
        shift 2
    done
    xdotool mouseup 1
}

sleep 1
xdotool mousemove --window "$main" 300 300 click 1
sleep 1
drag 2 6 3 6 4 6 5 6 6 6 7 6
drag 10 3 10 4 10 5 10 6 11 6 12 6
xdotool mousemove --window "$main" "$(cx 14)" "$(cy 9)" click 3
sleep 1
xdotool key --window "$main" p
sleep 0.7
xdotool key --window "$main" p
sleep 0.5

xdotool key --window "$main" o
dlg=$(viewable Option) || fail "O did not open the Option window"
xdotool windowfocus --sync "$dlg" || fail "cannot focus the dialog"
# Focus starts on the interval; Tab visits the sizes, then the tubes.
xdotool key --delay 50 Tab Tab Tab ctrl+a
xdotool type --delay 50 3
# OK by its mnemonic; under Xvfb the first Alt chord after typing may be lost, so again.
open_dialog() { xdotool search --onlyvisible --name '^Option$' >/dev/null 2>&1; }
for _ in 1 2 3 4 5; do
    sleep 0.5
    xdotool key alt+o
    for _ in $(seq 20); do open_dialog || break; sleep 0.1; done
    open_dialog || break
done
open_dialog && fail "Alt+O did not close the dialog"
xdotool windowfocus --sync "$main"
sleep 1
xdotool key --window "$main" F1
sleep 1
xdotool mousemove --window "$main" 200 300 click 1
sleep 1
drag 3 8 4 8 5 8 5 9 5 10
sleep 1.5
xdotool key --clearmodifiers Escape
app_wait || fail "still running after Esc"
[ "$app_rc" -eq 0 ] || fail "exit code $app_rc: $(cat "$work/stderr")"

rec=$work/game.rec
last=$(tail -n 1 "$rec")
case $last in '# {"step":'*) ;; *) fail "the recording does not end in the final state: $last" ;; esac
final=${last#\# }
grep -qx 'pref 4 5' "$rec" && grep -qx 'options [0-9]* [0-9]* [0-9]* 3' "$rec" ||
    fail "no header tube count 5 and dialog tube count 3"
for cmd in 'down [0-9]* [0-9]* left' 'down [0-9]* [0-9]* right' 'move [0-9]* [0-9]* left' pause reset 'tick [0-9]*'; do
    grep -qx "$cmd" "$rec" || fail "the recording has no line '$cmd'"
done
[ "$(grep -cx pause "$rec")" -eq 2 ] || fail "P twice is not two pause lines"
[ -f .pebblorama ] && [ "$(od -An -j16 -N1 -tu1 .pebblorama | tr -d ' ')" = 3 ] ||
    fail "the settings file was not saved as usual"

# The driver, given the recording, ends where the program ended.
"$driver" < "$rec" > "$work/driver.jsonl" 2> "$work/driver.err" || fail "the driver failed: $(cat "$work/driver.err")"
if [ "$(tail -n 1 "$work/driver.jsonl")" != "$final" ]; then
    echo "FAIL: the driver does not end in the state the program ended in"
    parting "$rec" "$work/program.jsonl" "$work/driver.jsonl" program driver
    exit 1
fi

# --play, faster, in the real window, ends there too; it writes no settings file.
rm .pebblorama
PEBBLORAMA_TRACE="$work/play.jsonl" timeout -k 5 60 ./pebblorama --play "$rec" --speed 5 --exit-at-end \
    > "$work/play.out" 2> "$work/play.err"
code=$?
[ $code -eq 0 ] || fail "--play ended with $code: $(cat "$work/play.err")"
if [ "$(cat "$work/play.out")" != "$final" ]; then
    echo "FAIL: --play does not end in the state the program ended in"
    parting "$rec" "$work/program.jsonl" "$work/play.jsonl" program "--play"
    exit 1
fi
[ -e .pebblorama ] && fail "--play wrote the settings file"

# The caption names the demo, and says when it has ended; Esc then ends the program.
./pebblorama --play "$rec" --speed 10000 > "$work/play.out" 2> "$work/play.err" &
app_pid=$!
main=$(viewable 'Pebblorama - game\.rec \(ended\)') ||
    fail "no window named 'Pebblorama - game.rec (ended)' at the end: $(xdotool search --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers Escape
app_wait || fail "an ended --play still running after Esc"

# Esc ends a demo that still plays, with nothing printed and no settings written.
./pebblorama --play "$rec" > "$work/play.out" 2> "$work/play.err" &
app_pid=$!
main=$(viewable 'Pebblorama - game\.rec') || fail "no window named 'Pebblorama - game.rec' for --play: $(cat "$work/play.err")"
xdotool windowfocus --sync "$main"
sleep 1
xdotool mousemove --window "$main" 300 300 click 1 key --window "$main" F1
xdotool key --clearmodifiers Escape
app_wait || fail "--play still running after Esc"
[ "$app_rc" -eq 0 ] || fail "--play ended with $app_rc after Esc: $(cat "$work/play.err")"
[ -s "$work/play.out" ] && fail "--play printed a state line though it was ended early"
[ -e .pebblorama ] && fail "--play wrote the settings file at Esc"

# At any speed on a big field the window answers: Esc and TERM act within a generous 2 s.
printf 'pref 1 1\npref 2 1000\npref 3 1000\nseed 1\ntick 1000000\n' > "$work/big.demo"
for how in Esc TERM; do
    ./pebblorama --play "$work/big.demo" --speed 10000 > "$work/play.out" 2> "$work/play.err" &
    app_pid=$!
    main=$(viewable 'Pebblorama - big\.demo') || fail "no window for the big demo: $(cat "$work/play.err")"
    sleep 2
    start=$(date +%s%N)
    if [ $how = Esc ]; then
        xdotool windowfocus --sync "$main"
        xdotool key --clearmodifiers Escape
    else
        kill -TERM $app_pid
    fi
    for _ in $(seq 100); do kill -0 $app_pid 2>/dev/null || break; sleep 0.05; done
    took=$(( ($(date +%s%N) - start) / 1000000 ))
    app_wait || fail "the big demo still runs after $how"
    [ $took -lt 2000 ] || fail "$how took $took ms on a 1000 x 1000 field at speed 10000"
done

echo "record and play end to end: ok ($(grep -c . "$rec") lines, $(wc -l < "$work/driver.jsonl") steps)"
