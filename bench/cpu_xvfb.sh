#!/usr/bin/env bash
# Run by bench.sh inside Xvfb: starts the game in $VANTORRA_BENCH_DIR, loads save slot 1 (the full
# island) through the main menu and reports the game's processor use over 30 s of play, read
# from /proc (user and system time of the process against the time that passed).
# VANTORRA_BENCH_START=play starts the island the game begins with ("Play") instead.
# SPDX-License-Identifier: GPL-2.0-or-later
set -u
dir=$VANTORRA_BENCH_DIR
for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
(cd "$dir" && exec "$VANTORRA_BENCH_GAME" >"$dir/stdout" 2>"$dir/stderr") &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT
for _ in $(seq 1 150); do
  xdotool search --name '^Vantorra$' >/dev/null 2>&1 && break
  kill -0 "$pid" 2>/dev/null || { echo "the game ended: $(cat "$dir/stderr")"; exit 1; }
  sleep 0.1
done
sleep 1
# The main menu's "load slot 1" (or "Play") button, as the end-to-end tests press it.
button="400 168"
[ "${VANTORRA_BENCH_START:-load}" = play ] && button="400 96"
xdotool mousemove $button && sleep 0.2 && xdotool mousedown 1 && sleep 0.15 && xdotool mouseup 1
sleep 5
xdotool mousemove 500 330
# The start hint holds the clock until it is clicked away: the game is measured running.
[ "${VANTORRA_BENCH_START:-load}" = play ] && xdotool mousedown 1 && sleep 0.15 && xdotool mouseup 1 && sleep 1
# VANTORRA_BENCH_SHOT=FILE keeps a picture of the screen, to see that the full island is playing.
[ -n "${VANTORRA_BENCH_SHOT:-}" ] && import -window root -crop 800x600+0+0 +repage "$VANTORRA_BENCH_SHOT"
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
for runde in 1 2 3; do
  a=$(ticks)
  t0=$(date +%s.%N)
  sleep 10
  b=$(ticks)
  t1=$(date +%s.%N)
  echo "10 s of play, part $runde: $(echo "100 * ($b - $a) / $hz / ($t1 - $t0)" | bc -l | xargs printf '%.1f') % of one core"
done
kill -0 "$pid" 2>/dev/null || { echo "the game ended early: $(cat "$dir/stderr")"; exit 1; }
