#!/usr/bin/env bash
# Scrolling in the real window: Right moves the island left under the view, Down moves it up, by
# 4 and 2 pixels a logic step; the bars stay.
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

quiet_opponent
start_playing
# A landmark: a house on field (32, 33).
read -r hx hy <<<"$(field_point 32 33)"
click 100 91  # build menu
click 36 331  # house
click "$hx" "$hy"
move 100 450
sleep 0.3
[ "$(player_buildings)" = 1 ] || fail "no house for a landmark"
screenshot scroll-start
HOUSE="64x64+$((hx - 32))+$((hy - 48))"

hold_key Right 1
move 100 450
sleep 0.3
screenshot scroll-right
read -r dx dy <<<"$(find_moved scroll-start scroll-right "$HOUSE" "600x72+200+$((hy - 52))")"
[ "$dy" = 0 ] || fail "Right moved the island vertically by $dy"
[ "$dx" -le -60 ] && [ "$dx" -ge -200 ] || fail "Right moved the island by $dx pixels (expected about -120)"
[ $((dx % 4)) = 0 ] || fail "Right moved by $dx pixels: not whole steps of 4"
# The bars stay put (their figures may change as residents arrive: compare the pictures only).
[ "$(changed_pixels scroll-start scroll-right 38x70+0+0)" = 0 ] || fail "the top bar moved"
[ "$(changed_pixels scroll-start scroll-right 200x530+0+70)" = 0 ] || fail "the side panel moved"

HOUSE2="64x64+$((hx - 32 + dx))+$((hy - 48))"
hold_key Down 1
move 100 450
sleep 0.3
screenshot scroll-down
read -r dx2 dy2 <<<"$(find_moved scroll-right scroll-down "$HOUSE2" "72x530+$((hx - 36 + dx))+70")"
[ "$dx2" = 0 ] || fail "Down moved the island sideways by $dx2"
[ "$dy2" -le -30 ] && [ "$dy2" -ge -100 ] || fail "Down moved the island by $dy2 pixels (expected about -60)"
[ $((dy2 % 2)) = 0 ] || fail "Down moved by $dy2 pixels: not whole steps of 2"

status=$(quit_game)
[ "$status" = 0 ] || fail "exit status $status"
[ ! -s "$GAME_DIR/stderr" ] || fail "the game wrote to standard error"
echo "scroll: ok (right $dx, down $dy2)"
