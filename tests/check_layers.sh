#!/bin/sh
# Fails when a rule (game/, field/, draw/, settings/) includes a header of the window (app/),
# the demos (demo/) or the platform other than its plain pixel buffers (platform/canvas.h): the
# rules build and are tested without them. Fails too when the demos (demo/) include the window:
# they take the player's input as values and reach the window through hooks it fills.
cd "$1" || exit 2
list=$(mktemp) || exit 2
demos=$(mktemp) || exit 2
trap 'rm -f "$list" "$demos"' EXIT
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -co --exclude-standard -- 'game/*' 'field/*' 'draw/*' 'settings/*' >"$list" || exit 2
  git ls-files -co --exclude-standard -- 'demo/*' >"$demos" || exit 2
else
  find game field draw settings -name '*.cpp' -o -name '*.h' >"$list" || exit 2
  find demo -name '*.cpp' -o -name '*.h' >"$demos" || exit 2
fi
[ -s "$list" ] || { echo "no rule sources found under $1"; exit 2; }
[ -s "$demos" ] || { echo "no demo sources found under $1"; exit 2; }
# grep says 1 for no match and 2 for an error: only 1 passes, or matches that are all the
# pixel buffers.
# shellcheck disable=SC2046
hits=$(grep -nHE '#\s*include\s*"(app|demo|platform)/' $(cat "$list"))
case $? in
  0) hits=$(printf '%s\n' "$hits" | grep -v '"platform/canvas\.h"') ;;
  1) hits= ;;
  *) echo "the scan failed"; exit 2 ;;
esac
if [ -n "$hits" ]; then
  echo "a rule includes the window, the demos or the platform:"
  echo "$hits"
  exit 1
fi
# shellcheck disable=SC2046
hits=$(grep -nHE '#\s*include\s*"app/' $(cat "$demos"))
case $? in
  0) ;;
  1) hits= ;;
  *) echo "the scan failed"; exit 2 ;;
esac
if [ -n "$hits" ]; then
  echo "a demo source includes the window:"
  echo "$hits"
  exit 1
fi
echo "the rules stand alone ($(wc -l <"$list") files checked), and the demos include no window ($(wc -l <"$demos") files)"
