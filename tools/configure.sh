#!/bin/sh
# Configures DIR from the configure preset PRESET, with any further cmake options.
# Usage: configure.sh PRESET DIR [OPTION]...
# A tree made by another generator than the preset's (Unix Makefiles, before the presets named
# Ninja) is configured anew, since CMake keeps the generator a tree was made with.
preset=$1 dir=$2
shift 2
if grep -qs '^CMAKE_GENERATOR:INTERNAL=Unix Makefiles$' "$dir/CMakeCache.txt"; then
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
fi
exec cmake --preset "$preset" -B "$dir" "$@"
