#!/bin/sh
# Start-up to the first presented frame, resident memory and CPU use of the real program in a
# real X server (Xvfb).
# Usage: bench/measure.sh [BUILD_DIR]   (BUILD_DIR holds pebblorama and bench/bench_tick;
#                                         default build-bench, as `make bench` leaves it)
build=${1:-build-bench}
prog=$(cd "$(dirname "$build/pebblorama")" && pwd)/pebblorama
bench=$(cd "$build/bench" && pwd)/bench_tick
fail() { echo "FAIL: $*"; exit 1; }
. "$(dirname "$0")/../tests/support/xserver.sh"
[ -x "$prog" ] && [ -x "$bench" ] || fail "build pebblorama and bench_tick in $build first"

session_start || fail "could not start Xvfb"

# CPU seconds (user + system) a process has used so far.
cpu() { awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) / hz }' /proc/$1/stat; }
minus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a - b }'; }

echo "Start-up to the first presented frame (default settings, 5 runs):"
for i in 1 2 3 4 5; do
  before=$(date +%s%N)
  line=$("$bench" --first-frame 2>/dev/null | grep '^first frame')
  after=$(echo "$line" | sed -n 's/.*realtime \([0-9]*\).*/\1/p')
  echo "  $line" | sed 's/, realtime [0-9]*//'
  echo "    from exec: $(( (after - before) / 1000000 )) ms"
done

# Starts a copy of the program beside a settings file of the given size; waits for its window.
start() {
  rm -rf "$work/run" && mkdir "$work/run" && cp "$prog" "$work/run/pebblorama" || fail "cannot copy the program"
  # 20 bytes, little-endian: high score 0, interval 100 ms, width, height, 5 tubes.
  le() { printf "\\$(printf %03o $(($1 & 255)))\\$(printf %03o $(($1 >> 8 & 255)))\\000\\000"; }
  { le 0; le 100; le $1; le $2; le 5; } > "$work/run/.pebblorama"
  (cd "$work/run" && exec ./pebblorama > app.log 2>&1) &
  app_pid=$!
  i=0
  win=""
  while [ $i -lt ${3:-30} ] && [ -z "$win" ]; do
    win=$(timeout 2 xdotool search --sync --onlyvisible --name '^Pebblorama$' 2>/dev/null | head -n 1)
    kill -0 $app_pid 2>/dev/null || { echo "  the program ended: $(cat "$work/run/app.log")"; app_pid=""; return 1; }
    i=$((i + 1))
  done
  [ -n "$win" ]
}
stop() {
  kill $app_pid 2>/dev/null
  wait $app_pid 2>/dev/null
  app_pid=""
}

echo "Resident memory (VmRSS after 3 s; VmHWM the peak):"
for size in "24 20" "1000 1000"; do
  set -- $size
  if start $1 $2 60; then
    sleep 3
    pid=$app_pid
    echo "  $1 x $2 cells: $(grep -E 'VmRSS|VmHWM' /proc/$pid/status | tr -s ' \t' ' ' | tr '\n' ' ')"
    if [ "$1" = 1000 ]; then
      c0=$(cpu $pid); sleep 10; c1=$(cpu $pid)
      echo "    CPU in 10 s on the title screen: $(minus $c1 $c0) s"
    fi
  else
    echo "  $1 x $2 cells: no window"
  fi
  stop
done

echo "CPU time used in 10 s at the default interval (100 ms), 24 x 20 cells:"
if start 24 20; then
  pid=$app_pid
  sleep 2
  c0=$(cpu $pid); x0=$(cpu $xvfb_pid); sleep 10; c1=$(cpu $pid); x1=$(cpu $xvfb_pid)
  echo "  title screen: program $(minus $c1 $c0) s, X server $(minus $x1 $x0) s"
  xdotool mousemove --window "$win" 100 100 click 1
  sleep 2
  c0=$(cpu $pid); x0=$(cpu $xvfb_pid); sleep 10; c1=$(cpu $pid); x1=$(cpu $xvfb_pid)
  echo "  a game:       program $(minus $c1 $c0) s, X server $(minus $x1 $x0) s"
fi
stop
