#!/bin/bash
# vantorra-sim saves and loads through the game's routines: a save loaded and saved again gives
# the same bytes; a refused file ends the run with status 1, names the file and writes nothing.
# Usage: sim_saves.sh SIM DATA_DIR
# SPDX-License-Identifier: GPL-2.0-or-later
set -u
sim=$1
data=$2
work=$(mktemp -d /tmp/vantorra-sim-saves-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"
cd "$work"
fail() {
  echo "FAIL: $*"
  exit 1
}

"$sim" --data "$work" --seed 3 --minutes 3 --save a.sav >/dev/null 2>err || fail "saving: $(cat err)"
[ "$(stat -c %s a.sav)" = 376688 ] || fail "the save is $(stat -c %s a.sav) bytes long"
"$sim" --data "$work" --load a.sav --steps 0 --save b.sav >/dev/null 2>err || fail "load and save: $(cat err)"
cmp a.sav b.sav || fail "a save loaded and saved again differs"
"$sim" --data "$work" --load b.sav --minutes 1 --csv run.csv --save c.sav >/dev/null 2>err || fail "playing on: $(cat err)"
[ "$(wc -l <run.csv)" = 2 ] || fail "no table after playing on from a save"
cmp -s b.sav c.sav && fail "a minute of play from the save changed nothing"

# The new file has a name of this writer's own, and after it replaced the slot the folder is
# flushed, so that the replacement survives a crash of the machine.
if strace -o /dev/null true 2>/dev/null; then
  # LeakSanitizer cannot run under a tracer: in the sanitizer build the traced run goes without it.
  ASAN_OPTIONS=detect_leaks=0 strace -f -o trace -e trace=%file,fsync "$sim" --data "$work" --steps 0 --save d.sav >/dev/null 2>err || fail "traced: $(cat err)"
  awk -v d="$work" 'index($0, "(\"" d "/d.sav.tmp" $1 "\", \"" d "/d.sav\") = 0") { moved = 1 }
    moved && index($0, "openat(AT_FDCWD, \"" d "\", ") && /O_DIRECTORY/ { fd = $NF }
    moved && fd != "" && index($0, "fsync(" fd ")") && / = 0$/ { ok = 1 } END { exit !ok }' trace || fail "no flush of the folder: $(grep -a "d.sav" trace)"
else
  echo "note: strace cannot trace here; the flush of the folder is not checked"
fi

head -c 376000 a.sav >short.sav
for bad in short.sav missing.sav; do
  "$sim" --data "$work" --load "$bad" --minutes 1 --csv bad.csv --save bad-out.sav >out 2>err
  status=$?
  [ "$status" = 1 ] || fail "$bad: status $status"
  grep -q "^$bad: " err || fail "$bad: the message does not name the file: $(cat err)"
  [ ! -e bad-out.sav ] && [ ! -e bad.csv ] || fail "$bad: a file was written"
done
grep -q "376000 bytes long" <("$sim" --data "$work" --load short.sav 2>&1) || fail "the reason is not given"

# Options that do not fit together or do not fit their range are refused before anything runs.
for args in "--scenario full --residents 4294967296" "--residents 5" "--scenario full --load a.sav" "--minutes 9223372036854775807"; do
  # shellcheck disable=SC2086
  "$sim" --data "$work" $args --steps 0 --save never.sav >/dev/null 2>err
  status=$?
  [ "$status" = 2 ] || fail "'$args': status $status"
  [ ! -e never.sav ] || fail "'$args' wrote a file"
done
echo "sim saves: ok"
