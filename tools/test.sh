#!/bin/sh
# What `make test` runs: every test in $BUILD, the rules' tests and the golden games again in
# $NOQT_BUILD, configured without Qt, the unit, window and replay tests again in the sanitizer build $ASAN_BUILD, then
# the settings-file fuzzer and the soak there. The long output
# goes to log files in $BUILD/test-logs; the end is a short summary with the totals.
# Every stage runs even when one before it failed; the exit code is 1 when anything failed.
BUILD=${BUILD:-build}
ASAN_BUILD=${ASAN_BUILD:-build-asan}
NOQT_BUILD=${NOQT_BUILD:-build-noqt}
JOBS=${JOBS:-$(nproc)}
SOAK_TICKS=${SOAK_TICKS:-50000}
FUZZ_FILES=${FUZZ_FILES:-20000}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 1
logs=$BUILD/test-logs
mkdir -p "$logs" || exit 1
rm -f "$logs"/*.log
# Every test gets one private temporary folder; whatever is left in it at the end is a test
# that did not clean up after itself, which fails the run.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/pebblorama-make-test.XXXXXX") || exit 1
clockfile=$(mktemp "${TMPDIR:-/tmp}/pebblorama-clock.XXXXXX") || exit 1
# Qt makes a runtime folder in the temporary one when the session has none (root outside a
# login): one beside it instead, which is not a test's leftover.
runtime=
if [ -z "$XDG_RUNTIME_DIR" ]; then
    runtime=$(mktemp -d "${TMPDIR:-/tmp}/pebblorama-runtime.XXXXXX") || exit 1
    export XDG_RUNTIME_DIR="$runtime"
fi
# Open to all, as /tmp is: some tests run the game as another user inside it.
chmod 1777 "$scratch" || exit 1
export TMPDIR="$scratch" TEST_TMPDIR="$scratch"
trap 'rm -rf "$scratch" "$clockfile" $runtime' EXIT
trap 'echo "make test: interrupted; logs in $logs/"; exit 130' INT
trap 'exit 143' TERM

passed=0
failed=0
summary=""
note() { summary="$summary$1
"; }
# One line on the terminal while a step runs, and the step's whole output in its log.
step()
{
    log=$1
    echo "  $2 ($log)"
    shift 2
    "$@" >>"$logs/$log" 2>&1
}

# Seconds as M:SS.
mmss() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }
# The clock now: $now_wall, and in $now_cpu the CPU seconds (user and system) of all this script
# waited for. Each stage tells its own, so that a slow run shows where the time went, and on a
# busy machine the CPU time stays what the work took. `times` reads the shell's own counters,
# which a subshell would not have: hence the file.
clock()
{
    times >"$clockfile"
    now_cpu=$(awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/); printf "%d", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$clockfile")
    now_wall=$(date +%s)
}
# $took: "M:SS wall, M:SS CPU" since the clock read as WALL CPU.
since()
{
    clock
    took="$(mmss $((now_wall - $1))) wall, $(mmss $((now_cpu - $2))) CPU"
}

# CTest's counts from its log: "N% tests passed, F tests failed out of T".
ctest_counts()
{
    line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$logs/$1" | tail -n 1)
    if [ -z "$line" ]; then
        echo "0 0"
        return 1
    fi
    total=$(echo "$line" | sed 's/.* out of \([0-9]*\).*/\1/')
    bad=$(echo "$line" | sed 's/.*passed, \([0-9]*\) tests\{0,1\} failed.*/\1/')
    echo "$((total - bad)) $bad"
}
# The names of the failed tests, from CTest's list at the end of its log.
ctest_failures()
{
    sed -n '/^The following tests FAILED:/,$ s/^[[:space:]]*[0-9]* - \([^ ]*\).*/\1/p' "$logs/$1" | tr '\n' ' '
}

# The tests CTest skipped (it counts them among the passed ones), from its list; each says why
# in the log.
ctest_skipped()
{
    sed -n '/^The following tests did not run:/,/^$/ s/^[[:space:]]*[0-9]* - \([^ ]*\).*/\1/p' "$logs/$1" | tr '\n' ' '
}

