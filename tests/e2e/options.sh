#!/bin/bash
# The options dialog in a real X server: O opens it, typed values and OK (Alt+O) reach the
# settings file at Esc. Then a settings path the program cannot write still ends with exit 0.
set -u
bin=$(readlink -f "$1")
. "$(dirname "$0")/../support/xserver.sh"

fail() { echo "FAIL: $*"; exit 1; }
need_tools Xvfb xdotool xwininfo od
session_with_copy "$bin"

# Starts the program from here as ./pebblorama and focuses its main window.
start()
{
    ./pebblorama >"$work/stderr" 2>&1 &
    app_pid=$!
    main=$(viewable Pebblorama) || fail "no main window: $(cat "$work/stderr")"
    focus "$main" || fail "the main window did not get the focus"
}

# Waits for the program to end and checks it ended well.
finish()
{
    app_wait || fail "still running after Esc"
    [ "$app_rc" -eq 0 ] || fail "exit code $app_rc: $(cat "$work/stderr")"
}

start
xdotool key --window "$main" o
dlg=$(viewable Option) || fail "O did not open the Option window"
focus "$dlg" || fail "the dialog did not get the focus"
# Focus starts on the interval; Tab visits the sizes, then the tubes.
xdotool key --delay 50 ctrl+a
xdotool type --delay 50 250
xdotool key --delay 50 Tab Tab Tab ctrl+a
xdotool type --delay 50 9
# OK by its mnemonic. Under Xvfb the toolkit loses the Alt of the first Alt chord that
# follows typed keys, so the chord is sent again while the dialog is still open.
open_dialog() { xdotool search --onlyvisible --name '^Option$' >/dev/null 2>&1; }
closed_dialog() { ! open_dialog; }
for try in 1 2 3 4 5; do
    xdotool key alt+o
    poll 20 closed_dialog && break
done
open_dialog && fail "Alt+O did not close the dialog"
[ "$try" -gt 1 ] && echo "note: Alt+O took $try tries"
focus "$main" || fail "the main window did not get the focus back"
xdotool key --clearmodifiers Escape
finish

want="00 00 00 00 fa 00 00 00 18 00 00 00 14 00 00 00 09 00 00 00"
got=$(od -An -v -tx1 .pebblorama 2>/dev/null | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
[ "$got" = "$want" ] || fail "settings file holds '$got', wanted '$want'"

# A folder where the settings file belongs: nothing is saved, the folder stays, exit code 0.
rm .pebblorama
mkdir .pebblorama
start
xdotool key --clearmodifiers Escape
finish
[ -d .pebblorama ] || fail "the folder at the settings path was replaced"
grep -qx "pebblorama: settings not read from $(pwd -P)/.pebblorama: it is not a regular file; this run uses the defaults and leaves the file as it is" "$work/stderr" &&
  grep -qx "pebblorama: settings not saved to $(pwd -P)/.pebblorama: it is not a regular file" "$work/stderr" ||
    fail "no line on stderr naming the file and the reason: $(cat "$work/stderr")"
[ -z "$(ls -A .pebblorama)" ] || fail "something was written into the folder"
[ "$(ls -A | sort | tr '\n' ' ')" = ".pebblorama pebblorama " ] || fail "left behind: $(ls -A)"

echo "options dialog end to end: ok"
