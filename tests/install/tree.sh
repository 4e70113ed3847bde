#!/bin/sh
# Installs into a staging folder with DESTDIR, and into plain prefixes, and checks the trees:
# the exact file list, the validators, the menu entry's path to the game, every icon size
# square, the manual page rendering and naming the installed how-to-play picture, the game
# stripped where `make install` strips it.
# Usage: PEBBLORAMA_ICON_SIZES='16 24 ...' tree.sh BUILD_FOLDER (CTest gives the build's sizes)
build=$1
id=io.github.pebblorama.Pebblorama
# The build's list of icon sizes, from the test's environment.
sizes=$PEBBLORAMA_ICON_SIZES
fail() { echo "FAIL: $*"; exit 1; }
[ -n "$sizes" ] || fail "PEBBLORAMA_ICON_SIZES names no icon size"
for tool in desktop-file-validate appstreamcli groff man identify readelf; do
  command -v $tool >/dev/null 2>&1 || fail "$tool is missing (tools/deps.sh installs it)"
done
work=$(mktemp -d "${TMPDIR:-/tmp}"/pebblorama-tree-XXXXXX) || fail "no temporary folder"
# An interrupt ends the script too, through the exit trap.
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >"$work/log" 2>&1 || fail "install: $(cat "$work/log")"
root=$work/stage/usr

{
  echo games/pebblorama
  echo share/applications/$id.desktop
  echo share/doc/pebblorama/how-to-play.png
  for s in $sizes; do echo share/icons/hicolor/${s}x$s/apps/$id.png; done
  echo share/man/man6/pebblorama.6
  echo share/metainfo/$id.metainfo.xml
} | sort >"$work/want"
(cd "$root" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$work/got"
diff -u "$work/want" "$work/got" || fail "the installed files differ from the list above"
[ -z "$(find "$work/stage" -mindepth 1 -maxdepth 1 ! -name usr)" ] || fail "files outside the prefix"
[ -x "$root/games/pebblorama" ] || fail "the game is not executable"
"$root/games/pebblorama" --version | grep -q '^pebblorama ' || fail "the installed game does not answer --version"

desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop entry"
for line in 'Exec=/usr/games/pebblorama' "Icon=$id" 'Categories=Game;LogicGame;' 'Terminal=false'; do
  grep -qx "$line" "$root/share/applications/$id.desktop" || fail "desktop entry lacks $line"
done
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" >"$work/as" 2>&1 ||
  fail "metadata: $(cat "$work/as")"
# The game's languages: the entry's texts and the metadata's summary and description in each.
for lang in de fr es; do
  for key in Name GenericName Comment Keywords; do
    grep -q "^$key\[$lang\]=." "$root/share/applications/$id.desktop" || fail "desktop entry lacks $key[$lang]"
  done
  for tag in summary p; do
    grep -q "<$tag xml:lang=\"$lang\">" "$root/share/metainfo/$id.metainfo.xml" || fail "metadata lacks $tag in $lang"
  done
done

for s in $sizes; do
  got=$(identify -format '%w %h' "$root/share/icons/hicolor/${s}x$s/apps/$id.png") || fail "icon $s unreadable"
  [ "$got" = "$s $s" ] || fail "icon ${s}x$s is $got"
done

page=$root/share/man/man6/pebblorama.6
warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
[ -z "$warnings" ] || fail "groff warns: $warnings"
MANWIDTH=80 man -l "$page" >"$work/page" 2>"$work/man.err" || fail "man -l: $(cat "$work/man.err")"
[ -s "$work/man.err" ] && fail "man -l warns: $(cat "$work/man.err")"
for word in 'HOW TO PLAY' CONTROLS FILES 'EXIT STATUS' XDG_CONFIG_HOME --help --version Wait Tutu \
  /usr/share/doc/pebblorama/how-to-play.png 'Help menu'; do
  grep -q -- "$word" "$work/page" || fail "the manual page says nothing of $word"
done
source=$(sed -n 's/^pebblorama_SOURCE_DIR:STATIC=//p' "$build/CMakeCache.txt")
cmp -s "$root/share/doc/pebblorama/how-to-play.png" "$source/docs/how-to-play.png" ||
  fail "the installed how-to-play picture is not docs/how-to-play.png"

# The build folder's page names the picture where it is, in the source tree.
built=$(printf '%s' "$source/docs/how-to-play.png" | sed 's/-/\\-/g')
grep -qF ".I \\%$built" "$build/dist/pebblorama.6" ||
  fail "the build folder's manual page names $(grep -F 'how\-to\-play.png' "$build/dist/pebblorama.6"), not $source/docs/how-to-play.png"

# The manual page names the picture under the prefix it is installed to, spelt for roff.
names_picture() {
  picture=$(printf '%s' "$1/share/doc/pebblorama/how-to-play.png" | sed 's/-/\\-/g')
  grep -qF ".I \\%$picture" "$1/share/man/man6/pebblorama.6"
}

# A plain prefix, no DESTDIR, stripped as `make install` does: the same tree there, and a menu
# entry that starts the game in it, in quotes where the path has a space.
for prefix in "$work/opt" "$work/my games"; do
  cmake --install "$build" --strip --prefix "$prefix" >"$work/log" 2>&1 || fail "install to $prefix: $(cat "$work/log")"
  (cd "$prefix" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$work/got"
  diff -u "$work/want" "$work/got" || fail "the install to $prefix differs"
  entry=$prefix/share/applications/$id.desktop
  desktop-file-validate "$entry" || fail "desktop entry under $prefix"
  case $prefix in
    *" "*) want_exec="Exec=\"$prefix/games/pebblorama\"" ;;
    *) want_exec="Exec=$prefix/games/pebblorama" ;;
  esac
  grep -qxF "$want_exec" "$entry" || fail "under $prefix the entry has $(grep '^Exec=' "$entry"), not $want_exec"
  names_picture "$prefix" || fail "the manual page under $prefix does not name the picture there"
  readelf -S "$prefix/games/pebblorama" | grep -q '\.debug_info' && fail "the game under $prefix keeps its debug information"
  "$prefix/games/pebblorama" --version | grep -q '^pebblorama ' || fail "the game under $prefix does not answer --version"
done
echo "PASS: staged and prefixed trees complete, validators clean, icons square, manual page renders and names the picture"
