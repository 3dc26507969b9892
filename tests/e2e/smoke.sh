#!/usr/bin/env bash
# The real game in a real window: it starts, draws, ends cleanly on Escape, leaves no unpacked files.
. "$(dirname "$0")/lib.sh"

start_game
sleep 3
screenshot start
colours=$(colour_count start)
[ "$colours" -gt 50 ] || fail "the window shows only $colours colours"

hold_key Escape
status=$(wait_exit 20)
[ "$status" = "0" ] || fail "exit status $status after Escape"
[ ! -s "$GAME_DIR/stderr" ] || fail "the game wrote to standard error"
left=$(find "$GAME_DIR/data" -name '*.bmp' -o -name '*.tga')
[ -z "$left" ] || fail "unpacked files left behind: $left"
echo "smoke: ok ($colours colours)"
