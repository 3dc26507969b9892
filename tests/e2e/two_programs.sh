#!/usr/bin/env bash
# Two programs in one game folder: two simulators run in it while the game plays there, and a
# second game is refused; none of them changes the folder, and the game plays on through a visit
# of the main menu (which reads its unpacked button picture again).
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

start_playing
sleep 1
listing() { (cd "$GAME_DIR/data" && find . -printf '%p %s %T@\n' | sort); }
before=$(listing)

(cd "$GAME_DIR" && "$BUILD/tools/sim/vantorra-sim" --steps 600 >sim1.out 2>sim1.err; echo $? >sim1.status) &
(cd "$GAME_DIR" && "$BUILD/tools/sim/vantorra-sim" --steps 600 >sim2.out 2>sim2.err; echo $? >sim2.status) &
wait $! && sleep 0.5
for i in $(seq 1 100); do [ -s "$GAME_DIR/sim1.status" ] && [ -s "$GAME_DIR/sim2.status" ] && break; sleep 0.1; done
for n in 1 2; do
  [ "$(cat "$GAME_DIR/sim$n.status" 2>/dev/null)" = 0 ] || fail "simulator $n: $(cat "$GAME_DIR/sim$n.err")"
done
cmp -s "$GAME_DIR/sim1.out" "$GAME_DIR/sim2.out" || fail "the two simulators disagree"

(cd "$GAME_DIR" && timeout 20 "$BUILD/vantorra" >second.out 2>second.err)
status=$?
[ "$status" = 1 ] || fail "a second game in the same folder: status $status"
grep -qx "vantorra: vantorra is already running in $GAME_DIR" "$GAME_DIR/second.err" \
  || fail "the second game said: $(cat "$GAME_DIR/second.err")"
[ "$before" = "$(listing)" ] || fail "the game folder changed: $(diff <(echo "$before") <(listing) | head -5)"

hold_key Escape
sleep 0.5
menu_shown menu || fail "Escape did not open the main menu"
click_at "$MENU_PLAY"
move 500 330
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after the menu visit"
menu_shown back-on-the-island && fail "Play did not go back to the island"
status=$(quit_game)
[ "$status" = 0 ] || fail "exit status $status"
echo "two programs: ok"
