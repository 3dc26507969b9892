#!/usr/bin/env bash
# The name dialog saves on Enter and on the keypad's Enter, as on its OK button, under the typed name.
. "$(dirname "$0")/lib.sh"

quiet_opponent
start_game
sleep 1
menu_shown menu || fail "the game did not open with the main menu"
for slot in "Spielstand.sav $MENU_SAVE1 Return Eins" "Spielstand2.sav $MENU_SAVE2 KP_Enter Zwei"; do
  read -r file sx sy enter name <<<"$slot"
  click "$sx" "$sy"
  sleep 0.8
  xdotool type --delay 150 "$name"
  hold_key "$enter"
  sleep 1
  [ "$(head -c 5 "$GAME_DIR/data/$file" | tr '\0' .)" = "$name." ] || fail "$enter did not save the game as $name in $file"
  menu_shown "after-$enter" || fail "the menu did not come back after $enter"
done
status=$(quit_from_menu)
[ "$status" = 0 ] || fail "exit status $status"
echo "save_name: ok"
