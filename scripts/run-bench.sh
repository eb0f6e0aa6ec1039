#!/usr/bin/env bash
# Runs every benchmark binary of the build fully, pinned to one core with repetitions in
# random interleaving, keeps Google Benchmark's JSON (one file per binary, all merged into
# results.json) and prints the table of ratios against their targets.
#   NUV_BENCH_CPU          core to pin to (default 2)
#   NUV_BENCH_REPETITIONS  repetitions of every case (default 5; the table quotes medians)
#   NUV_BENCH_FILTER       Google Benchmark filter applied to every binary (default: all)
set -euo pipefail
BUILD=${1:-build}
CPU=${NUV_BENCH_CPU:-2}
REPS=${NUV_BENCH_REPETITIONS:-5}
FILTER=${NUV_BENCH_FILTER:-.}
here=$(cd "$(dirname "$0")" && pwd)
out="$BUILD/bench"
mkdir -p "$out"
shopt -s nullglob
bins=()
for b in "$out"/nuv_bench_*; do
  [[ -f "$b" && -x "$b" && "$b" != *.json ]] && bins+=("$b")
done
if [ ${#bins[@]} -eq 0 ]; then
  echo "no benchmark binaries in $out"
  exit 1
fi
pin=(taskset -c "$CPU")
command -v taskset >/dev/null || { echo "taskset not found: running unpinned"; pin=(); }
jsons=()
for b in "${bins[@]}"; do
  name=$(basename "$b")
  echo "== $name"
  "${pin[@]}" "$b" --benchmark_repetitions="$REPS" --benchmark_enable_random_interleaving=true \
    --benchmark_display_aggregates_only=true --benchmark_filter="$FILTER" \
    --benchmark_out="$out/$name.json" --benchmark_out_format=json
  jsons+=("$out/$name.json")
done
python3 "$here/bench-table.py" merge "$out/results.json" "${jsons[@]}"
python3 "$here/bench-table.py" table "$out/results.json"
