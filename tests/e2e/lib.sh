# Shared by the end-to-end tests: a private game folder, a fresh Xvfb, the real game window driven
# with xdotool, screenshots kept as artifacts. Source it with the build folder as $1.
# SPDX-License-Identifier: GPL-2.0-or-later

BUILD="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
TEST_NAME="$(basename "$0" .sh)"
ARTIFACTS="$BUILD/test-artifacts/$TEST_NAME"

# Every test runs in its own X server, started and stopped by xvfb-run.
if [ -z "${VANTORRA_IN_XVFB:-}" ]; then
  export VANTORRA_IN_XVFB=1
  # A random first display number keeps runs started at the same moment apart.
  exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 ${VANTORRA_XVFB_SCREEN:-1024x768x24}" bash "$0" "$@"
fi

set -u

# The X server may still be settling when xvfb-run hands over: wait until it answers.
for _ in $(seq 1 50); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done

rm -rf "$ARTIFACTS"
mkdir -p "$ARTIFACTS"
GAME_DIR="$(mktemp -d /tmp/vantorra-e2e-XXXXXX)"
cp -r "$BUILD/data" "$GAME_DIR/"
cp -r "$BUILD/hilfe" "$GAME_DIR/"
# The title sequence after the credits takes 25 seconds; tests that want it turn it on.
sed -i 's/^doit *=.*/doit = 0/' "$GAME_DIR/data/game.ini"
# The window of 800 x 600 the tests' points and screenshots are made for, whatever the screen;
# tests of other sizes set their own.
sed -i 's/^scale *=.*/scale = 1/' "$GAME_DIR/data/game.ini"
# The start hint over the map is taken as seen; the test of the hint removes this again.
printf '\n[hinweise]\nstart = 1\n' >>"$GAME_DIR/data/game.ini"
# The game hears through ALSA's default device, which a test points at a file (the machine may
# have no sound card): what the game plays lands in $SOUND_RAW, 16-bit stereo as the library
# mixes it. ALSA reads the device from $HOME/.asoundrc; the game needs nothing else of $HOME.
export HOME="$GAME_DIR/home"
SOUND_RAW="$GAME_DIR/sound.raw"
mkdir -p "$HOME"
printf 'pcm.!default { type file; slave.pcm "null"; file "%s"; format "raw" }\n' "$SOUND_RAW" >"$HOME/.asoundrc"
GAME_PID=""

fail() {
  echo "FAIL: $*" >&2
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    screenshot "at-failure" || true
  fi
  echo "--- game stdout (last lines)" >&2; tail -n 30 "$GAME_DIR/stdout" >&2 2>/dev/null || true
  echo "--- game stderr" >&2; cat "$GAME_DIR/stderr" >&2 2>/dev/null || true
  exit 1
}

cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    pkill -9 -P "$GAME_PID" 2>/dev/null
    kill -9 "$GAME_PID" 2>/dev/null
  fi
  rm -rf "$GAME_DIR"
}
trap cleanup EXIT

# Starts the game in GAME_DIR (extra environment as arguments: VAR=value ...) and waits for its window.
# GAME_BIN names another game program than the build's (an installed copy).
start_game() {
  local attempt i
  for attempt in 1 2 3; do
    # The exit status goes to a file: a test may ask for it from a subshell, where `wait` cannot.
    rm -f "$GAME_DIR/.status"
    (
      # shellcheck disable=SC2086  # GAME_ARGS: the game's own arguments, split at blanks
      cd "$GAME_DIR" && env "$@" "${GAME_BIN:-$BUILD/vantorra}" ${GAME_ARGS:-} >"$GAME_DIR/stdout" 2>"$GAME_DIR/stderr"
      echo $? >"$GAME_DIR/.status"
    ) &
    GAME_PID=$!
    for i in $(seq 1 150); do
      if xdotool search --name '^Vantorra$' >/dev/null 2>&1; then
        sleep 0.5
        xdotool mousemove 500 330  # keys go to the window under the pointer
        return 0
      fi
      if ! kill -0 "$GAME_PID" 2>/dev/null; then
        # A connection the fresh X server refused is the server's hiccup, not the game's fault.
        grep -q "cannot start the game library" "$GAME_DIR/stderr" && [ "$attempt" -lt 3 ] && break
        fail "the game ended before its window opened"
      fi
      sleep 0.1
    done
    kill -0 "$GAME_PID" 2>/dev/null && fail "no game window after 15 s"
    echo "note: the game could not reach the X server (attempt $attempt); starting it again" >&2
    sleep 0.5
  done
  fail "the game could not reach the X server"
}

