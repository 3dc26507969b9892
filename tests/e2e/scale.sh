#!/usr/bin/env bash
# The larger window: "vantorra --scale 2" opens 1600 x 1200, shows the main menu at twice the
# size and answers its clicks, and a click on the build button opens the build menu.
# SPDX-License-Identifier: GPL-2.0-or-later
VANTORRA_XVFB_SCREEN=1700x1300x24
. "$(dirname "$0")/lib.sh"

quiet_opponent
big_shot() { import -window root -crop 1600x1200+0+0 +repage "$ARTIFACTS/$1.png"; }
# A point of the 800 x 600 game in the window.
x2() { echo "$((2 * $1)) $((2 * $2))"; }

GAME_ARGS="--scale 2"
start_game
geometry=$(xdotool search --name '^Vantorra$' getwindowgeometry | sed -n 's/.*Geometry: *//p')
[ "$geometry" = 1600x1200 ] || fail "the window is $geometry"
sleep 0.5
big_shot menu
[ "$(pixel_colour menu 200 600)" = "0,200,0" ] || fail "no main menu at twice the size"
# shellcheck disable=SC2046
click $(x2 400 96)  # Play
# shellcheck disable=SC2046
move $(x2 100 450)
sleep 0.5
big_shot playing
[ "$(pixel_colour playing 200 600)" = "0,200,0" ] && fail "Play in the enlarged menu did not start the game"
# shellcheck disable=SC2046
click $(x2 100 91)  # the build button
# shellcheck disable=SC2046
move $(x2 100 450)
sleep 0.5
big_shot build-menu
# The tool icons of the build menu, at twice their size.
[ "$(changed_pixels playing build-menu 384x384+8+470 10)" -gt 20000 ] || fail "the build menu did not open"

hold_key Escape
sleep 0.5
big_shot back-in-menu
[ "$(pixel_colour back-in-menu 200 600)" = "0,200,0" ] || fail "Escape did not bring the enlarged menu"
# shellcheck disable=SC2046
click $(x2 404 416)  # Quit
sleep 0.5
hold_key Escape 0.5
status=$(wait_exit 20)
[ "$status" = 0 ] || fail "exit status $status"
[ ! -s "$GAME_DIR/stderr" ] || fail "the game wrote to standard error"
echo "scale: ok"
