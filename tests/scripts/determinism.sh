#!/bin/bash
# Two runs of vantorra-sim with the same arguments and seed must write byte-identical output.
# Usage: determinism.sh SIM DATA_DIR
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
echo "identical output, $rows table lines"
