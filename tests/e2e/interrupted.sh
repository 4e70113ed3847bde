#!/bin/bash
# A game under way survives every way of leaving it but Reset: Esc, TERM, HUP, the X server
# lost and a kill. Each time the next start shows it paused, in the state the program left it
# (its trace's last line, step and command aside), and its recording goes on in the same file:
# continued and quit again, the recording plays in the replay driver to the very state the
# program ended in. A --record run takes it up too and records it whole; quit, it gives the game
# back as it stood. F1 then leaves nothing to continue.
# Usage: interrupted.sh PATH_TO_PEBBLORAMA PATH_TO_REPLAY_DRIVER
set -u
bin=$(readlink -f "$1")
driver=$(readlink -f "$2")
. "$(dirname "$0")/../support/xserver.sh"

fail() { echo "FAIL: $*"; exit 1; }
need_tools Xvfb xdotool xwininfo
session_with_copy "$bin"
data="$work/run/.pebblorama.d"

# The state of a trace line, without the step and the command that name it.
state() { sed 's/^{"step":[0-9]*,"cmd":"[a-z]*",//'; }
# The last whole line of a file.
last_line()
{
    if [ -z "$(tail -c 1 "$1")" ]; then tail -n 1 "$1"; else tail -n 2 "$1" | head -n 1; fi
}

# start NAME [OPTION...]
start()
{
    env --default-signal=TERM,HUP,INT PEBBLORAMA_TRACE="$work/$1.trace" ./pebblorama "${@:2}" >"$work/stderr" 2>&1 &
    app_pid=$!
    main=$(viewable Pebblorama) || fail "$1: no main window: $(cat "$work/stderr")"
    focus "$main" || fail "$1: the main window did not get the focus"
}

key() { focus "$main" && xdotool key --clearmodifiers "$1"; }

# The trace's last mode, 0 title, 1 play, 2 game over, 3 pause.
mode() { last_line "$work/$1.trace" | sed 's/.*"mo":\([0-9]\).*/\1/'; }

# A game started with a click, played a while with a drag, then paused.
play_and_pause()
{
    xdotool mousemove --window "$main" 200 200 click 1
    poll 50 test "$(mode "$1")" = 1 || fail "$1: the click started no game"
    sleep 1
    xdotool mousemove --window "$main" 120 150 mousedown 1 mousemove --window "$main" 250 150 mouseup 1
    sleep 1
    key p
    poll 50 test "$(mode "$1")" = 3 || fail "$1: P did not pause the game"
}

# Ends the program the way named; it may have to go down hard.
interrupt()
{
    case $1 in
    esc) key Escape ;;
    term) kill -TERM "$app_pid" ;;
    hup) kill -HUP "$app_pid" ;;
    kill) kill -KILL "$app_pid" ;;
    lostx)
        kill -KILL "$xvfb_pid"
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
        ;;
    esac
    app_wait || fail "$1: still running 10 s later"
    if [ "$1" = lostx ]; then
        rm -f "$work/display"
        xserver_start "$work" || fail "the X server did not start again"
    fi
}

for way in esc term hup lostx kill; do
    rm -rf "$data"
    start "$way-1"
    play_and_pause "$way-1"
    sleep 0.5
    interrupt "$way"
    before=$(last_line "$work/$way-1.trace" | state)

    start "$way-2"
    after=$(head -n 1 "$work/$way-2.trace" | state)
    [ -n "$after" ] && [ "$after" = "$before" ] ||
        fail "$way: the game came back as
$after
not as it stood:
$before"
    # P continues it; a while later Esc leaves it under way again, in the same recording.
    key p
    poll 50 test "$(mode "$way-2")" = 1 || fail "$way: P did not continue the game"
    sleep 1
    key Escape
    app_wait || fail "$way: Esc did not end the second run"
    games=$(ls "$data" | grep -c '^game-.*\.demo$')
    [ "$games" -eq 1 ] || fail "$way: $games recordings of games under way: $(ls "$data")"
    replayed=$("$driver" <"$data"/game-*.demo | tail -n 1 | state)
    [ "$replayed" = "$(last_line "$work/$way-2.trace" | state)" ] ||
        fail "$way: the recording of the game continued does not play to where it stood"
    echo "$way: the game came back paused as it stood, and its recording plays to its end"
done

# A --record run takes the game up as it stood, its recording beginning with the game's own: it
# plays in the driver to the state the run quit in, its last line that same state. The game
# goes back as it stood before the run took it up.
start record-1 --record "$work/continued.demo"
taken=$(head -n 1 "$work/record-1.trace" | state)
[ "$(mode record-1)" = 3 ] || fail "record: the --record run did not take the game up"
key p
poll 50 test "$(mode record-1)" = 1 || fail "record: P did not continue the game"
sleep 1
key Escape
app_wait || fail "record: Esc did not end the --record run"
replayed=$("$driver" <"$work/continued.demo" | tail -n 1)
[ "# $replayed" = "$(tail -n 1 "$work/continued.demo")" ] && [ "$(echo "$replayed" | state)" = "$(last_line "$work/record-1.trace" | state)" ] ||
    fail "record: the recording of the --record run does not play to where it quit"
games=$(ls "$data" | grep -c '^game-.*\.demo$')
[ "$games" -eq 1 ] || fail "record: $games recordings of games under way: $(ls "$data")"
echo "record: a --record run took the game up and recorded it whole"

# F1 ends the game as the last game: the next start is the title screen.
start reset-1
[ "$(head -n 1 "$work/reset-1.trace" | state)" = "$taken" ] || fail "record: the game did not go back as it stood"
key p
poll 50 test "$(mode reset-1)" = 1 || fail "reset: P did not continue the game"
key F1
poll 50 test "$(mode reset-1)" = 0 || fail "reset: F1 did not show the title screen"
key Escape
app_wait || fail "reset: Esc did not end the program"
start reset-2
[ "$(head -n 1 "$work/reset-2.trace" | sed 's/.*"mo":\([0-9]\).*/\1/')" = 0 ] || fail "reset: a game came back after F1"
[ -f "$data/last.demo" ] || fail "reset: the game is not the last game"
key Escape
app_wait || fail "reset: Esc did not end the program"
echo "PASS: Esc, TERM, HUP, a lost X server and a kill keep the game under way; a --record run records it whole and gives it back; F1 ends it"
