#!/bin/bash
# Scripts against each other: the shipped opponents load without a mistake, the hard one is never
# cut on a full half, a --match row is the end of the single run with that seed whatever the
# number of games at once, a --tournament's league table is what its pairs' matches give, and
# --plot draws a picture of 1200 x 800.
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
# Options of matches and tournaments that do not fit are refused before any game, naming why.
h=$scripts/hard.ki
g=$scripts/gentle.ki
while IFS='|' read -r args why; do
  # shellcheck disable=SC2086
  out=$("$sim" --data "$data" $args --minutes 1 2>&1)
  status=$?
  [ "$status" = 2 ] && grep -qF -- "$why" <<<"$out" || fail "'$args': status $status, '$out' (wanted: $why)"
done <<ROWS
--match 1 --player-script $h -j 0|-j needs a whole number of at least 1
--match 1 --player-script $h -j 1025|-j is at most 1024
-j 2|-j and --format belong to --match or --tournament
--format csv|-j and --format belong to --match or --tournament
--match 1 --player-script $h --format xml|unknown format 'xml'
--match 1 --player-script $h --seeds 1-2|--seeds belongs to --tournament
--tournament $h|--tournament needs at least two scripts
--tournament $h $g --script $g|it takes no --script or --player-script
--tournament $h $g --player-script $g|it takes no --script or --player-script
--tournament $h $g --match 1 --player-script $h|--match and --tournament are two ways to play
--tournament $h $g --csv x.csv|--tournament writes no --csv
--tournament $h $g --seeds 3-2|--seeds needs seeds N or A-B with A <= B
--tournament $h $data/missing.ki|cannot open script $data/missing.ki
ROWS

# A match's table, as text and as csv: each row is the end of the single run with its seed (both
# owners' residents, gold and buildings), and the bytes are the same whether the games are played
# one or two at a time; so are the rows and messages of games that fail (a damaged save).
pair=(--player-script "$scripts/hard.ki" --script "$scripts/gentle.ki" --minutes 3)
printf 'junk' >"$data/bad.sav"
for j in 1 2; do
  for format in text csv; do
    "$sim" --data "$data" "${pair[@]}" --match 2-4 -j $j --format $format >"$data/match-$j.$format" 2>&1 \
      || fail "--match -j $j --format $format failed"
    "$sim" --data "$data" "${pair[@]}" --match 2-3 -j $j --format $format --load "$data/bad.sav" \
      >"$data/failed-$j.$format" 2>&1 && fail "--match with a damaged save did not fail (-j $j, $format)"
  done
done
for f in match-{1,2}.{text,csv} failed-{1,2}.{text,csv}; do
  [ -s "$data/$f" ] || fail "$f is empty"
done
for f in match failed; do
  for format in text csv; do
    cmp -s "$data/$f-1.$format" "$data/$f-2.$format" || fail "$f: --match -j 1 and -j 2 differ ($format)"
  done
done
[ "$(grep -c 'the file is 4 bytes long' "$data/failed-2.text")" = 2 ] && [ "$(grep -c 'the game failed' "$data/failed-2.text")" = 2 ] \
  && [ "$(grep -c ',,,,,,,failed$' "$data/failed-2.csv")" = 2 ] || fail "the failed games: $(cat "$data/failed-2.text")"
for seed in 2 3 4; do
  row=$(awk -F, -v s=$seed '$1 == s { print $2, $4, $6, $3, $5, $7 }' "$data/match-2.csv")
  text=$(awk -v s=$seed '$1 == s { print $2, $6, $3, $7 }' "$data/match-2.text")
  single=$("$sim" --data "$data" "${pair[@]}" --seed $seed \
    | sed -n 's/^\(player\|opponent\): *residents \([0-9]*\),.* gold \([^,]*\),.* buildings \([0-9]*\)$/\2 \3 \4/p' | tr '\n' ' ')
  [ "$row " = "$single" ] || fail "seed $seed of the match ends as '$row', the single run as '$single'"
  read -r r1 g1 b1 r2 g2 b2 <<<"$single"
  [ "$text" = "$r1 $b1 $r2 $b2" ] || fail "seed $seed: the text row says '$text', the csv row '$row'"
  [ "$b1" -gt 0 ] && [ "$b2" -gt 0 ] || fail "a script did not build: owner 1 $b1, owner 2 $b2 buildings (gold $g1, $g2)"
done

# A tournament whose games all fail (a damaged save) says how many and ends with status 1.
"$sim" --data "$data" --tournament "$scripts/hard.ki" "$scripts/gentle.ki" --seeds 1-2 --minutes 1 \
  --load "$data/bad.sav" >"$data/league-failed.txt" 2>/dev/null && fail "a tournament of failed games ended with status 0"
grep -q '^4 games failed and are not counted$' "$data/league-failed.txt" \
  || fail "the failed games of a tournament: $(cat "$data/league-failed.txt")"

# A tournament's league table is what the matches of its pairs give: four scripts, two of which do
# nothing (their games end even), each against each other both ways, played two at a time.
printf 'function start\nend\neof\n' >"$data/idle.ki"
cp "$data/idle.ki" "$data/idle2.ki"
league=("$scripts/hard.ki" "$scripts/gentle.ki" "$data/idle.ki" "$data/idle2.ki")
"$sim" --data "$data" --tournament "${league[@]}" --seeds 2-3 --minutes 3 --format csv -j 2 >"$data/league.csv" \
  || fail "--tournament failed"
expected=$(for a in "${league[@]}"; do
  for b in "${league[@]}"; do
    [ "$a" = "$b" ] && continue
    "$sim" --data "$data" --player-script "$a" --script "$b" --match 2-3 --minutes 3 --format csv | tail -n +2 \
      | awk -F, -v a="$a" -v b="$b" '{ print a, $2, $4, ($8 == "1" ? "won" : $8 == "2" ? "lost" : "even")
                                        print b, $3, $5, ($8 == "2" ? "won" : $8 == "1" ? "lost" : "even") }'
  done
done | awk '{ games[$1]++; n[$1, $4]++; r[$1] += $2; g[$1] += $3 }
  END { for (s in games) printf "%s %d %d %d %d %.10g %.0f\n", s, games[s], n[s, "won"], n[s, "lost"], n[s, "even"], r[s] / games[s], g[s] / games[s] }' \
  | sort)
got=$(awk -F, 'NR > 1 { printf "%s %d %d %d %d %.10g %.0f\n", $2, $3, $4, $5, $6, $7, $8 }' "$data/league.csv" | sort)
[ "$got" = "$expected" ] || fail "the league table says
$got
and the pairs' matches
$expected"
awk -F, 'NR > 2 && $4 > won { exit 1 } { won = $4 }' "$data/league.csv" || fail "the league is not ranked by games won: $(cat "$data/league.csv")"
grep -q ',12,0,[0-9]*,[1-9][0-9]*,0,' "$data/league.csv" || fail "no script that does nothing had an even game: $(cat "$data/league.csv")"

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
echo "match: ok ($(tr '\n' ' ' <"$data/league.csv"))"
