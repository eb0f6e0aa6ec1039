#!/usr/bin/env bash
# Builds the form-reader fuzz target with clang (a project of its own, see fuzz/CMakeLists.txt)
# and runs it for FUZZ_SECONDS (default 60) in all: first on inputs of up to 64 KB, then for
# FUZZ_LARGE_SECONDS of them (default a quarter) on inputs up to just past the reader's limits
# (4 MB of text, 1 MB strings, 10,000 objects), from seeds at those limits.
#   FUZZ_SANITIZE=1 (default)  build-fuzz/, AddressSanitizer and UBSan: depth
#   FUZZ_SANITIZE=0            build-fuzz-fast/, no sanitizers: several times the throughput
# Each run prints its executions, corpus and findings, and fails on any crash, sanitizer
# report, leak, hang (one input taking over 10 s, 30 s in the large run) or out-of-memory (over
# 2048 MB), in one process or in libFuzzer's fork mode alike. The small run starts from the
# corpus kept in the repository (fuzz/corpus/), the seeds and every input that once failed;
# what it adds goes to BUILD/corpus, and FUZZ_MERGE=1 folds that back into fuzz/corpus/ as a
# minimised set (libFuzzer's -merge=1). FUZZ_RECORD=1 appends the campaign's row to
# fuzz/CAMPAIGNS.md, the record of every campaign's executions and findings. A failing input
# is written to BUILD/artifacts/ (copy it to tests/data/fuzz-regressions/ once fixed).
#   FUZZ_SECONDS=600 make fuzz      a longer run
#   FUZZ_JOBS=4 make fuzz           four fuzzing processes (fork mode)
#   FUZZ_JOBS=8 FUZZ_FORK=0 ...     eight independent processes on one corpus directory: about
#                                   three times fork mode's executions a job (no restarts), but
#                                   what one finds reaches the others only in the next campaign
#   FUZZ_SECONDS=0 make fuzz        builds the target alone
#   make fuzz-fast FUZZ_JOBS=4 FUZZ_SECONDS=3600 FUZZ_MERGE=1 FUZZ_RECORD=1   a campaign
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
FUZZ_JOBS=${FUZZ_JOBS:-1}
FUZZ_SANITIZE=${FUZZ_SANITIZE:-1}
FUZZ_MERGE=${FUZZ_MERGE:-0}
FUZZ_RECORD=${FUZZ_RECORD:-0}
FUZZ_FORK=${FUZZ_FORK:-1}
JOBS=${JOBS:-$(nproc)}
[[ $FUZZ_SECONDS =~ ^[0-9]+$ ]] || { echo "fuzz: FUZZ_SECONDS must be a whole number, not '$FUZZ_SECONDS'" >&2; exit 2; }
FUZZ_LARGE_SECONDS=${FUZZ_LARGE_SECONDS:-$((FUZZ_SECONDS / 4))}
for v in FUZZ_LARGE_SECONDS FUZZ_JOBS JOBS; do
  [[ ${!v} =~ ^[0-9]+$ ]] || { echo "fuzz: $v must be a whole number, not '${!v}'" >&2; exit 2; }
done
for v in FUZZ_SANITIZE FUZZ_MERGE FUZZ_RECORD FUZZ_FORK; do
  [[ ${!v} =~ ^[01]$ ]] || { echo "fuzz: $v must be 0 or 1, not '${!v}'" >&2; exit 2; }
done
if [ "$FUZZ_LARGE_SECONDS" -gt "$FUZZ_SECONDS" ]; then
  echo "fuzz: FUZZ_LARGE_SECONDS ($FUZZ_LARGE_SECONDS) is part of FUZZ_SECONDS ($FUZZ_SECONDS)" >&2
  exit 2
fi
FUZZ_SMALL_SECONDS=$((FUZZ_SECONDS - FUZZ_LARGE_SECONDS))
if [ "$FUZZ_SANITIZE" = 1 ]; then BUILD=${FUZZ_BUILD:-build-fuzz}; KIND=sanitizers
else BUILD=${FUZZ_BUILD:-build-fuzz-fast}; KIND=plain; fi
REPO_CORPUS=fuzz/corpus
for tool in clang clang++; do
  command -v "$tool" >/dev/null || { echo "fuzz: $tool not found (make deps installs it)" >&2; exit 2; }
