#!/usr/bin/env bash
# The game around the play in the real window: an empty slot cannot be loaded; Quit after
# building keeps the game as the autosave and says so, and the next start continues it with the
# farm; a new game against the hard opponent asks first (Escape cancels), then starts a fresh
# island and names the opponent in the key list; with the autosave off Quit asks, and Enter saves
# into slot 1; the window's close button asks the same, and with the autosave on it keeps the game;
# the autosave comes every game minute at 4x and loads in vantorra-sim.
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

quiet_opponent
# The window's close button, pressed as a window manager presses it.
cc -o "$GAME_DIR/close_window" "$(dirname "$0")/close_window.c" -lX11 || fail "cannot build the close helper"
close_window() { "$GAME_DIR/close_window" || fail "no game window to close"; sleep 1; }
FX=32
FY=33
MENU_NEW="684 172"
MENU_CONTINUE="684 232"
AUTOSAVE="$GAME_DIR/data/Autosave.sav"
# Where a panel over the menu would show, and the Continue button's face.
PANEL=300x150+250+225
CONTINUE=126x44+622+210
not_green() { [ "$(pixel_colour "$1" 684 214)" != "0,200,0" ]; }

build_farm() { build_on 164 267 "$FX" "$FY"; }  # the farm tool

# The key list's bottom left, where the opponent is named below the last key.
OPPONENT_LINE=160x43+255+557
key_list() {
  move 100 450
  hold_key F1
  sleep 0.5
  screenshot "$1"
  hold_key F1
}

# ---- First start: fresh slots, nothing to continue.
start_game
sleep 1
menu_shown first-menu || fail "the game did not open with the main menu"
not_green first-menu && fail "Continue is offered without an autosave"
move 700 520
screenshot before-empty
click_at "$MENU_LOAD1"
move 700 520
sleep 0.5
menu_shown after-empty || fail "a click on the empty slot left the menu"
[ "$(changed_pixels before-empty after-empty "$PANEL")" = 0 ] || fail "a click on the empty slot showed something"

click_at "$MENU_PLAY"
move 100 450
sleep 0.5
screenshot fresh-island
build_farm
[ "$(player_buildings)" = 1 ] || fail "no farm after the click"
key_list keys-standard

# Quit: the game is kept as the autosave, and the credits say so at the top.
hold_key Escape
sleep 0.5
click_at "$MENU_QUIT"
sleep 1
screenshot credits-kept
menu_shown credits-kept && fail "Quit was held up"
[ "$(convert "$ARTIFACTS/credits-kept.png" -crop 800x44+0+0 +repage -format '%k' info:)" -gt 1 ] \
  || fail "the credits do not say that the game was kept"
hold_key Escape 0.5
status=$(wait_exit 20)
[ "$status" = 0 ] || fail "exit status $status after the first game"
[ "$(stat -c %s "$AUTOSAVE" 2>/dev/null)" = 376688 ] || fail "no autosave of a saved game's length after Quit"

# ---- Second start: Continue brings the farm back.
start_game
sleep 1
menu_shown second-menu || fail "the second start did not open with the main menu"
not_green second-menu || fail "the second start offers no Continue"
click_at "$MENU_CONTINUE"
move 100 450
sleep 1
menu_shown continued && fail "Continue did not start the game"
[ "$(player_buildings)" = 1 ] || fail "the farm is not there after Continue"

# New game against the hard opponent: the dialog, then the question (the game ran since the
# load); Escape cancels and the farm stays.
hold_key Escape
sleep 0.5
click_at "$MENU_NEW"
sleep 1
screenshot new-game
menu_shown new-game || fail "the menu went away behind the new-game dialog"
click 378 236  # "schwer" in the list: gentle, standard, hard
click 485 410  # Start
sleep 1
screenshot ask-new
[ "$(changed_pixels new-game ask-new 400x200+200+200)" -gt 1000 ] || fail "no question before the new game"
hold_key Escape
sleep 0.5
menu_shown cancelled || fail "Escape in the question did not go back to the menu"
click_at "$MENU_PLAY"
move 100 450
sleep 0.5
[ "$(player_buildings)" = 1 ] || fail "the farm went away although the new game was cancelled"

