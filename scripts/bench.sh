#!/usr/bin/env bash
# Builds the benchmarks (Release, -O3, no sanitizers) in build/bench, runs each pinned to one core
# and prints every figure beside its target. Raw Google Benchmark JSON goes to
# build/bench/out/<run>/, together with the table.
#   GRIDZ_BENCH_CORE=N   the core to pin to (default: the last one)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/bench"
core="${GRIDZ_BENCH_CORE:-$(($(nproc) - 1))}"
benches=(frame_bench drop_bench game_over_bench store_bench save_hitch_bench startup_bench gpu_bench)

cmake -S "$root" --preset bench -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target gridz-sim "${benches[@]}" >/dev/null

out="$build/out/$(date +%Y%m%d-%H%M%S)"
mkdir -p "$out"
for bench in "${benches[@]}"; do
  echo "running $bench on core $core" >&2
  # The GPU bench's GL context comes from Mesa's software GL on a private Xvfb display.
  display=(); [ "$bench" = gpu_bench ] && display=(bash "$root/tests/desktop/with_xvfb.sh")
  taskset -c "$core" "${display[@]}" "$build/bin/$bench" --benchmark_out="$out/$bench.json" \
    --benchmark_out_format=json >"$out/$bench.txt"
done
echo "raw results: $out" >&2
python3 "$root/bench/print_table.py" "$out" | tee "$out/table.md"
