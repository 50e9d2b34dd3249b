#!/usr/bin/env bash
# Installs what the build needs, builds every target and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${PK_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$(nproc)"
# Number texts and conversions must not depend on the machine's locale.
if locale -a 2>/dev/null | grep -qi '^sv_SE\.utf8$'; then
  echo 'Again under LC_ALL=sv_SE.UTF-8:'
  LC_ALL=sv_SE.UTF-8 ctest --output-on-failure -j "$(nproc)"
fi
