#!/usr/bin/env bash
# Leaving the island in the real window: the main-menu button and Escape each open the main
# menu, "Play" goes back; a press dragged onto the button does not count.
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

start_playing
sleep 0.5
menu_shown playing && fail "the menu is still shown after Play"
click 100 576  # main-menu button
sleep 0.5
menu_shown after-button || fail "the main-menu button did not open the main menu"
click_at "$MENU_PLAY"
sleep 0.5
menu_shown back && fail "Play did not go back to the island"

# A press that begins on the map and is dragged onto the button does not count.
move 400 400
xdotool mousedown 1
sleep 0.2
xdotool mousemove 100 576
sleep 0.5
xdotool mouseup 1
sleep 0.5
menu_shown dragged && fail "a press dragged onto the main-menu button opened the menu"

hold_key Escape
sleep 0.5
menu_shown after-escape || fail "Escape did not open the main menu"
# Escape in the menu shows the menu again; it does not go back to the island.
hold_key Escape
sleep 0.5
menu_shown escape-in-menu || fail "Escape in the main menu left it"
click_at "$MENU_PLAY"
sleep 0.5
status=$(quit_game)
[ "$status" = 0 ] || fail "exit status $status after quitting"
[ ! -s "$GAME_DIR/stderr" ] || fail "the game wrote to standard error"
echo "leave: ok"
