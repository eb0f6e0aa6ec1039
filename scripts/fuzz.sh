#!/usr/bin/env bash
# Builds the form-reader fuzz target with clang in build-fuzz/ (a project of its own, see
# fuzz/CMakeLists.txt) and runs it for FUZZ_SECONDS (default 60). Fails on any crash,
# sanitizer report, leak, hang (one input taking over 10 s) or out-of-memory (over 2048 MB).
# The corpus grows in build-fuzz/corpus from run to run; a failing input is written to
# build-fuzz/artifacts/ (copy it to tests/data/fuzz-regressions/ once fixed).
#   FUZZ_SECONDS=600 make fuzz      a longer run
#   FUZZ_JOBS=8 make fuzz           eight fuzzing processes (libFuzzer's fork mode)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
FUZZ_JOBS=${FUZZ_JOBS:-1}
BUILD=${FUZZ_BUILD:-build-fuzz}

for tool in clang clang++; do
  command -v "$tool" >/dev/null || { echo "fuzz: $tool not found (make deps installs it)" >&2; exit 2; }
done
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S fuzz -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
cmake --build "$BUILD" -j "$(nproc)"

"$BUILD/nuv_fuzz_seeds" "$BUILD/seeds" "$BUILD/form.dict" demo/main.lfm
mkdir -p "$BUILD/corpus" "$BUILD/artifacts"

export ASAN_OPTIONS=detect_leaks=1:handle_abort=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$ROOT/tests/lsan.supp
args=(-max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048
      -dict="$BUILD/form.dict" -artifact_prefix="$BUILD/artifacts/" -print_final_stats=1)
if [ "$FUZZ_JOBS" -gt 1 ]; then args+=(-fork="$FUZZ_JOBS"); fi

# New inputs go to the first directory; the seeds and the regression cases only feed it.
log=$BUILD/fuzz.log
echo "fuzz: running $BUILD/nuv_fuzz_form_reader for ${FUZZ_SECONDS} s (log: $log)"
set +e
"$BUILD/nuv_fuzz_form_reader" "${args[@]}" "$BUILD/corpus" "$BUILD/seeds" \
  tests/data/fuzz-regressions >"$log" 2>&1
rc=$?
set -e

execs=$(grep -E '^stat::number_of_executed_units' "$log" | tail -1 | awk '{print $2}')
if [ -z "$execs" ]; then
  execs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
fi
secs=$(grep -oE 'Done [0-9]+ runs in [0-9]+ second' "$log" | tail -1 | awk '{print $5}')
corpus=$(find "$BUILD/corpus" -type f | wc -l)
echo "fuzz: ${execs:-?} executions in ${secs:-?} s, corpus ${corpus} inputs"
if [ "$rc" -ne 0 ]; then
  tail -n 80 "$log" >&2
  echo "fuzz: FAILED (exit $rc); inputs in $BUILD/artifacts/:" >&2
  ls -1 "$BUILD/artifacts" >&2 || true
  exit 1
fi
echo "fuzz: no crash, hang, leak or out-of-memory"