done
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S fuzz -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DNUV_FUZZ_SANITIZE=$([ "$FUZZ_SANITIZE" = 1 ] && echo ON || echo OFF) >/dev/null
fi
cmake --build "$BUILD" -j "$JOBS" --target nuv_fuzz_form_reader nuv_fuzz_seeds
if [ "$FUZZ_SECONDS" -eq 0 ] && [ "$FUZZ_LARGE_SECONDS" -eq 0 ]; then
  echo "fuzz: target built in $BUILD/, not run (FUZZ_SECONDS=0)"
  exit 0
fi

"$BUILD/nuv_fuzz_seeds" "$BUILD/seeds" "$BUILD/form.dict" demo/main.lfm "$BUILD/seeds-large"
mkdir -p "$BUILD/corpus" "$BUILD/corpus-large" "$BUILD/artifacts" "$REPO_CORPUS"

export ASAN_OPTIONS=detect_leaks=1:handle_abort=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$ROOT/tests/lsan.supp
common=(-rss_limit_mb=2048 -dict="$BUILD/form.dict"
        -artifact_prefix="$BUILD/artifacts/" -print_final_stats=1)
# Fork mode by default goes on past a timeout, an out-of-memory or a crash of a job and exits
# 0: here each of them ends the run as in a single process.
FORKED=0
if [ "$FUZZ_JOBS" -gt 1 ] && [ "$FUZZ_FORK" = 1 ]; then
  FORKED=1
  common+=(-fork="$FUZZ_JOBS" -ignore_timeouts=0 -ignore_ooms=0 -ignore_crashes=0)
fi

