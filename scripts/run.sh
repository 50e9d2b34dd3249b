#!/usr/bin/env bash
# Installs what the program needs, builds it in release mode, writes the sample data
# folder, points the settings at it and starts the program. Re-running rewrites the sample
# folder and keeps every other setting.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${PK_RUN_BUILD_DIR:-build-release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)"

# A per-user program folder (state files) with the sample data folder inside it.
program_folder="${XDG_DATA_HOME:-$HOME/.local/share}/Pelmora Kastrin 2"
sample_folder="$program_folder/Sample data"
mkdir -p "$sample_folder"
"$build/tools/make-sample-data" --overwrite "$sample_folder"
"$build/tools/pk-set-settings" \
  Directories Path "$program_folder/" \
  Directories DataPath "$sample_folder" \
  MISC FeedFormat PK

exec "$build/src/app/pelmora-kastrin-2" "$@"
