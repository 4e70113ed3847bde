#!/bin/sh
# Builds the .deb from the build folder, after an install into a prefix of its own, and checks its
# control fields, its file list, the program and the manual page knowing no prefix but the
# package's (the manual page naming the how-to-play picture where the package puts it), and
# lintian.
# Usage: PEBBLORAMA_ICON_SIZES='16 24 ...' package.sh BUILD_FOLDER (CTest gives the build's sizes)
build=$1
id=io.github.pebblorama.Pebblorama
fail() { echo "FAIL: $*"; exit 1; }
# The build's list of icon sizes, from the test's environment.
sizes=$PEBBLORAMA_ICON_SIZES
[ -n "$sizes" ] || fail "PEBBLORAMA_ICON_SIZES names no icon size"
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v $tool >/dev/null 2>&1 || fail "$tool is missing (tools/deps.sh installs it)"
done
work=$(mktemp -d "${TMPDIR:-/tmp}"/pebblorama-deb-XXXXXX) || fail "no temporary folder"
# An interrupt ends the script too, through the exit trap.
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# An install into a prefix of its own first: nothing of it may reach the package.
custom=$work/custom
"$(dirname "$0")/../../tools/install.sh" install "$build" "$custom" "$work/records" >"$work/log" 2>&1 ||
  fail "install into $custom: $(cat "$work/log")"

# The tree as built: plain cpack would build everything first, relinking programs other tests
# are running meanwhile. Its own output folder, so that a `make package` in the build folder is
# left alone.
(cd "$build" && cpack --config CPackAsBuilt.cmake -G DEB -B "$work") >"$work/log" 2>&1 || fail "cpack: $(cat "$work/log")"
set -- "$work"/pebblorama_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one pebblorama_*.deb, found: $*"
deb=$1
echo "built $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = pebblorama ] || fail "Package: $(field Package)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), project $version"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
# From the binary's shared libraries, not a hand-made list.
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  echo "$depends" | grep -q "\\b$lib\\b" || fail "Depends lacks $lib: $depends"
done

dpkg-deb -c "$deb" >"$work/contents" || fail "cannot list the package"
awk '$2 != "root/root" { print }' "$work/contents" | grep -q . && fail "files not owned by root: $(awk '$2 != "root/root"' "$work/contents")"
awk '$1 !~ /^d/ { print $6 }' "$work/contents" | sort >"$work/got"
{
  echo ./usr/games/pebblorama
  echo ./usr/share/applications/$id.desktop
  echo ./usr/share/doc/pebblorama/changelog.gz
  echo ./usr/share/doc/pebblorama/copyright
  echo ./usr/share/doc/pebblorama/how-to-play.png
  for s in $sizes; do echo ./usr/share/icons/hicolor/${s}x$s/apps/$id.png; done
  echo ./usr/share/man/man6/pebblorama.6.gz
  echo ./usr/share/metainfo/$id.metainfo.xml
} | sort >"$work/want"
diff -u "$work/want" "$work/got" || fail "the package's files differ from the list above"
grep -q ' ./usr/games/pebblorama$' "$work/contents" && grep ' ./usr/games/pebblorama$' "$work/contents" | grep -q '^-rwxr-xr-x' ||
  fail "the game is not mode 755 in the package"

dpkg-deb -x "$deb" "$work/tree" || fail "cannot unpack the package"
grep -qx 'Exec=/usr/games/pebblorama' "$work/tree/usr/share/applications/$id.desktop" ||
  fail "the package's menu entry has $(grep '^Exec=' "$work/tree/usr/share/applications/$id.desktop")"
zcat "$work/tree/usr/share/man/man6/pebblorama.6.gz" | grep -qF '.I \%/usr/share/doc/pebblorama/how\-to\-play.png' ||
  fail "the package's manual page does not name /usr/share/doc/pebblorama/how-to-play.png"

# The package's program knows the package's games folder alone: not the prefix this tree was
# configured with (make install PREFIX=...), nor any install's.
configured=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
folders=$(strings "$work/tree/usr/games/pebblorama" | grep '/games' | grep -v '^\.\./')
[ "$folders" = /usr/games ] || fail "the package's program holds the games folders: $folders (tree configured for $configured)"
strings "$build/pebblorama" | grep -qF "$configured/games" ||
  fail "the tree's own program does not hold its configured prefix $configured: the check above proves nothing"
grep -rlF "$custom" "$work/tree" && fail "the package holds the install's prefix $custom"
zcat "$work/tree/usr/share/man/man6/pebblorama.6.gz" | grep -F '\%/' | grep -vF '/usr/share/doc/' &&
  fail "the package's manual page names a path outside /usr/share/doc"

# lintian leaves a cache file in its temporary folder: that is the test's own folder.
TMPDIR=$work lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1
grep -E '^E: ' "$work/lintian" && fail "lintian reports errors"
echo "lintian, besides errors (none):"
cat "$work/lintian"
echo "PASS: $(basename "$deb"): control fields, file list, no lintian error"
