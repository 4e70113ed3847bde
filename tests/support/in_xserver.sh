#!/bin/sh
# Runs a test program in a private X server (Xvfb) and passes on its exit code.
# Usage: in_xserver.sh PROGRAM [ARGS...]
. "$(dirname "$0")/xserver.sh"
session_start 240 || { echo "FAIL: could not start Xvfb"; exit 1; }
"$@"
exit $?
