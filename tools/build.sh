#!/usr/bin/env bash
# Configures and builds Plumora into build/ (Release with debug info).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PLUMORA_BUILD_DIR:-$root/build}
jobs=${PLUMORA_JOBS:-$(nproc)}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUMORA_TEST_FILTER= -DPLUMORA_SOURCE_EXCLUDE= >/dev/null
cmake --build "$build" -j "$jobs" "$@"
