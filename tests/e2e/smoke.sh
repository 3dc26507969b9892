#!/usr/bin/env bash
# The real game in a real window: it opens with the main menu, plays and draws, quits cleanly
# through the menu and leaves no unpacked files behind.
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

start_game
sleep 1
menu_shown menu || fail "the game did not open with the main menu"
click_at "$MENU_PLAY"
sleep 3
screenshot start
colours=$(colour_count start)
[ "$colours" -gt 50 ] || fail "the window shows only $colours colours"

status=$(quit_game)
[ "$status" = "0" ] || fail "exit status $status after quitting"
[ ! -s "$GAME_DIR/stderr" ] || fail "the game wrote to standard error"
left=$(find "$GAME_DIR/data" -name '*.bmp' -o -name '*.tga')
[ -z "$left" ] || fail "unpacked files left behind: $left"
echo "smoke: ok ($colours colours)"
