#!/usr/bin/env bash
# Scrolling by the pointer in the real window: resting at the left edge moves the island right
# under the view; outside the window the pointer moves nothing; dragging with the middle button
# pulls the island along by exactly the pointer's way.
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

quiet_opponent
start_playing
# A landmark: a house on field (30, 35), left in the view.
build_on 36 331 30 35  # the house tool
read -r hx hy <<<"$(field_point 30 35)"
[ "$(player_buildings)" = 1 ] || fail "no house for a landmark"
screenshot start
HOUSE="64x64+$((hx - 32))+$((hy - 48))"

# At the edge for a moment: three arrow steps of 4 pixels a logic step, after a short rest.
move 0 "$hy"
sleep 0.6
move 100 450
sleep 0.3
screenshot edge
read -r dx dy <<<"$(find_moved start edge "$HOUSE" "600x530+200+70")"
[ "$dy" = 0 ] || fail "the left edge moved the island vertically by $dy"
[ "$dx" -ge 40 ] && [ "$dx" -le 280 ] || fail "the left edge moved the island by $dx pixels"
[ $((dx % 4)) = 0 ] || fail "the edge moved by $dx pixels: not whole arrow steps"

# Outside the window (the screen is larger) the pointer is not the game's.
xdotool mousemove 900 "$hy"
sleep 1
move 100 450
sleep 0.3
screenshot outside
HOUSE2="64x64+$((hx - 32 + dx))+$((hy - 48))"
read -r odx ody <<<"$(find_moved edge outside "$HOUSE2" "600x530+200+70")"
[ "$odx $ody" = "0 0" ] || fail "the pointer outside the window moved the island by ($odx, $ody)"

# A drag from (500, 400) to (400, 350) with the middle button.
move 500 400
xdotool mousedown 2
sleep 0.15  # the press is seen where it began
for p in "475 388" "450 375" "425 362" "400 350"; do
  # shellcheck disable=SC2086
  move $p
done
sleep 0.2
xdotool mouseup 2
move 100 450
sleep 0.3
screenshot dragged
read -r ddx ddy <<<"$(find_moved edge dragged "$HOUSE2" "600x530+200+70")"
[ "$ddx" = -100 ] && [ "$ddy" = -50 ] || fail "the drag of (-100, -50) moved the island by ($ddx, $ddy)"

status=$(quit_game)
[ "$status" = 0 ] || fail "exit status $status"
[ ! -s "$GAME_DIR/stderr" ] || fail "the game wrote to standard error"
echo "pointer_scroll: ok (edge $dx, drag $ddx $ddy)"
