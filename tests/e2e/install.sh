#!/usr/bin/env bash
# The installed game: `cmake --install` into a temporary root, the game started by its desktop
# entry's command from an unrelated folder with a private HOME; its window has the class the entry
# names; the player's folder appears with the data, a save made through the menu lands there, a
# second start shows its name. Neither the build tree nor the installed files change.
# SPDX-License-Identifier: GPL-2.0-or-later
# The installed settings choose the largest window that fits the screen: on a screen of 960 x 720
# that is the 800 x 600 window the points below are made for.
VANTORRA_XVFB_SCREEN=960x720x24
. "$(dirname "$0")/lib.sh"

# The working folder must not look like a game folder.
rm -rf "$GAME_DIR/data" "$GAME_DIR/hilfe"
DEST="$GAME_DIR/root"
SHARE="$DEST/usr/share/vantorra"
PLAYER_HOME="$GAME_DIR/home"
XDG="$PLAYER_HOME/xdg"
USER_DIR="$XDG/vantorra"
mkdir -p "$PLAYER_HOME"
ENV=(HOME="$PLAYER_HOME" XDG_DATA_HOME="$XDG")

DESTDIR="$DEST" cmake --install "$BUILD" --prefix /usr >"$GAME_DIR/install.log" 2>&1 \
  || fail "cmake --install failed: $(tail -5 "$GAME_DIR/install.log")"
for f in games/vantorra games/vantorra-sim share/vantorra/data/game.ini share/vantorra/data/Scripts/Skript.ani \
  share/vantorra/data/Scripts/gentle.ki share/vantorra/data/Scripts/hard.ki \
  share/vantorra/data/comic_font.dat share/vantorra/data/sounds/music.ani share/vantorra/hilfe/Haus.txt share/applications/vantorra.desktop \
  share/icons/hicolor/64x64/apps/vantorra.png share/icons/hicolor/128x128/apps/vantorra.png \
  share/man/man6/vantorra.6.gz share/man/man1/vantorra-sim.1.gz share/doc/vantorra/README.md \
  share/doc/vantorra/copyright share/doc/vantorra/changelog.gz share/icons/hicolor/16x16/apps/vantorra.png; do
  [ -f "$DEST/usr/$f" ] || fail "not installed: $f"
done
[ -z "$(find "$SHARE" -iname '*.sav' -o -iname '*.bmp' -o -iname '*.tga')" ] || fail "saves or unpacked pictures installed"

# The desktop entry's command, found on the PATH as a desktop would.
command=$(sed -n 's/^Exec=//p' "$DEST/usr/share/applications/vantorra.desktop")
GAME_BIN=$(PATH="$DEST/usr/games:$PATH" command -v "$command")
[ "$GAME_BIN" = "$DEST/usr/games/vantorra" ] || fail "the desktop entry runs '$command', found as '$GAME_BIN'"

# Whatever the installed game writes, it must not be in the build tree or the installed files.
checksums() { (cd "$1" && find . -path ./test-artifacts -prune -o -path ./Testing -prune -o -type f -print0 \
  | sort -z | xargs -0 md5sum); }
MARK="$GAME_DIR/.mark"
touch "$MARK"
(checksums "$BUILD/data"; checksums "$BUILD/hilfe") >"$GAME_DIR/.build-before"

start_game "${ENV[@]}"
sleep 1
menu_shown first-menu || fail "the installed game did not open with the main menu"
# Docks tie the window to its launcher by the class the desktop entry names.
class=$(sed -n 's/^StartupWMClass=//p' "$DEST/usr/share/applications/vantorra.desktop")
[ -n "$class" ] || fail "the desktop entry names no window class"
window_class=$(xprop -id "$(xdotool search --name '^Vantorra$' | head -1)" WM_CLASS)
[ "$window_class" = "WM_CLASS(STRING) = \"$class\", \"$class\"" ] || fail "the window's class: $window_class"
[ -f "$USER_DIR/.vantorra-version" ] || fail "no version stamp in the player's folder"
(cd "$SHARE" && find data hilfe -type f) | while read -r f; do
  cmp -s "$SHARE/$f" "$USER_DIR/$f" || echo "$f"
done >"$GAME_DIR/.not-copied"
[ ! -s "$GAME_DIR/.not-copied" ] || fail "not copied to $USER_DIR: $(head -3 "$GAME_DIR/.not-copied")"

