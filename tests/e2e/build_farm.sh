#!/usr/bin/env bash
# Building in the real window: the farm appears on the clicked meadow, the stock figures drop by
# its cost (they then read as in a game started with that much less), a second click builds nothing.
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

quiet_opponent
holz=$(get_setting holz)
gold=$(get_setting gold)
erz=$(get_setting erz)
farm_holz=$(get_setting farm_holz)
farm_gold=$(get_setting farm_gold)
[ "$(get_setting farm_erz)" = 0 ] && [ "$(get_setting farm_nahrung)" = 0 ] || fail "the test expects a farm to cost only wood and gold"
# Enough for two farms, so only the interface can stop a second one.
set_setting holz $((2 * farm_holz))
set_setting gold $((2 * farm_gold))

# The stock figures: wood at (40, 4), ore at (40, 36), food at (140, 4), gold at (140, 36).
WOOD=70x13+38+3
ORE=70x13+38+35
FOOD=70x13+138+3
GOLD=70x13+138+35

start_playing
move 100 450
sleep 0.5
screenshot before
[ "$(player_buildings)" = 0 ] || fail "the island is not empty at the start"

read -r fx fy <<<"$(field_point 32 33)"
read -r gx gy <<<"$(field_point 35 36)"
FARM_AREA="64x48+$((fx - 32))+$((fy - 32))"
OTHER_AREA="64x48+$((gx - 32))+$((gy - 32))"

click 100 91   # build menu
click 164 267  # farm
move "$fx" "$fy"
sleep 0.3
screenshot farm-chosen
click "$fx" "$fy"
move 100 450
sleep 0.5
screenshot after
[ "$(player_buildings)" = 1 ] || fail "no farm after the click"

changed=$(changed_pixels before after "$FARM_AREA" 30)
[ "$changed" -gt 600 ] || fail "the field at $fx,$fy hardly changed ($changed pixels): no farm to be seen"
[ "$(changed_pixels before after "$WOOD")" -gt 0 ] || fail "the wood figure did not change"
[ "$(changed_pixels before after "$GOLD")" -gt 0 ] || fail "the gold figure did not change"
[ "$(changed_pixels before after "$ORE")" = 0 ] || fail "the ore figure changed"
[ "$(changed_pixels before after "$FOOD")" = 0 ] || fail "the food figure changed"

# The tool is used up: a second click on another meadow builds nothing.
click "$gx" "$gy"
move 100 450
sleep 0.5
screenshot second-click
[ "$(player_buildings)" = 1 ] || fail "the second click built something"
other=$(changed_pixels after second-click "$OTHER_AREA" 30)
[ "$other" -lt 150 ] || fail "the field at $gx,$gy changed ($other pixels)"

status=$(quit_game)
[ "$status" = 0 ] || fail "exit status $status"

# The same figures drawn by a game that starts with the stock less one farm.
set_setting holz $((2 * farm_holz - farm_holz))
set_setting gold $((2 * farm_gold - farm_gold))
start_playing
move 100 450
sleep 0.5
screenshot reference
for region in "$WOOD" "$ORE" "$FOOD" "$GOLD"; do
  d=$(changed_pixels second-click reference "$region")
  [ "$d" = 0 ] || fail "stock figure $region differs from a game started with the stock less the farm's cost ($d pixels)"
done
status=$(quit_game)
[ "$status" = 0 ] || fail "exit status $status of the reference game"
echo "build_farm: ok (farm ${farm_holz} wood, ${farm_gold} gold; started with $holz wood, $erz ore, $gold gold)"
