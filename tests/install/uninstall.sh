#!/bin/sh
# `make uninstall` after `make install`'s own install step (tools/install.sh, which the
# Makefile's install ends with; the Makefile's install would reconfigure the build folder):
# everything the install put there goes, with the folders it made once they are empty; a
# folder that was there before stays, and so do files the install did not put there. An
# uninstall for a place nothing was installed into removes nothing and says so.
# Usage: uninstall.sh BUILD_FOLDER
build=$(readlink -f "$1")
src=$(readlink -f "$(dirname "$0")/../..")
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}"/pebblorama-uninstall-XXXXXX) || fail "no temporary folder"
# An interrupt ends the script too, through the exit trap.
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
records=$work/records
id=io.github.pebblorama.Pebblorama

install() { "$src/tools/install.sh" install "$build" "$1" "$records" >"$work/log" 2>&1 || fail "install into $1: $(cat "$work/log")"; }
uninstall() { make -s -C "$src" uninstall BUILD="$build" PREFIX="$1" INSTALL_RECORDS="$records" >"$work/log" 2>&1; }
listing() { (cd "$1" && find . | LC_ALL=C sort); }

# 1. Into a prefix that is not there yet, below DESTDIR, a space in its name, twice over; a
# file of the player's put into a folder the install made keeps that folder.
stage=$work/stage
DESTDIR=$stage install "/opt/my games"
DESTDIR=$stage install "/opt/my games"
[ -x "$stage/opt/my games/games/pebblorama" ] || fail "the game is not under DESTDIR and the prefix"
mine="$stage/opt/my games/share/icons/mine.png"
echo mine >"$mine"
DESTDIR=$stage uninstall "/opt/my games" || fail "uninstall below DESTDIR: $(cat "$work/log")"
got=$(listing "$stage")
want=$(printf '%s\n' . ./opt "./opt/my games" "./opt/my games/share" "./opt/my games/share/icons" "./opt/my games/share/icons/mine.png")
[ "$got" = "$want" ] || fail "left below DESTDIR: $got"
rm -r "$stage"

# 2. Into a prefix that holds a folder of its own (share, empty) and a file of another program.
prefix=$work/prefix
mkdir -p "$prefix/share" "$prefix/games" && echo other >"$prefix/games/other"
before=$(listing "$prefix")
install "$prefix"
[ -f "$prefix/share/applications/$id.desktop" ] || fail "no desktop entry under $prefix"
[ -f "$prefix/share/man/man6/pebblorama.6" ] || fail "no manual page under $prefix"
# An uninstall for another place removes nothing.
uninstall "$work/elsewhere" && fail "an uninstall of what was never installed succeeded"
grep -q "nothing is recorded as installed under $work/elsewhere" "$work/log" || fail "the refusal says: $(cat "$work/log")"
[ -x "$prefix/games/pebblorama" ] || fail "the refused uninstall removed the game"
# A player's own files, where this player's runs of the installed game wrote them, stay and are
# named.
mkdir -p "$work/home/.local/share/pebblorama" "$work/config/pebblorama"
echo best >"$work/home/.local/share/pebblorama/best"
echo settings >"$work/config/pebblorama/settings"
HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=relative uninstall "$prefix" || fail "uninstall: $(cat "$work/log")"
grep -qxF "  $work/config/pebblorama: the settings (options and high score)" "$work/log" &&
  grep -qxF "  $work/home/.local/share/pebblorama: the best games, the history and the recordings of games" "$work/log" ||
  fail "the summary does not say where the player's own files stay: $(cat "$work/log")"
[ "$(cat "$work/home/.local/share/pebblorama/best" "$work/config/pebblorama/settings")" = "$(printf 'best\nsettings')" ] ||
  fail "the player's own files changed"
after=$(listing "$prefix")
[ "$after" = "$before" ] || fail "the prefix differs after the uninstall: $(printf '%s\n' "$before" >"$work/before";
  printf '%s\n' "$after" >"$work/after"; diff "$work/before" "$work/after")"
[ "$(cat "$prefix/games/other")" = other ] || fail "the other program's file changed"
[ ! -e "$records" ] || fail "records left behind: $(ls -A "$records")"
# Twice is a mistake, said as such.
uninstall "$prefix" && fail "a second uninstall succeeded"
# 3. A settings file a run wrote beside the game (a games folder its player may write; a run
# writes it once the options dialog changed something, which needs a display: the file stands in
# for it) stays, with the four folders the install made around it, and the summary says so.
fresh=$work/fresh/opt/pebblorama
install "$fresh"
printf '\000\000\000\000\062\000\000\000\030\000\000\000\024\000\000\000\005\000\000\000' >"$fresh/games/.pebblorama"
uninstall "$fresh" || fail "uninstall with a settings file left: $(cat "$work/log")"
[ -f "$fresh/games/.pebblorama" ] || fail "the uninstall removed the player's settings"
got=$(listing "$work/fresh")
want=$(printf '%s\n' . ./opt ./opt/pebblorama ./opt/pebblorama/games ./opt/pebblorama/games/.pebblorama)
[ "$got" = "$want" ] || fail "left besides the settings: $got"
grep -qF "kept 4 folders the install had made, as they hold what it did not put there:" "$work/log" ||
  fail "the summary does not count the folders kept: $(cat "$work/log")"
grep -qF "  $fresh/games/.pebblorama: settings (options and high score) a run of the game wrote beside it" "$work/log" ||
  fail "the summary does not name the settings file: $(cat "$work/log")"
for d in "$work/fresh" "$work/fresh/opt" "$fresh" "$fresh/games"; do
  grep -qxF "  folder $d" "$work/log" || fail "the summary does not name the folder $d: $(cat "$work/log")"
done
rm -r "$work/fresh"
echo "PASS: install and uninstall leave the prefix as it was, folders of its own and other files kept; what a run left and where the player's own files stay are named"
