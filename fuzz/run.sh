#!/usr/bin/env bash
# Builds the fuzz targets (clang, into build/fuzz) and runs each for a given
# time, at most two at once.
#
#   fuzz/run.sh [--keep] [--jobs N] SECONDS [TARGET...]
#
# TARGET is any of: gif bmp ico png jpeg picture archive date split base64
# font gui (default: all). Each target starts from its committed corpus
# (fuzz/corpus/TARGET/), which it runs in full first, so a regression shows
# even in a short run. New corpus entries go to build/fuzz/work/TARGET/corpus/
# and stay out of the repository unless --keep is given, which merges those
# that add coverage into fuzz/corpus/TARGET/ (libFuzzer's -merge=1). A crash, a sanitizer report, a
# hang (-timeout) or a memory blow-up (-rss_limit_mb, and the malloc limit that
# follows it) is stored in build/fuzz/findings/TARGET/ and makes the exit
# status 1. Each target runs in its own scratch directory, where errors.txt
# and quor.log (written by the framework on fatal errors and traces) lead
# nowhere. Fatal messages on standard output are discarded (-close_fd_mask=1).
set -euo pipefail
cd "$(dirname "$0")/.."

all_targets=(gif bmp ico png jpeg picture archive date split base64 font gui)
keep=0
jobs=2
while [ $# -gt 0 ]; do
  case "$1" in
    --keep) keep=1; shift ;;
    --jobs) jobs=$2; shift 2 ;;
    -*) echo "run.sh: unknown option '$1'" >&2; exit 2 ;;
    *) break ;;
  esac
done
if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: fuzz/run.sh [--keep] [--jobs N] SECONDS [TARGET...]" >&2
  exit 2
fi
seconds=$1
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

CC=clang CXX=clang++ cmake -S fuzz -B build/fuzz >/dev/null
cmake --build build/fuzz -j 2 >/dev/null

root=$(pwd)
# Texts are short; pictures and archives may be as long as their corpus needs.
max_len_option() {
  case "$1" in
    date) echo "-max_len=256" ;;
    split | base64) echo "-max_len=4096" ;;
    # A few hundred host actions: enough for any scene of the gui target.
    gui) echo "-max_len=1024" ;;
    *) ;;
  esac
}

# Font files are some 50 KB each: their corpus keeps only inputs that reach new
# code, not those that merely run it more often.
merge_options() {
  case "$1" in
    font) echo "-use_counters=0" ;;
    *) ;;
  esac
}

run_target() {
  local target=$1
  local binary="$root/build/fuzz/fuzz_$target"
  local work="$root/build/fuzz/work/$target"
  local findings="$root/build/fuzz/findings/$target"
  [ -x "$binary" ] || { echo "run.sh: no target '$target'" >&2; return 2; }
  mkdir -p "$work/corpus" "$work/scratch" "$findings" "$root/fuzz/corpus/$target"
  ln -sfn /dev/null "$work/scratch/errors.txt"
  ln -sfn /dev/null "$work/scratch/quor.log"
  local status=0
  (cd "$work/scratch" && "$binary" -max_total_time="$seconds" -timeout=120 -rss_limit_mb=2048 \
    -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$findings/" $(max_len_option "$target") \
    "$work/corpus" "$root/fuzz/corpus/$target") >"$work/log.txt" 2>&1 || status=$?
  local runs
  runs=$(grep -a -o 'stat::number_of_executed_units: [0-9]*' "$work/log.txt" | tail -1 | grep -o '[0-9]*$' || true)
  if [ "$status" -ne 0 ]; then
    echo "$target: FINDING after ${runs:-?} executions (exit $status); see $work/log.txt and $findings/"
    grep -a -m3 -E '^(==[0-9]+==.*ERROR|SUMMARY|.*runtime error|broken invariant)' "$work/log.txt" | sed 's/^/  /' || true
    return 1
  fi
  echo "$target: ${runs:-?} executions in ${seconds}s, nothing found"
  if [ "$keep" -eq 1 ]; then
    (cd "$work/scratch" && "$binary" -merge=1 -close_fd_mask=1 -rss_limit_mb=2048 -timeout=120 \
      $(max_len_option "$target") $(merge_options "$target") "$root/fuzz/corpus/$target" "$work/corpus") \
      >>"$work/log.txt" 2>&1 ||
      { echo "$target: merging into fuzz/corpus/$target failed; see $work/log.txt"; return 1; }
  fi
}

failed=0
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_target "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
