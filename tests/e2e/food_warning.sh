#!/usr/bin/env bash
# The food warning in the real window: with 6 food and a house for one, the resident who moves in
# eats 6 a game minute, exactly what the stock holds, and there is no warning; once the first
# meal takes the stock below that, the panel warns in red and a red sign stands by the food. The
# unemployment warning, turned off in game.ini, never shows, though the resident has no work.
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

quiet_opponent
set_setting nahrung 6
set_setting haus_max_arbeiter 1
set_setting viele_arbeitslose 0
SIGN="200,20,20"
WARNING_INK="190,20,20"
pixels_of() {  # NAME COLOUR GEOMETRY
  convert "$ARTIFACTS/$1.png" -crop "$3" +repage -fill black +opaque "rgb($2)" -fill white -opaque "rgb($2)" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
# The player's residents, from the Q dump.
residents() {
  residents_dump
  LC_ALL=C awk '
    /People count/ { sub(/.*People count/, ""); n = $0 }
    /^player:1$/ { v = n } END { print v }' "$GAME_DIR/.dump"
}
warned() {  # NAME: the sign by the food and the warning's red lines in the panel
  [ "$(pixels_of "$1" "$SIGN" 16x16+122+2)" -gt 40 ] && [ "$(pixels_of "$1" "$WARNING_INK" 176x35+620+5)" -gt 40 ]
}

start_playing
click 100 91  # build menu
click 36 331  # house
# shellcheck disable=SC2046
click $(field_point 32 33)
move 100 450
screenshot empty
warned empty && fail "a warning before anyone lives on the island"
# The resident moves in; the first meal comes ten seconds later.
for _ in $(seq 1 150); do
  [ "$(residents)" = 1 ] && break
  sleep 0.2
done
[ "$(residents)" = 1 ] || fail "nobody moved into the house"
screenshot enough
warned enough && fail "a warning with food for a minute"
[ "$(pixels_of enough "$SIGN" 16x16+185+16)" -gt 10 ] && fail "the unemployment warning shows though turned off"

shown=0
for _ in $(seq 1 40); do
  sleep 0.5
  screenshot short
  if warned short; then
    shown=1
    break
  fi
done
[ "$shown" = 1 ] || fail "no warning when the food ran short"
[ "$(pixels_of short "$SIGN" 16x16+185+16)" -gt 10 ] && fail "the unemployment warning shows though turned off"

status=$(quit_game)
[ "$status" = 0 ] || fail "exit status $status"
[ ! -s "$GAME_DIR/stderr" ] || fail "the game wrote to standard error"
echo "food_warning: ok"
