#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build, each for a set time, at most JOBS at once.
#   run-fuzzers.sh BUILD_DIR SECONDS JOBS [TARGET...]     (no TARGET: every target of the build)
# Each target grows its corpus in BUILD_DIR/fuzz/corpus/NAME from the seed files of the build; an
# input that crashes, leaks, breaks a promise or takes over 10 s is kept in BUILD_DIR/fuzz/crashes/NAME/
# and fails the run. The log of each target is BUILD_DIR/fuzz/logs/NAME.log.
set -euo pipefail

if [ $# -lt 3 ]; then
  echo "usage: $0 BUILD_DIR SECONDS JOBS [TARGET...]" >&2
  exit 2
fi
work="$(cd "$1" && pwd)/fuzz"
seconds="$2"
jobs="$3"
shift 3
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then mapfile -t targets < "$work/targets.txt"; fi

# libFuzzer stops itself after max_total_time; this bounds a target that no longer gets there.
limit=$((seconds + 120))

run_one() {
  local name="$1"
  local seeds="$work/seed-files/$name" crashes="$work/crashes/$name" log="$work/logs/$name.log"
  rm -rf "$seeds" "$work/logs/$name.status"
  mkdir -p "$seeds" "$crashes" "$work/corpus/$name" "$work/logs"
  while IFS= read -r seed; do
    [ -n "$seed" ] && cp "$seed" "$seeds/"
  done < "$work/seeds/$name.txt"
  # A target whose reader has limits past libFuzzer's default input length names its own.
  local status=0 length=()
  [ -f "$work/max_len/$name" ] && length=(-max_len="$(cat "$work/max_len/$name")")
  timeout --kill-after=30 "$limit" "$work/bin/$name" -max_total_time="$seconds" -timeout=10 \
    "${length[@]}" -print_final_stats=1 -dict="$work/dicts/$name.dict" -artifact_prefix="$crashes/" \
    "$work/corpus/$name" "$seeds" > "$log" 2>&1 || status=$?
  echo "$status" > "$work/logs/$name.status"
}

for name in "${targets[@]}"; do
  if [ ! -x "$work/bin/$name" ]; then
    echo "No fuzz target $name in $work/bin" >&2
    exit 2
  fi
done

for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  echo "fuzzing $name for $seconds s"
  run_one "$name" &
done
wait

failed=0
printf '%-22s %12s %10s %8s  %s\n' target executions "exec/s" corpus result
for name in "${targets[@]}"; do
  log="$work/logs/$name.log"
  # A run that ended before it could write its status counts as failed.
  status=$(cat "$work/logs/$name.status" 2>/dev/null || echo 1)
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" 2>/dev/null | tail -1 || true)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" 2>/dev/null | tail -1 || true)
  corpus=$(find "$work/corpus/$name" -type f | wc -l)
  result=ok
  if [ "$status" -ne 0 ]; then
    failed=1
    result="FAILED (exit $status; see $log)"
    [ "$status" -eq 124 ] || [ "$status" -eq 137 ] && result="HUNG past $limit s (see $log)"
  fi
  printf '%-22s %12s %10s %8s  %s\n' "$name" "${execs:-?}" "${rate:-?}" "$corpus" "$result"
done

if [ "$failed" -ne 0 ]; then
  echo
  for name in "${targets[@]}"; do
    [ "$(cat "$work/logs/$name.status" 2>/dev/null || echo 1)" -eq 0 ] && continue
    echo "== $name: the end of $work/logs/$name.log"
    tail -n 40 "$work/logs/$name.log"
    for input in "$work/crashes/$name"/*; do
      [ -f "$input" ] && echo "reproduce with: $work/bin/$name $input"
    done
  done
  exit 1
fi
