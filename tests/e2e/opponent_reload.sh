#!/usr/bin/env bash
# An opponent chosen in game.ini from a file: its mistakes show in the description panel, and
# Ctrl+R reads the edited file again, which then reports its own.
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

PANEL=180x30+620+8
# The script's one mistake is on line $1.
opponent() {
  { printf 'function start\n'; for _ in $(seq 3 "$1"); do printf 'var a 1\n'; done
    printf 'call Nothing 1 2\nend\neof\n'; } >"$GAME_DIR/mine.ki"
}
red_in_panel() {
  convert "$ARTIFACTS/$1.png" -crop "$PANEL" +repage -fill black +opaque "rgb(190,20,20)" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

opponent 2
printf '\n[ki]\nskript = mine.ki\n' >>"$GAME_DIR/data/game.ini"
start_playing
sleep 1.5
screenshot mistake
grep -q "^mine.ki:2: 'Nothing' is not a game function" "$GAME_DIR/stderr" || fail "no run-time message of line 2"
[ "$(red_in_panel mistake)" -gt 20 ] || fail "the panel does not show the script's message"

opponent 4
xdotool keydown ctrl keydown r
sleep 0.3
xdotool keyup r keyup ctrl
sleep 1.5
grep -q "^mine.ki:4: 'Nothing' is not a game function" "$GAME_DIR/stderr" || fail "Ctrl+R did not read the file again"
status=$(quit_game)
[ "$status" = 0 ] || fail "exit status $status"
echo "opponent_reload: ok"
