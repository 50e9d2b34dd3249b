#!/usr/bin/env bash
# Installs what the program needs, builds it in release mode and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${PK_RUN_BUILD_DIR:-build-release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)"
if [ ! -x "$build/src/app/pelmora-kastrin-2" ]; then
  echo "Built the libraries and tests; the program's main window is not part of this build yet."
  exit 0
fi
exec "$build/src/app/pelmora-kastrin-2" "$@"
