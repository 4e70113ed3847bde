#!/bin/sh
# Fails when a Qt header is included outside the platform layer.
cd "$1" || exit 2
hits=$(grep -rnE '#\s*include\s*[<"]Q[A-Za-z]|#\s*include\s*[<"]qt' \
  app game field draw settings demo --include='*.cpp' --include='*.h')
if [ -n "$hits" ]; then
  echo "Qt included outside platform/:"
  echo "$hits"
  exit 1
fi
# platform headers must not expose Qt either
hits=$(grep -nE '#\s*include\s*[<"]Q' platform/*.h)
if [ -n "$hits" ]; then
  echo "Qt in a platform header:"
  echo "$hits"
  exit 1
fi
echo "Qt confined to platform/"
