#!/usr/bin/env bash
# The game as heard: ALSA's default device is a file (lib.sh), and what lands in it is measured.
# Silence before a click, the building's sound within half a second of it; nothing while muted
# (N); the music at the volume of [ton] musik; nothing from vantorra-sim. Damaged sound files
# are named in one line. Without a device, with ALSA missing, or with a device that cannot be
# opened, the game plays silently and says so in one line, with no lines of ALSA's own.
# SPDX-License-Identifier: GPL-2.0-or-later
. "$(dirname "$0")/lib.sh"

LISTEN="$BUILD/tests/vantorra-listen"
quiet_opponent

# The stream's size every 20 ms with the time, so that a moment of the test is a place in it
# (the file device takes the sound as fast as the library mixes it, not at the pace of a card).
start_clock() {
  (while :; do echo "$(date +%s%N) $(stat -c %s "$SOUND_RAW" 2>/dev/null || echo 0)"; sleep 0.02; done) >"$GAME_DIR/sizes" &
  CLOCK_PID=$!
}
stop_clock() { kill "$CLOCK_PID" 2>/dev/null; wait "$CLOCK_PID" 2>/dev/null; }
now() { date +%s%N; }
# The stream's size at time $1 (nanoseconds): the last size seen by then.
size_at() { awk -v t="$1" '$1 <= t { s = $2 } END { print s + 0 }' "$GAME_DIR/sizes"; }
# "peak rms first" of the stream between two offsets.
heard() { "$LISTEN" "$SOUND_RAW" "$@"; }
db() { awk -v v="$1" 'BEGIN { if (v <= 0) print "-inf"; else printf "%.1f", 20 * log(v) / log(10) }'; }

# ---- The building's sound: effects only, so nothing else sounds.
set_setting effekte 100
set_setting musik 0
set_setting umgebung 0
read -r fx fy <<<"$(field_point 32 33)"
start_clock
start_playing
click 100 91   # build menu
click 164 267  # farm
move "$fx" "$fy"
sleep 1.5
t0=$(now)
click "$fx" "$fy"
sleep 2
move 100 450
s_before=$(size_at $((t0 - 1000000000)))
s_click=$(size_at "$t0")
s_half=$(size_at $((t0 + 500000000)))
[ "$s_click" -gt "$s_before" ] || fail "the sound device took nothing in the second before the click"
read -r peak _ _ <<<"$(heard "$s_before" "$s_click")"
awk -v p="$peak" 'BEGIN { exit !(p < 0.01) }' || fail "not silent before the click (peak $peak)"
read -r peak rms first <<<"$(heard "$s_click" $((s_half + (s_half - s_click))))"
[ "$first" -ge 0 ] || fail "no sound after the click"
[ "$first" -le "$s_half" ] || fail "the building's sound began at byte $first, after the half second that ends at $s_half"
# The hammer's blows: clearly heard, far from full scale.
awk -v p="$peak" 'BEGIN { exit !(p > 0.15 && p < 0.6) }' || fail "the building's sound peaks at $peak ($(db "$peak") dB)"
screenshot built

# ---- Muted: N, then a building and clicks are not heard.
hold_key n
sleep 0.5
t_muted=$(now)
click 100 91
click 100 91
click 164 267
read -r gx gy <<<"$(field_point 35 36)"
click "$gx" "$gy"
sleep 1.5
t_end=$(now)
[ "$(get_setting stumm)" = 1 ] || fail "the mute was not kept in game.ini"
read -r peak _ _ <<<"$(heard "$(size_at "$t_muted")" "$(size_at "$t_end")")"
awk -v p="$peak" 'BEGIN { exit !(p == 0) }' || fail "sound while muted (peak $peak)"
[ "$(player_buildings)" = 2 ] || fail "the muted click did not build"
hold_key n
[ "$(get_setting stumm)" = 0 ] || fail "N again did not turn the sound on in game.ini"
status=$(quit_game)
stop_clock
[ "$status" = 0 ] || fail "exit status $status"
[ ! -s "$GAME_DIR/stderr" ] || fail "the game wrote to standard error"

