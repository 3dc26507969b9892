#!/bin/bash
# Two scripts on one island: a --match row is the end of the single run with that seed, owner 1's
# script builds on owner 1's side, the shipped opponents load without a mistake, the hard one is
# never cut on a full half, and --plot draws a picture of 1200 x 800.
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
# On a full half the hard script walks its whole half in one run and then looks no more: as
# either owner, no run reaches the line budget.
for owner in --player-script --script; do
  cut=$("$sim" --data "$data" --scenario full --residents 100 $owner "$scripts/hard.ki" --minutes 1 2>&1 >/dev/null)
  [ -z "$cut" ] || fail "hard.ki ($owner) on the full island: $cut"
done
row=$("$sim" --data "$data" --player-script "$scripts/hard.ki" --script "$scripts/gentle.ki" --match 2-3 --minutes 3 \
  | awk '$1 == 3 { print $2, $3, $6, $7 }')
single=$("$sim" --data "$data" --player-script "$scripts/hard.ki" --script "$scripts/gentle.ki" --seed 3 --minutes 3 \
  | sed -n 's/^\(player\|opponent\): *residents \([0-9]*\),.* buildings \([0-9]*\)$/\2 \3/p' | tr '\n' ' ')
read -r r1 b1 r2 b2 <<<"$single"
[ "$row" = "$r1 $r2 $b1 $b2" ] || fail "seed 3 of the match ends as '$row', the single run as '$r1 $r2 $b1 $b2'"
[ "$b1" -gt 0 ] && [ "$b2" -gt 0 ] || fail "a script did not build: owner 1 $b1, owner 2 $b2 buildings"

"$sim" --data "$data" --player-script "$scripts/hard.ki" --minutes 2 --plot "$data/plot.png" >/dev/null \
  || fail "--plot failed"
file "$data/plot.png" | grep -q "PNG image data, 1200 x 800" || fail "--plot did not draw a 1200 x 800 picture"
echo "match: ok ($row)"
