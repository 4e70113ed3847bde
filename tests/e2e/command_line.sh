#!/bin/sh
# Help, version and a mistake on the command line: printed and done, with no display at all;
# the game itself then says in one line that it needs one.
# Usage: command_line.sh PATH_TO_PEBBLORAMA
prog=$1
fail() { echo "FAIL: $*"; exit 1; }
out=$(mktemp -d "${TMPDIR:-/tmp}"/pebblorama-cl-XXXXXX) || fail "no temporary folder"
trap 'rm -rf "$out"' EXIT
trap 'exit 1' INT TERM
# Any attempt to open a window would fail here and end with the toolkit's abort.
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

# run EXPECTED_CODE ARGS...: stdout and stderr land in $out.
run()
{
    want=$1
    shift
    timeout -k 5 10 "$prog" "$@" >"$out/stdout" 2>"$out/stderr"
    rc=$?
    [ $rc -eq "$want" ] || fail "'$*' gave exit code $rc, expected $want: $(cat "$out/stderr")"
}

for a in --help -h; do
  run 0 $a
  grep -q '^Usage: pebblorama \[options\]' "$out/stdout" || fail "$a: no usage line"
  grep -q -- '--version' "$out/stdout" || fail "$a: --version is not listed"
  [ -s "$out/stderr" ] && fail "$a wrote on stderr: $(cat "$out/stderr")"
done

run 0 --version
grep -qx 'pebblorama [0-9][0-9.]*' "$out/stdout" || fail "--version printed '$(cat "$out/stdout")'"

run 2 --no-such-option
[ -s "$out/stdout" ] && fail "a mistake wrote on stdout"
grep -qx "pebblorama: Unknown option 'no-such-option'." "$out/stderr" || fail "no clear message: $(cat "$out/stderr")"
grep -qxF -- "Try '$prog --help' for the options." "$out/stderr" || fail "the message does not point to --help"

run 2 stray
grep -q "Unexpected argument 'stray'" "$out/stderr" || fail "no clear message: $(cat "$out/stderr")"
run 2 --play a --play b
grep -q "The option '--play' is given more than once." "$out/stderr" || fail "a repeated option: $(cat "$out/stderr")"
run 2 --version -v
grep -q "'--version' is given more than once" "$out/stderr" || fail "a repeated switch: $(cat "$out/stderr")"

# Bytes a terminal would act on reach it escaped.
run 2 "$(printf 'bad\033[2J')"
grep -qF "Unexpected argument 'bad\x1b[2J'" "$out/stderr" || fail "not escaped: $(od -c "$out/stderr")"

# The game without a display: one line naming the display tried, exit code 1, no abort.
one_line()
{
    [ "$(wc -l <"$out/stderr")" -eq 1 ] && grep -qx "pebblorama: the game needs a desktop session, $1" "$out/stderr" ||
        fail "without a display: $(cat "$out/stderr")"
    [ -s "$out/stdout" ] && fail "without a display: printed on stdout"
}
run 1
one_line "and DISPLAY is not set"
export DISPLAY=:9999
run 1
one_line "and the display ':9999' cannot be opened"
run 1 -display :9998
one_line "and the display ':9998' cannot be opened"
unset DISPLAY
echo "PASS: --help and --version exit 0, mistakes exit 2 and escaped, no display exit 1 with one line"
