#!/bin/bash
# Records a corpus of vantorra-sim runs (tables, console lines, saves, plots, traces, matches) into
# a folder, so that a change meant to keep every result can be checked byte for byte:
#   corpus.sh SIM DATA_DIR BEFORE; (change, build) corpus.sh SIM DATA_DIR AFTER; diff -r BEFORE AFTER
# Usage: corpus.sh SIM DATA_DIR OUT_DIR   (DATA_DIR: the folder that holds data/, e.g. build)
# SPDX-License-Identifier: GPL-2.0-or-later
set -u
if [ $# -ne 3 ]; then
  echo "usage: corpus.sh SIM DATA_DIR OUT_DIR" >&2
  exit 2
fi
sim=$(realpath "$1")
data=$(realpath "$2")
mkdir -p "$3" || exit 2
out=$(realpath "$3")
work=$(mktemp -d /tmp/vantorra-corpus-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r "$data/data" "$work/data"
cd "$work" || exit 2
scripts=data/Scripts  # relative, so that no temporary path reaches the outputs
run() {  # NAME ARGS...: the run's console lines into NAME.out, with its exit status
  local name=$1
  shift
  "$sim" --data "$work" "$@" >"$out/$name.out" 2>&1
  echo "exit $?" >>"$out/$name.out"
}
for opponent in standard gentle hard; do
  script=()
  [ $opponent = standard ] || script=(--script "$scripts/$opponent.ki")
  for seed in 1 2 3 5 8 13; do
    name=$opponent-$seed
    run "$name" "${script[@]}" --seed $seed --minutes 25 --csv "$out/$name.csv" --save "$out/$name.sav"
    run "$name-loaded" "${script[@]}" --seed $((seed + 1)) --load "$out/$name.sav" --minutes 10 \
      --csv "$out/$name-loaded.csv" --save "$out/$name-loaded.sav"
  done
done
run full --scenario full --minutes 3 --csv "$out/full.csv" --save "$out/full.sav"
run full-loaded --load "$out/full.sav" --minutes 2 --save "$out/full-loaded.sav"
run full-small --scenario full --residents 500 --seed 7 --minutes 5 --csv "$out/full-small.csv"
run resave --load "$out/hard-3.sav" --steps 0 --save "$out/resave.sav"
run player-hard --script "$scripts/gentle.ki" --player-script "$scripts/hard.ki" --seed 4 --minutes 30 \
  --csv "$out/player-hard.csv" --save "$out/player-hard.sav"
run player-std --player-script "$scripts/gentle.ki" --seed 9 --minutes 30 --csv "$out/player-std.csv"
run match --script "$scripts/hard.ki" --player-script "$scripts/gentle.ki" --match 1-6 --minutes 15
run match-std --player-script "$scripts/hard.ki" --match 3-5 --minutes 20
run plot --seed 6 --minutes 30 --plot "$out/plot.png"
run trace --script "$scripts/gentle.ki" --seed 2 --minutes 2 --trace 1-3 --trace-file "$out/trace.txt"
for opponent in gentle hard; do
  run "check-$opponent" --check --script "$scripts/$opponent.ki"
done
echo "corpus: $(find "$out" -type f | wc -l) files in $out"
