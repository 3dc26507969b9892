#!/bin/bash
# vantorra-sim's output is pinned: the shipped opponent with a fixed seed, a game loaded from its
# save, and the full island must give byte for byte the table, the console lines and the saves
# recorded here (recorded before the residents' and the fields' bookkeeping replaced the walks).
# Usage: golden.sh [--update] SIM DATA_DIR GOLDEN_DIR
# With --update the runs are recorded into GOLDEN_DIR instead, and git shows what changed: for a
# change of an economy rule, after the fast path and the plain walks agree on it again.
set -u
update=0
if [ "${1:-}" = "--update" ]; then
  update=1
  shift
fi
if [ $# -ne 3 ]; then
  echo "usage: golden.sh [--update] SIM DATA_DIR GOLDEN_DIR" >&2
  exit 2
fi
sim=$(realpath "$1")
data=$(realpath "$2")
golden=$(realpath "$3")
work=$(mktemp -d /tmp/vantorra-golden-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"
cd "$work"
fail=0
same() {
  if [ $update = 1 ]; then
    cp "$1" "$golden/$(basename "$2")"
  elif ! cmp -s "$1" "$2"; then
    echo "FAIL: $1 differs from the recorded $(basename "$2")"
    diff "$1" "$2" | head -5
    fail=1
  fi
}

"$sim" --data "$work" --seed 11 --minutes 20 --csv shipped.csv --save shipped.sav >shipped.out 2>&1
same shipped.csv "$golden/shipped.csv"
same shipped.out "$golden/shipped.out"
"$sim" --data "$work" --load shipped.sav --seed 4 --minutes 5 --csv loaded.csv --save loaded.sav >loaded.out 2>&1
same loaded.csv "$golden/loaded.csv"
same loaded.out "$golden/loaded.out"
# The full island, recorded by the plain walks: every record of both owners in use at the start.
"$sim" --data "$work" --scenario full --steps 1200 --csv full.csv --save full.sav >full.out 2>&1
same full.csv "$golden/full.csv"
same full.out "$golden/full.out"
if [ $update = 1 ]; then
  sha256sum shipped.sav loaded.sav full.sav >"$golden/saves.sha256"
  echo "golden output: recorded into $golden; the difference to the committed one:"
  git -C "$golden" --no-pager diff --stat -- . 2>/dev/null
  git -C "$golden" --no-pager diff -- . 2>/dev/null
  exit 0
fi
sha256sum -c --quiet "$golden/saves.sha256" || fail=1
[ $fail = 0 ] && echo "golden output: identical"
exit $fail
