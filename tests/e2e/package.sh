#!/usr/bin/env bash
# The Debian package made by cpack from the build: its control fields and dependencies (the
# Allegro 4.4 runtime, not the font package the build draws with) and the files it installs.
set -u
BUILD="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
WORK="$(mktemp -d /tmp/vantorra-package-XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK" >"$WORK/cpack.log" 2>&1 \
  || fail "cpack failed: $(tail -5 "$WORK/cpack.log")"
deb=$(ls "$WORK"/vantorra_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no package in $WORK: $(ls "$WORK")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vantorra ] || fail "package name $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture $(field Architecture)"
[ "$(field Section)" = games ] || fail "section $(field Section)"
depends=$(field Depends)
echo "Depends: $depends"
grep -q 'liballegro4.4' <<<"$depends" || fail "no dependency on the Allegro 4.4 runtime"
grep -q 'fonts-comic-neue' <<<"$depends" && fail "the fonts are prebuilt, yet the package needs the font package"

dpkg-deb -c "$deb" | awk '{print $6}' >"$WORK/files"
for f in ./usr/bin/vantorra ./usr/bin/vantorra-sim ./usr/share/vantorra/data/game.ini \
  ./usr/share/vantorra/data/language.ini ./usr/share/vantorra/data/Scripts/Skript.ani \
  ./usr/share/vantorra/data/comic_small.dat ./usr/share/vantorra/hilfe/Wirtschaft.txt \
  ./usr/share/applications/vantorra.desktop ./usr/share/icons/hicolor/128x128/apps/vantorra.png \
  ./usr/share/man/man6/vantorra.6.gz ./usr/share/doc/vantorra/README.md; do
  grep -qxF "$f" "$WORK/files" || fail "the package lacks $f"
done
grep -v '^\./usr/' "$WORK/files" | grep -vx '\./' && fail "the package installs outside /usr"
grep -iE '\.(sav|bmp|tga)$' "$WORK/files" && fail "the package holds saves or unpacked pictures"
echo "package: ok ($(basename "$deb"), $(wc -l <"$WORK/files") entries)"
