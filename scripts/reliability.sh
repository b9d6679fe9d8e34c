#!/usr/bin/env bash
# The attacks that need builds of their own: the ThreadSanitizer build running the cross-thread
# video-closed tests, the store's checkpoint worker and a short monkey, and the libFuzzer build
# running each fuzzer for a bounded time on its committed corpus. GRIDZ_FUZZ_SECONDS sets each fuzzer's time (default 30),
# GRIDZ_TSAN_MONKEY_STEPS the TSan monkey's steps (default 8000).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
export GRIDZ_RESOURCES="$root/Resources"
fuzz_seconds=${GRIDZ_FUZZ_SECONDS:-30}
tsan_steps=${GRIDZ_TSAN_MONKEY_STEPS:-8000}

# run_selected PROGRAM FILTER: runs the GoogleTest tests FILTER selects. Each of its patterns must
# select a test, so that a renamed suite fails the run instead of quietly leaving it out.
run_selected() {
  local pattern patterns selected
  IFS=: read -ra patterns <<<"$2"
  for pattern in "${patterns[@]}"; do
    selected=$("$1" --gtest_filter="$pattern" --gtest_list_tests | grep -c '^  ' || true)
    if [ "$selected" -eq 0 ]; then
      echo "FAILED: no test of $1 matches $pattern"
      return 1
    fi
  done
  "$1" --gtest_filter="$2"
}

echo "== ThreadSanitizer: video-closed from other threads, and a short monkey"
cmake --preset tsan >/dev/null
cmake --build build/tsan -j"$jobs" --target game_tests monkey_tests store_tests
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
run_selected build/tsan/bin/game_tests 'CloseVideoTest.*:AdBridgeTest.*:VideoButtonTest.*'
# The store's journal checkpoints run on a worker thread of their own.
run_selected build/tsan/bin/store_tests 'Checkpoints.*'
GRIDZ_MONKEY_STEPS=$tsan_steps ctest --test-dir build/tsan -R 'MonkeyCase' -j"$jobs" --output-on-failure \
  --no-tests=error

echo "== fuzzers, ${fuzz_seconds} s each"
cmake --preset fuzz >/dev/null
targets=(fuzz_atlas fuzz_image fuzz_store fuzz_script)
cmake --build build/fuzz -j"$jobs" --target "${targets[@]}"
work="$root/build/fuzz/work"
pids=()
for target in "${targets[@]}"; do
  # New inputs go to the work folder; the committed corpus is only read.
  rm -rf "$work/$target" && mkdir -p "$work/$target"
  (cd "$work" && "$root/build/fuzz/bin/$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
     -artifact_prefix="$work/$target-" "$work/$target" "$root/tests/fuzz/corpus/$target" \
     >"$work/$target.log" 2>&1) &
  pids+=($!)
done
failed=0
for k in "${!targets[@]}"; do
  target=${targets[$k]}
  if wait "${pids[$k]}"; then
    echo "$target: $(grep -o 'number_of_executed_units: *[0-9]*' "$work/$target.log" | grep -o '[0-9]*$') executions, no fault"
  else
    echo "$target: FAILED, see $work/$target.log"; tail -n 40 "$work/$target.log"; failed=1
  fi
done
exit $failed
