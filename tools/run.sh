#!/usr/bin/env bash
# Installs what is missing, builds, and starts the app. Extra arguments go to plumora.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh" --target plumora
exec "${PLUMORA_BUILD_DIR:-$root/build}/app/plumora" "$@"
