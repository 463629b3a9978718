#!/usr/bin/env bash
# Builds the decoder's fuzz target with clang and runs it for a bounded time
# over a seed corpus of real messages. Usage: tools/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=$(nproc 2>/dev/null || echo 2)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORENK_TESTS=OFF -DVORENK_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_bufrdec

seeds=build-fuzz/seeds
work=build-fuzz/work
mkdir -p "$seeds" "$work"
if [ -d ../shared/corpus ]; then
  cp ../shared/corpus/*.bufr "$seeds"/ 2>/dev/null || true
fi
cp tests/fuzz/regressions/* "$seeds"/ 2>/dev/null || true

# Crash inputs land in build-fuzz/; copy any into tests/fuzz/regressions and commit them.
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ./build-fuzz/tests/fuzz/fuzz_bufrdec "$work" "$seeds" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=65536 \
    -artifact_prefix=build-fuzz/ -print_final_stats=1
