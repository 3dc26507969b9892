#!/usr/bin/env bash
# Pause and speed in the real window: with the opponent's town of a saved game, P stops the
# figures, the opponent and the top bar (equal after 5 s) and P again lets them go on; at 4x
# the residents' work steps come four times as often a real second as at 1x.
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

# Warnings blink and leave the panel in real time, in a pause too: off, so the top bar can stand.
for w in nahrung_knapp gold_unter_null viele_arbeitslose sterbende lager_voll; do set_setting $w 0; done

# A town of the opponent's, eight game minutes old, from the headless runner.
"$BUILD/tools/sim/vantorra-sim" --data "$BUILD" --seed 5 --minutes 8 --save "$GAME_DIR/data/Spielstand.sav" \
  >/dev/null 2>"$GAME_DIR/sim-err" || fail "the runner made no saved game: $(cat "$GAME_DIR/sim-err")"

# Work steps a real second over $1 seconds.
rate() {
  local a b
  a=$(work_report)
  sleep "$1"
  b=$(work_report)
  awk -v a="$a" -v b="$b" -v t="$1" 'BEGIN { split(a, x, " "); split(b, y, " "); printf "%.1f\n", (y[3] - x[3]) / t }'
}
# The lines of the opponent's status dump while K is held for $1 seconds.
opponent_lines() {
  local before
  before=$(stat -c %s "$GAME_DIR/stdout")
  xdotool keydown k
  sleep "$1"
  xdotool keyup k
  sleep 1.5  # the dump is written in blocks; a running opponent fills one quickly
  tail -c +"$((before + 1))" "$GAME_DIR/stdout" | grep -avc "^work steps:"
}

start_game
sleep 0.5
click_at "$MENU_LOAD1"
move 500 330
sleep 4  # the work steps all fall due in the first ten seconds after loading; let that pass

one=$(rate 8)
hold_key 3
sleep 1
four=$(rate 8)
awk -v a="$one" -v b="$four" 'BEGIN { exit !(a > 1 && b > 3.0 * a && b < 5.0 * a) }' \
  || fail "work steps a second: $one at 1x, $four at 4x"

# The player's own house, so the top bar has something to change.
read -r hx hy <<<"$(field_point 32 33)"
click 100 91
click 36 331
click "$hx" "$hy"
# Over the opponent's town: its lumberjacks and farmers are the moving figures.
hold_key m
read -r mx my <<<"$(awk 'BEGIN { s = 170 / 8192; printf "%d %d\n", 14 + 1 + int((32 * (112 - 118) + 4096) * s), 118 + 11 + int((16 * (112 + 118) + 16) * s) }')"
click "$mx" "$my"
move 100 450
screenshot running-a
changed=0
for _ in $(seq 1 30); do
  sleep 1
  screenshot running-b
  [ "$(changed_pixels running-a running-b 800x70+0+0)" -gt 0 ] && changed=1 && break
done
[ "$changed" = 1 ] || fail "the top bar did not change in 30 s at 4x: nothing to pause"

hold_key p
sleep 0.5
screenshot paused-a
quiet=$(opponent_lines 2)
sleep 2.5
screenshot paused-b
[ "$(changed_pixels paused-a paused-b 800x70+0+0)" = 0 ] || fail "the top bar changed in the pause"
[ "$(changed_pixels paused-a paused-b 600x530+200+70)" = 0 ] || fail "the figures moved in the pause"
[ "$quiet" = 0 ] || fail "the opponent ran in the pause ($quiet lines of its status)"

hold_key p
sleep 3
screenshot resumed
[ "$(changed_pixels paused-b resumed 600x460+200+140)" -gt 0 ] || fail "the figures did not move on after the pause"
[ "$(opponent_lines 2)" -gt 0 ] || fail "the opponent did not run after the pause"

status=$(quit_game)
[ "$status" = 0 ] || fail "exit status $status"
[ ! -s "$GAME_DIR/stderr" ] || fail "the game wrote to standard error"
echo "pause_speed: ok (work steps a second: $one at 1x, $four at 4x)"
