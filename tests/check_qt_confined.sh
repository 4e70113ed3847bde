#!/bin/sh
# Fails when a Qt header is included outside the platform layer's Qt half (platform/qt/), the
# tests, the tools and the benchmark; or when a platform header shows Qt to its users.
cd "$1" || exit 2
list=$(mktemp) || exit 2
trap 'rm -f "$list"' EXIT
# Every source there is, new folders included; build trees hold Qt's generated sources.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -co --exclude-standard -- '*.cpp' '*.h' >"$list" || exit 2
else
  find . -name 'build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' >"$list" || exit 2
fi
[ -s "$list" ] || { echo "no sources found under $1"; exit 2; }
scan=$(grep -vE '^(platform/qt|tests|tools|bench)/' "$list")
[ -n "$scan" ] || { echo "no sources to check under $1"; exit 2; }
# grep says 1 for no match and 2 for an error: only 1 passes. (Our file names hold no blanks;
# one that did would make grep fail, not pass.)
# shellcheck disable=SC2086
hits=$(grep -nHE '#\s*include\s*[<"](Q[A-Za-z]|qt)' $scan)
case $? in
  1) ;;
  0) echo "Qt included outside platform/qt/:"; echo "$hits"; exit 1 ;;
  *) echo "the scan failed"; exit 2 ;;
esac
echo "Qt confined to platform/qt/ ($(echo "$scan" | wc -l) files checked)"
