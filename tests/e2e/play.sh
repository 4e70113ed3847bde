#!/bin/bash
# A game in a real X server: a click starts it, P pauses it ("Pause" in the sheet's glyphs,
# a frozen picture), P resumes it, F1 returns to the title screen, Esc ends with exit code 0.
# With PEBBLORAMA_SHOTS set to a folder, screenshots of the title screen and of the game in
# progress are saved there as title.png and game.png.
set -u
bin=$(readlink -f "$1")
sheet=$(readlink -f "$(dirname "$0")/../../assets/sheet.png")
. "$(dirname "$0")/../support/xserver.sh"

fail() { echo "FAIL: $*"; exit 1; }

[ -f "$sheet" ] || fail "no sprite sheet at $sheet"
session_start || fail "Xvfb did not start"

mkdir "$work/run"
cp "$bin" "$work/run/pebblorama"
cd "$work/run" || exit 1
./pebblorama 2>"$work/stderr" &
app_pid=$!
main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Pebblorama$' | head -n1)
[ -n "$main" ] || fail "no main window"
xdotool windowfocus --sync "$main"

# Default field: 24 x 20 cells. The view sits 8 pixels right, below the menu bar.
WX=24 WY=20
shot() { import -window "$main" "png:$1" || fail "no screenshot"; }
shot "$work/first.png"
height=$(identify -format '%h' "$work/first.png")
bar=$((height - 24 * WY))
[ "$bar" -gt 0 ] || fail "window is $height pixels high, no room for the menu bar"

# Whether every white stroke of each character's glyph is white in the screenshot, from the
# given cell on: the screenshot cell OR-ed with the glyph stays the same.
text_at()
{
    local img=$1 col=$2 row=$3 text=$4 i code gx gy x y diff
    for ((i = 0; i < ${#text}; i++)); do
        code=$(printf '%d' "'${text:i:1}")
        gx=$((24 * (code & 15)))
        gy=$((24 * (code / 16 + 2)))
        x=$((8 + 24 * (col + i)))
        y=$((bar + 24 * row))
        convert "$img" -crop "24x24+$x+$y" +repage "$work/cell.png"
        convert "$sheet" -crop "24x24+$gx+$gy" +repage "$work/glyph.png"
        convert "$work/cell.png" "$work/glyph.png" -compose Lighten -composite "$work/or.png"
        diff=$(compare -metric AE "$work/cell.png" "$work/or.png" null: 2>&1)
        [ "$diff" = "0" ] || return 1
    done
    return 0
}

sleep 1.5
shot "$work/title.png"
text_at "$work/title.png" $(((WX - 10) / 2)) 4 "Pebblorama" || fail "title line not shown"
text_at "$work/title.png" $(((WX - 14) / 2)) $((WY / 2)) "Click to start" || fail "\"Click to start\" not shown"

xdotool mousemove --window "$main" 300 300 click 1
sleep 0.5
# A few bricks by drag, so that the game has something to show.
xdotool mousemove --window "$main" 80 $((bar + 24 * 6 + 10)) mousedown 1
for x in 104 128 152 176 200; do xdotool mousemove --window "$main" "$x" $((bar + 24 * 6 + 10)); sleep 0.05; done
xdotool mouseup 1
sleep 2.5
shot "$work/game.png"
text_at "$work/game.png" 5 0 "S-" || fail "no score line after the click"

px=$(((WX - 5) / 2)) py=$((WY / 2 + 2))
xdotool key --window "$main" p
sleep 0.5
shot "$work/paused1.png"
sleep 1
shot "$work/paused2.png"
text_at "$work/paused1.png" "$px" "$py" "Pause" || fail "\"Pause\" not shown after P"
same=$(compare -metric AE "$work/paused1.png" "$work/paused2.png" null: 2>&1)
[ "$same" = "0" ] || fail "the picture changed during the pause ($same pixels)"

xdotool key --window "$main" p
sleep 0.5
shot "$work/resumed.png"
text_at "$work/resumed.png" "$px" "$py" "Pause" && fail "\"Pause\" still shown after the second P"

xdotool key --window "$main" F1
sleep 0.5
shot "$work/back.png"
text_at "$work/back.png" $(((WX - 14) / 2)) $((WY / 2)) "Click to start" || fail "F1 did not return to the title screen"

if [ -n "${PEBBLORAMA_SHOTS:-}" ]; then
    cp "$work/title.png" "$PEBBLORAMA_SHOTS/title.png"
    cp "$work/game.png" "$PEBBLORAMA_SHOTS/game.png"
fi

xdotool key --window "$main" Escape
app_wait || fail "still running after Esc"
[ "$app_rc" -eq 0 ] || fail "exit code $app_rc: $(cat "$work/stderr")"
echo "play end to end: ok"