# Play a moment, then save it into slot 2 as "Zwei" and into slot 1 as "Heim".
click_at "$MENU_PLAY"
move 100 450
sleep 1
# A first game shows the start hint; Escape closes it, and the player's game.ini keeps that.
hold_key Escape
sleep 0.3
grep -q '^start = 1' "$USER_DIR/data/game.ini" || fail "closing the start hint was not kept"
hold_key Escape
sleep 0.5
menu_shown before-save || fail "Escape did not open the main menu"
# Enter in the name field saves as OK does, the keypad's Enter too (into slot 2).
for slot in "Spielstand2.sav $MENU_SAVE2 KP_Enter Zwei" "Spielstand.sav $MENU_SAVE1 Return Heim"; do
  read -r file sx sy enter name <<<"$slot"
  click "$sx" "$sy"
  sleep 0.8
  xdotool type --delay 150 "$name"
  hold_key "$enter"
  sleep 1
  [ "$(head -c 5 "$USER_DIR/data/$file" | tr '\0' .)" = "$name." ] || fail "$enter did not save as $name in $file"
done
menu_shown after-save || fail "the menu did not come back after saving"

# Quit: past the credits and the title sequence the installed settings ask for.
click_at "$MENU_QUIT"
sleep 0.5
hold_key Escape 0.5
sleep 17.5
hold_key Escape 1
status=$(wait_exit 30)
[ "$status" = 0 ] || fail "exit status $status after the first game"
[ ! -s "$GAME_DIR/stderr" ] || fail "the first game wrote to standard error"

# Second start, as a newer version would meet the folder: what the player cannot have changed is
# refreshed, the texts and keys the player's files lack are added, the player's edited settings
# stay, and slot 1 shows the saved name.
sed -i 's/^doit *=.*/doit = 0/' "$USER_DIR/data/game.ini"
echo 0.9 >"$USER_DIR/.vantorra-version"
echo "an old help text" >"$USER_DIR/hilfe/Haus.txt"
sed -i '/^[ae]00430 *=/d' "$USER_DIR/data/language.ini"
start_game "${ENV[@]}"
sleep 1
menu_shown second-menu || fail "the second start did not open with the main menu"
[ "$(changed_pixels after-save second-menu 140x28+330+154)" = 0 ] || fail "slot 1 does not show the saved name"
[ "$(convert "$ARTIFACTS/second-menu.png" -crop 140x28+330+154 +repage -format '%k' info:)" -gt 1 ] \
  || fail "slot 1 is blank on the second start"
click_at "$MENU_LOAD1"
move 100 450
sleep 1
menu_shown loaded && fail "loading slot 1 did not start the game"
status=$(quit_game)
[ "$status" = 0 ] || fail "exit status $status after the second game"
[ ! -s "$GAME_DIR/stderr" ] || fail "the second game wrote to standard error"
grep -q '^doit = 0' "$USER_DIR/data/game.ini" || fail "the player's game.ini was replaced"
cmp -s "$SHARE/hilfe/Haus.txt" "$USER_DIR/hilfe/Haus.txt" || fail "the newer version did not refresh the help"
[ "$(grep -c '^[ae]00430 *=' "$USER_DIR/data/language.ini")" = 2 ] || fail "the new texts were not added"
[ "$(cat "$USER_DIR/.vantorra-version")" != 0.9 ] || fail "the version stamp was not renewed"

# vantorra-sim defaults to the player's folder too; without one it reads the installed data and
# makes nothing.
(cd "$GAME_DIR" && env HOME="$PLAYER_HOME" XDG_DATA_HOME="$PLAYER_HOME/other" "$DEST/usr/games/vantorra-sim" \
  --steps 30 >/dev/null 2>"$GAME_DIR/sim.err") || fail "vantorra-sim from the install: $(cat "$GAME_DIR/sim.err")"
[ ! -e "$PLAYER_HOME/other" ] || fail "vantorra-sim made a folder"

(checksums "$BUILD/data"; checksums "$BUILD/hilfe") >"$GAME_DIR/.build-after"
cmp -s "$GAME_DIR/.build-before" "$GAME_DIR/.build-after" || fail "the build's data changed"
written=$( (cd "$BUILD" && find . -path ./test-artifacts -prune -o -path ./Testing -prune -o -newer "$MARK" -print)
  find "$DEST" -newer "$MARK")
[ -z "$written" ] || fail "the installed game wrote outside the player's folder: $(echo "$written" | head -5)"
echo "install: ok"
