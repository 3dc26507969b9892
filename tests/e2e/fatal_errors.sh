#!/usr/bin/env bash
# Broken data ends the real game with a clear message on standard error and exit status 1.
# The message box program is kept off the PATH so that nothing waits for a person to press OK.
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

# Runs the game on a fresh copy of the data after "$@" broke it; checks status and message.
expect_fatal() {
  local expected="$1"
  shift
  rm -rf "$GAME_DIR/data"
  cp -r "$BUILD/data" "$GAME_DIR/"
  (cd "$GAME_DIR" && "$@")
  (cd "$GAME_DIR" && timeout 30 env PATH=/var/empty "$BUILD/vantorra" >"$GAME_DIR/stdout" 2>"$GAME_DIR/stderr")
  local status=$?
  [ "$status" = "1" ] || fail "status $status instead of 1 for: $expected"
  grep -qF "$expected" "$GAME_DIR/stderr" || fail "stderr lacks '$expected'"
  echo "ok: $expected"
}

expect_fatal "data//abreissen.ani: No such file" rm data/abreissen.ani
expect_fatal "data//abreissen.ani: not a packed file" sh -c 'printf xx > data/abreissen.ani'
expect_fatal "can't create data/holz.bmp: Is a directory" mkdir data/holz.bmp
# A picture whose header claims a height of 0x80000004 crashed the library's loader.
expect_fatal "Can't open data//Farm.bmp: width 64 and height -2147483644 must be positive" sh -c \
  'cp "$1/art/Farm.bmp" farm.bmp && printf "\004\000\000\200" | dd of=farm.bmp bs=1 seek=22 conv=notrunc 2>/dev/null && "$1/tools/packer/vantorra-pack" farm.bmp data/Farm.ani' sh "$BUILD"
expect_fatal "Can't open data//Wiese.bmp" sh -c 'printf "not a picture" > x && "$0" x data/Wiese.ani' "$BUILD/tools/packer/vantorra-pack"
expect_fatal "No picture key farm_bmp" sed -i '/^farm_bmp/d' data/game.ini
expect_fatal "Can't load font data//comic_small.dat: No such file" rm data/comic_small.dat
# A cut font file crashed the library's datafile loader.
expect_fatal "Can't load font data//comic_font.dat: the file is cut short" sh -c \
  'head -c 3000 data/comic_font.dat > f && mv f data/comic_font.dat'
expect_fatal "data//Scripts//Skript.ani" rm data/Scripts/Skript.ani
