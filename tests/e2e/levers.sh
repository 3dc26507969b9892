#!/usr/bin/env bash
# The wage lever in the real window: each click moves it by one, however long the button is held
# (the figure then reads as in a game started with that wage).
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

quiet_opponent
wage=$(get_setting einkommen)
WAGE_LINE=150x14+400+2  # "wage" line of the top bar, drawn at (400, 2)
UP="393 8"              # the lever buttons beside it, 7 x 7 at (390, 5) and (390, 13)
DOWN="393 16"

press_for() {  # press_for "SX SY" SECONDS
  # shellcheck disable=SC2086
  move $1
  xdotool mousedown 1
  sleep "$2"
  xdotool mouseup 1
  sleep 0.4  # past the double-click wait of the dialogs
}

start_playing
move 600 400
sleep 0.3
screenshot wage-start
press_for "$UP" 0.15
press_for "$UP" 1
press_for "$UP" 2
press_for "$DOWN" 0.15
move 600 400
sleep 0.3
screenshot wage-after
[ "$(changed_pixels wage-start wage-after "$WAGE_LINE")" -gt 0 ] || fail "the wage figure did not change"
status=$(quit_game)
[ "$status" = 0 ] || fail "exit status $status"

# Three clicks up and one down: two up from the start, as a game started there shows it.
set_setting einkommen $((wage + 2))
start_playing
move 600 400
sleep 0.3
screenshot wage-reference
d=$(changed_pixels wage-after wage-reference "$WAGE_LINE")
[ "$d" = 0 ] || fail "the wage after + + + - (held 0.15, 1, 2 and 0.15 s) does not read $((wage + 2)) ($d pixels differ)"
status=$(quit_game)
[ "$status" = 0 ] || fail "exit status $status of the reference game"
echo "levers: ok"
