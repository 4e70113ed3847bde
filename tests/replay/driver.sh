#!/bin/sh
# The replay driver's own rules: scripts are checked whole before anything runs, the header
# replaces settings file and clock, every command prints its line, shots are 8-bit RGB.
# usage: driver.sh DRIVER
driver=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
tmp=$(mktemp -d) || exit 1
# An interrupt ends the script too, through the exit trap.
trap 'rm -rf "$tmp"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# A malformed line: exit 2, a message naming the line on stderr, no trace at all.
rejects() {
  want_line=$1
  shift
  printf '%s\n' "$@" > "$tmp/script"
  "$driver" < "$tmp/script" > "$tmp/out" 2> "$tmp/err"
  code=$?
  [ $code -eq 2 ] || fail "exit $code, not 2, for: $*"
  [ -s "$tmp/out" ] && fail "printed a trace for: $*"
  grep -q "line $want_line:" "$tmp/err" || fail "message does not name line $want_line for: $* ($(cat "$tmp/err"))"
}
. "$(dirname "$0")/malformed.sh"

# Trace lines: one per command, one per tick, steps counting the lines.
run() {
  printf '%s\n' "$@" > "$tmp/script"
  "$driver" --shots "$tmp" < "$tmp/script" > "$tmp/out" 2> "$tmp/err" || fail "exit $? for: $* ($(cat "$tmp/err"))"
}
field() { sed -n "${1}p" "$tmp/out" | sed -n "s/.*\"$2\":\([^,]*\).*/\1/p"; }

run 'pref 2 16' 'pref 3 17' 'pref 0 -7' 'seed 42' '  # indented comment' 'tick 3' 'pause' 'reset' 'pref 4 -2147483648' \
  'seed 9' 'move -30 5000 left' 'down -1 -1 middle'
[ "$(wc -l < "$tmp/out")" -eq 10 ] || fail "expected 10 lines, got $(wc -l < "$tmp/out")"
steps=$(sed 's/^{"step":\([0-9]*\),"cmd":"\([a-z]*\)".*/\1 \2/' "$tmp/out" | tr '\n' ' ')
[ "$steps" = "0 start 1 tick 2 tick 3 tick 4 pause 5 reset 6 pref 7 seed 8 move 9 down " ] || fail "steps and commands: $steps"
[ "$(field 1 wx),$(field 1 wy)" = "16,17" ] || fail "header size not used: $(field 1 wx),$(field 1 wy)"
grep -q '"pref":\[-7,100,16,17,5\]' "$tmp/out" || fail "header prefs not over the defaults"
sed -n 7p "$tmp/out" | grep -q '"pref":\[-7,100,16,17,-2147483648\]' || fail "body pref not stored as given"
head -1 "$tmp/out" | grep -q '^{"step":0,"cmd":"start","wx":16,"wy":17,"mo":0,"sc":0,"pw":100,"tl":0,"macht":0,"lv":0,"up":99,"upc":0,"die":0,"me":0,"mes":"","ik":0,"sxx":0,"syy":0,"intim":0,"pausemark":false,"pref":\[-7,100,16,17,5\],"balls":\[\],"tubes":\[\],"diggers":\[\],"map":"[0-9a-f]\{544\}"}$' ||
  fail "start line: $(head -1 "$tmp/out" | cut -c1-300)"
cp "$tmp/out" "$tmp/first"
run 'pref 2 16' 'pref 3 17' 'pref 0 -7' 'seed 42' 'tick 3' 'pause' 'reset' 'pref 4 -2147483648' 'seed 9' 'move -30 5000 left' \
  'down -1 -1 middle'
cmp -s "$tmp/out" "$tmp/first" || fail "the same script and seed gave another trace"

