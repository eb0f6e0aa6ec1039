#!/usr/bin/env bash
# Runs every benchmark binary of the build fully, pinned to one core with repetitions in
# random interleaving, keeps Google Benchmark's JSON (one file per binary, all merged into
# results.json), measures start-up beside the stock GTK 3 peer (startup.json) and prints the
# table of ratios against their targets. The binaries run on a private Xvfb, so the demo
# binary also measures the peer's gtk_widget_draw in the same run; without Xvfb or GTK 3
# those rows are left out. nuv_bench_window shows real windows of the GTK 3 backend beside
# stock ones on that server. The load of the machine is printed before and after.
#   NUV_BENCH_CPU          core to pin to (default 13; the X server takes the next one)
#   NUV_BENCH_REPETITIONS  repetitions of every case (default 5)
#   NUV_BENCH_STARTUP_REPETITIONS  start-up runs of each program at each size (default 15)
#   NUV_BENCH_FILTER       Google Benchmark filter applied to every binary (default: all)
set -euo pipefail
BUILD=${1:-build}
CPU=${NUV_BENCH_CPU:-13}
REPS=${NUV_BENCH_REPETITIONS:-5}
STARTUP_REPS=${NUV_BENCH_STARTUP_REPETITIONS:-15}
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
xpin=(taskset -c "$(( (CPU + 1) % $(nproc) ))")
if ! command -v taskset >/dev/null; then
  echo "taskset not found: running unpinned"
  pin=() xpin=()
fi

# A private X server; -displayfd names the display it took.
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; wait 2>/dev/null || true; }
trap cleanup EXIT
if command -v Xvfb >/dev/null; then
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  "${xpin[@]}" Xvfb -displayfd 3 -screen 0 3840x2160x24 -nolisten tcp -noreset \
    3>"$fifo" >"$out/xvfb.log" 2>&1 &
  xvfb_pid=$!
  display=""
  read -r -t 15 display <"$fifo" || true
  rm -f "$fifo"
  if [ -n "$display" ]; then
    export DISPLAY=":$display" GDK_BACKEND=x11 NO_AT_BRIDGE=1 NUV_BENCH_XSERVER_PID=$xvfb_pid
  else
    echo "Xvfb did not start (see $out/xvfb.log): the stock GTK 3 rows are left out"
    unset DISPLAY
  fi
else
  echo "Xvfb not found: the stock GTK 3 rows are left out"
  unset DISPLAY
fi

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
jsons=()
for b in "${bins[@]}"; do
  name=$(basename "$b")
  echo "== $name"
  rm -f "$out/$name.json"
  "${pin[@]}" "$b" --benchmark_repetitions="$REPS" --benchmark_enable_random_interleaving=true \
    --benchmark_display_aggregates_only=true --benchmark_filter="$FILTER" \
    --benchmark_out="$out/$name.json" --benchmark_out_format=json
  jsons+=("$out/$name.json")
done
python3 "$here/bench-table.py" merge "$out/results.json" "${jsons[@]}"

rm -f "$out/startup.json"
if [ -n "${DISPLAY:-}" ] && [ -x "$out/nuv_gtk3_peer" ]; then
  echo "== start-up: nuv_demo and nuv_gtk3_peer, $STARTUP_REPS runs each per size"
  python3 "$here/startup-bench.py" "$BUILD" "$out/startup.json" --reps "$STARTUP_REPS" --cpu "$CPU"
fi
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 "$here/bench-table.py" table "$out/results.json" "$out/startup.json"
