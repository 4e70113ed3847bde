# A private X server for one run; sourced (POSIX sh) by the end-to-end tests and bench/measure.sh.

xvfb_pid=""
watchdog_pid=""
wm_pid=""

# Runs the command given until it succeeds, at most $1 times, a tenth of a second apart.
poll()
{
    poll_n=$1
    shift
    while [ "$poll_n" -gt 1 ]; do
        "$@" && return 0
        sleep 0.1
        poll_n=$((poll_n - 1))
    done
    "$@"
}

# Prints the id of the window with this exact name once it is mapped and viewable, waiting up
# to 20 s.
viewable_now()
{
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
    [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'
}
viewable()
{
    poll 200 viewable_now "$1" && echo "$id"
}

# Starts Xvfb in the background on a display it picks itself, so runs side by side cannot take
# the same one; its display number and log go to folder $1. Points DISPLAY and Qt at it.
# The screen is $XVFB_SCREEN, 1280x1024x24 unless set. Fails when no display is announced
# within 10 s. Without -noreset the server resets whenever its last client leaves and refuses
# whoever connects meanwhile: about one connection in ten made right after another.
xserver_start()
{
    Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$1/display" 2>"$1/xvfb.log" &
    xvfb_pid=$!
    poll 100 test -s "$1/display" || return 1
    export DISPLAY=":$(cat "$1/display")"
    export QT_QPA_PLATFORM=xcb
}

# Starts openbox on the server, with a home and XDG folders of its own in folder $1, and waits
# up to 10 s until it manages windows (it names itself on the root window).
wm_start()
{
    mkdir -p "$1/home/.config" "$1/home/.cache" "$1/home/.local/share" || return 1
    HOME="$1/home" XDG_CONFIG_HOME="$1/home/.config" XDG_CACHE_HOME="$1/home/.cache" \
        XDG_DATA_HOME="$1/home/.local/share" XDG_CONFIG_DIRS=/etc/xdg openbox --sm-disable >"$1/openbox.log" 2>&1 &
    wm_pid=$!
    poll 100 wm_running
}
wm_running()
{
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

wm_stop()
{
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    wm_pid=""
}

xserver_stop()
{
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
}

# Ends every process below process $1 but $2 and what runs below $2, deepest first.
kill_below()
{
    local child
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
        [ "$child" = "$2" ] && continue
        kill_below "$child" "$2"
        kill "$child" 2>/dev/null
    done
}

# Ends the script with a failure unless every tool named is installed.
need_tools()
{
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is missing (install xvfb, xdotool, x11-utils, openbox)"; exit 1; }
    done
}

# session_start with a time limit of 240 s, and a copy of the program $1 in $work/run, which
# becomes the current folder: the settings file lies beside the program, so it lands there.
session_with_copy()
{
    session_start 240 || { echo "FAIL: Xvfb did not start"; exit 1; }
    mkdir "$work/run" && cp "$1" "$work/run/pebblorama" && cd "$work/run" ||
        { echo "FAIL: cannot copy the program"; exit 1; }
}

# A fresh folder in $work with an X server and a private runtime folder for it. At exit the
# program in $app_pid, if it still runs, the server and the folder go. An interrupt or TERM ends
# the script the same way, and so does the time limit of $1 seconds when given: set below a
# caller's own limit (CTest's timeout), it leaves no server or program behind when the caller
# would give up.
session_start()
{
    work=$(mktemp -d "${TMPDIR:-/tmp}"/pebblorama-XXXXXX) || return 1
    app_pid=""
    trap session_end EXIT
    trap 'echo "FAIL: interrupted"; exit 130' INT
    trap 'echo "FAIL: terminated"; exit 143' TERM
    if [ -n "${1:-}" ]; then
        trap "echo \"FAIL: not done within $1 s\"; exit 1" ALRM
        watched=$$
        # A shell runs a trap only once the command it waits for has ended, so the watchdog
        # ends that command, and everything else the script started, after the signal.
        (
            trap 'kill $sleeper 2>/dev/null; exit 0' TERM
            sleep "$1" &
            sleeper=$!
            wait $sleeper || exit 0
            trap '' TERM
            read -r self _ </proc/self/stat
            kill -ALRM "$watched"
            kill_below "$watched" "$self"
        ) &
        watchdog_pid=$!
    fi
    # A private runtime folder, as a login session would give; root has none here.
    mkdir -m 700 "$work/runtime" || return 1
    export XDG_RUNTIME_DIR="$work/runtime"
    xserver_start "$work"
}

session_end()
{
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    app_pid=""
    [ -n "$watchdog_pid" ] && kill "$watchdog_pid" 2>/dev/null
    watchdog_pid=""
    wm_stop
    xserver_stop
    [ -n "${work:-}" ] && rm -rf "$work"
    work=""
}

# Gives window $1 the keyboard focus and waits up to 5 s until the server reports it there.
focus()
{
    poll 50 focused "$1"
}
focused()
{
    xdotool windowfocus "$1" 2>/dev/null
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

app_running()
{
    kill -0 "$app_pid" 2>/dev/null
}

# Waits up to 10 s for the program in $app_pid to end and leaves its exit code in $app_rc;
# returns 1 while it still runs.
app_wait()
{
    poll 100 eval '! app_running' || return 1
    wait "$app_pid"
    app_rc=$?
    app_pid=""
}
