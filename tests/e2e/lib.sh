# Shared by the end-to-end tests: a private game folder, a fresh Xvfb, the real game window driven
# with xdotool, screenshots kept as artifacts. Source it with the build folder as $1.

BUILD="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
TEST_NAME="$(basename "$0" .sh)"
ARTIFACTS="$BUILD/test-artifacts/$TEST_NAME"

# Every test runs in its own X server, started and stopped by xvfb-run.
if [ -z "${VANTORRA_IN_XVFB:-}" ]; then
  export VANTORRA_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

set -u
rm -rf "$ARTIFACTS"
mkdir -p "$ARTIFACTS"
GAME_DIR="$(mktemp -d /tmp/vantorra-e2e-XXXXXX)"
cp -r "$BUILD/data" "$GAME_DIR/"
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
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then kill -9 "$GAME_PID" 2>/dev/null; fi
  rm -rf "$GAME_DIR"
}
trap cleanup EXIT

# Starts the game in GAME_DIR (extra environment as arguments: VAR=value ...) and waits for its window.
start_game() {
  (cd "$GAME_DIR" && exec env "$@" "$BUILD/vantorra" >"$GAME_DIR/stdout" 2>"$GAME_DIR/stderr") &
  GAME_PID=$!
  local i
  for i in $(seq 1 150); do
    if xdotool search --name '^Vantorra$' >/dev/null 2>&1; then
      sleep 0.5
      xdotool mousemove 500 330  # keys go to the window under the pointer
      return 0
    fi
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window opened"
    sleep 0.1
  done
  fail "no game window after 15 s"
}

# Waits up to $1 seconds for the game to end; prints its exit status.
wait_exit() {
  local i
  for i in $(seq 1 $(($1 * 10))); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      wait "$GAME_PID"
      echo $?
      GAME_PID=""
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
