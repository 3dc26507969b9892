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
# The game's inputs take milliseconds each; the timeout is wide because a shared CI machine can
# stall a process for seconds, and an input that hangs still fails it.
flags=(-rss_limit_mb=2048 -timeout=25 -max_len=400000 -print_final_stats=1 "-artifact_prefix=$work-crashes/")
[ -f "$src/$target.dict" ] && flags+=("-dict=$src/$target.dict")

if [ -d "$src/regressions/$target" ] && [ -n "$(ls -A "$src/regressions/$target")" ]; then
  echo "== $target: regression inputs"
  "$bin" "${flags[@]}" "$src/regressions/$target"/* || exit 1
fi
echo "== $target: fuzzing for $seconds s"
# A failure is also summed up in a file of its own, which test.sh prints last: in a long log the
# fuzzer's report would sit in the middle, and the input that failed is needed to replay it.
rm -f "$work-failure.txt"
touch "$work.started"
"$bin" "${flags[@]}" -max_total_time="$seconds" "$@" "$work" 2> >(tee "$work.log" >&2)
status=$?
wait
if [ $status -ne 0 ]; then
  # Short, because a CI log shows only its head and its tail: the report's key lines, the first
  # frames, and the smallest failing input as base64 (cut down for 20 s first when it crashed).
  found=$(find "$work-crashes" -type f -newer "$work.started" | head -n 1)
  if [ -n "$found" ] && [[ $(basename "$found") == crash-* ]]; then
    "$bin" -minimize_crash=1 -max_total_time=20 -exact_artifact_path="$found.min" "$found" >/dev/null 2>&1
    [ -s "$found.min" ] && found=$found.min
  fi
  {
    echo "== fuzz.$target failed (exit $status):"
    grep -E 'ERROR|SUMMARY|WARNING|runtime error|^ *#[0-5] ' "$work.log" | sed 's/ (BuildId: [0-9a-f]*)//' | head -n 12
    if [ -n "$found" ]; then
      echo "-- the input, $(stat -c %s "$found") bytes (base64 -d | $(basename "$bin") to replay):"
      head -c 8192 "$found" | base64 -w 0
      echo
    fi
  } >"$work-failure.txt"
fi
exit $status