# Where the main menu's buttons are on the screen (the menu is centred in the window).
MENU_PLAY="400 96"
MENU_LOAD1="400 168"
MENU_LOAD2="400 224"
MENU_SAVE1="396 280"
MENU_SAVE2="396 336"
MENU_QUIT="404 416"
MENU_HELP="404 488"
MENU_GERMAN="140 486"
MENU_ENGLISH="140 526"

# Takes screenshot $1 and succeeds when it shows the main menu (its green background).
menu_shown() {
  screenshot "$1"
  [ "$(pixel_colour "$1" 100 300)" = "0,200,0" ]
}

# Starts the game and leaves the main menu it opens with through "Play".
start_playing() {
  start_game "$@"
  sleep 0.5
  click_at "$MENU_PLAY"
  move 500 330
}

# From the island: Escape to the main menu (a second Escape when the first put a tool away),
# then quit_from_menu; prints the exit status.
quit_game() {
  hold_key Escape
  sleep 0.5
  if ! menu_shown .quitting; then
    hold_key Escape
    sleep 0.5
  fi
  quit_from_menu
}

# From the main menu: "Quit", Escape through the credits; prints the exit status.
quit_from_menu() {
  click_at "$MENU_QUIT"
  sleep 0.5
  hold_key Escape 0.5
  wait_exit 20
}

# Waits up to $1 seconds for the game to end; prints its exit status.
wait_exit() {
  local i
  for i in $(seq 1 $(($1 * 10))); do
    if [ -s "$GAME_DIR/.status" ]; then
      cat "$GAME_DIR/.status"
      return 0
    fi
    sleep 0.1
  done
  echo timeout
}

# Keys and buttons are held long enough for the game's polling to see them.
hold_key() {
  xdotool keydown "$1"
  sleep "${2:-0.2}"
  xdotool keyup "$1"
  sleep 0.1
}

move() {
  xdotool mousemove "$1" "$2"
  sleep 0.15
}

click() {
  move "$1" "$2"
  xdotool mousedown "${3:-1}"
  sleep 0.15
  xdotool mouseup "${3:-1}"
  sleep 0.2
}

# Saves the game window (800 x 600 at the screen's top left) as ARTIFACTS/$1.png.
screenshot() {
  import -window root -crop 800x600+0+0 +repage "$ARTIFACTS/$1.png"
}

# Number of distinct colours in a screenshot.
colour_count() {
  convert "$ARTIFACTS/$1.png" -format '%k' info:
}

# ---- Helpers for the tests of the map view and the in-game interface.

# Replaces the opponent's script with one that does nothing, so the island holds only what the
# test builds (the Q dump then counts the player's roads and buildings alone).
quiet_opponent() {
  printf 'A quiet opponent for tests.\nsetglobals\nvar a 0\nendglobals\nfunction start\nset a 0\nend\neof\n' \
    >"$GAME_DIR/quiet-skript"
  "$BUILD/tools/packer/vantorra-pack" "$GAME_DIR/quiet-skript" "$GAME_DIR/data/Scripts/Skript.ani" \
    || fail "cannot pack the quiet opponent"
}

# Sets KEY to VALUE in the game's settings (keys are unique across the sections we touch).
set_setting() {
  grep -q "^$1 *=" "$GAME_DIR/data/game.ini" || fail "no setting $1 in game.ini"
  sed -i "s/^$1 *=.*/$1 = $2/" "$GAME_DIR/data/game.ini"
}

# Prints the value of KEY in the game's settings.
get_setting() {
  sed -n "s/^$1 *= *//p" "$GAME_DIR/data/game.ini" | head -1 | tr -d '\r'
}

# Prints "SX SY": the screen point of the centre of field (X, Y) with the view where the
# settings start it (field (x, y)'s diamond box starts at island pixel (32 (x-y) + 4064,
# 16 (x+y) + 100); the view shows the camera's island pixel at screen (200, 70)).
field_point() {
  local cx cy
  cx=$(get_setting camera_x)
  cy=$(get_setting camera_y)
  echo "$((32 * ($1 - $2) + 4096 - cx + 200)) $((16 * ($1 + $2) + 116 - cy + 70))"
}

