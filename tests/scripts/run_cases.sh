#!/bin/bash
# Runs every opponent script in a folder through vantorra-sim and compares what it writes with
# the expectations written inside it as comment lines (the language ignores lines whose first
# word is no keyword):
#   expect: TEXT          the next line the script writes to standard output
#   expect-error: N: TEXT the next diagnostic, "FILE:N: TEXT" with FILE the script's name
#   runs: N               how many times the opponent runs (default 1; one run per 30 steps)
#   check: STATUS         run with --check instead and expect this exit status
# Usage: run_cases.sh SIM DATA_DIR CASES_DIR
# SPDX-License-Identifier: GPL-2.0-or-later
set -u
export LC_ALL=C
sim=$1
data=$2
cases=$3

work=$(mktemp -d /tmp/vantorra-scripts-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"
cp "$cases"/*.ki "$work/"
cd "$work"

failed=0
count=0
for file in *.ki; do
  count=$((count + 1))
  # Expectations, from lines whose first word is a directive (leading blanks and tabs allowed).
  sed -e 's/^[ \t]*//' "$file" | grep -a '^expect: ' | sed -e 's/^expect: //' > "$file.want-out"
  sed -e 's/^[ \t]*//' "$file" | grep -a '^expect-error: ' | sed -e "s/^expect-error: /$file:/" > "$file.want-err"
  runs=$(sed -e 's/^[ \t]*//' "$file" | grep -a '^runs: ' | head -1 | sed -e 's/^runs: //')
  check=$(sed -e 's/^[ \t]*//' "$file" | grep -a '^check: ' | head -1 | sed -e 's/^check: //')
  if [ -n "$check" ]; then
    "$sim" --data "$work" --script "$file" --check > "$file.out" 2> "$file.err"
    status=$?
    if [ "$status" != "$check" ]; then
      echo "FAIL $file: --check gave exit status $status, expected $check"
      failed=$((failed + 1))
      continue
    fi
  else
    steps=$(( 30 * (${runs:-1} - 1) + 1 ))
    "$sim" --data "$work" --script "$file" --steps "$steps" > "$file.out" 2> "$file.err"
    status=$?
    if [ "$status" != 0 ]; then
      echo "FAIL $file: vantorra-sim exited with $status"
      cat "$file.err"
      failed=$((failed + 1))
      continue
    fi
    # The run ends with its two summary lines, after what the script wrote.
    if ! tail -n 2 "$file.out" | cut -d' ' -f1 | tr '\n' ' ' | grep -qx 'player: opponent: '; then
      echo "FAIL $file: no summary at the end of standard output"
      failed=$((failed + 1))
      continue
    fi
    head -n -2 "$file.out" >"$file.script-out"
    if ! cmp -s "$file.script-out" "$file.want-out"; then
      echo "FAIL $file: standard output differs (expected, then got):"
      diff "$file.want-out" "$file.script-out" | head -40
      failed=$((failed + 1))
      continue
    fi
  fi
  if ! cmp -s "$file.err" "$file.want-err"; then
    echo "FAIL $file: diagnostics differ (expected, then got):"
    diff "$file.want-err" "$file.err" | head -40
    failed=$((failed + 1))
    continue
  fi
  echo "ok   $file"
done

echo "$((count - failed)) of $count script cases passed"
[ "$count" -gt 0 ] && [ "$failed" = 0 ]
