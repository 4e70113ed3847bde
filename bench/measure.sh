#!/bin/sh
# Start-up to the first presented frame, resident memory and CPU use of the real program in a
# real X server (Xvfb), beside a bare Qt window doing the least a game can do each tick.
# Usage: bench/measure.sh [BUILD_DIR]   (BUILD_DIR holds pebblorama and bench/bench_tick;
#                                         default build-bench, as `make bench` leaves it)
build=${1:-build-bench}
prog=$(cd "$(dirname "$build/pebblorama")" && pwd)/pebblorama
bench=$(cd "$build/bench" && pwd)/bench_tick
fail() { echo "FAIL: $*"; exit 1; }
. "$(dirname "$0")/../tests/support/xserver.sh"
[ -x "$prog" ] && [ -x "$bench" ] || fail "build pebblorama and bench_tick in $build first"

session_start || fail "could not start Xvfb"

# CPU seconds a process has used so far, all its threads, to the nanosecond the scheduler
# counts (the clock ticks of /proc/PID/stat would round a few hundredths to 0 or 1).
cpu() { cat /proc/$1/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%.6f", ns / 1e9 }'; }
minus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.6f", a - b }'; }
# CPU seconds used by the program and the X server over $1 seconds: the share of one core, and
# the CPU time per tick at the interval of 100 ms.
span() {
  c0=$(cpu $pid); x0=$(cpu $xvfb_pid); sleep $1; c1=$(cpu $pid); x1=$(cpu $xvfb_pid)
  awk -v c="$(minus $c1 $c0)" -v x="$(minus $x1 $x0)" -v s="$1" 'BEGIN {
    printf "program %.3f s (%.3f %% of a core, %.3f ms a tick), X server %.3f s (%.3f %%)", c, 100 * c / s, 1000 * c / (10 * s), x, 100 * x / s }'
}

echo "Start-up to the first presented frame (default settings, 5 runs):"
for i in 1 2 3 4 5; do
  before=$(date +%s%N)
  line=$("$bench" --first-frame 2>/dev/null | grep '^first frame')
  after=$(echo "$line" | sed -n 's/.*realtime \([0-9]*\).*/\1/p')
  echo "  $line" | sed 's/, realtime [0-9]*//'
  echo "    from exec: $(( (after - before) / 1000000 )) ms"
done

# The share of a core in a line that span printed.
share() { echo "$1" | sed -n 's/.*(\([0-9.]*\) % of a core.*/\1/p'; }
against() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf " = %.2f x the floor", a / b }'; }

seconds=${MEASURE_SECONDS:-20}
# Any Qt Widgets program pays for a timer, a repaint and a transfer to the X server every tick:
# a bare window that moves one cell every 100 ms shows what that costs here, in the same run.
echo "A bare Qt window repainting one moving cell every 100 ms, CPU time over $seconds s:"
"$bench" --idle-floor > /dev/null 2>&1 &
pid=$!
if timeout 30 xdotool search --sync --onlyvisible --name '^idle floor$' > /dev/null 2>&1; then
  sleep 3
  line=$(span $seconds)
  floor=$(share "$line")
  echo "  the floor:    $line"
else
  floor=0
  echo "  no window"
fi
kill $pid 2>/dev/null
wait $pid 2>/dev/null

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# The X server's shared memory (the window's image goes through it) and resident memory, in kB.
xshm() { awk '/RssShmem/ { print $2 }' /proc/$xvfb_pid/status; }
xrss() { awk '/VmRSS/ { print $2 }' /proc/$xvfb_pid/status; }

