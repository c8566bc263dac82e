#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the test suites.
# Window tests run on a private Xvfb display that this script starts.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PLUMORA_BUILD_DIR:-$root/build}
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
xvfb_pid=""
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1280x1440x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  sleep 1
fi
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
cd "$build"
ctest --output-on-failure -j "${PLUMORA_JOBS:-$(nproc)}" --timeout 300
# A few seconds of every fuzz harness where clang is installed (PLUMORA_FUZZ_SECONDS=0 skips it).
fuzz_seconds=${PLUMORA_FUZZ_SECONDS:-3}
if [ "$fuzz_seconds" != 0 ]; then "$root/tools/fuzz.sh" "$fuzz_seconds"; fi
