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
session_start 240 || fail "Xvfb did not start"

mkdir "$work/run"
cp "$bin" "$work/run/pebblorama"
cd "$work/run" || exit 1
./pebblorama 2>"$work/stderr" &
app_pid=$!
main=$(timeout -k 2 20 xdotool search --sync --onlyvisible --name '^Pebblorama$' | head -n1)
[ -n "$main" ] || fail "no main window: $(cat "$work/stderr")"
focus "$main" || fail "the main window did not get the focus"

# Default field: 24 x 20 cells. The view sits 8 pixels right, below the menu bar.
WX=24 WY=20
shot() { import -window "$main" "png:$1" || fail "no screenshot"; }
shot "$work/first.png"
height=$(identify -format '%h' "$work/first.png")
bar=$((height - 24 * WY))
[ "$bar" -gt 0 ] || fail "window is $height pixels high, no room for the menu bar"

# Whether every white stroke of each character's glyph is white in the screenshot, from the
# given cell on: the strip of cells OR-ed with the strip of glyphs stays the same. One strip for
# the whole text keeps the image tools to a few runs per check.
text_at()
{
    local img=$1 col=$2 row=$3 text=$4 i code glyphs=() diff
    for ((i = 0; i < ${#text}; i++)); do
        code=$(printf '%d' "'${text:i:1}")
        glyphs+=("(" -clone 0 -crop "24x24+$((24 * (code & 15)))+$((24 * (code / 16 + 2)))" +repage ")")
    done
    convert "$sheet" "${glyphs[@]}" -delete 0 +append "$work/glyphs.png" || return 1
    convert "$img" -crop "$((24 * ${#text}))x24+$((8 + 24 * col))+$((bar + 24 * row))" +repage "$work/cells.png" || return 1
    convert "$work/cells.png" "$work/glyphs.png" -compose Lighten -composite "$work/or.png" || return 1
    diff=$(compare -metric AE "$work/cells.png" "$work/or.png" null: 2>&1)
    [ "$diff" = "0" ]
}

# Each step waits, up to 10 s, for the picture it expects; the shot it judged stays in $work.
title_shown()
{
    shot "$work/$1.png" &&
        text_at "$work/$1.png" $(((WX - 10) / 2)) 4 "Pebblorama" &&
        text_at "$work/$1.png" $(((WX - 14) / 2)) $((WY / 2)) "Click to start"
}
score_shown() { shot "$work/game.png" && text_at "$work/game.png" 5 0 "S-"; }
px=$(((WX - 5) / 2)) py=$((WY / 2 + 2))
pause_shown() { shot "$work/paused1.png" && text_at "$work/paused1.png" "$px" "$py" "Pause"; }
pause_gone() { shot "$work/resumed.png" && ! text_at "$work/resumed.png" "$px" "$py" "Pause"; }

poll 100 title_shown title || fail "title screen not shown (title line and \"Click to start\")"

xdotool mousemove --window "$main" 300 300 click 1
poll 100 score_shown || fail "no score line after the click"
# A few bricks by drag, so that the game has something to show.
xdotool mousemove --window "$main" 80 $((bar + 24 * 6 + 10)) mousedown 1
for x in 104 128 152 176 200; do xdotool mousemove --window "$main" "$x" $((bar + 24 * 6 + 10)); done
xdotool mouseup 1
# Only the screenshot wants balls in the picture: they need a few seconds to fall in.
if [ -n "${PEBBLORAMA_SHOTS:-}" ]; then
    sleep 2.5
    score_shown || fail "no score line in the game"
fi

xdotool key --window "$main" p
poll 100 pause_shown || fail "\"Pause\" not shown after P"
# Ten ticks at the default interval: a running game would have changed the picture.
sleep 1
shot "$work/paused2.png"
same=$(compare -metric AE "$work/paused1.png" "$work/paused2.png" null: 2>&1)
[ "$same" = "0" ] || fail "the picture changed during the pause ($same pixels)"

xdotool key --window "$main" p
poll 100 pause_gone || fail "\"Pause\" still shown after the second P"

xdotool key --window "$main" F1
poll 100 title_shown back || fail "F1 did not return to the title screen"

if [ -n "${PEBBLORAMA_SHOTS:-}" ]; then
    cp "$work/title.png" "$PEBBLORAMA_SHOTS/title.png"
    cp "$work/game.png" "$PEBBLORAMA_SHOTS/game.png"
fi

xdotool key --window "$main" Escape
app_wait || fail "still running after Esc"
[ "$app_rc" -eq 0 ] || fail "exit code $app_rc: $(cat "$work/stderr")"
echo "play end to end: ok"
