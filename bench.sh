#!/usr/bin/env bash
# Builds Vantorra for speed (build-release/) and runs every benchmark: Google Benchmark's under
# bench/ (logic steps on the start and the full island, the worst step, a frame, an opponent run,
# saving and loading), then vantorra-sim's steps a second on the full island, then the game's
# processor use while it plays the full island under Xvfb. Not run by test.sh; the figures belong
# in docs/PERFORMANCE.md. Arguments go to the Google Benchmark program (e.g. --benchmark_filter=Full).
# BENCH_REPETITIONS (default 5) sets the repetitions; BENCH_CPU=0 skips the Xvfb measurement.
# SPDX-License-Identifier: GPL-2.0-or-later
set -uo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh

ensure_packages $BUILD_PACKAGES libgtest-dev libbenchmark-dev xvfb xauth xdotool || exit 1
if [ ! -f build-release/CMakeCache.txt ]; then
  cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release || exit 1
fi
cmake --build build-release -j "$(nproc)" --target vantorra vantorra-sim vantorra_bench gamedata || exit 1

echo "== machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load $(cut -d' ' -f1-3 /proc/loadavg)"

echo "== benchmarks (median, mean and spread over ${BENCH_REPETITIONS:-5} repetitions)"
build-release/bench/vantorra_bench --benchmark_repetitions="${BENCH_REPETITIONS:-5}" \
  --benchmark_report_aggregates_only=true "$@" || exit 1

work=$(mktemp -d /tmp/vantorra-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -r build-release/data "$work/"
[ -d build-release/hilfe ] && cp -r build-release/hilfe "$work/"
sed -i 's/^doit *=.*/doit = 0/' "$work/data/game.ini"

echo "== vantorra-sim --scenario full --minutes 10 (18000 steps after building the island)"
sim=build-release/tools/sim/vantorra-sim
for run in 1 2 3; do
  t0=$(date +%s.%N)
  "$sim" --data "$work" --scenario full --steps 0 >/dev/null || exit 1
  t1=$(date +%s.%N)
  "$sim" --data "$work" --scenario full --minutes 10 >/dev/null || exit 1
  t2=$(date +%s.%N)
  echo "run $run: $(echo "18000 / (($t2 - $t1) - ($t1 - $t0))" | bc -l | xargs printf '%.0f') steps a second" \
    "(building the island: $(printf '%.2f' "$(echo "$t1 - $t0" | bc -l)") s)"
done

[ "${BENCH_CPU:-1}" = 0 ] && exit 0
echo "== the game's processor use while it plays the full island under Xvfb"
"$sim" --data "$work" --scenario full --steps 0 --save "$work/data/Spielstand.sav" >/dev/null || exit 1
VANTORRA_BENCH_GAME="$PWD/build-release/vantorra" VANTORRA_BENCH_DIR="$work" \
  xvfb-run -a -s "-screen 0 1024x768x24" bash bench/cpu_xvfb.sh
