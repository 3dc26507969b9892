#!/usr/bin/env bash
# A whole game in the real window: the menu with blank slots, a farm built by clicking, saved to
# slot 1 under a typed name, quit through the credits; a second start loads it back, opens the
# help and switches topics, switches language and back, and quits.
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

quiet_opponent
FX=32
FY=33
holz=$(get_setting holz)
farm_holz=$(get_setting farm_holz)
[ "$(get_setting lumberjackshut_holz)" != "" ] || fail "no lumberjack cost in the settings"

# The slot buttons' caption areas: load 1, load 2, save 1, save 2 (inside their borders).
LOAD1=140x28+330+154
LOAD2=140x28+330+210
SAVE1=180x28+306+266
SAVE2=180x28+306+322
PLAY=140x40+330+74
blank() { [ "$(convert "$ARTIFACTS/$1.png" -crop "$2" +repage -format '%k' info:)" = 1 ]; }

# Little-endian long at byte $2 of file $1, signed.
long_at() {
  local v
  v=$(od -An -t d4 -j "$2" -N 4 "$1" | tr -d ' ')
  echo "$v"
}
byte_at() {
  od -An -t u1 -j "$2" -N 1 "$1" | tr -d ' '
}

start_game
sleep 1
menu_shown first-menu || fail "the game did not open with the main menu"
# Empty slots say so ("(leer)"), and alike on all four buttons.
for b in "$LOAD1" "$LOAD2" "$SAVE1" "$SAVE2"; do
  blank first-menu "$b" && fail "slot button $b does not say that the slot is empty"
done

click_at "$MENU_PLAY"
move 100 450
sleep 0.5
read -r fx fy <<<"$(field_point $FX $FY)"
click 100 91   # build menu
click 164 267  # farm
click "$fx" "$fy"
move 100 450
sleep 0.5
[ "$(player_buildings)" = 1 ] || fail "no farm after the click"

# Save into slot 1 as "Probe".
hold_key Escape
sleep 0.5
menu_shown before-save || fail "Escape did not open the main menu"
click_at "$MENU_SAVE1"
sleep 0.8
screenshot name-dialog
xdotool type --delay 150 Probe
sleep 0.3
screenshot name-typed
click 492 334  # OK
sleep 1
menu_shown after-save || fail "the menu did not come back after saving"
SAV="$GAME_DIR/data/Spielstand.sav"
[ -f "$SAV" ] || fail "no save file"
[ "$(stat -c %s "$SAV")" = 376688 ] || fail "the save file is $(stat -c %s "$SAV") bytes long"
[ "$(head -c 6 "$SAV" | od -An -c | tr -s ' ')" = " P r o b e \\0" ] || fail "the save is not named Probe: $(head -c 10 "$SAV" | od -c)"
blank after-save "$LOAD1" && fail "the load button of slot 1 does not show the name"
blank after-save "$SAVE1" && fail "the save button of slot 1 does not show the name"
[ "$(changed_pixels first-menu after-save "$LOAD2")" = 0 ] || fail "slot 2 no longer says it is empty"
# The two slot-1 buttons show the same caption: the same dark pixels across their middles.
convert "$ARTIFACTS/after-save.png" -crop 140x28+330+154 +repage -threshold 30% -negate -trim -format '%wx%h' info: >"$GAME_DIR/.load-caption"
convert "$ARTIFACTS/after-save.png" -crop 180x28+306+266 +repage -threshold 30% -negate -trim -format '%wx%h' info: >"$GAME_DIR/.save-caption"
cmp -s "$GAME_DIR/.load-caption" "$GAME_DIR/.save-caption" || fail "the slot-1 captions differ in size: $(cat "$GAME_DIR/.load-caption") and $(cat "$GAME_DIR/.save-caption")"

# The farm's record at the clicked field (kind 3, owner 1) and the wood it cost.
rec=$((10 + (FX * 128 + FY) * 12))
[ "$(byte_at "$SAV" $rec)" = 3 ] || fail "the saved field ($FX, $FY) has kind $(byte_at "$SAV" $rec), not a farm"
[ "$(byte_at "$SAV" $((rec + 1)))" = 1 ] || fail "the saved farm does not belong to the player"
wood=$(long_at "$SAV" $((376688 - 32)))
[ "$wood" = $((holz - farm_holz)) ] || fail "saved wood $wood, expected $((holz - farm_holz))"

# Quit: the credits run, then the game ends.
click_at "$MENU_QUIT"
sleep 2
screenshot credits
[ "$(colour_count credits)" -gt 1 ] || fail "the credits show nothing"
menu_shown credits && fail "the menu is still shown after Quit"
hold_key Escape 0.5
status=$(wait_exit 20)
[ "$status" = 0 ] || fail "exit status $status after the first game"
[ ! -s "$GAME_DIR/stderr" ] || fail "the first game wrote to standard error"

# Second start: slot 1 shows its name, and loading it brings the farm back.
start_game
sleep 1
menu_shown second-menu || fail "the second game did not open with the main menu"
blank second-menu "$LOAD1" && fail "slot 1 is blank after a new start"
click_at "$MENU_LOAD1"
move 100 450
sleep 1
menu_shown loaded && fail "loading slot 1 did not start the game"
[ "$(player_buildings)" = 1 ] || fail "the farm is not there after loading"

# Help: open it, switch topics, close it.
hold_key Escape
sleep 0.5
click_at "$MENU_HELP"
sleep 1
screenshot help-first
click 220 106  # the first topic of the list, which gives the list the keyboard
xdotool key Down Down
sleep 0.8
screenshot help-third
[ "$(changed_pixels help-first help-third 250x200+160+250)" -gt 100 ] || fail "the help text did not follow the topic"
click 220 520  # close
sleep 0.8
menu_shown after-help || fail "closing the help did not go back to the menu"

# English and back.
click_at "$MENU_ENGLISH"
sleep 0.8
menu_shown english || fail "no menu after choosing English"
[ "$(changed_pixels after-help english "$PLAY")" -gt 20 ] || fail "the Play button did not change its language"
click_at "$MENU_GERMAN"
sleep 0.8
menu_shown german || fail "no menu after choosing German"
[ "$(changed_pixels after-help german "$PLAY")" = 0 ] || fail "German did not come back"

status=$(quit_from_menu)
[ "$status" = 0 ] || fail "exit status $status after the second game"
[ ! -s "$GAME_DIR/stderr" ] || fail "the second game wrote to standard error"
echo "whole_game: ok"