# ---- The music at its volume: measured over the same stretch of the piece (the stream's place
# is the music's place: the voice moves with what is mixed) at 100 % and at 50 %.
# Sets LEVEL to "peak rms" of the music at musik = $1.
music_level() {
  rm -f "$SOUND_RAW"
  set_setting musik "$1"
  set_setting effekte 0
  start_game
  sleep 9
  status=$(quit_from_menu)
  [ "$status" = 0 ] || fail "exit status $status with musik = $1"
  local start
  # Where the music begins: its first sample that is not silence, whatever its volume.
  read -r _ _ start <<<"$(heard 0 "$(stat -c %s "$SOUND_RAW")" 0.0001)"
  [ "$start" -ge 0 ] || fail "no music at musik = $1"
  # From 2 to 7 seconds of the piece, in frames of the device (44100 a second, 4 bytes each).
  LEVEL=$(heard $((start + 2 * 176400)) $((start + 7 * 176400)))
}
music_level 100
read -r peak_full rms_full _ <<<"$LEVEL"
music_level 50
read -r _ rms_half _ <<<"$LEVEL"
awk -v r="$rms_full" 'BEGIN { exit !(r > 0.04 && r < 0.15) }' || fail "the music at 100 % is at $(db "$rms_full") dB"
awk -v p="$peak_full" 'BEGIN { exit !(p < 0.9) }' || fail "the music at 100 % peaks at $peak_full"
# The volume goes by its square: half the slider is a quarter of the level (-12 dB).
awk -v a="$rms_half" -v b="$rms_full" 'BEGIN { r = a / b; exit !(r > 0.22 && r < 0.28) }' \
  || fail "the music at 50 % is $(db "$rms_half") dB against $(db "$rms_full") dB at 100 %"
set_setting musik 0
rm -f "$SOUND_RAW"
start_game
sleep 3
status=$(quit_from_menu)
[ ! -s "$SOUND_RAW" ] || [ "$(heard | cut -d' ' -f1)" = 0.000000 ] || fail "music at musik = 0"

# ---- vantorra-sim never opens the device.
rm -f "$SOUND_RAW"
(cd "$GAME_DIR" && "$BUILD/tools/sim/vantorra-sim" --seed 3 --minutes 1 >/dev/null 2>"$GAME_DIR/sim.err") || fail "the sim failed: $(cat "$GAME_DIR/sim.err")"
[ ! -e "$SOUND_RAW" ] || fail "the sim opened the sound device"

# ---- A damaged sound and a missing instrument: the rest plays; one line names them.
cp "$GAME_DIR/data/sounds/click.ani" "$GAME_DIR/click.kept"
echo "no sound" >"$GAME_DIR/data/sounds/click.ani"
rm "$GAME_DIR/data/sounds/pad.ani"
set_setting effekte 100
start_game
sleep 0.5
click_at "$MENU_PLAY"
sleep 1
status=$(quit_game)
[ "$status" = 0 ] || fail "damaged sounds: exit status $status"
[ "$(cat "$GAME_DIR/stderr")" = "vantorra: data/sounds/click.ani: not a packed file (and 1 more sound); they stay silent" ] \
  || fail "damaged sounds: standard error says: $(cat "$GAME_DIR/stderr")"
mv "$GAME_DIR/click.kept" "$GAME_DIR/data/sounds/click.ani"

# ---- No device, ALSA missing, a device that cannot be opened: silent, one line, no ALSA text.
mkdir -p "$GAME_DIR/noalsa" "$GAME_DIR/busy"
echo 'void vantorra_no_alsa(void) {}' | cc -shared -fPIC -x c -o "$GAME_DIR/noalsa/libasound.so.2" - \
  || fail "cannot make the stand-in for a missing ALSA"
echo 'pcm.!default { type hw; card 9 }' >"$GAME_DIR/busy/.asoundrc"
for case in "no-device HOME=$GAME_DIR/nowhere" "no-alsa LD_LIBRARY_PATH=$GAME_DIR/noalsa" "no-open HOME=$GAME_DIR/busy"; do
  read -r name setting <<<"$case"
  start_game "$setting"
  sleep 0.5
  click_at "$MENU_PLAY"
  sleep 1
  screenshot "$name"
  status=$(quit_game)
  [ "$status" = 0 ] || fail "$name: exit status $status"
  lines=$(wc -l <"$GAME_DIR/stderr")
  [ "$lines" = 1 ] && grep -q "^vantorra: playing without sound: " "$GAME_DIR/stderr" \
    || fail "$name: standard error is not the one line: $(cat "$GAME_DIR/stderr")"
done
echo "sound: ok (click to sound < 0.5 s; music $(db "$rms_full") dB at 100 %, $(db "$rms_half") dB at 50 %)"