# No settings file is read or written: a file beside the driver is neither used nor touched.
beside="$(dirname "$driver")/.$(basename "$driver")"
printf '\115\000\000\000\144\000\000\000\020\000\000\000\020\000\000\000\005\000\000\000' > "$beside"
cp "$beside" "$tmp/settings"
(cd "$tmp" && printf 'tick\n' | "$driver" > "$tmp/out") || fail "run in $tmp"
head -1 "$tmp/out" | grep -q '"wx":24,"wy":20,.*"pref":\[0,100,24,20,5\]' || fail "the settings file was read"
cmp -s "$beside" "$tmp/settings" || fail "the settings file was written"
rm -f "$beside"
[ -n "$(find "$tmp" -name '.*' -type f)" ] && fail "a settings file appeared in the current folder"

# Shots: four 8-bit RGB pictures; the view is black before the first presentation.
run 'pref 2 20' 'pref 3 16' 'seed 3' 'shot before' 'tick 3' 'shot after'
for s in frame background view; do
  [ "$(identify -format '%wx%h %z %[channels]' "$tmp/after-$s.png")" = "480x384 8 srgb" ] ||
    fail "after-$s.png: $(identify -format '%wx%h %z %[channels]' "$tmp/after-$s.png")"
done
[ "$(identify -format '%wx%h %z %[channels]' "$tmp/after-sheet.png")" = "384x240 8 srgb" ] || fail "sheet shot"
[ "$(identify -format '%[max]' "$tmp/before-view.png")" = 0 ] || fail "view not black before the first tick"
[ "$(identify -format '%[max]' "$tmp/after-view.png")" != 0 ] || fail "view black after three ticks"
cmp -s "$tmp/after-view.png" "$tmp/after-frame.png" || fail "the view is not the presented frame"
run 'shot x'
[ -f "$tmp/x-view.png" ] || fail "--shots folder not used"
printf 'tick\nshot y\n' > "$tmp/script"
"$driver" --shots "$tmp/missing/folder" < "$tmp/script" > "$tmp/out" 2> "$tmp/err"
[ $? -eq 1 ] && grep -q 'line 2' "$tmp/err" || fail "an unwritable shot did not stop the run with exit 1"

# Standard input holds at most the 64 MiB a --play file may: more is refused with one line, exit 2.
{ printf 'seed 1\n'; head -c 67108864 /dev/zero | tr '\0' '\n'; } | "$driver" > "$tmp/out" 2> "$tmp/err"
[ $? -eq 2 ] && [ "$(wc -l < "$tmp/err")" -eq 1 ] && grep -q '^pebblorama-replay: standard input: over 67108864 bytes' "$tmp/err" &&
  [ ! -s "$tmp/out" ] || fail "more than 64 MiB on standard input: $(head -c 300 "$tmp/err")"
# A dialog's options line is one step, the stored values in pref; old pref lines play as before.
run 'seed 1' 'tick' 'options 250 30 40 9' 'pref 4 2'
tail -n 2 "$tmp/out" | head -1 | grep -q '"step":2,"cmd":"options",.*"pref":\[0,250,30,40,9\]' || fail "options line: $(tail -n 2 "$tmp/out" | head -1 | head -c 200)"

# What an earlier game left, from the header: the start has it, and a first drag that stays on
# that cell toggles nothing. A later format is refused whole, naming its line.
run '# pebblorama recording 2' 'seed 5' 'last 120 144' 'pausemark 1' 'move -1 -1 none' 'down 125 150' 'move 130 160 left'
head -1 "$tmp/out" | grep -q '"sxx":120,"syy":144,"intim":0,"pausemark":true,' || fail "header last and pausemark: $(head -1 "$tmp/out" | head -c 300)"
[ "$(field 3 map)" = "$(field 4 map)" ] || fail "a drag on the last cell toggled it"
run 'seed 5' 'move -1 -1 none' 'down 125 150' 'move 130 160 left'
[ "$(field 3 map)" != "$(field 4 map)" ] || fail "without the header the drag toggles the cell"
rejects 2 'seed 1' '# pebblorama recording 3' 'tick'
rejects 2 'tick' 'last 1 2'

[ $failed -eq 0 ] && echo "driver checks passed"
exit $failed
