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
  # The new file itself reaches the disk before it is renamed over the slot.
  awk -v d="$work" 'index($0, "\"" d "/d.sav.tmp" $1 "\", O_WRONLY") { file = $NF }
    file != "" && index($0, "fsync(" file ")") && / = 0$/ { synced = 1 }
    index($0, "(\"" d "/d.sav.tmp" $1 "\", \"" d "/d.sav\") = 0") { exit !synced }' trace || fail "no flush of the new file: $(grep -a "d.sav" trace)"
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
# So are destinations that cannot be written, before ten hours of running are lost to a typo.
for out in "--plot no/such.png" "--csv no/such.csv" "--save no/such.sav" "--trace 1 --trace-file no/such.txt"; do
  # shellcheck disable=SC2086
  timeout 60 "$sim" --data "$work" --minutes 600 $out >/dev/null 2>err
  status=$?
  [ "$status" = 2 ] || fail "'$out': status $status"
  grep -q "cannot write no/such" err || fail "'$out': $(cat err)"
done

# A sim stopped by a signal removes its private folder; the folder of one killed outright is
# removed by the next sim, and nothing else in $TMPDIR is: not a running sim's, not another name.
export TMPDIR=$work/tmp
mkdir -p "$TMPDIR/vantorra-sim-$$-abcdef" "$TMPDIR/vantorra-sim-kept" "$TMPDIR/vantorra-sim-999999-x"
stopped() {  # SIGNAL ARGS...: starts a long run, stops it once its folder is there
  local sig=$1
  shift
  "$sim" --data "$work" "$@" >/dev/null 2>&1 &
  local pid=$! i
  for i in $(seq 100); do compgen -G "$TMPDIR/vantorra-sim-$pid-*" >/dev/null && break; sleep 0.1; done
  sleep 0.5
  kill "-$sig" "$pid"
  wait "$pid"
  echo "$pid"
}
for sig in INT TERM HUP; do
  pid=$(stopped $sig --minutes 600)
  ! compgen -G "$TMPDIR/vantorra-sim-$pid-*" >/dev/null || fail "SIG$sig left the private folder"
done
pid=$(stopped TERM --minutes 600 --match 1-3 --player-script "$work/data/Scripts/gentle.ki")
! compgen -G "$TMPDIR/vantorra-sim-$pid-*" >/dev/null || fail "SIGTERM left a match's private folder"
pid=$(stopped KILL --minutes 600)
compgen -G "$TMPDIR/vantorra-sim-$pid-*" >/dev/null || fail "no folder of a killed sim to clear"
"$sim" --data "$work" --steps 0 >/dev/null 2>err || fail "after a killed sim: $(cat err)"
[ "$(ls "$TMPDIR")" = "$(printf '%s\n' "vantorra-sim-$$-abcdef" vantorra-sim-999999-x vantorra-sim-kept)" ] ||
  fail "the folders in TMPDIR are: $(ls "$TMPDIR")"
echo "sim saves: ok"
