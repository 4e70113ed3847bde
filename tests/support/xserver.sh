# A private X server for one run; sourced (POSIX sh) by the end-to-end tests and bench/measure.sh.

xvfb_pid=""

# Starts Xvfb in the background on a display it picks itself, so runs side by side cannot take
# the same one; its display number and log go to folder $1. Points DISPLAY and Qt at it.
# The screen is $XVFB_SCREEN, 1280x1024x24 unless set. Fails when no display is announced
# within 10 s.
xserver_start()
{
    Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$1/display" 2>"$1/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.1; done
    [ -s "$1/display" ] || return 1
    export DISPLAY=":$(cat "$1/display")"
    export QT_QPA_PLATFORM=xcb
}

xserver_stop()
{
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
}

# A fresh folder in $work with an X server and a private runtime folder for it. At exit the
# program in $app_pid, if it still runs, the server and the folder go.
session_start()
{
    work=$(mktemp -d /tmp/pebblorama-XXXXXX) || return 1
    app_pid=""
    trap session_end EXIT INT TERM
    # A private runtime folder, as a login session would give; root has none here.
    mkdir -m 700 "$work/runtime" || return 1
    export XDG_RUNTIME_DIR="$work/runtime"
    xserver_start "$work"
}

session_end()
{
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    xserver_stop
    rm -rf "$work"
}

# Waits up to 10 s for the program in $app_pid to end and leaves its exit code in $app_rc;
# returns 1 while it still runs.
app_wait()
{
    for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app_pid" 2>/dev/null && return 1
    wait "$app_pid"
    app_rc=$?
    app_pid=""
}
