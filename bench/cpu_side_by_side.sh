#!/usr/bin/env bash
# The game's processor use at 1x, two builds by turns under Xvfb (so both see the same load): the
# island the game starts with and the full island loaded from slot 1, 30 s of play each, read
# from /proc by bench/cpu_xvfb.sh. Each build needs vantorra and vantorra-sim built.
# Usage: cpu_side_by_side.sh OLD_BUILD NEW_BUILD   (TURNS=2 by default; SCALE=N sets the window's scale)
# SPDX-License-Identifier: GPL-2.0-or-later
set -uo pipefail
if [ $# -lt 2 ]; then
  echo "usage: cpu_side_by_side.sh OLD_BUILD NEW_BUILD" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
old=$(realpath "$1")
new=$(realpath "$2")
work=$(mktemp -d /tmp/vantorra-cpu-XXXXXX)
trap 'rm -rf "$work"' EXIT
echo "== machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); ${TURNS:-2} turns"
for turn in $(seq "${TURNS:-2}"); do
  for island in start full; do
    for side in old new; do
      build=$old
      [ $side = new ] && build=$new
      dir="$work/$side-$island"
      rm -rf "$dir" && mkdir -p "$dir"
      cp -r "$build/data" "$dir/"
      [ -d "$build/hilfe" ] && cp -r "$build/hilfe" "$dir/"
      sed -i 's/^doit *=.*/doit = 0/' "$dir/data/game.ini"
      # SCALE=1 (or any scale) in place of the window size the build ships (a build without the
      # setting keeps its one size).
      [ -n "${SCALE:-}" ] && sed -i "s/^scale *=.*/scale = $SCALE/" "$dir/data/game.ini"
      start=play
      if [ $island = full ]; then
        start=load
        "$new/tools/sim/vantorra-sim" --data "$dir" --scenario full --steps 0 --save "$dir/data/Spielstand.sav" >/dev/null || exit 1
      fi
      VANTORRA_BENCH_GAME="$build/vantorra" VANTORRA_BENCH_DIR="$dir" VANTORRA_BENCH_START=$start \
        xvfb-run -a -s "-screen 0 1024x768x24" bash "$here/cpu_xvfb.sh" | sed "s/^/turn $turn, $island island, $side: /"
    done
  done
done
