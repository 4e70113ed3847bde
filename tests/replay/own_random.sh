#!/bin/sh
# Every golden game replays the same with the C library's rand() stuck at 0.
# usage: own_random.sh DRIVER RAND_ZERO_LIBRARY SCRIPT...
driver=$1
lib=$2
shift 2
# A sanitizer runtime wants to come first; the preload only replaces rand and srand.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
# A game that still drew from rand() may loop for ever looking for a free cell: a minute is
# plenty for games that take a second.
for script in "$@"; do
  LD_PRELOAD=$lib timeout -k 5 60 "$(dirname "$0")/check.sh" "$driver" "$script" ||
    { echo "$script: not the checked game with rand() stuck at 0"; exit 1; }
done
echo "$# games as checked, with rand() stuck at 0"
