#!/usr/bin/env bash
# Leaving the playing loop in the real window: the main-menu button and Escape each end it
# (with no main menu yet, that ends the game with exit status 0).
. "$(dirname "$0")/lib.sh"

start_game
sleep 0.5
click 100 576  # main-menu button
status=$(wait_exit 10)
[ "$status" = 0 ] || fail "exit status $status after the main-menu button"
[ ! -s "$GAME_DIR/stderr" ] || fail "the game wrote to standard error"

start_game
sleep 0.5
# A press that begins on the map and is dragged onto the button does not count.
move 400 400
xdotool mousedown 1
sleep 0.2
xdotool mousemove 100 576
sleep 0.5
xdotool mouseup 1
sleep 0.5
kill -0 "$GAME_PID" 2>/dev/null || fail "a press dragged onto the main-menu button ended the game"
hold_key Escape
status=$(wait_exit 10)
[ "$status" = 0 ] || fail "exit status $status after Escape"
echo "leave: ok"
