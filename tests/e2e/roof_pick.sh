#!/usr/bin/env bash
# Picking what the player sees, in the real window: the market house's roof rises over the field
# behind it; the right button held on the roof tells of the market house, not of that meadow,
# while the meadow beside it still tells of itself; the axe on the roof takes the market house down.
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

quiet_opponent
start_playing
click 100 91   # build menu
click 100 331  # market house
# shellcheck disable=SC2046
click $(field_point 32 33)
move 100 450
sleep 0.3
[ "$(player_buildings)" = 1 ] || fail "no market house"

# The box's lines below the owner's: the kind and the workers (a meadow has none).
kind_lines() {  # NAME X Y: pixels of the box's lines 2 and 3 that are not the box's colour
  convert "$ARTIFACTS/$1.png" -crop "200x28+$(($2 + 20))+$(($3 + 15))" +repage -fill black +opaque "rgb(230,120,0)" \
    -format '%[fx:int(mean*w*h+0.5)]' info: 2>/dev/null | awk '{ print $1 }'
}
look() {  # NAME X Y: the box while the right button is held there
  move "$2" "$3"
  xdotool mousedown 3
  sleep 0.4
  screenshot "$1"
  xdotool mouseup 3
  sleep 0.3
}
# The centre of field (31, 32), straight behind the market house, lies on its roof.
read -r rx ry <<<"$(field_point 31 32)"
look roof "$rx" "$ry"
# The meadow (33, 32) beside it.
read -r mx my <<<"$(field_point 33 32)"
look meadow "$mx" "$my"
roof=$(kind_lines roof "$rx" "$ry")
meadow=$(kind_lines meadow "$mx" "$my")
[ "$meadow" = 0 ] || fail "the meadow's box has more than the owner's line ($meadow pixels)"
[ "$roof" -gt 50 ] || fail "the roof's box does not tell of the market house ($roof pixels)"

click 164 523  # the axe
click "$rx" "$ry"
move 100 450
[ "$(player_buildings)" = 0 ] || fail "the axe on the roof did not take the market house down"
status=$(quit_game)
[ "$status" = 0 ] || fail "exit status $status"
[ ! -s "$GAME_DIR/stderr" ] || fail "the game wrote to standard error"
echo "roof_pick: ok (roof $roof pixels of lines)"
