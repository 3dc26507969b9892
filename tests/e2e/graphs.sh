#!/usr/bin/env bash
# The economy graphs in the real window: after two game minutes (at 4x, half a minute) G shows
# the panel with a sample of each minute, drawn as lines across the charts; G closes it again.
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

# The W report's field $1 ("clock", "samples", ...).
report_field() {
  work_report | sed -n "s/.* $1: \([0-9]*\).*/\1/p"
}
# Pixels of colour $2 (R,G,B) in region $3 of screenshot $1.
pixels_of() {
  convert "$ARTIFACTS/$1.png" -crop "$3" +repage -fill black +opaque "rgb($2)" -fill white -opaque "rgb($2)" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

start_playing
hold_key 3
for _ in $(seq 1 60); do
  [ "$(report_field clock)" -ge 1210 ] && break
  sleep 1
done
clock=$(report_field clock)
[ "$clock" -ge 1200 ] || fail "two game minutes did not pass in a minute at 4x (clock $clock)"
samples=$(report_field samples)
[ "$samples" -ge 3 ] || fail "$samples samples after two game minutes"

hold_key g
move 100 450
sleep 0.5
screenshot graphs
# The gold rows of both owners (player left, opponent right) hold a line, not a dot.
gold_left=$(pixels_of graphs 185,135,0 240x56+254+210)
gold_right=$(pixels_of graphs 185,135,0 240x56+544+210)
[ "$gold_left" -gt 200 ] && [ "$gold_right" -gt 200 ] || fail "no gold lines ($gold_left and $gold_right pixels)"
[ "$(pixels_of graphs 244,236,214 600x530+200+70)" -gt 150000 ] || fail "the panel does not cover the map view"
[ "$(pixels_of graphs 30,120,30 560x18+210+547)$(pixels_of graphs 180,30,20 560x18+210+547)" != 00 ] \
  || fail "the account's net sum (green or red) is not on a line of its own under both columns"

hold_key g
move 100 450
sleep 0.5
screenshot closed
[ "$(pixels_of closed 244,236,214 600x530+200+70)" -lt 1000 ] || fail "G did not close the graphs"

status=$(quit_game)
[ "$status" = 0 ] || fail "exit status $status"
[ ! -s "$GAME_DIR/stderr" ] || fail "the game wrote to standard error"
echo "graphs: ok ($samples samples at clock $clock)"