hold_key Escape
sleep 0.5
click_at "$MENU_NEW"
sleep 1
click 378 236
click 485 410
sleep 1
click 294 362  # without saving
move 100 450
sleep 1
screenshot new-island
menu_shown new-island && fail "the new game did not start"
# The new game looks as the first start did: the same stocks and levers, no farm on the map (the
# top bar's right corner, where the game time runs, aside).
[ "$(changed_pixels fresh-island new-island 700x70+0+0)" = 0 ] || fail "the new game's top bar is not a fresh one"
# The farm's field (the grass is animated: a farm there differs in most of its pixels).
[ "$(changed_pixels fresh-island new-island 64x56+468+290 30)" -lt 300 ] || fail "the farm is still on the new game's island"
[ "$(changed_pixels fresh-island continued 64x56+468+290 30)" -gt 600 ] || fail "the farm's field was not where the test looks"
key_list keys-hard
[ "$(changed_pixels keys-standard keys-hard "$OPPONENT_LINE")" -gt 20 ] || fail "the key list does not name the new opponent"
[ "$(changed_pixels keys-standard keys-hard 500x420+240+130)" = 0 ] || fail "the key list's keys changed"
status=$(quit_game)
[ "$status" = 0 ] || fail "exit status $status after the second game"

# ---- Third and fourth start, autosave off: Quit asks; Escape cancels, Enter saves into slot 1.
sed -i 's/^minutes *=.*/minutes = 0/' "$GAME_DIR/data/game.ini"
start_playing
sleep 0.5
build_farm
hold_key Escape
sleep 0.5
click_at "$MENU_QUIT"
sleep 1
screenshot ask-quit
menu_shown ask-quit || fail "the menu went away behind the question"
[ "$(changed_pixels second-menu ask-quit 400x160+200+220)" -gt 1000 ] || fail "Quit did not ask with the autosave off"
hold_key Escape
sleep 0.5
[ -s "$GAME_DIR/.status" ] && fail "the game ended although the question was cancelled"
click_at "$MENU_QUIT"
sleep 1
hold_key Return   # slot 1 has the focus
sleep 0.8
xdotool type --delay 150 Ende
hold_key Return
sleep 1
hold_key Escape 0.5
status=$(wait_exit 20)
[ "$status" = 0 ] || fail "exit status $status after saving from the question"
[ "$(head -c 5 "$GAME_DIR/data/Spielstand.sav" | tr '\0' .)" = "Ende." ] || fail "Enter in the question did not save into slot 1"

# The close button asks as Quit does: Escape goes back to the menu, "without saving" ends.
start_playing
sleep 0.5
build_farm
close_window
screenshot ask-close
# The same panel as Quit's, but its line names closing the window.
[ "$(changed_pixels ask-quit ask-close 400x26+200+214)" = 0 ] || fail "the close button's question is not Quit's"
[ "$(changed_pixels ask-quit ask-close 400x20+200+248)" -gt 20 ] || fail "the close button's question does not name closing"
menu_shown ask-close && fail "the close button opened the menu instead of asking"
[ "$(convert "$ARTIFACTS/ask-close.png" -crop 440x200+180+200 +repage -format '%k' info:)" -gt 4 ] \
  || fail "the close button did not ask"
hold_key Escape
sleep 0.8
menu_shown close-cancelled || fail "Escape in the question did not leave the game in the menu"
close_window
click 294 362  # without saving
hold_key Escape 0.5
status=$(wait_exit 20)
[ "$status" = 0 ] || fail "exit status $status after the close button"
[ "$(head -c 5 "$GAME_DIR/data/Spielstand.sav" | tr '\0' .)" = "Ende." ] || fail "slot 1 changed although nothing was saved"

# ---- Fifth start: an autosave every game minute; at 4x that is 15 seconds.
sed -i 's/^minutes *=.*/minutes = 1/' "$GAME_DIR/data/game.ini"
touch -d '1 hour ago' "$AUTOSAVE"
before=$(stat -c %Y "$AUTOSAVE")
start_playing
sleep 0.5
build_farm
hold_key 3
for _ in $(seq 1 40); do
  sleep 1
  [ "$(stat -c %Y "$AUTOSAVE")" != "$before" ] && break
done
[ "$(stat -c %Y "$AUTOSAVE")" != "$before" ] || fail "no autosave after a game minute at 4x"
cp "$AUTOSAVE" "$GAME_DIR/minute.sav"
# The close button with the autosave on: kept, and the credits say so.
close_window
screenshot credits-closed
[ "$(convert "$ARTIFACTS/credits-closed.png" -crop 800x44+0+0 +repage -format '%k' info:)" -gt 1 ] \
  || fail "the close button did not keep the game"
hold_key Escape 0.5
status=$(wait_exit 20)
[ "$status" = 0 ] || fail "exit status $status after the fifth game"
[ ! -s "$GAME_DIR/stderr" ] || fail "the game wrote to standard error"
"$BUILD/tools/sim/vantorra-sim" --data "$GAME_DIR" --load "$GAME_DIR/minute.sav" --steps 30 >"$GAME_DIR/sim.out" 2>&1 \
  || fail "vantorra-sim cannot load the autosave: $(cat "$GAME_DIR/sim.out")"
echo "around: ok"
