#!/usr/bin/env bash
# The window that fits and full screen: on a screen of 1280 x 1024, "scale = auto" opens the
# largest window in quarter steps that fits (1.5: 1200 x 900); F11 fills the screen with the
# picture at 1.6 between black bars above and below, Alt+Enter brings the window back, and
# game.ini keeps each choice. At each of the non-integer scales the pointer names exactly the
# pixel it is over: the information box opens 10 pixels of the game right of it, to the column.
# SPDX-License-Identifier: GPL-2.0-or-later
VANTORRA_XVFB_SCREEN=1280x1024x24
. "$(dirname "$0")/lib.sh"

quiet_opponent
sed -i 's/^scale *=.*/scale = auto/' "$GAME_DIR/data/game.ini"
BOX="230,120,0"
shot() { import -window root "$ARTIFACTS/$1.png"; }

# Holds the right button at screen point (SX, SY) and checks the box's left edge: with the
# picture at (OX, OY) scaled by N/D, the game's pixel under the pointer is floor((S - O) * D / N),
# the box starts 10 game pixels right of it, and its first screen column is the first that
# shows that game pixel.
box_edge() {  # NAME SX SY OX OY N D
  local name=$1 sx=$2 sy=$3 ox=$4 oy=$5 n=$6 d=$7
  local gx=$(((sx - ox) * d / n)) gy=$(((sy - oy) * d / n))
  local left=$((ox + ((gx + 10) * n + d - 1) / d))
  local row=$((oy + ((gy - 5) * n + d - 1) / d))
  move "$sx" "$sy"
  xdotool mousedown 3
  sleep 0.4
  shot "$name"
  xdotool mouseup 3
  sleep 0.3
  [ "$(pixel_colour "$name" "$left" "$row")" = "$BOX" ] || fail "$name: the box does not start at column $left"
  [ "$(pixel_colour "$name" $((left - 1)) "$row")" != "$BOX" ] || fail "$name: the box starts left of column $left"
}

start_game
geometry=$(xdotool search --name '^Vantorra$' getwindowgeometry | sed -n 's/.*Geometry: *//p')
[ "$geometry" = 1200x900 ] || fail "scale auto opened a window of $geometry, not 1200 x 900"
# The menu's green at (100, 300) of the game: wait for the menu before Play (at (400, 96)), and
# press it again if a busy machine let the first press go by before the menu took it.
menu_up() { shot "$1" && [ "$(pixel_colour "$1" 150 450)" = "0,200,0" ]; }
for _ in $(seq 1 50); do menu_up menu-wait && break; sleep 0.2; done
for _ in 1 2 3; do
  click 600 144
  move 750 500
  sleep 0.5
  menu_up menu-left || break
done
menu_up menu-left && fail "Play did not start the game"
box_edge window-box 703 451 0 0 3 2

hold_key F11
sleep 1
shot full
[ "$(pixel_colour full 640 10)" = "0,0,0" ] && [ "$(pixel_colour full 640 1010)" = "0,0,0" ] \
  || fail "no black bars above and below the picture"
# The side panel reaches the screen's left edge.
[ "$(pixel_colour full 2 500)" != "0,0,0" ] || fail "the picture does not fill the screen's width"
[ "$(get_setting vollbild)" = 1 ] || fail "game.ini does not keep full screen"
box_edge full-box 703 500 0 32 8 5

xdotool keydown alt+Return
sleep 0.3
xdotool keyup alt+Return
sleep 1
geometry=$(xdotool search --name '^Vantorra$' getwindowgeometry | sed -n 's/.*Geometry: *//p')
[ "$geometry" = 1200x900 ] || fail "Alt+Enter did not bring back the window of 1200 x 900 ($geometry)"
[ "$(get_setting vollbild)" = 0 ] || fail "game.ini does not keep the window"
box_edge back-box 401 301 0 0 3 2

hold_key Escape
sleep 0.5
click 606 624  # Quit, at (404, 416) of the game
sleep 0.5
hold_key Escape 0.5
status=$(wait_exit 20)
[ "$status" = 0 ] || fail "exit status $status"
[ ! -s "$GAME_DIR/stderr" ] || fail "the game wrote to standard error"
echo "fullscreen: ok"
