#!/usr/bin/env bash
# The information box in the real window: it shows while the right button is held over the
# island, to the right of the pointer, or to its left near the right edge, and goes on release.
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

BOX="230,120,0"
start_playing

# Left half of the view: the box opens 20 pixels right of the pointer (from x + 10 to x + 240).
move 400 300
xdotool mousedown 3
sleep 0.4
screenshot info-right
xdotool mouseup 3
sleep 0.3
screenshot info-gone
[ "$(pixel_colour info-right 411 291)" = "$BOX" ] || fail "no box right of the pointer"
[ "$(pixel_colour info-right 639 389)" = "$BOX" ] || fail "the box is not 230 x 100"
[ "$(pixel_colour info-right 641 300)" != "$BOX" ] || fail "the box is too wide"
[ "$(pixel_colour info-gone 411 291)" != "$BOX" ] || fail "the box stays after the release"

# Near the right edge it opens to the left (from x - 260 to x - 30).
move 700 300
xdotool mousedown 3
sleep 0.4
screenshot info-left
xdotool mouseup 3
sleep 0.2
[ "$(pixel_colour info-left 441 291)" = "$BOX" ] || fail "no box left of the pointer"
[ "$(pixel_colour info-left 669 389)" = "$BOX" ] || fail "the box left of the pointer is not 230 x 100"
[ "$(pixel_colour info-left 705 300)" != "$BOX" ] || fail "the box covers the pointer's right"

# Over the side panel nothing opens.
move 100 450
xdotool mousedown 3
sleep 0.4
screenshot info-panel
xdotool mouseup 3
[ "$(pixel_colour info-panel 111 441)" != "$BOX" ] || fail "a box over the side panel"

status=$(quit_game)
[ "$status" = 0 ] || fail "exit status $status"
echo "info_box: ok"
