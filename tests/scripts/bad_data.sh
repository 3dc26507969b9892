#!/bin/bash
# A data folder people broke, as vantorra-sim meets it through the game's own start: a read-only
# folder, a settings file that is none, no folder at all, settings that are no numbers. Each is named with a clear message.
# Usage: bad_data.sh SIM DATA_DIR
# SPDX-License-Identifier: GPL-2.0-or-later
set -u
sim=$1
data=$2
work=$(mktemp -d /tmp/vantorra-bad-data-XXXXXX)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# A read-only game folder: the sim only reads it (a game may be playing there), so it runs and
# leaves the folder as it was. As root the folder's rights do not apply: run as an ordinary user.
mkdir "$work/ro"
cp -r "$data" "$work/ro/data"
chmod -R a-w "$work/ro/data"
chmod 755 "$work" "$work/ro"
as_user=()
[ "$(id -u)" = 0 ] && as_user=(runuser -u nobody --)
before=$(ls -lR "$work/ro")
"${as_user[@]}" "$sim" --data "$work/ro" --steps 30 >"$work/out" 2>"$work/err" || fail "read-only folder: $(cat "$work/err")"
[ "$before" = "$(ls -lR "$work/ro")" ] || fail "the sim changed the game folder"

# A settings file that is no settings file: the message names it and says what is wrong.
bad_ini() {  # expected message, then a command that spoils $work/ini2/data/game.ini
  local expected=$1
  shift
  rm -rf "$work/ini2" && mkdir "$work/ini2" && cp -r "$data" "$work/ini2/data"
  (cd "$work/ini2/data" && "$@")
  "$sim" --data "$work/ini2" --steps 1 >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" = 1 ] || fail "$expected: status $status"
  grep -qF "No picture key wiese_bmp in data//game.ini: $expected" "$work/err" || fail "$expected: $(cat "$work/err")"
}
bad_ini "it is empty" sh -c ': > game.ini'
bad_ini "it is not a text file" sh -c 'head -c 4000 /dev/urandom > game.ini'
bad_ini "it has no section [bilder]" sed -i 's/^\[bilder\]/[pictures]/' game.ini
bad_ini "Is a directory" sh -c 'rm game.ini && mkdir game.ini'

# No data folder at all.
mkdir "$work/empty"
"$sim" --data "$work/empty" --steps 1 >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 2 ] || fail "no data folder: status $status"
grep -q "no data/game.ini in $work/empty" "$work/err" || fail "no data folder: $(cat "$work/err")"

# Settings that are no numbers: named with what they read as; the game goes on with that.
mkdir "$work/ini"
cp -r "$data" "$work/ini/data"
sed -i 's/^holz *=.*/holz = viel/; s/^miete *=.*/miete = 04/' "$work/ini/data/game.ini"
"$sim" --data "$work/ini" --steps 30 >"$work/out" 2>"$work/err" || fail "odd settings stopped the run: $(cat "$work/err")"
grep -q "data//game.ini: \[lager\] holz = viel is not a whole number; it reads as 0" "$work/err" || fail "holz: $(cat "$work/err")"
grep -q "miete = 04 starts with 0, which makes it an octal number; it reads as 4" "$work/err" || fail "miete: $(cat "$work/err")"
echo "bad data: ok"
