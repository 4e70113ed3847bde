#!/bin/sh
# Fails when a source includes a folder on a floor above its own, when two folders include
# each other, or when a folder has no floor. Folders on one line share a floor.
floors='core
platform
draw
settings
scores
game
field
session
demo
app
tools
tests bench'
cd "$1" || exit 2
list=$(mktemp) || exit 2
hits=$(mktemp) || exit 2
trap 'rm -f "$list" "$hits"' EXIT
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -co --exclude-standard -- '*.cpp' '*.h' >"$list" || exit 2
else
  find . -name 'build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' >"$list" || exit 2
fi
[ -s "$list" ] || { echo "no sources found under $1"; exit 2; }
# grep says 1 for no match and 2 for an error: only 2 fails.
# shellcheck disable=SC2046
grep -nHE '^\s*#\s*include\s*"[A-Za-z0-9_]+/' $(cat "$list") >"$hits"
[ $? -lt 2 ] || { echo "the scan failed"; exit 2; }
# The files, then their includes of a folder: FILE:LINE:TEXT.
cat "$list" "$hits" | awk -v floors="$floors" '
  BEGIN { n = split(floors, row, "\n"); for (i = 1; i <= n; ++i) { k = split(row[i], f, " "); for (j = 1; j <= k; ++j) floor[f[j]] = i } }
  { top = $0; sub(/\/.*/, "", top) }
  !index($0, ":") { files++; if (!(top in floor) && !(top in told)) { print "no floor for " top "/ (" $0 ")"; told[top]; bad = 1 } next }
  {
    to = $0; sub(/^[^"]*"/, "", to); sub(/\/.*/, "", to)
    if (!(to in floor)) { print $0 ": " to "/ has no floor"; bad = 1; next }
    if (top == to || !(top in floor)) next
    if (floor[to] > floor[top]) { print $0 ": " top "/ includes " to "/, a floor above it"; bad = 1 }
    if (!((top, to) in edge)) edge[top, to] = $0
  }
  END {
    for (e in edge) { split(e, p, SUBSEP); if (p[1] < p[2] && (p[2], p[1]) in edge) { print p[1] "/ and " p[2] "/ include each other:\n  " edge[e] "\n  " edge[p[2], p[1]]; bad = 1 } }
    if (bad) exit 1
    print "no folder includes one above it nor ties a circle (" files " files checked)"
  }'
