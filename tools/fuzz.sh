#!/usr/bin/env bash
# Runs every fuzz harness for SECONDS each (default 5), from its seed corpus
# with the field-name dictionary, and prints how many inputs each ran.
# Long run: tools/fuzz.sh 3600. Needs clang (builds build-asan/ through
# tools/sanitize.sh); without clang it says so and succeeds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-5}
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang is not installed; the harnesses are not built"
  exit 0
fi
build=${PLUMORA_ASAN_DIR:-$root/build-asan}
PLUMORA_BUILD_ONLY=1 "$root/tools/sanitize.sh" --target \
  fuzz_document fuzz_preferences fuzz_notifications fuzz_remote_config fuzz_script fuzz_options fuzz_crash_report
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for harness in document preferences notifications remote_config script options crash_report; do
  mkdir -p "$work/$harness"
  log="$work/$harness.log"
  if "$build/fuzz/fuzz_$harness" -max_total_time="$seconds" -print_final_stats=1 -dict="$root/fuzz/plumora.dict" \
      -max_len=65536 -artifact_prefix="$work/$harness-" "$work/$harness" "$root/fuzz/corpus/$harness" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $harness: $runs inputs in ${seconds}s, no fault"
  else
    echo "fuzz $harness: FAULT"
    tail -40 "$log"
    cp "$work/$harness"-* "$root/" 2>/dev/null || true
    status=1
  fi
done
exit $status
