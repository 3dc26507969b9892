#!/bin/bash
# Two runs of vantorra-sim with the same arguments and seed must write byte-identical output.
# Usage: determinism.sh SIM DATA_DIR
# SPDX-License-Identifier: GPL-2.0-or-later
set -eu
sim=$1
data=$2
work=$(mktemp -d /tmp/vantorra-determinism-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"
for run in 1 2; do
  "$sim" --data "$work" --seed 7 --minutes 3 --csv "$work/run$run.csv" > "$work/run$run.out" 2> "$work/run$run.err"
done
for part in out err csv; do
  if ! cmp "$work/run1.$part" "$work/run2.$part"; then
    echo "the two runs differ in their $part"
    exit 1
  fi
done
rows=$(wc -l < "$work/run1.csv")
if [ "$rows" != 4 ]; then
  echo "expected a header and 3 rows in the table, got $rows lines"
  exit 1
fi
# Without a table the run ends with each owner's figures: those of the table's last row.
"$sim" --data "$work" --seed 7 --minutes 3 > "$work/summary.out" 2>/dev/null
tail -n 1 "$work/run1.csv" | awk -F, '{
  for (o = 0; o < 2; o++) {
    b = 0; for (k = 14; k <= 19; k++) b += $(k + 18 * o)
    printf "%s residents %s, unemployed %s, gold %s, wood %s, ore %s, food %s, buildings %d\n", o ? "opponent:" : "player:  ",
      $(7 + 18 * o), $(8 + 18 * o), $(6 + 18 * o), $(3 + 18 * o), $(4 + 18 * o), $(5 + 18 * o), b
  } }' > "$work/summary.want"
if ! diff "$work/summary.want" <(tail -n 2 "$work/summary.out"); then
  echo "the summary at the end of the run is not the table's last row"
  exit 1
fi
echo "identical output, $rows table lines, the summary as the last row"
