#!/usr/bin/env bash
# The road tool in the real window: roads are laid on every field the pointer crosses while the
# button is held, none while it is up, and the tool stays chosen for the next stroke.
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

quiet_opponent
start_playing
click 100 91  # build menu
click 36 395  # road

# One stroke along the row y = 33 from x = 30 to x = 35.
read -r sx sy <<<"$(field_point 30 33)"
move "$sx" "$sy"
xdotool mousedown 1
for x in 30 31 32 33 34 35; do
  read -r px py <<<"$(field_point "$x" 33)"
  xdotool mousemove "$px" "$py"
  sleep 0.15
done
xdotool mouseup 1
sleep 0.3
[ "$(player_buildings)" = 6 ] || fail "a stroke over 6 fields did not lay 6 roads"

# Moving with the button up lays nothing.
for x in 30 31 32 33 34 35; do
  read -r px py <<<"$(field_point "$x" 35)"
  move "$px" "$py"
done
[ "$(player_buildings)" = 6 ] || fail "roads were laid with the button up"

# The tool is still chosen: a second stroke down the column x = 36, crossing the first row's end.
read -r sx sy <<<"$(field_point 36 31)"
move "$sx" "$sy"
xdotool mousedown 1
for y in 31 32 33 34; do
  read -r px py <<<"$(field_point 36 "$y")"
  xdotool mousemove "$px" "$py"
  sleep 0.15
done
xdotool mouseup 1
move 100 450
sleep 0.3
screenshot roads
[ "$(player_buildings)" = 10 ] || fail "the second stroke over 4 fields did not lay 4 more roads"

status=$(quit_game)
[ "$status" = 0 ] || fail "exit status $status"
echo "roads: ok"
