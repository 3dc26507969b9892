#!/usr/bin/env bash
# The Debian package made by cpack from the build: its control fields and dependencies (the
# Allegro 4.4 runtime, not the font package the build draws with), the files it installs, and
# what a distribution checks: lintian without an unexplained error or warning, the software
# centres' metainfo, the desktop entry and the manual pages.
# SPDX-License-Identifier: GPL-2.0-or-later
set -u
BUILD="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
SOURCE="$(cd "$(dirname "$0")/../.." && pwd)"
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
version=$(dpkg-parsechangelog -l "$SOURCE/CHANGELOG" -S Version)
[ "$(field Version)" = "$version" ] || fail "version $(field Version), the changelog's newest entry is $version"
depends=$(field Depends)
echo "Depends: $depends"
grep -q 'liballegro4.4' <<<"$depends" || fail "no dependency on the Allegro 4.4 runtime"
grep -q 'fonts-comic-neue' <<<"$depends" && fail "the fonts are prebuilt, yet the package needs the font package"

dpkg-deb -c "$deb" | awk '{print $6}' >"$WORK/files"
for f in ./usr/games/vantorra ./usr/games/vantorra-sim ./usr/share/vantorra/data/game.ini \
  ./usr/share/vantorra/data/language.ini ./usr/share/vantorra/data/Scripts/Skript.ani \
  ./usr/share/vantorra/data/comic_small.dat ./usr/share/vantorra/hilfe/Wirtschaft.txt \
  ./usr/share/applications/vantorra.desktop ./usr/share/metainfo/org.example.vantorra.metainfo.xml \
  ./usr/share/man/man6/vantorra.6.gz ./usr/share/doc/vantorra/README.md \
  ./usr/share/doc/vantorra/copyright ./usr/share/doc/vantorra/changelog.gz; do
  grep -qxF "$f" "$WORK/files" || fail "the package lacks $f"
done
for size in 16 24 32 48 64 128 256; do
  grep -qxF "./usr/share/icons/hicolor/${size}x${size}/apps/vantorra.png" "$WORK/files" || fail "no icon of $size pixels"
done
grep -v '^\./usr/' "$WORK/files" | grep -vx '\./' && fail "the package installs outside /usr"
grep -iE '\.(sav|bmp|tga)$' "$WORK/files" && fail "the package holds saves or unpacked pictures"

# What a distribution's packager runs; overrides in the package say why a tag does not apply.
lintian --fail-on error,warning "$deb" >"$WORK/lintian.log" 2>&1
status=$?
cat "$WORK/lintian.log"
[ $status = 0 ] || fail "lintian found errors or warnings"

dpkg-deb -x "$deb" "$WORK/root"
appstreamcli validate --no-net "$WORK/root/usr/share/metainfo/org.example.vantorra.metainfo.xml" || fail "metainfo"
appstreamcli validate-tree --no-net "$WORK/root" || fail "metainfo, desktop entry and icons together"
desktop-file-validate "$WORK/root/usr/share/applications/vantorra.desktop" || fail "desktop entry"
grep -q "<release version=\"$version\"" "$WORK/root/usr/share/metainfo/org.example.vantorra.metainfo.xml" \
  || fail "the metainfo lists no release $version"
for page in man6/vantorra.6.gz man1/vantorra-sim.1.gz; do
  zgrep -q "^\.TH [A-Z-]* [16] \"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\" \"Vantorra $version\"" "$WORK/root/usr/share/man/$page" \
    || fail "$page: no date or version in .TH"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$WORK/root/usr/share/man/$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done
echo "package: ok ($(basename "$deb"), $(wc -l <"$WORK/files") entries)"
