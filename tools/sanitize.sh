#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs it (clang when installed, with the fuzz harnesses;
# otherwise g++). Too slow for CI's two cores beside the normal build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PLUMORA_ASAN_DIR:-$root/build-asan}
jobs=${PLUMORA_JOBS:-$(nproc)}
fuzz=OFF
compilers=()
if command -v clang++ >/dev/null && command -v clang >/dev/null; then
  fuzz=ON
  compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compilers[@]}" "${launcher[@]}" \
  -DPLUMORA_SANITIZE=ON -DPLUMORA_FUZZ=$fuzz -DPLUMORA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$jobs" "$@"
[ "${PLUMORA_BUILD_ONLY:-0}" = 1 ] && exit 0

# The crash reporter's own handlers must see fatal signals, so the sanitizer leaves them alone.
signals="handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_abort=0:allow_user_segv_handler=1"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:$signals:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$root/tools/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$root/tools/sanitizer/ubsan.supp"
xvfb_pid=""
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  display=":$((190 + RANDOM % 50))"
  Xvfb "$display" -screen 0 1280x1440x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  sleep 1
fi
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
cd "$build"
# Tests that open a GL context run without leak detection: Mesa's driver is unloaded before the leak
# check runs, so its allocations cannot be told apart (or suppressed) by name.
gl='GlRender|AppRun|Inspector|Packaging|KillTest|HostileEnvironment'
status=0
ctest --output-on-failure -j "$jobs" --timeout 900 -E "$gl" || status=1
# (Runs of the real executable that must reach a screen within a fixed time are left out: the
# sanitizers slow the app about threefold.)
timed='AWindowRunLogsQuietly|WindowShowsTheSplashThenTheHomeScreen|ScriptedVisitToAToy|TerminateDuringStartUp'
ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" ctest --output-on-failure -j "$jobs" --timeout 900 -R "$gl" \
  -E "$timed" || status=1
exit $status
