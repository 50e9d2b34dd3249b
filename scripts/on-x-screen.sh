#!/usr/bin/env bash
# Runs a command on a virtual X screen of its own (Xvfb, through xvfb-run), for a test that
# needs what only a desktop platform has, such as the X selection. Exits 77, which CTest
# counts as skipped, where there is no virtual screen to start.
set -euo pipefail
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is missing (scripts/install-deps.sh installs it): not run"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$@"
