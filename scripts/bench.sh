#!/usr/bin/env bash
# Builds the benchmarks (Release, -O3, no sanitizers) in build/bench, runs each pinned to one core,
# prints every figure beside its target and writes the table, with the machine it ran on, the date
# and the commit, into docs/performance.md (between its figures markers; the prose around them
# stays). Raw Google Benchmark JSON goes to build/bench/out/<run>/, together with the table.
#   GRIDZ_BENCH_CORE=N   the core to pin to (default: the last one)
#   GRIDZ_BENCH_DOC=FILE the page to write (default: docs/performance.md; "-" writes none)
#   GRIDZ_JOBS=N         parallel build jobs (default: every core)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/bench"
core="${GRIDZ_BENCH_CORE:-$(($(nproc) - 1))}"
doc="${GRIDZ_BENCH_DOC:-$root/docs/performance.md}"
benches=(frame_bench drop_bench game_over_bench store_bench save_hitch_bench startup_bench gpu_bench)

# The benchmark build's configuration, in this one place: the bench preset.
configure() { cmake -S "$root" --preset bench -B "$build"; }

# How busy the machine was as the run began: other work on it slows the figures down.
load="$(cut -d' ' -f1 /proc/loadavg)"
configure >/dev/null
cmake --build "$build" -j"${GRIDZ_JOBS:-$(nproc)}" --target gridz-sim "${benches[@]}" >/dev/null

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
status=0
python3 "$root/bench/print_table.py" "$out" >"$out/table.md" || status=$?
cat "$out/table.md"
[ "$doc" = "-" ] && exit "$status"

# Where and when: the processor as lscpu names it, its cores and load, the commit (marked when the
# tree had changes), the day.
machine="$(lscpu | sed -n 's/^Model name: *//p' | head -n1), $(nproc --all) cores"
commit="$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)"
git -C "$root" diff --quiet HEAD 2>/dev/null || commit="$commit with local changes"
python3 "$root/scripts/write_figures.py" "$doc" "$out/table.md" \
  "Measured by \`scripts/bench.sh\` on $(date -u +%Y-%m-%d) on $machine (load average $load as it began; one core, Release -O3), at commit $commit."
echo "figures written to $doc" >&2
exit "$status"
