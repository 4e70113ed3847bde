#!/bin/sh
# The window draws what the rules drew: every golden game played in the real main window,
# offscreen, gives its checked trace, and at each of its shots and at its end the same four
# pictures as the rules alone on plain canvases.
# usage: window.sh RULES_DRIVER WINDOW_DRIVER SCRIPT...
rules=$1
window=$2
shift 2
tmp=$(mktemp -d) || exit 1
# An interrupt ends the script too, through the exit trap.
trap 'rm -rf "$tmp"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
# Qt wants a private runtime folder, which root has none of outside a login session.
mkdir -m 700 "$tmp/runtime" && export XDG_RUNTIME_DIR="$tmp/runtime"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

for script in "$@"; do
  want=${script%.script}.jsonl
  { cat "$script"; printf '\nshot the-end\n'; } > "$tmp/script"
  rm -rf "$tmp/rules" "$tmp/window"
  mkdir "$tmp/rules" "$tmp/window"
  timeout -k 5 240 "$rules" --shots "$tmp/rules" < "$tmp/script" > "$tmp/rules.jsonl" 2> "$tmp/err" ||
    { fail "the rules' driver failed on $script: $(head -c 300 "$tmp/err")"; continue; }
  timeout -k 5 240 "$window" --shots "$tmp/window" < "$tmp/script" > "$tmp/window.jsonl" 2> "$tmp/err" ||
    { fail "the window's driver failed on $script: $(head -c 300 "$tmp/err")"; continue; }
  cmp -s "$tmp/rules.jsonl" "$tmp/window.jsonl" || fail "$script: the window's trace is not the rules' ($(cmp "$tmp/rules.jsonl" "$tmp/window.jsonl" 2>&1))"
  # Without the added shot's line, the trace is the checked one (documentation scripts have none).
  [ ! -f "$want" ] || sed '$d' "$tmp/window.jsonl" | cmp -s "$want" - || fail "$script: the window's trace is not $want"
  shots=0
  for picture in "$tmp"/rules/*.png; do
    name=$(basename "$picture")
    cmp -s "$picture" "$tmp/window/$name" || fail "$script: $name differs between the window and the rules"
    shots=$((shots + 1))
  done
  [ "$shots" -ge 4 ] && [ "$shots" -eq "$(ls "$tmp/window" | wc -l)" ] || fail "$script: $shots pictures from the rules, $(ls "$tmp/window" | wc -l) from the window"
done

[ $failed -eq 0 ] && echo "$# games: the window's traces and pictures are the rules'"
exit $failed
