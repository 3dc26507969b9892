#!/usr/bin/env bash
# Putting a tool away in the real window: Escape and a short right click each put the chosen
# tool away (its description leaves the panel and a click on the map builds nothing) without
# opening the menu; a right button held to look at a field keeps the tool; with no tool chosen,
# Escape opens the menu as before.
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

PANEL=170x30+622+8  # the description panel's two lines
quiet_opponent
start_playing
click 100 91  # build menu
move 500 330
sleep 0.3
screenshot no-tool

# Chooses the house and checks that its description shows.
choose_house() {
  click 36 331
  move 500 330
  sleep 0.3
  screenshot "$1"
  [ "$(changed_pixels no-tool "$1" "$PANEL")" -gt 100 ] || fail "$1: the house tool shows no description"
}
put_away() {
  sleep 0.3
  screenshot "$1"
  [ "$(changed_pixels no-tool "$1" "$PANEL")" = 0 ] || fail "$1 did not put the tool away"
  menu_shown "$1-menu" && fail "$1 opened the main menu"
}

choose_house house-1
hold_key Escape
put_away escape

choose_house house-2
xdotool mousedown 3
sleep 0.12
xdotool mouseup 3
put_away short-right-click

choose_house house-3
xdotool mousedown 3
sleep 0.6
xdotool mouseup 3
sleep 0.3
screenshot held-right
[ "$(changed_pixels no-tool held-right "$PANEL")" -gt 100 ] || fail "a held right button put the tool away"

hold_key Escape
put_away escape-again
click 500 330
move 100 450
[ "$(player_buildings)" = 0 ] || fail "a click after Escape still built"
hold_key Escape
sleep 0.5
menu_shown menu || fail "Escape without a tool did not open the main menu"
status=$(quit_from_menu)
[ "$status" = 0 ] || fail "exit status $status"
[ ! -s "$GAME_DIR/stderr" ] || fail "the game wrote to standard error"
echo "put_away: ok"
