#!/usr/bin/env bash
# Runs every benchmark binary of the build fully and keeps Google Benchmark's JSON.
set -euo pipefail
BUILD=${1:-build}
mkdir -p "$BUILD/bench"
shopt -s nullglob
bins=("$BUILD"/bench/nuv_bench_*)
if [ ${#bins[@]} -eq 0 ]; then
  echo "no benchmark binaries in $BUILD/bench"
  exit 1
fi
for b in "${bins[@]}"; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  taskset -c 2 "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$BUILD/bench/$name.json" --benchmark_out_format=json
done
