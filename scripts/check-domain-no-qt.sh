#!/usr/bin/env bash
# Fails when a file of a domain folder (src/<subsystem>/, outside ui/) includes a Qt header.
set -eu
src=${1:-src}
hits=$(find "$src" -path '*/ui' -prune -o -path "$src/app" -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print \
  | xargs -r grep -nE '^\s*#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/[^">]*)[">]' || true)
if [ -n "$hits" ]; then
  echo "Domain code includes Qt headers:"; echo "$hits"; exit 1
fi
echo "no Qt header in domain folders"
