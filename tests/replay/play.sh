#!/bin/sh
# --record and --play from the command line. Without a display: every script the driver
# refuses, a recording that cannot be read (a pipe, a device, a file too large) and a file that
# cannot be written are refused with exit code 2 before any window opens, and so are wrong
# options; --record leaves an earlier recording as it was. Offscreen: the golden games
# and the demo played to their end print the driver's last trace line; a cut last line is
# left out with a warning.
# usage: play.sh GAME REPLAY-FOLDER
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
golden=$2
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
trap 'exit 1' INT TERM
# Qt wants a private runtime folder, which root has none of outside a login session.
mkdir -m 700 "$tmp/runtime" && export XDG_RUNTIME_DIR="$tmp/runtime"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Any window would need the display, which is not there: the program could only abort.
nowindow() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$game" "$@" > "$tmp/out" 2> "$tmp/err"; }

rejects() {
  want_line=$1
  shift
  printf '%s\n' "$@" > "$tmp/script"
  nowindow --play "$tmp/script"
  code=$?
  [ $code -eq 2 ] || fail "exit $code, not 2, for: $* ($(cat "$tmp/err"))"
  [ -s "$tmp/out" ] && fail "printed something for: $*"
  grep -q "^pebblorama: $tmp/script: script line $want_line:" "$tmp/err" ||
    fail "message does not name line $want_line for: $* ($(cat "$tmp/err"))"
}
. "$golden/malformed.sh"

refused() {
  what=$1
  shift
  nowindow "$@"
  code=$?
  [ $code -eq 2 ] || fail "exit $code, not 2, for $*: $(cat "$tmp/err")"
  grep -q "$what" "$tmp/err" || fail "no message '$what' for $*: $(cat "$tmp/err")"
  # The program is named one way, however it was started.
  grep -q "^pebblorama: " "$tmp/err" || fail "the message does not begin with 'pebblorama: ' for $*: $(cat "$tmp/err")"
}
refused "cannot read $tmp/missing" --play "$tmp/missing"
refused "cannot read $tmp:" --play "$tmp"
refused "cannot record into $tmp/missing/demo:" --record "$tmp/missing/demo"
refused "cannot record into $tmp:" --record "$tmp"
: > "$tmp/empty"
refused "$tmp/empty: the recording is empty" --play "$tmp/empty"
printf '# a comment\n\n' > "$tmp/empty"
refused "$tmp/empty: the recording is empty" --play "$tmp/empty"
# A binary file: its bytes reach the terminal escaped.
printf '\177ELF\002\001\033[2J\n' > "$tmp/binary"
refused "$tmp/binary: script line 1: unknown command '\\\\x7fELF\\\\x02\\\\x01\\\\x1b\\[2J'" --play "$tmp/binary"
grep -q "$(printf '\033')" "$tmp/err" && fail "an escape character reached the terminal"
printf 'tick\n' > "$tmp/script"
refused "speed" --play "$tmp/script" --speed 0
refused "speed" --play "$tmp/script" --speed 1.5
refused "speed" --play "$tmp/script" --speed x
refused "speed" --speed 2
refused "exit-at-end" --exit-at-end
refused "record" --record "$tmp/new" --play "$tmp/script"
[ -e "$tmp/new" ] && fail "--record with --play created the file"

