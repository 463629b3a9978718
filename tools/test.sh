#!/usr/bin/env bash
# Configures every option it relies on explicitly (a build folder left by the
# main-job command has the tests switched off), fails when a stage finds no test.
# Builds the plain configuration and runs every test, fuzzes the decoder for a
# bounded time, then builds the sanitizer configuration and runs every test again.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORENK_TESTS=ON -DVORENK_BENCH=ON
cmake --build build -j"$jobs"
ctest --test-dir build --no-tests=error --output-on-failure -j"$jobs"

# The decoder's fuzz target, for a bounded time over real messages.
bash tools/fuzz.sh "${VORENK_FUZZ_SECONDS:-60}"

cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DVORENK_TESTS=ON -DVORENK_SANITIZE=ON
cmake --build build-san -j"$jobs"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-san --no-tests=error --output-on-failure -j"$jobs"
