#!/usr/bin/env bash
# Installs what the program needs, builds the program and its two set-up tools in release
# mode and starts it. The first run (no data folder set yet) writes the sample data folder
# and points the settings at it; later runs keep the user's folders and storage mode.
#   bash scripts/run.sh [--sample] [portfolio file]
# --sample points the settings at the rewritten sample folder again.
set -euo pipefail
cd "$(dirname "$0")/.."
use_sample=0
if [ "${1:-}" = "--sample" ]; then
  use_sample=1
  shift
fi
bash scripts/install-deps.sh
build=${PK_RUN_BUILD_DIR:-build-release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target pelmora-kastrin-2 make-sample-data pk-set-settings

# A per-user program folder (state files) with the sample data folder inside it.
program_folder="${XDG_DATA_HOME:-$HOME/.local/share}/Pelmora Kastrin 2"
sample_folder="$program_folder/Sample data"
if [ "$use_sample" = 1 ] || ! "$build/tools/pk-set-settings" --get Directories DataPath >/dev/null; then
  mkdir -p "$sample_folder"
  "$build/tools/make-sample-data" --overwrite "$sample_folder"
  "$build/tools/pk-set-settings" \
    Directories Path "$program_folder/" \
    Directories DataPath "$sample_folder" \
    MISC FeedFormat PK
fi

exec "$build/src/app/pelmora-kastrin-2" "$@"
