#!/bin/bash
# Two scripts on one island: a --match row is the end of the single run with that seed, owner 1's
# script builds on owner 1's side, the shipped opponents load without a mistake, and --plot draws
# a picture of 1200 x 800.
# Usage: match.sh SIM DATA_DIR SCRIPTS_DIR
# SPDX-License-Identifier: GPL-2.0-or-later
set -u
sim=$1
scripts=$3
data=$(mktemp -d /tmp/vantorra-match-XXXXXX)
trap 'rm -rf "$data"' EXIT
cp -r "$2" "$data/data"
fail() { echo "FAIL: $*"; exit 1; }
for s in gentle.ki hard.ki; do
  "$sim" --data "$data" --script "$scripts/$s" --check >/dev/null 2>&1 || fail "$s has mistakes"
done
row=$("$sim" --data "$data" --player-script "$scripts/hard.ki" --script "$scripts/gentle.ki" --match 2-3 --minutes 3 \
  | awk '$1 == 3 { print $2, $3, $6, $7 }')
single=$("$sim" --data "$data" --player-script "$scripts/hard.ki" --script "$scripts/gentle.ki" --seed 3 --minutes 3 \
  | sed -n 's/^\(player\|opponent\): *residents \([0-9]*\),.* buildings \([0-9]*\)$/\2 \3/p' | tr '\n' ' ')
read -r r1 b1 r2 b2 <<<"$single"
[ "$row" = "$r1 $r2 $b1 $b2" ] || fail "seed 3 of the match ends as '$row', the single run as '$r1 $r2 $b1 $b2'"
[ "$b1" -gt 0 ] && [ "$b2" -gt 0 ] || fail "a script did not build: owner 1 $b1, owner 2 $b2 buildings"

# On equal residents the one with more gold is ahead: a road costs its builder 2 gold.
printf 'function start\nend\neof\n' >"$data/idle.ki"
printf 'function start\ncall AIBuildFeldweg build_place_x build_place_y\nend\neof\n' >"$data/road.ki"
for c in "road idle 2" "idle road 1" "idle idle even"; do
  read -r one two want <<<"$c"
  got=$("$sim" --data "$data" --player-script "$data/$one.ki" --script "$data/$two.ki" --match 1 --minutes 1 | awk '$1 == 1 { print $8 }')
  [ "$got" = "$want" ] || fail "owner 1 $one, owner 2 $two: '$got' ahead, not $want"
done

# --trace follows both scripts.
"$sim" --data "$data" --player-script "$data/road.ki" --script "$data/idle.ki" --trace 1 --steps 1 2>"$data/trace" >/dev/null
for run in "road.ki: run 1" "road.ki:2: call AIBuildFeldweg" "idle.ki: run 1"; do
  grep -q "$run" "$data/trace" || fail "no '$run' in the trace: $(cat "$data/trace")"
done

"$sim" --data "$data" --player-script "$scripts/hard.ki" --minutes 2 --plot "$data/plot.png" >/dev/null \
  || fail "--plot failed"
file "$data/plot.png" | grep -q "PNG image data, 1200 x 800, 8-bit/color RGB," || fail "--plot did not draw a 1200 x 800 picture"
echo "match: ok ($row)"
