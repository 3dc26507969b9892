#!/usr/bin/env bash
# Measures two builds of Vantorra side by side in one run, so that both see the same machine and
# the same load: the benchmark programs of OLD and NEW run by turns, REPS times each (one
# repetition a turn), and the medians are printed beside each other with their ratio. Each
# build needs bench/ and vantorra-sim built (for OLD, copy this tree's bench/ into it first).
# With CALLGRIND=1 the instruction counts of the worst step, of the first step after a load and
# of a whole `vantorra-sim --seed 3 --minutes 20` follow, which no load disturbs.
# Usage: side_by_side.sh OLD_BUILD NEW_BUILD [BENCHMARK_FILTER]   (REPS=5 by default)
# SPDX-License-Identifier: GPL-2.0-or-later
set -uo pipefail
if [ $# -lt 2 ]; then
  echo "usage: side_by_side.sh OLD_BUILD NEW_BUILD [BENCHMARK_FILTER]" >&2
  exit 2
fi
old=$(realpath "$1")
new=$(realpath "$2")
filter=${3:-.}
reps=${REPS:-5}
results=$(mktemp /tmp/vantorra-side-XXXXXX)
trap 'rm -f "$results"' EXIT

echo "== machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); $reps turns of each build"
for turn in $(seq "$reps"); do
  for side in old new; do
    build=$old
    [ $side = new ] && build=$new
    # One line per benchmark: the side, the name, wall and processor time in ms, and the counters
    # that carry a time of their own (cpu_s of a simulator run, max_step_ms of a run of steps).
    (cd /tmp && "$build/bench/vantorra_bench" --benchmark_filter="$filter" --benchmark_counters_tabular=false 2>/dev/null) |
      awk -v side=$side '
        function ms(v, unit) { return unit == "ns" ? v / 1e6 : unit == "us" ? v / 1e3 : unit == "s" ? v * 1e3 : v }
        /^BM_/ && NF >= 6 {
          extra = ""
          for (i = 7; i <= NF; i++) if ($i ~ /^(cpu_s|max_step_ms)=/) extra = extra " " $i
          print side, $1, ms($2, $3), ms($4, $5), extra
        }' >>"$results"
  done
  echo "turn $turn of $reps done (load $(cut -d' ' -f1 /proc/loadavg))"
done

# The median of each figure, old and new.
awk '
  function median(list,   n, a, i, j, t) {
    n = split(list, a, " ")
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] + 0 > a[j] + 0; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  {
    key[$2] = 1
    wall[$1, $2] = wall[$1, $2] " " $3
    cpu[$1, $2] = cpu[$1, $2] " " $4
    for (i = 5; i <= NF; i++) { split($i, kv, "="); more[$2] = kv[1]; extra[$1, $2] = extra[$1, $2] " " kv[2] }
  }
  END {
    printf "%-52s %12s %12s %7s   %s\n", "benchmark (medians, ms; cpu_s in s)", "old", "new", "new/old", "figure"
    for (k in key) {
      figures = (k in more) ? "cpu wall " more[k] : "cpu wall"
      n = split(figures, f, " ")
      for (i = 1; i <= n; i++) {
        o = median(f[i] == "cpu" ? cpu["old", k] : f[i] == "wall" ? wall["old", k] : extra["old", k])
        w = median(f[i] == "cpu" ? cpu["new", k] : f[i] == "wall" ? wall["new", k] : extra["new", k])
        printf "%-52s %12.4f %12.4f %7.2f   %s\n", (i == 1 ? k : ""), o, w, (o > 0 ? w / o : 0), f[i]
      }
    }
  }' "$results"

[ "${CALLGRIND:-0}" = 1 ] || exit 0
command -v valgrind >/dev/null || { echo "valgrind is missing: no instruction counts"; exit 0; }
# Instructions of Insel::tick() (or the whole program) for a simulator run with the given options.
count() {
  local build=$1 fn=$2
  shift 2
  local out
  out=$(mktemp /tmp/vantorra-cg-XXXXXX)
  local toggle=()
  [ "$fn" = all ] || toggle=(--toggle-collect="$fn")
  (cd /tmp && valgrind --tool=callgrind --callgrind-out-file="$out" "${toggle[@]}" \
    "$build/tools/sim/vantorra-sim" --data "$build" "$@" >/dev/null 2>&1)
  callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }'
  rm -f "$out"
}
save=$(mktemp /tmp/vantorra-full-XXXXXX.sav)
"$old/tools/sim/vantorra-sim" --data "$old" --scenario full --steps 0 --save "$save" >/dev/null
echo "== instructions (callgrind), old and new"
for side in old new; do
  build=$old
  [ $side = new ] && build=$new
  before=$(count "$build" 'Insel::tick()' --scenario full --steps 600)
  after=$(count "$build" 'Insel::tick()' --scenario full --steps 603)
  echo "$side: worst step (clock 200 of the full island) $((after - before))"
  echo "$side: first step after loading the full island $(count "$build" 'Insel::tick()' --load "$save" --steps 1)"
  echo "$side: vantorra-sim --seed 3 --minutes 20, whole program $(count "$build" all --seed 3 --minutes 20)"
done
rm -f "$save"