# Builds with the tool at build-menu point (TX, TY) on field (X, Y) with the view where it
# starts, then moves the pointer off the map: build_on TX TY X Y.
build_on() {
  local fx fy
  read -r fx fy <<<"$(field_point "$3" "$4")"
  click 100 91  # the build menu
  click "$1" "$2"
  click "$fx" "$fy"
  move 100 450
  sleep 0.5
}

# Holds Q until the residents' dump reaches the file (the game's output is block-buffered) and
# leaves its whole lines in $GAME_DIR/.dump.
residents_dump() {
  local before i
  before=$(stat -c %s "$GAME_DIR/stdout")
  xdotool keydown q
  for i in $(seq 1 80); do
    sleep 0.1
    [ $(($(stat -c %s "$GAME_DIR/stdout") - before)) -gt 200 ] && break
  done
  xdotool keyup q
  sleep 0.2
  tail -c +"$((before + 1))" "$GAME_DIR/stdout" >"$GAME_DIR/.dump"
  # Only whole lines: a flush may have cut the last one.
  if [ -n "$(tail -c 1 "$GAME_DIR/.dump")" ]; then sed -i '$d' "$GAME_DIR/.dump"; fi
}

# The number of roads and buildings the player's residents know ("Größe" of player 1's dump).
player_buildings() {
  residents_dump
  LC_ALL=C awk '
    /^player:/ { mine = ($0 == "player:1") }
    mine && /^Gr/ { sub(/^[^:]*:/, ""); value = $0 }
    END { print value }' "$GAME_DIR/.dump"
}

# Number of pixels of region GEOMETRY (WxH+X+Y) that differ between screenshots A and B by more
# than FUZZ percent (default 0: exact).
changed_pixels() {
  local fuzz="${4:-0}"
  convert "$ARTIFACTS/$1.png" -crop "$3" +repage "$ARTIFACTS/.a.png"
  convert "$ARTIFACTS/$2.png" -crop "$3" +repage "$ARTIFACTS/.b.png"
  compare -fuzz "$fuzz%" -metric AE "$ARTIFACTS/.a.png" "$ARTIFACTS/.b.png" null: 2>&1 | sed 's/[^0-9].*//'
  rm -f "$ARTIFACTS/.a.png" "$ARTIFACTS/.b.png"
}

# The colour of pixel (X, Y) of a screenshot as "R,G,B".
pixel_colour() {
  convert "$ARTIFACTS/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Where region GEOMETRY (WxH+X+Y) of screenshot A best matches inside region AREA of screenshot
# B: prints "DX DY", the offset of the match from the region's own place.
find_moved() {
  local w h x y ax ay
  IFS='x+' read -r w h x y <<<"$3"
  IFS='x+' read -r _ _ ax ay <<<"$4"
  convert "$ARTIFACTS/$1.png" -crop "$3" +repage "$ARTIFACTS/.t.png"
  convert "$ARTIFACTS/$2.png" -crop "$4" +repage "$ARTIFACTS/.s.png"
  local at
  at=$(compare -metric RMSE -subimage-search "$ARTIFACTS/.s.png" "$ARTIFACTS/.t.png" null: 2>&1 \
    | sed -n 's/.*@ *\([0-9]*\),\([0-9]*\).*/\1 \2/p')
  rm -f "$ARTIFACTS/.t.png" "$ARTIFACTS/.s.png"
  read -r mx my <<<"$at"
  echo "$((ax + mx - x)) $((ay + my - y))"
}

# A press of the left (or given) button at the screen point "SX SY" given as one argument.
click_at() {
  # shellcheck disable=SC2086
  click $1 "${2:-1}"
}

# Holds W until its line reaches the output (stdout is block-buffered: the line is flushed);
# prints the line: "work steps: N clock: C logic steps: S samples: M speed: F".
work_report() {
  local before i
  before=$(grep -ac "^work steps:" "$GAME_DIR/stdout")
  xdotool keydown w
  for i in $(seq 1 40); do
    sleep 0.1
    [ "$(grep -ac "^work steps:" "$GAME_DIR/stdout")" -gt "$before" ] && break
  done
  xdotool keyup w
  sleep 0.2
  grep -a "^work steps:" "$GAME_DIR/stdout" | tail -1
}
