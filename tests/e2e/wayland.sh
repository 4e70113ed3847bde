#!/bin/sh
# The game on a Wayland compositor, with no X server: a headless weston of its own, in a
# private runtime folder, plays the demo with --play at speed 100 to its end, and the program
# must end with exit code 0 and the driver's last line for the demo. Qt is told to use Wayland
# and nothing else, so a window it could not open there would end the program with an error.
# Skipped (exit code 77) only when weston cannot start here.
# Usage: wayland.sh PATH_TO_PEBBLORAMA PATH_TO_REPLAY_DRIVER
bin=$(readlink -f "$1")
driver=$(readlink -f "$2")
demo=$(readlink -f "$(dirname "$0")/../../docs/demo.script")
. "$(dirname "$0")/../support/xserver.sh"
fail() { echo "FAIL: $*"; exit 1; }
command -v weston >/dev/null 2>&1 || fail "weston is missing (tools/deps.sh installs it)"
[ -f "$demo" ] || fail "no demo at $demo"

work=$(mktemp -d "${TMPDIR:-/tmp}"/pebblorama-wayland-XXXXXX) || fail "no temporary folder"
weston_pid=""
stop() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT
trap 'echo "FAIL: interrupted"; exit 130' INT
trap 'echo "FAIL: terminated"; exit 143' TERM
# Wayland wants the runtime folder private to its user; the socket lies in it.
mkdir -m 700 "$work/runtime" "$work/run" || fail "cannot make the folders"
export XDG_RUNTIME_DIR="$work/runtime"
unset DISPLAY
socket=wayland-pebblorama

# A limit of its own, below CTest's, as weston is not the test's child once the shell is gone.
timeout -k 5 200 weston --backend=headless-backend.so --socket=$socket --idle-time=0 --no-config \
    --log="$work/weston.log" >"$work/weston.out" 2>&1 &
weston_pid=$!
up() { [ -S "$XDG_RUNTIME_DIR/$socket" ] || { kill -0 "$weston_pid" 2>/dev/null || return 0; false; }; }
poll 100 up
if ! [ -S "$XDG_RUNTIME_DIR/$socket" ]; then
    echo "SKIP: weston could not start a headless compositor here:"
    tail -n 5 "$work/weston.log" "$work/weston.out" 2>/dev/null
    exit 77
fi

"$driver" <"$demo" >"$work/driver.jsonl" 2>"$work/driver.err" || fail "the driver failed: $(cat "$work/driver.err")"
want=$(tail -n 1 "$work/driver.jsonl")

cp "$bin" "$work/run/pebblorama" && cd "$work/run" || fail "cannot copy the program"
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland timeout -k 5 120 ./pebblorama --play "$demo" --speed 100 \
    --exit-at-end >"$work/play.out" 2>"$work/play.err"
code=$?
grep -q 'Could not find the Qt platform plugin "wayland"' "$work/play.err" &&
    fail "Qt has no Wayland platform plugin (qt6-wayland; tools/deps.sh installs it)"
[ $code -eq 0 ] || fail "--play under Wayland ended with $code: $(cat "$work/play.err")"
[ "$(cat "$work/play.out")" = "$want" ] || {
    echo "FAIL: --play under Wayland does not end in the driver's last state"
    echo "  driver: $(echo "$want" | cut -c1-300)"
    echo "  played: $(cut -c1-300 "$work/play.out")"
    exit 1
}
[ -e .pebblorama ] && fail "--play wrote the settings file"
echo "PASS: the demo played under a headless weston ends where the driver ends ($(wc -l <"$work/driver.jsonl") steps)"
