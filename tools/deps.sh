#!/bin/sh
# Installs the Debian packages a task needs (as root), or says how to.
# Usage: deps.sh [build|package|test|bench]...   (no argument: all of them)
#   build    building and running the game: what `make run` and `make install` need
#   package  the Debian package (`make package`): the build set and dpkg's tools
#   test     every test (`make test`): the package set, GoogleTest, an X server, a window
#            manager (openbox), a Wayland compositor with Qt's Wayland plugin, a nested X
#            server that RandR may resize (Xephyr, with xrandr), and the tools the end-to-end
#            and install tests drive and check with
#   bench    the benchmark and bench/measure.sh (`make bench`)
set -e
# qt6-l10n-tools: lupdate and lrelease for the translations; qt6-translations-l10n: Qt's own texts
# (the message boxes' buttons) in the player's language.
build="cmake ninja-build mold g++ make pkg-config qt6-base-dev qt6-l10n-tools qt6-translations-l10n libgl-dev libxkbcommon-dev libxcb1-dev"
package="$build dpkg-dev file"
xserver="xvfb xauth xdotool x11-utils"
test="$package libgtest-dev $xserver xserver-xephyr x11-xserver-utils openbox imagemagick desktop-file-utils appstream groff man-db lintian weston qt6-wayland"
bench="$build libbenchmark-dev $xserver"

[ $# -eq 0 ] && set -- build package test bench
pkgs=""
for set in "$@"; do
  case $set in
    build) pkgs="$pkgs $build" ;;
    package) pkgs="$pkgs $package" ;;
    test) pkgs="$pkgs $test" ;;
    bench) pkgs="$pkgs $bench" ;;
    *) echo "deps.sh: unknown set '$set' (build, package, test, bench)" >&2; exit 2 ;;
  esac
done

missing=""
for p in $pkgs; do
  case " $missing " in *" $p "*) continue ;; esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing:$missing"
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
else
  echo "Missing Debian packages. Install them with:"
  echo "  sudo apt-get install -y$missing"
  exit 1
fi
