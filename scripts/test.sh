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

# Undefined behaviour and memory faults fail the run: the domain code alone, built once more
# with clang and the address and undefined-behaviour sanitizers, runs its tests and each fuzz
# target over its seed corpus. Its reports name files and lines (line tables, -g1).
sanitize=${PK_SANITIZE_BUILD_DIR:-$build-sanitize}
cd "$root"
CC=clang CXX=clang++ cmake -S . -B "$sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DPK_WITH_UI=OFF -DPK_SANITIZE=ON -DPK_FUZZ=ON >/dev/null
cmake --build "$sanitize" -j "$(nproc)"
export UBSAN_OPTIONS=print_stacktrace=1
echo 'Again with the sanitizers, and the fuzz targets over their corpora:'
cd "$sanitize"
run_ctest

# The vector kernels must hold unoptimised too: GCC flattens nothing at -O0, so a vector
# handed between code of two instruction-set targets goes wrong there and nowhere else.
# The domain tests run once more from a GCC Debug build of the domain code alone.
debug=${PK_DEBUG_BUILD_DIR:-$build-debug}
cd "$root"
CC=gcc CXX=g++ cmake -S . -B "$debug" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1" \
  -DPK_WITH_UI=OFF >/dev/null
cmake --build "$debug" -j "$(nproc)" --target domain_tests
echo 'Again unoptimised (GCC, Debug, -O0):'
cd "$debug"
run_ctest
