#!/usr/bin/env bash
# Refusals, the minimap, Home and F12 in the real window: with 34 wood a gold mine is refused,
# the marker shows a red cross and the panel the shortage in red; a click on the minimap moves
# the view, Home brings it back; F12 writes a numbered 800 x 600 PNG into screenshots/ of the game's folder.
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

quiet_opponent
set_setting holz 34
[ "$(get_setting goldmine_holz)" -gt 34 ] || fail "the test expects a gold mine to cost more than 34 wood"
# Red pixels (the cross and the refusal text are pure reds) in region $2 of screenshot $1.
reds() {
  convert "$ARTIFACTS/$1.png" -crop "$2" +repage -fx '(r > 0.6 && g < 0.2 && b < 0.2) ? 1 : 0' \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

start_playing
read -r fx fy <<<"$(field_point 32 33)"
click 100 91   # build menu
click 164 331  # gold mine
move "$fx" "$fy"
sleep 0.3
screenshot cross
[ "$(reds cross "24x24+$((fx - 12))+$((fy - 12))")" -gt 15 ] || fail "no red cross on the marker"
click "$fx" "$fy"
move 100 450
sleep 0.2
screenshot refused
[ "$(reds refused 178x34+617+5)" -gt 40 ] || fail "the description panel shows no refusal in red"
[ "$(player_buildings)" = 0 ] || fail "a gold mine was built with too little wood"
sleep 3.5
screenshot later
[ "$(reds later 178x34+617+5)" = 0 ] || fail "the refusal was still shown after three seconds"

# The minimap: a click on the opponent's corner moves the view there; Home brings it back.
hold_key m
sleep 0.3
screenshot home
read -r mx my <<<"$(awk 'BEGIN { s = 170 / 8192; printf "%d %d\n", 15 + int((32 * (112 - 118) + 4096) * s), 129 + int((16 * (112 + 118) + 16) * s) }')"
click "$mx" "$my"
move 100 450
sleep 0.3
screenshot moved
[ "$(changed_pixels home moved 172x108+14+118)" -gt 20 ] || fail "the minimap's frame did not move"
[ "$(changed_pixels home moved 600x530+200+70 10)" -gt 20000 ] || fail "the view did not move"
hold_key Home
move 100 450
sleep 0.3
screenshot back
[ "$(changed_pixels home back 172x108+14+118)" = 0 ] || fail "Home did not bring the frame back"

hold_key F12
sleep 0.5
shot="$GAME_DIR/screenshots/vantorra-0001.png"
[ -f "$shot" ] || fail "F12 wrote no vantorra-0001.png"
[ "$(identify -format '%wx%h' "$shot")" = 800x600 ] || fail "the picture is $(identify -format '%wx%h' "$shot")"
hold_key F12
sleep 0.5
[ -f "$GAME_DIR/screenshots/vantorra-0002.png" ] || fail "a second F12 did not write vantorra-0002.png"
cp "$shot" "$ARTIFACTS/f12.png"

status=$(quit_game)
[ "$status" = 0 ] || fail "exit status $status"
[ ! -s "$GAME_DIR/stderr" ] || fail "the game wrote to standard error"
echo "refusals_minimap: ok"
