#!/bin/bash
# Runs one fuzz target: first every regression input once (each must pass), then the fuzzer for
# SECONDS on a working corpus seeded from the repository's corpus.
# Usage: run.sh BINARY TARGET SECONDS FUZZ_SOURCE_DIR WORK_CORPUS_DIR [extra libFuzzer flags]
# SPDX-License-Identifier: GPL-2.0-or-later
set -u
# Paths are made absolute: the targets change into a folder of their own when they start.
bin=$(realpath "$1")
target=$2
seconds=$3
src=$(realpath "$4")
mkdir -p "$5"
work=$(realpath "$5")
shift 5

repo=$(cd "$src/.." && pwd)
data=$(cd "$(dirname "$bin")/../data" && pwd)

# The seeds: the repository's own corpus, and the game's own files of each kind.
mkdir -p "$work"
if [ -d "$src/corpus/$target" ]; then cp -n "$src/corpus/$target"/* "$work/" 2>/dev/null; fi
case $target in
  script)
    cp "$repo/data/Scripts/skript" "$work/shipped.ki"
    cp -n "$repo/tests/scripts/cases/"*.ki "$work/" ;;
  language) cp "$repo/data/language.ini" "$work/language.ini" ;;
  asset)
    # First byte: 0 a packed asset; second byte: the frames of the strip.
    for f in "$data"/*.ani; do
      [ -e "$work/$(basename "$f")" ] || { printf '\000\001'; cat "$f"; } >"$work/$(basename "$f")"
    done ;;
  sound)
    # First byte: 0 a WAV sample, 1 the music's score (as the generator wrote them).
    for f in "$data/../sounds"/*.wav; do
      [ -e "$work/$(basename "$f")" ] || { printf '\000'; cat "$f"; } >"$work/$(basename "$f")"
    done
    [ -e "$work/music.score" ] || { printf '\001'; cat "$data/../sounds/music.score"; } >"$work/music.score" ;;
  font)
    # First byte: 1 when object 1 must be a palette.
    [ -e "$work/comic_small.dat" ] || { printf '\000'; cat "$data/comic_small.dat"; } >"$work/comic_small.dat"
    [ -e "$work/comic_font.dat" ] || { printf '\001'; cat "$data/comic_font.dat"; } >"$work/comic_font.dat" ;;
esac
# A crashing input is kept beside the working corpus (the target's own folder is gone at exit).
mkdir -p "$work-crashes"
flags=(-rss_limit_mb=2048 -timeout=10 -max_len=400000 -print_final_stats=1 "-artifact_prefix=$work-crashes/")
[ -f "$src/$target.dict" ] && flags+=("-dict=$src/$target.dict")

if [ -d "$src/regressions/$target" ] && [ -n "$(ls -A "$src/regressions/$target")" ]; then
  echo "== $target: regression inputs"
  "$bin" "${flags[@]}" "$src/regressions/$target"/* || exit 1
fi
echo "== $target: fuzzing for $seconds s"
"$bin" "${flags[@]}" -max_total_time="$seconds" "$@" "$work"