failed=0
declare -A RUN_EXECS=([small]=0 [large]=0) RUN_FINDINGS=([small]=0 [large]=0)
# run NAME SECONDS MAX_LEN TIMEOUT CORPUS INPUT_DIR...: one campaign, its summary line, its
# verdict. New inputs go to CORPUS; the other directories only feed it.
run() {
  local name=$1 seconds=$2 max_len=$3 timeout=$4
  shift 4
  local corpus=$1 log=$BUILD/fuzz-$name.log
  [ "$seconds" -gt 0 ] || return 0
  local stamp=$BUILD/.started-$name
  touch "$stamp"
  echo "fuzz: $name inputs (up to $max_len bytes) for $seconds s, $FUZZ_JOBS job(s) (log: $log)"
  local rc=0
  if [ "$FUZZ_JOBS" -gt 1 ] && [ "$FORKED" = 0 ]; then
    # Independent processes: each prints its own stat:: lines in a log of its own; the
    # campaign's executions are their sum, and any one failing fails the run.
    local pids=() i
    rm -f "$log".[0-9]*
    for ((i = 1; i <= FUZZ_JOBS; i++)); do
      "$BUILD/nuv_fuzz_form_reader" "${common[@]}" -max_total_time="$seconds" -max_len="$max_len" \
        -timeout="$timeout" "$@" >"$log.$i" 2>&1 &
      pids+=($!)
    done
    for i in "${pids[@]}"; do wait "$i" || rc=$?; done
    cat "$log".[0-9]* >"$log"
  else
    "$BUILD/nuv_fuzz_form_reader" "${common[@]}" -max_total_time="$seconds" -max_len="$max_len" -timeout="$timeout" \
      "$@" >"$log" 2>&1 || rc=$?
  fi

  # One process prints stat:: lines at the end; fork mode only its status lines, which count
  # every job, while stat:: lines there come from a job that failed and count that job alone.
  local execs status findings_files
  if [ "$FUZZ_JOBS" -gt 1 ] && [ "$FORKED" = 0 ]; then
    execs=$(grep -hE '^stat::number_of_executed_units' "$log".[0-9]* | awk '{n += $2} END {if (NR == '"$FUZZ_JOBS"') print n}' || true)
    status=""
  else
    execs=$(grep -E '^stat::number_of_executed_units' "$log" | tail -n 1 | awk '{print $2}' || true)
    status=$(grep -oE '#[0-9]+: cov: [0-9]+ ft: [0-9]+ corp: [0-9]+ exec/s:? [0-9]+ oom/timeout/crash: [0-9]+/[0-9]+/[0-9]+' \
      "$log" | tail -n 1 || true)
  fi
  if [ -n "$status" ] && { [ -z "$execs" ] || [ "$FUZZ_JOBS" -gt 1 ]; }; then
    execs=${status%%:*}
    execs=${execs#\#}
  fi
  if [ -z "$execs" ] && [ "$FORKED" = 1 -o "$FUZZ_JOBS" -eq 1 ]; then
    execs=$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#' || true)
  fi
  local corpus_count
  corpus_count=$(find "$corpus" -type f | wc -l)
  # What libFuzzer wrote for this run: crashes, leaks, timeouts, out-of-memory inputs.
  findings_files=$(find "$BUILD/artifacts" -type f -newer "$stamp" \
    \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | sort || true)
  local findings=0
  [ -z "$findings_files" ] || findings=$(printf '%s\n' "$findings_files" | wc -l)
  local forked=""
  if [ -n "$status" ] && [ "$FUZZ_JOBS" -gt 1 ]; then
    local counts=${status##*crash: }
    forked=", oom/timeout/crash ${counts}"
    local n_oom n_timeout n_crash
    IFS=/ read -r n_oom n_timeout n_crash <<<"$counts"
    [ $((n_oom + n_timeout + n_crash)) -le "$findings" ] || findings=$((n_oom + n_timeout + n_crash))
  fi
  echo "fuzz: $name: ${execs:-?} executions, corpus $corpus_count inputs, $findings finding(s)$forked"
  RUN_EXECS[$name]=${execs:-0}
  RUN_FINDINGS[$name]=$findings
  if [ "$rc" -ne 0 ] || [ "$findings" -ne 0 ] || [ -z "$execs" ]; then
    tail -n 60 "$log" >&2
    echo "fuzz: $name FAILED (exit $rc); inputs:" >&2
    if [ -n "$findings_files" ]; then printf '  %s\n' $findings_files >&2; fi
    failed=1
  fi
}

run small "$FUZZ_SMALL_SECONDS" 65536 10 "$BUILD/corpus" "$REPO_CORPUS" "$BUILD/seeds" tests/data/fuzz-regressions
# Just past 4 MB: the reader's text limit and the first text it refuses. Each input is read,
# painted, written and read back about ten times under the sanitizers, which takes up to
# some seconds at 4 MB: the hang limit is 30 s here.
run large "$FUZZ_LARGE_SECONDS" 4200000 30 "$BUILD/corpus-large" "$BUILD/seeds-large"

if [ "$FUZZ_MERGE" = 1 ]; then
  # The repository's corpus, minimised: the fewest inputs of up to 64 KB that keep every
  # feature of it and of this build's corpus.
  merged=$BUILD/corpus-merged
  rm -rf "$merged"
  mkdir -p "$merged"
  "$BUILD/nuv_fuzz_form_reader" -merge=1 -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    "$merged" "$REPO_CORPUS" "$BUILD/corpus" >"$BUILD/fuzz-merge.log" 2>&1 ||
    { tail -n 20 "$BUILD/fuzz-merge.log" >&2; echo "fuzz: merge FAILED" >&2; exit 1; }
  rm -rf "$REPO_CORPUS"
  mv "$merged" "$REPO_CORPUS"
  echo "fuzz: $REPO_CORPUS: $(find "$REPO_CORPUS" -type f | wc -l) inputs, $(du -sk "$REPO_CORPUS" | cut -f1) KB"
fi

jobs=$FUZZ_JOBS
if [ "$FUZZ_JOBS" -gt 1 ] && [ "$FORKED" = 0 ]; then jobs="$FUZZ_JOBS independent"; fi
row="| $(date -u +%Y-%m-%d) | $KIND | $jobs | $FUZZ_SMALL_SECONDS | ${RUN_EXECS[small]} | $FUZZ_LARGE_SECONDS | ${RUN_EXECS[large]} | $((RUN_FINDINGS[small] + RUN_FINDINGS[large])) |"
echo "fuzz: campaign row: $row"
if [ "$FUZZ_RECORD" = 1 ]; then
  echo "$row" >>fuzz/CAMPAIGNS.md
  echo "fuzz: recorded in fuzz/CAMPAIGNS.md"
fi

if [ "$failed" -ne 0 ]; then exit 1; fi
echo "fuzz: no crash, hang, leak or out-of-memory"
