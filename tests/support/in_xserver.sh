#!/bin/sh
# Runs a test program in a private X server (Xvfb) and passes on its exit code; with
# XSERVER_WM=openbox, under openbox.
# Usage: in_xserver.sh PROGRAM [ARGS...]
. "$(dirname "$0")/xserver.sh"
session_start 240 || { echo "FAIL: could not start Xvfb"; exit 1; }
if [ "${XSERVER_WM:-}" = openbox ]; then
    need_tools openbox xprop
    wm_start "$work" || { echo "FAIL: openbox does not manage windows: $(cat "$work/openbox.log")"; exit 1; }
fi
"$@"
exit $?
