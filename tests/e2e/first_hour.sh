#!/usr/bin/env bash
# A new player's first minutes in the real window: the start hint over their land (and never
# again once closed), F1's key list, a tooltip, the answer to a save and to F12,
# and leaving through the credits (title sequence on) with one click or Space in under 3 seconds.
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

# A game folder whose player has never closed the hint, with the title sequence on.
sed -i '/^\[hinweise\]/,$d' "$GAME_DIR/data/game.ini"
set_setting doit 1
PAPER="245,235,205"

# Pixels of colour "R,G,B" in region GEOMETRY (WxH+X+Y) of a screenshot.
pixels_of() {
  convert "$ARTIFACTS/$1.png" -crop "$3" +repage -alpha off -fill black +opaque "rgb($2)" -fill white -opaque "rgb($2)" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

start_playing
sleep 1
screenshot first-view
[ "$(pixel_colour first-view 640 300)" = "$PAPER" ] || fail "no start hint over the map"
[ "$(pixels_of first-view "120,40,10" 100x20+615+45)" -gt 20 ] || fail "the top bar does not mention F1"
click 500 450
sleep 0.5
screenshot hint-closed
[ "$(pixel_colour hint-closed 640 300)" = "$PAPER" ] && fail "a click on the map did not close the hint"
grep -q '^start = 1' "$GAME_DIR/data/game.ini" || fail "the closed hint is not kept in game.ini"

hold_key F1
sleep 0.5
screenshot keys
[ "$(pixel_colour keys 250 100)" = "$PAPER" ] || fail "F1 shows no key list"
[ "$(pixels_of keys "120,40,10" 160x400+255+140)" -gt 500 ] || fail "the key list has no keys in it"
hold_key Escape
sleep 0.5
screenshot keys-closed
[ "$(pixel_colour keys-closed 250 100)" = "$PAPER" ] && fail "Escape did not close the key list"

# A tooltip: the build menu open, the pointer resting on the farm.
click 100 90
move 164 267
sleep 1
screenshot tooltip
[ "$(pixels_of tooltip "$PAPER" 150x60+170+280)" -gt 2000 ] || fail "no tooltip over the farm"
move 500 450
click 100 90

# Saving answers once play goes on.
hold_key Escape
sleep 0.5
click_at "$MENU_SAVE1"
sleep 0.8
xdotool type --delay 150 Erste
hold_key Return
sleep 1
click_at "$MENU_PLAY"
move 500 450
sleep 0.3
screenshot saved
[ "$(pixels_of saved "20,100,30" 180x35+615+5)" -gt 100 ] || fail "no answer to the save in the panel"

hold_key F12
sleep 1
shots=$(ls "$GAME_DIR/screenshots" 2>/dev/null)
[ "$shots" = vantorra-0001.png ] || fail "F12 wrote '$shots' into screenshots/"
file "$GAME_DIR/screenshots/$shots" | grep -q "800 x 600, 8-bit/color RGB," || fail "the screenshot is no RGB picture"
screenshot after-f12
[ "$(pixels_of after-f12 "20,100,30" 400x20+400+22)" -gt 150 ] || fail "F12's answer does not name the path"

# Out in one click: Quit, then a click on the credits.
hold_key Escape
sleep 0.5
start=$(date +%s%N)
click_at "$MENU_QUIT"
click 400 300
status=$(wait_exit 20)
took=$((($(date +%s%N) - start) / 1000000))
[ "$status" = 0 ] || fail "exit status $status after quitting"
[ "$took" -lt 3000 ] || fail "quitting took $took ms"

# A new game in the same folder: the hint does not come back.
start_playing
sleep 1
screenshot second-start
[ "$(pixel_colour second-start 640 300)" = "$PAPER" ] && fail "the closed hint came back"
hold_key Escape
sleep 0.5
click_at "$MENU_QUIT"
hold_key space  # Space ends the credits as a click does
status=$(wait_exit 3)
[ "$status" = 0 ] || fail "exit status $status after Space on the second game's credits"
[ ! -s "$GAME_DIR/stderr" ] || fail "the game wrote to standard error"
echo "first_hour: ok (quit in $took ms from the Quit click)"