# Starts a copy of the program beside a settings file of the given size; waits up to $3 s for
# its window and leaves the time from exec to the window in $window_ms.
start() {
  rm -rf "$work/run" && mkdir "$work/run" && cp "$prog" "$work/run/pebblorama" || fail "cannot copy the program"
  # 20 bytes, little-endian: high score 0, interval 100 ms, width, height, 5 tubes.
  le() { printf "\\$(printf %03o $(($1 & 255)))\\$(printf %03o $(($1 >> 8 & 255)))\\000\\000"; }
  { le 0; le 100; le $1; le $2; le 5; } > "$work/run/.pebblorama"
  t_exec=$(now_ms)
  (cd "$work/run" && exec ./pebblorama > app.log 2>&1) &
  app_pid=$!
  win=""
  while [ -z "$win" ] && [ $(( $(now_ms) - t_exec )) -lt $(( ${3:-30} * 1000 )) ]; do
    win=$(xdotool search --onlyvisible --name '^Pebblorama$' 2>/dev/null | head -n 1)
    kill -0 $app_pid 2>/dev/null || { echo "  the program ended: $(cat "$work/run/app.log")"; app_pid=""; return 1; }
    [ -n "$win" ] || sleep 0.05
  done
  window_ms=$(( $(now_ms) - t_exec ))
  [ -n "$win" ]
}
stop() {
  kill $app_pid 2>/dev/null
  wait $app_pid 2>/dev/null
  app_pid=""
}

# Waits until the program uses less than 15 % of a core over $1 seconds (half a second unless
# given), at most 3 minutes.
settle() {
  step=${1:-0.5}
  for _ in $(seq $(awk -v s=$step 'BEGIN { print int(180 / s) }')); do
    c0=$(cpu $pid); sleep $step; c1=$(cpu $pid)
    awk -v d="$(minus $c1 $c0)" -v s=$step 'BEGIN { exit !(d < 0.15 * s) }' && return 0
  done
  return 1
}

# A tick that cannot keep its interval uses a whole core: below that, the game keeps it. The
# default size first: the larger one's start is set beside it.
summary=""
sizes=${MEASURE_SIZES:-24x20 1000x1000}
for size in $sizes; do
  size=$(echo "$size" | tr x ' ')
  set -- $size
  echo "$1 x $2 cells at the default interval (100 ms), CPU time over $seconds s:"
  shm0=$(xshm); xrss0=$(xrss)
  if start $1 $2 120; then
    pid=$app_pid
    settle || echo "  (still busy after 3 minutes)"
    settled_ms=$(( $(now_ms) - t_exec ))
    echo "  window after $window_ms ms, title settled after $settled_ms ms (from exec)"
    echo "  window: $(xwininfo -id "$win" | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w " x " h}') pixels"
    echo "  resident memory: $(grep -E 'VmRSS|VmHWM' /proc/$pid/status | tr -s ' \t' ' ' | tr '\n' ' ')"
    echo "  X server: shared memory +$(( ($(xshm) - shm0) / 1024 )) MB, resident +$(( ($(xrss) - xrss0) / 1024 )) MB"
    line=$(span $seconds)
    echo "  title screen: $line$(against "$(share "$line")" "$floor")"
    # The middle of the screen lies on the view at any size: a click there starts a game.
    g0=$(cpu $pid)
    t0=$(now_ms)
    xdotool mousemove 640 512 click 1
    settle 0.1 || echo "  (still busy after 3 minutes)"
    game_ms=$(( $(now_ms) - t0 ))
    echo "  a new game settled after $game_ms ms, $(minus $(cpu $pid) $g0) s of CPU"
    line=$(span $seconds)
    echo "  a game:       $line$(against "$(share "$line")" "$floor")"
    echo "  resident memory in a game: $(grep -E 'VmRSS|VmHWM' /proc/$pid/status | tr -s ' \t' ' ' | tr '\n' ' ')"
    if [ -z "$summary" ]; then
      base_window=$window_ms
      summary="$1 x $2: window $window_ms ms"
    else
      summary="$summary; $1 x $2: window $window_ms ms = $(awk -v a=$window_ms -v b=$base_window 'BEGIN { printf "%.1f", a / b }') x"
    fi
  else
    echo "  no window"
  fi
  stop
done
echo "Start-up side by side: $summary"
