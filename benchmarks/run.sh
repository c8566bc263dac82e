#!/usr/bin/env bash
# Runs every benchmark: the real executable in a window (start-up, CPU and memory at rest per toy, drawn frame
# times, memory over visits) and the Google Benchmark executables. Starts its own Xvfb when DISPLAY is unset.
#   benchmarks/run.sh [measure_app.py options, e.g. --toys Game_63 --visits 20]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PLUMORA_BUILD_DIR:-$root/build}"
cmake --build "$build" -j"${PLUMORA_JOBS:-4}"
xvfb_pid=""
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:"${PLUMORA_BENCH_DISPLAY:-97}"
  Xvfb "$DISPLAY" -screen 0 1280x1422x24 >/dev/null 2>&1 &
  xvfb_pid=$!
  trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid"' EXIT
  sleep 1
fi
python3 "$root/benchmarks/app/measure_app.py" --exe "$build/app/plumora" --json "$build/app_benchmarks.json" "$@"
for bench in "$build"/benchmarks/bench_*; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  "$bench" --benchmark_min_time=0.2
done
