#!/bin/sh
# Help, version and a mistake on the command line: printed and done, with no display at all.
# Usage: command_line.sh PATH_TO_PEBBLORAMA
prog=$1
fail() { echo "FAIL: $*"; exit 1; }
out=$(mktemp -d /tmp/pebblorama-cl-XXXXXX) || fail "no temporary folder"
# An interrupt ends the script too, through the exit trap.
trap 'rm -rf "$out"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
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
grep -q "Unknown option 'no-such-option'" "$out/stderr" || fail "no clear message: $(cat "$out/stderr")"
grep -q -- "--help" "$out/stderr" || fail "the message does not point to --help"

run 2 stray
grep -q "Unexpected argument 'stray'" "$out/stderr" || fail "no clear message: $(cat "$out/stderr")"
echo "PASS: --help and --version exit 0, mistakes exit 2, no window tried"