# A stage of CTest tests: build the tree, run them, count.
ctest_stage()
{
    name=$1 tree=$2 build_log=$3 test_log=$4
    shift 4
    clock
    wall=$now_wall cpu=$now_cpu
    if ! step "$build_log" "building $tree" cmake --build "$tree" -j "$JOBS"; then
        failed=$((failed + 1))
        note "$name: the build failed, no test ran (see $build_log)"
        return
    fi
    since "$wall" "$cpu"
    timing="build $took"
    wall=$now_wall cpu=$now_cpu
    echo "  testing in $tree ($test_log)"
    (cd "$tree" && "$@") >>"$logs/$test_log" 2>&1
    since "$wall" "$cpu"
    timing="$timing; tests $took"
    counts=$(ctest_counts "$test_log") || { failed=$((failed + 1)); note "$name: CTest gave no result (see $test_log)"; return; }
    # shellcheck disable=SC2086
    set -- $counts
    passed=$((passed + $1))
    failed=$((failed + $2))
    if [ "$2" -eq 0 ]; then
        note "$name: $1 tests passed ($timing)"
    else
        note "$name: $1 tests passed, $2 failed: $(ctest_failures "$test_log")(see $test_log; $timing)"
    fi
    skipped=$(ctest_skipped "$test_log")
    [ -z "$skipped" ] || note "$name: skipped, and counted as passed: $skipped(see $test_log)"
}

# A long run: one program, one result.
long_stage()
{
    name=$1 log=$2
    shift 2
    clock
    wall=$now_wall cpu=$now_cpu
    if step "$log" "$name" "$@"; then
        passed=$((passed + 1))
        since "$wall" "$cpu"
        note "$name: passed ($took)"
    else
        failed=$((failed + 1))
        note "$name: FAILED (see $log)"
    fi
}

san_run() { QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$root/tools/soak/lsan.supp:print_suppressions=0 "$@"; }

echo "make test: building and testing; the logs go to $logs/"
clock
began="$now_wall $now_cpu"
# The flags are the presets' (CMakePresets.json), the same `make run` builds $BUILD with.
step configure.log "configuring $BUILD" tools/configure.sh default "$BUILD" -DPEBBLORAMA_TESTS=ON -DPEBBLORAMA_TOOLS=ON &&
    step configure.log "configuring $ASAN_BUILD" tools/configure.sh asan "$ASAN_BUILD" ||
    { echo "make test: configuring failed:"; tail -n 20 "$logs/configure.log"; exit 1; }

ctest_stage "$BUILD/, every test (unit, window, replay, end-to-end under Xvfb, install)" \
    "$BUILD" build.log ctest.log ctest --output-on-failure -j "$JOBS"
# The rules, their tests, the replay driver and the soak stand without Qt: the preset forbids
# looking for it, and the cache must not know it either. It builds no window, so it costs
# little, less with the cache.
if step noqt-configure.log "configuring $NOQT_BUILD" tools/configure.sh noqt "$NOQT_BUILD" &&
    ! grep -q '^Qt6' "$NOQT_BUILD/CMakeCache.txt"; then
    ctest_stage "$NOQT_BUILD/, the rules' tests and the golden games without Qt" \
        "$NOQT_BUILD" noqt-build.log noqt-ctest.log ctest --output-on-failure -j "$JOBS"
else
    failed=$((failed + 1))
    note "$NOQT_BUILD/: configuring without Qt failed or found Qt (see noqt-configure.log)"
fi
ctest_stage "$ASAN_BUILD/, unit, window and replay tests under the sanitizers" \
    "$ASAN_BUILD" asan-build.log asan-ctest.log \
    env QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$root/tools/soak/lsan.supp:print_suppressions=0 \
    ctest --output-on-failure -j "$JOBS" -LE "e2e|install"
long_stage "settings-file fuzzer under the sanitizers, $FUZZ_FILES files" fuzz.log \
    san_run "$ASAN_BUILD/tools/soak/pebblorama-prefs-fuzz" --files "$FUZZ_FILES"
long_stage "soak under the sanitizers, $SOAK_TICKS ticks over 7 playfield sizes" soak.log \
    san_run "$ASAN_BUILD/tools/soak/pebblorama-soak" --ticks "$SOAK_TICKS" --jobs "$JOBS"

left=$(cd "$scratch" && find . -mindepth 1 -maxdepth 2 | sed 's|^\./||' | sort | head -n 20 | tr '\n' ' ')
if [ -n "$left" ]; then
    failed=$((failed + 1))
    note "left behind in the temporary folder by the tests: $left"
fi

echo
echo "make test: summary"
printf '%s' "$summary" | sed 's/^/  /'
# shellcheck disable=SC2086
since $began
# The totals alone on their line, as CI reads them; the time on the next.
echo "$passed passed, $failed failed"
echo "Time: $took"
echo "Logs: $logs/ ($(cd "$logs" && ls | tr '\n' ' ' | sed 's/ $//'))"
[ "$failed" -eq 0 ]
