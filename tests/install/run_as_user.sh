#!/bin/sh
# The installed game as an ordinary user sees it, under Xvfb: a root-owned tree the user may
# not write, the settings under the user's XDG folder, nothing beside the program or in the
# current folder, and values from the XDG file or an administrator's file used at the next start.
# Usage: run_as_user.sh BUILD_FOLDER
build=$1
user=pebbletest
fail() { echo "FAIL: $*"; exit 1; }
. "$(dirname "$0")/../support/xserver.sh"
for tool in Xvfb xdotool xwininfo od setpriv; do
  command -v $tool >/dev/null 2>&1 || fail "$tool is missing (install xvfb, xdotool, x11-utils)"
done
[ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root to act as another user"; exit 0; }
# Another test or helper may create the same user at the same moment.
id -u $user >/dev/null 2>&1 || useradd -m $user 2>/dev/null || id -u $user >/dev/null 2>&1 ||
  fail "cannot create the user $user"

session_start || fail "Xvfb did not start"
chmod 755 "$work"
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  fail "install: $(cat "$work/install.log")"
chown -R root:root "$work/stage"
chmod -R go-w "$work/stage"
games=$work/stage/usr/games
for d in home cwd xdg xdg2; do
  mkdir "$work/$d" && chown $user: "$work/$d"
done

# Runs the game as the user from $work/cwd with a clean environment plus "$@" (NAME=VALUE...),
# the last argument being the command; waits for its main window.
start()
{
  (cd "$work/cwd" && exec setpriv --reuid=$user --regid="$(id -g $user)" --init-groups \
    env -i HOME="$work/home" PATH="$games:/usr/bin:/bin" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb "$@" \
    >"$work/app.log" 2>&1) &
  app_pid=$!
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --name '^Pebblorama$' 2>/dev/null | head -n1)
    [ -n "$win" ] && xwininfo -id "$win" 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
    kill -0 "$app_pid" 2>/dev/null || fail "the game ended before its window showed: $(cat "$work/app.log")"
    sleep 0.2
  done
  fail "no window: $(cat "$work/app.log")"
}

# Esc, then the exit code 0; the width the window had is left in $width.
quit()
{
  width=$(xwininfo -id "$win" | sed -n 's/^ *Width: *//p')
  xdotool windowfocus --sync "$win" && xdotool key --clearmodifiers Escape || fail "cannot send Esc"
  app_wait || fail "still running 10 s after Esc"
  [ "$app_rc" -eq 0 ] || fail "exit code $app_rc: $(cat "$work/app.log")"
}

bytes() { od -An -tx1 -v "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
record() { printf "$1" >"$2"; }
defaults='00 00 00 00 64 00 00 00 18 00 00 00 14 00 00 00 05 00 00 00'

# Nothing but the program beside it, nothing in the current folder.
untouched()
{
  [ "$(ls -A "$games" | LC_ALL=C sort)" = "$(printf '%s\n' pebblorama $1 | LC_ALL=C sort)" ] ||
    fail "written beside the program: $(ls -A "$games")"
  [ -z "$(ls -A "$work/cwd")" ] || fail "written in the current folder: $(ls -A "$work/cwd")"
}

# 1. From its folder by path, first start: defaults, saved under ~/.config/pebblorama.
start "$games/pebblorama"
quit
[ "$width" = 576 ] || fail "first start: window $width wide, expected 576"
file=$work/home/.config/pebblorama/settings
[ -f "$file" ] || fail "no settings file at $file: $(find "$work/home")"
[ "$(bytes "$file")" = "$defaults" ] || fail "settings bytes $(bytes "$file")"
[ "$(stat -c '%U %a' "$work/home/.config/pebblorama")" = "$user 700" ] ||
  fail "the folder is $(stat -c '%U %a' "$work/home/.config/pebblorama")"
untouched

# 2. Through PATH with XDG_CONFIG_HOME: a record written there beforehand sets 16 x 18 cells.
record '\001\000\000\000\062\000\000\000\020\000\000\000\022\000\000\000\003\000\000\000' "$work/xdg/before"
mkdir "$work/xdg/pebblorama" && cp "$work/xdg/before" "$work/xdg/pebblorama/settings"
chown -R $user: "$work/xdg"
start XDG_CONFIG_HOME="$work/xdg" pebblorama
quit
[ "$width" = 384 ] || fail "the XDG file's width of 16 cells was not used: window $width wide"
cmp -s "$work/xdg/before" "$work/xdg/pebblorama/settings" || fail "XDG file now $(bytes "$work/xdg/pebblorama/settings")"
untouched

# 3. An administrator's file beside the program and no XDG file yet: 20 x 16 cells from it,
# then saved under the XDG folder while the administrator's file stays as it was.
record '\000\000\000\000\144\000\000\000\024\000\000\000\020\000\000\000\005\000\000\000' "$games/.pebblorama"
chmod 644 "$games/.pebblorama"
start XDG_CONFIG_HOME="$work/xdg2" "$games/pebblorama"
quit
[ "$width" = 480 ] || fail "the administrator's width of 20 cells was not used: window $width wide"
cmp -s "$games/.pebblorama" "$work/xdg2/pebblorama/settings" || fail "XDG file $(bytes "$work/xdg2/pebblorama/settings")"
[ "$(stat -c %U "$games/.pebblorama")" = root ] || fail "the administrator's file changed hands"
untouched .pebblorama
echo "PASS: installed game as $user: settings under XDG, read back at the next start, nothing beside it"
