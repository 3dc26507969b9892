#!/usr/bin/env bash
# A small village built through the real interface: every building tool places its kind, a road
# stroke, the demolish tool clears an own road; screenshots of the start view and the village.
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

quiet_opponent
start_playing
move 100 450
sleep 0.5
screenshot start-view

tool() {  # the build menu's icons
  case $1 in
    hut) click 36 267 ;; ore) click 100 267 ;; farm) click 164 267 ;;
    house) click 36 331 ;; market) click 100 331 ;; gold) click 164 331 ;;
    road) click 36 395 ;; demolish) click 164 523 ;;
  esac
}
build() {  # build KIND X Y
  tool "$1"
  # shellcheck disable=SC2046
  click $(field_point "$2" "$3")
}

click 100 91  # open the build menu
build hut 31 31
build farm 34 31
build house 31 34
build house 32 35
build market 34 34
build ore 37 32
build gold 30 36
[ "$(player_buildings)" = 7 ] || fail "seven clicks with seven tools did not place seven buildings"

tool road
read -r sx sy <<<"$(field_point 30 33)"
move "$sx" "$sy"
xdotool mousedown 1
for x in 30 31 32 33 34 35 36 37; do
  # shellcheck disable=SC2046
  xdotool mousemove $(field_point "$x" 33)
  sleep 0.15
done
xdotool mouseup 1
sleep 0.3
[ "$(player_buildings)" = 15 ] || fail "the road stroke did not lay 8 roads"

tool demolish
# shellcheck disable=SC2046
click $(field_point 37 33)   # an own road
# shellcheck disable=SC2046
click $(field_point 38 38)   # a meadow: nothing to demolish
[ "$(player_buildings)" = 14 ] || fail "demolishing one road did not leave 14 roads and buildings"
tool demolish                # put the axe away
# shellcheck disable=SC2046
move $(field_point 33 36)
sleep 2
screenshot village
changed=$(changed_pixels start-view village 600x530+200+70 30)
[ "$changed" -gt 5000 ] || fail "the village hardly shows ($changed pixels changed)"

status=$(quit_game)
[ "$status" = 0 ] || fail "exit status $status"
[ ! -s "$GAME_DIR/stderr" ] || fail "the game wrote to standard error"
echo "village: ok"
