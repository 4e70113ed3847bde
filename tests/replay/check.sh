#!/bin/sh
# Replays a golden script and compares the trace with the one checked by hand beside it.
# usage: check.sh DRIVER SCRIPT   (SCRIPT name.script, trace name.jsonl)
driver=$1
script=$2
want=${script%.script}.jsonl
out=$(mktemp -d) || exit 1
# An interrupt ends the script too, through the exit trap.
trap 'rm -rf "$out"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
timeout -k 5 240 "$driver" --shots "$out" < "$script" > "$out/trace.jsonl" || { echo "the driver failed on $script"; exit 1; }
if ! cmp -s "$want" "$out/trace.jsonl"; then
  line=$(cmp "$want" "$out/trace.jsonl" 2>&1 | sed -n 's/.* line \([0-9]*\).*/\1/p')
  echo "trace of $script differs from $want at line ${line:-?} (or in length):"
  [ -n "$line" ] && { echo "want: $(sed -n "${line}p" "$want" | cut -c1-400)"; echo " got: $(sed -n "${line}p" "$out/trace.jsonl" | cut -c1-400)"; }
  exit 1
fi
echo "$(wc -l < "$want") lines as checked"
