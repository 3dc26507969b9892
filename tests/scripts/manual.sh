#!/bin/bash
# docs/SCRIPTING.md stays true: every ```ki example in it runs through vantorra-sim as
# example.ki and must print exactly the ```output block after it, standard output first, then
# standard error (each whole, so the order is stable). A line
# "Run: `vantorra-sim --script example.ki ARGS`" just before an example gives the simulator's
# arguments (default --steps 1: one run). The examples run in the page's order in one folder, so
# one may load a game that an earlier one saved. The page is UTF-8, scripts and their output
# Latin-1: each is converted on the way.
# Usage: manual.sh SIM DATA_DIR [PAGE]
# SPDX-License-Identifier: GPL-2.0-or-later
set -u
export LC_ALL=C
sim=$(realpath "$1")
data=$(realpath "$2")
page=$(realpath "${3:-$(dirname "$0")/../../docs/SCRIPTING.md}")
work=$(mktemp -d /tmp/vantorra-manual-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"
mkdir "$work/ex"
cd "$work" || exit 1

# ex/N.ki, ex/N.args and ex/N.want for the example whose ```ki line is line N of the page.
awk -v dir=ex '
  function fault(text) { print "FAIL: line " NR " of the page: " text; bad = 1; exit 1 }
  state == "ki" && /^```$/ { state = ""; open = n; close(dir "/" n ".ki"); next }
  state == "out" && /^```$/ { state = ""; close(dir "/" n ".want"); next }
  state == "ki" { print > (dir "/" n ".ki"); next }
  state == "out" { print > (dir "/" n ".want"); next }
  /^```ki$/ {
    if (open) fault("the example at line " open " has no output block")
    n = NR; state = "ki"; printf "" > (dir "/" n ".ki")
    print (runline == NR - 1 ? args : "--steps 1") > (dir "/" n ".args"); close(dir "/" n ".args"); next
  }
  /^```output$/ {
    if (!open) fault("an output block without an example before it")
    state = "out"; open = 0; printf "" > (dir "/" n ".want"); next
  }
  /[^ ]/ && open { fault("the example at line " open " has no output block") }
  /^Run: `vantorra-sim --script example\.ki .*`$/ { args = substr($0, 40, length($0) - 40); runline = NR; next }
  END { if (!bad && open) fault("the example at line " open " has no output block"); if (bad) exit 1 }
' "$page" || exit 1

count=0
failed=0
for n in $(cd ex && printf "%s\n" *.ki | sed -n 's/\.ki$//p' | sort -n); do
  count=$((count + 1))
  iconv -f UTF-8 -t LATIN1 "ex/$n.ki" > example.ki || { echo "FAIL: the example at line $n is not Latin-1"; failed=$((failed + 1)); continue; }
  # shellcheck disable=SC2046  # the arguments are words on purpose
  "$sim" --data "$work" --script example.ki $(cat "ex/$n.args") > out 2> err
  # The two summary lines every run ends with are left out of the page.
  { grep -av -E '^(player|opponent): +residents ' out; cat err; } | iconv -f LATIN1 -t UTF-8 > got
  if ! cmp -s "ex/$n.want" got; then
    echo "FAIL: the example at line $n of $page prints otherwise:"
    diff -u --label "page (line $n)" --label vantorra-sim "ex/$n.want" got | head -40
    failed=$((failed + 1))
  fi
done
echo "$((count - failed)) of $count examples of $(basename "$page") print what the page says"
[ "$count" -gt 0 ] && [ "$failed" = 0 ]
