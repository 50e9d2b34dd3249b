#!/usr/bin/env bash
# Installs what the build needs, builds every target and runs every test through CTest.
# The log keeps what matters: failures with their output, and each run's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
root=$(pwd)
# Every C++ file is laid out as .clang-format says (Debian's clang-format); a file that is
# not fails the run before anything is built.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
else
  find src tests tools bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror
fi
# The first build checks, it is not debugged: no debug information, which takes some 40 % of
# the compiler's time. (A failing test names its file and line all the same.)
build=${PK_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
  >/dev/null
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd "$build"
run_ctest() {
  ctest --output-on-failure -j "$(nproc)" "$@" |
    grep -v -E '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* +Passed +[0-9.]+ sec$'
}
run_ctest
# Number texts and conversions must not depend on the machine's locale.
if locale -a 2>/dev/null | grep -qi '^sv_SE\.utf8$'; then
  echo 'Again under LC_ALL=sv_SE.UTF-8:'
  LC_ALL=sv_SE.UTF-8 run_ctest
fi

# The domain code alone, built once more by GCC unoptimised (Debug, -O0) with the address and
# undefined-behaviour sanitizers, runs its tests and each fuzz target over its seed corpus:
# - undefined behaviour and memory faults fail the run;
# - the vector kernels must hold unoptimised too: GCC flattens nothing at -O0, so a vector
#   handed between code of two instruction-set targets goes wrong there and nowhere else.
# Its reports name files and lines (line tables, -g1). The fuzz targets replay their corpora
# with a main of their own; fuzzing itself is a clang build with -DPK_FUZZ=ON (fuzz/).
checked=${PK_CHECKED_BUILD_DIR:-$build-checked}
cd "$root"
CC=gcc CXX=g++ cmake -S . -B "$checked" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1" \
  -DPK_WITH_UI=OFF -DPK_SANITIZE=ON -DPK_FUZZ_REPLAY=ON >/dev/null
cmake --build "$checked" -j "$(nproc)"
export UBSAN_OPTIONS=print_stacktrace=1
echo 'Again unoptimised (GCC, -O0) with the sanitizers, and the fuzz targets over their corpora:'
cd "$checked"
run_ctest