# What --play refuses at once, with one line naming the file and why: a pipe without a writer
# (which would block), a device without end, a file over the size a recording may have.
mkfifo "$tmp/fifo"
truncate -s 65M "$tmp/huge"
for what in "fifo:a pipe" "/dev/zero:a character device" "huge:68157440 bytes"; do
  file=${what%%:*}
  case $file in /*) ;; *) file=$tmp/$file ;; esac
  timeout -k 2 10 "$game" --play "$file" > "$tmp/out" 2> "$tmp/err"
  code=$?
  [ $code -eq 2 ] || fail "exit $code, not 2, for --play $file: $(head -c 300 "$tmp/err")"
  [ "$(wc -l < "$tmp/err")" -eq 1 ] && grep -q "cannot read $file: ${what#*:}" "$tmp/err" ||
    fail "not one line naming $file and '${what#*:}': $(head -c 300 "$tmp/err")"
done

# --record without a display: an earlier recording stays byte for byte, and nothing is left.
mkdir "$tmp/rec"
printf '# an earlier game\ntick 5\n' > "$tmp/rec/keep.demo"
cp "$tmp/rec/keep.demo" "$tmp/keep.copy"
nowindow --record "$tmp/rec/keep.demo"
code=$?
[ $code -eq 1 ] || fail "exit $code, not 1, for --record without a display: $(cat "$tmp/err")"
cmp -s "$tmp/rec/keep.demo" "$tmp/keep.copy" || fail "--record without a display changed the earlier recording"
[ "$(ls "$tmp/rec")" = keep.demo ] || fail "--record without a display left files: $(ls "$tmp/rec")"
# So too where no new file can be made beside it, and the old one is written straight into:
# an ordinary user's own file in a folder that is not theirs.
if command -v setpriv > /dev/null; then
  chmod 755 "$tmp" "$tmp/rec"
  chmod 666 "$tmp/rec/keep.demo"
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb setpriv --reuid=4242 --regid=4242 --clear-groups \
    "$game" --record "$tmp/rec/keep.demo" > /dev/null 2> "$tmp/err"
  code=$?
  [ $code -eq 1 ] || fail "exit $code, not 1, for --record without a display as another user: $(cat "$tmp/err")"
  cmp -s "$tmp/rec/keep.demo" "$tmp/keep.copy" || fail "--record without a display emptied a file it could not replace"
  chmod 700 "$tmp"
fi

# Played offscreen as fast as it goes, every golden game ends in the driver's last line.
play() {
  QT_QPA_PLATFORM=offscreen timeout -k 5 120 "$game" --play "$1" --speed 1000 --exit-at-end > "$tmp/out" 2> "$tmp/err"
}
for script in "$golden"/*.script "$golden"/../../docs/demo.script; do
  [ -f "$script" ] || continue
  play "$script" || fail "exit $? playing $script: $(cat "$tmp/err")"
  tail -n 1 "${script%.script}.jsonl" | cmp -s - "$tmp/out" || fail "$script played does not end as its trace"
done

# A killed recorder: the cut line is left out, with a warning.
cp "$golden/game.script" "$tmp/cut"
printf 'tick 1' >> "$tmp/cut"
play "$tmp/cut" || fail "exit $? playing a cut recording: $(cat "$tmp/err")"
grep -q "is cut off" "$tmp/err" || fail "no warning for a cut line: $(cat "$tmp/err")"
tail -n 1 "$golden/game.jsonl" | cmp -s - "$tmp/out" || fail "the cut recording did not play to the line before"

# A recorder killed while it plays leaves the earlier recording as it was, and beside it the new
# one, which replays; --play ends where the driver does. The program is a copy, so that its
# settings file is a fresh one.
mkdir "$tmp/bin" "$tmp/kill"
cp "$game" "$tmp/bin/pebblorama"
cp "$tmp/keep.copy" "$tmp/kill/game.demo"
QT_QPA_PLATFORM=offscreen "$tmp/bin/pebblorama" --record "$tmp/kill/game.demo" 2> "$tmp/err" &
pid=$!
# Ticks every 100 ms from the start: 20 of them make a line "tick 20".
grown() { grep -qs '^tick [2-9][0-9]' "$tmp"/kill/game.demo.*; }
i=0
while ! grown && [ $i -lt 300 ] && kill -0 $pid 2>/dev/null; do sleep 0.1; i=$((i + 1)); done
grown || fail "the recorder wrote no run of 20 ticks in 30 s: $(cat "$tmp/err")"
kill -KILL $pid
wait $pid 2>/dev/null
cmp -s "$tmp/kill/game.demo" "$tmp/keep.copy" || fail "a killed recorder changed the earlier recording"
set -- "$tmp"/kill/game.demo.*
killed=$1
[ $# -eq 1 ] && [ -f "$killed" ] || fail "no one new recording beside the earlier one: $(ls "$tmp/kill")"
"$(dirname "$game")/tools/replay/pebblorama-replay" < "$killed" > "$tmp/killed.jsonl" ||
  fail "the driver refused a killed recording: $(head -c 300 "$killed")"
[ "$(wc -l < "$tmp/killed.jsonl")" -gt 5 ] || fail "the killed recording holds $(wc -l < "$tmp/killed.jsonl") steps"
play "$killed" || fail "exit $? playing a killed recording: $(cat "$tmp/err")"
tail -n 1 "$tmp/killed.jsonl" | cmp -s - "$tmp/out" || fail "the killed recording played does not end as its trace"

[ $failed -eq 0 ] && echo "play and record checks passed"
exit $failed
