#!/bin/sh
# The installed game as players see it, under Xvfb, run as a numeric user id that has no
# account (no account is made): a root-owned tree the user may not write keeps the settings
# under the user's XDG folder, nothing beside the program or in the current folder, and a
# stranger's file in the current folder is never read; an administrator's file is read as
# defaults. A copy the user may write keeps one file beside it from any folder, also when
# started through a link in a folder the user may not write. Root running the game from the
# folder the build installs into writes nothing into the install tree.
# Usage: run_as_user.sh BUILD_FOLDER
build=$1
fail() { echo "FAIL: $*"; exit 1; }
. "$(dirname "$0")/../support/xserver.sh"
need_tools Xvfb xdotool xwininfo od setpriv timeout getent
[ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root to act as another user"; exit 0; }
uid=4321
while getent passwd $uid >/dev/null || getent group $uid >/dev/null; do uid=$((uid + 1)); done

session_start 240 || fail "Xvfb did not start"
chmod 755 "$work"
DESTDIR="$work/stage" timeout -k 5 120 cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  fail "install: $(cat "$work/install.log")"
chown -R root:root "$work/stage"
chmod -R go-w "$work/stage"
games=$work/stage/usr/games
for d in home cwd stranger xdg xdg2 a b run; do
  mkdir "$work/$d" && chown $uid:$uid "$work/$d"
done
chmod 700 "$work/run"

# Runs "$@" (NAME=VALUE... then the command) from folder $cwd (default $work/cwd) with a clean
# environment, as user $as (default the user id) under a time limit, and waits for its window.
start()
{
  who=${as:-$uid}
  rundir=$work/run
  [ "$who" = 0 ] && rundir=$work/runtime
  (cd "${cwd:-$work/cwd}" && exec timeout -k 5 120 setpriv --reuid=$who --regid=$who --clear-groups \
    env -i HOME="${home:-$work/home}" PATH="${path:-$games:/usr/bin:/bin}" DISPLAY="$DISPLAY" \
    XDG_RUNTIME_DIR="$rundir" QT_QPA_PLATFORM=xcb "$@" >"$work/app.log" 2>&1) &
  app_pid=$!
  win=$(viewable Pebblorama) || {
    app_running || fail "the game ended before its window showed: $(cat "$work/app.log")"
    fail "no window: $(cat "$work/app.log")"
  }
}

# Esc, then the exit code 0 and nothing on stderr; the width the window had is left in $width.
quit()
{
  width=$(xwininfo -id "$win" | sed -n 's/^ *Width: *//p')
  focus "$win" && xdotool key --clearmodifiers Escape || fail "cannot send Esc"
  app_wait || fail "still running 10 s after Esc"
  [ "$app_rc" -eq 0 ] || fail "exit code $app_rc: $(cat "$work/app.log")"
  [ -s "$work/app.log" ] && fail "said on stderr: $(cat "$work/app.log")"
  :
}

# O, interval $1 typed into the dialog, and OK (Alt+O; under Xvfb the first Alt chord after
# typing may be lost): a change of the run's own, which the close saves.
dialog_open() { viewable_now Option; }
confirm_wait()
{
  focus "$win" && xdotool key --clearmodifiers o || fail "cannot send O"
  dlg=$(viewable Option) || fail "O did not open the Option window"
  focus "$dlg" || fail "the dialog did not get the focus"
  xdotool key --delay 50 ctrl+a
  xdotool type --delay 50 "$1"
  for _ in 1 2 3 4 5; do
    xdotool key alt+o
    poll 20 eval '! dialog_open' && return 0
  done
  fail "Alt+O did not close the dialog"
}

bytes() { od -An -tx1 -v "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
record() { printf "$1" >"$2"; }
defaults='00 00 00 00 64 00 00 00 18 00 00 00 14 00 00 00 05 00 00 00'
wait150='00 00 00 00 96 00 00 00 18 00 00 00 14 00 00 00 05 00 00 00'
size16x18='\001\000\000\000\062\000\000\000\020\000\000\000\022\000\000\000\003\000\000\000'
size20x16='\000\000\000\000\144\000\000\000\024\000\000\000\020\000\000\000\005\000\000\000'
size32x16='\000\000\000\000\144\000\000\000\040\000\000\000\020\000\000\000\005\000\000\000'

# Nothing but the program beside it, nothing in the current folder.
untouched()
{
  [ "$(ls -A "$games" | LC_ALL=C sort)" = "$(printf '%s\n' pebblorama $1 | LC_ALL=C sort)" ] ||
    fail "written beside the program: $(ls -A "$games")"
  [ -z "$(ls -A "$work/cwd")" ] || fail "written in the current folder: $(ls -A "$work/cwd")"
}

# 1. From its folder by path, first start: defaults; a run that changed nothing writes
# nothing, not even the folder under ~/.config.
start "$games/pebblorama"
quit
[ "$width" = 576 ] || fail "first start: window $width wide, expected 576"
file=$work/home/.config/pebblorama/settings
[ -e "$work/home/.config" ] && fail "a run that changed nothing wrote $(find "$work/home/.config")"
# A confirmed change is saved there, in a folder of the user's own that only they may enter.
start "$games/pebblorama"
confirm_wait 150
quit
[ -f "$file" ] || fail "no settings file at $file: $(find "$work/home")"
[ "$(bytes "$file")" = "$wait150" ] || fail "settings bytes $(bytes "$file")"
[ "$(stat -c '%u %a' "$work/home/.config/pebblorama")" = "$uid 700" ] ||
  fail "the folder is $(stat -c '%u %a' "$work/home/.config/pebblorama")"
untouched

# 2. Through PATH with XDG_CONFIG_HOME: a record written there beforehand sets 16 x 18 cells.
record "$size16x18" "$work/xdg/before"
mkdir "$work/xdg/pebblorama" && cp "$work/xdg/before" "$work/xdg/pebblorama/settings"
chown -R $uid:$uid "$work/xdg"
start XDG_CONFIG_HOME="$work/xdg" pebblorama
quit
[ "$width" = 384 ] || fail "the XDG file's width of 16 cells was not used: window $width wide"
cmp -s "$work/xdg/before" "$work/xdg/pebblorama/settings" || fail "XDG file now $(bytes "$work/xdg/pebblorama/settings")"
untouched

# 3. Through PATH from a folder holding a stranger's file of 32 x 16 cells: neither read nor written.
record "$size32x16" "$work/stranger/.pebblorama"
cp "$work/stranger/.pebblorama" "$work/stranger.before"
cwd=$work/stranger start pebblorama
quit
[ "$width" = 576 ] || fail "the stranger's file in the current folder was read: window $width wide"
cmp -s "$work/stranger.before" "$work/stranger/.pebblorama" || fail "the stranger's file was written"
[ "$(bytes "$file")" = "$wait150" ] || fail "the user's own file now holds $(bytes "$file")"

# 4. An administrator's file beside the program and no XDG file yet: 20 x 16 cells from it;
# nothing changed, so nothing is saved under the XDG folder, and the administrator's file
# stays as it was.
record "$size20x16" "$games/.pebblorama"
chmod 644 "$games/.pebblorama"
start XDG_CONFIG_HOME="$work/xdg2" "$games/pebblorama"
quit
[ "$width" = 480 ] || fail "the administrator's width of 20 cells was not used: window $width wide"
[ -e "$work/xdg2/pebblorama" ] && fail "a run that changed nothing wrote $(find "$work/xdg2")"
record "$size20x16" "$work/admin.before"
cmp -s "$games/.pebblorama" "$work/admin.before" || fail "the administrator's file now $(bytes "$games/.pebblorama")"
[ "$(stat -c %U "$games/.pebblorama")" = root ] || fail "the administrator's file changed hands"
untouched .pebblorama
rm "$games/.pebblorama"

# 5. A copy of the user's own in a folder on PATH (make install PREFIX=~/.local): started from
# two folders, neither of which gets a file; the file beside the copy is what a start reads.
mine=$work/home/.local/games
mkdir -p "$mine" && cp "$games/pebblorama" "$mine/" && chown -R $uid:$uid "$work/home/.local"
for d in a b; do
  cwd=$work/$d path="$mine:/usr/bin:/bin" start pebblorama
  quit
  [ -z "$(ls -A "$work/$d")" ] || fail "written in the current folder $d: $(ls -A "$work/$d")"
  [ -e "$mine/.pebblorama" ] && fail "a run that changed nothing wrote beside the user's copy after $d"
done
record "$size16x18" "$mine/.pebblorama"
cwd=$work/a path="$mine:/usr/bin:/bin" start pebblorama
quit
[ "$width" = 384 ] || fail "the file beside the user's copy was not read: window $width wide"

# 6. A link in a folder the user may not write, to that copy: the file beside the real one.
mkdir -m 755 "$work/bin" && ln -s "$mine/pebblorama" "$work/bin/pebblorama"
record "$size20x16" "$mine/.pebblorama"
cp "$mine/.pebblorama" "$work/mine.before"
for how in "$work/bin/pebblorama" pebblorama; do
  path="$work/bin:/usr/bin:/bin" start "$how"
  quit
  [ "$width" = 480 ] || fail "started as $how through the link: window $width wide"
  cmp -s "$mine/.pebblorama" "$work/mine.before" || fail "a run that changed nothing wrote the file beside the copy"
  [ -z "$(ls -A "$work/bin" | grep -vx pebblorama)" ] || fail "written beside the link: $(ls -A "$work/bin")"
done
untouched
echo "PASS: as user $uid without an account: XDG when installed, one file beside a copy of the user's"

# 7. Root runs the game from the folder the build installs into, seen there through a bind
# mount in a private mount namespace: nothing changed, so nothing written, least of all into
# the tree.
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
target=${prefix%/}/games
if ! command -v unshare >/dev/null 2>&1 || [ ! -d "$target" ] || ! unshare --mount true 2>/dev/null; then
  echo "SKIP: root's run: no $target to mount the tree on, or no mount namespace"
  exit 0
fi
mkdir "$work/root"
as=0 home=$work/root start unshare --mount sh -c \
  "mount --bind '$games' '$target' && exec '$target/pebblorama'"
quit
[ -z "$(ls -A "$work/root")" ] || fail "a run that changed nothing wrote $(find "$work/root")"
as=0 home=$work/root start unshare --mount sh -c \
  "mount --bind '$games' '$target' && exec '$target/pebblorama'"
confirm_wait 150
quit
[ "$(bytes "$work/root/.config/pebblorama/settings")" = "$wait150" ] ||
  fail "root's settings are not under its XDG folder: $(find "$work/root")"
untouched
echo "PASS: root in $target: settings under XDG, nothing written into the tree"
