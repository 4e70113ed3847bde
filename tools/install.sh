#!/bin/sh
# `make install` and `make uninstall`. An install first goes into a scratch folder, which gives
# the files it will put under the prefix; they are kept in a record of their own for each
# DESTDIR and prefix, with the folders that are not there yet, before the real install.
# Uninstall removes the recorded files, then the recorded folders that are empty by then, so
# that a folder that was there before (PREFIX/share) and anything else in the prefix stays.
# Installing into the same place again adds to its record.
# Usage: install.sh install|uninstall BUILD_FOLDER PREFIX RECORDS_FOLDER   (DESTDIR as usual)
set -u
[ $# -eq 4 ] || { echo "usage: install.sh install|uninstall BUILD_FOLDER PREFIX RECORDS_FOLDER" >&2; exit 2; }
action=$1
build=$2
prefix=$3
records=$4
dest=${DESTDIR:-}
where=$dest$prefix
fail() { echo "$*" >&2; exit 1; }
case $prefix in /*) ;; *) fail "the prefix must be an absolute path: $prefix" ;; esac
# One record per place; the key spells both parts, so /a with prefix /b is not /a/b.
key=$(printf '%s\n%s\n' "$dest" "$prefix" | md5sum | cut -c1-32)
record=$records/$key

case $action in
install)
  scratch=$(mktemp -d "${TMPDIR:-/tmp}"/pebblorama-install-XXXXXX) || fail "no scratch folder"
  trap 'rm -rf "$scratch"' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  mkdir "$scratch/tree"
  DESTDIR="$scratch/tree" cmake --install "$build" --prefix "$prefix" --strip >"$scratch/log" 2>&1 ||
    fail "$(cat "$scratch/log")"
  (cd "$scratch/tree" && find . ! -type d) | sed 's|^\.||' >"$scratch/files"
  [ -s "$scratch/files" ] || fail "the install would put no file under $prefix"
  {
    [ -f "$record" ] && sed 1d "$record"
    while IFS= read -r f; do
      echo "file $dest$f"
      d=$(dirname "$dest$f")
      while [ "$d" != / ] && [ "$d" != . ] && [ ! -d "$d" ]; do
        echo "dir $d"
        d=$(dirname "$d")
      done
    done <"$scratch/files"
  } | LC_ALL=C sort -u >"$scratch/record"
  mkdir -p "$records" && { printf '# DESTDIR=%s PREFIX=%s\n' "$dest" "$prefix"; cat "$scratch/record"; } >"$record" ||
    fail "cannot write the record $record"
  cmake --install "$build" --prefix "$prefix" --strip
  ;;
uninstall)
  [ -f "$record" ] || fail "nothing is recorded as installed under $where (\`make install\` records it in $records)"
  files=0
  folders=0
  while IFS= read -r line; do
    case $line in
      "file "*) f=${line#file }
        if [ -f "$f" ] || [ -L "$f" ]; then
          rm -f "$f" || fail "cannot remove $f"
          echo "removed $f"
          files=$((files + 1))
        fi ;;
    esac
  done <"$record"
  # Deepest first: in reverse order a folder comes before the one that holds it.
  sed -n 's/^dir //p' "$record" | LC_ALL=C sort -r >"$record.dirs"
  : >"$record.kept"
  while IFS= read -r d; do
    [ -d "$d" ] || continue
    if rmdir "$d" 2>/dev/null; then
      folders=$((folders + 1))
    else
      echo "$d" >>"$record.kept"
    fi
  done <"$record.dirs"
  kept=$(wc -l <"$record.kept")
  echo "uninstalled from $where: $files files, $folders empty folders the install had made"
  if [ "$kept" -gt 0 ]; then
    echo "kept $kept folders the install had made, as they hold what it did not put there:"
    # The outermost kept folders hold every file left; a settings file beside the game is the
    # one a run of the game writes where its player may write the games folder.
    LC_ALL=C sort "$record.kept" | awk 'NR == 1 || index($0, top "/") != 1 { print; top = $0 }' |
      while IFS= read -r d; do
        find "$d" ! -type d | LC_ALL=C sort | while IFS= read -r f; do
          case $f in
            "$where/games/."*) echo "  $f: settings (options and high score) a run of the game wrote beside it; remove it by hand when no longer wanted" ;;
            *) echo "  $f: not put there by the install" ;;
          esac
        done
      done
    LC_ALL=C sort "$record.kept" | sed 's/^/  folder /'
  fi
  # What the game wrote for its players is theirs, not the install's: say where it stays, for the
  # one who runs this as the game finds it (an XDG folder counts only as an absolute path).
  case ${XDG_CONFIG_HOME:-} in /*) config=$XDG_CONFIG_HOME ;; *) config=${HOME:-~}/.config ;; esac
  case ${XDG_DATA_HOME:-} in /*) data=$XDG_DATA_HOME ;; *) data=${HOME:-~}/.local/share ;; esac
  echo "kept each player's own files, in their home folder, which no uninstall touches; remove them by hand when no longer wanted. Yours:"
  echo "  $config/pebblorama: the settings (options and high score)"
  echo "  $data/pebblorama: the best games, the history and the recordings of games"
  rm -f "$record" "$record.dirs" "$record.kept"
  rmdir "$records" 2>/dev/null
  ;;
*)
  fail "install.sh: unknown action '$action' (install, uninstall)"
  ;;
esac
