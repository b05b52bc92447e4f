#!/usr/bin/env bash
# Configures and builds the project.
# Usage: scripts/build.sh [--sanitize | --tsan] [cmake targets...]
# The normal build goes to build/, the sanitizer build (ASan + UBSan) to build-asan/, the
# ThreadSanitizer build to build-tsan/ (with gcc: clang's ThreadSanitizer runtime does not run
# on this system).
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build
flags=()
if [ "${1:-}" = "--sanitize" ]; then
  shift
  dir=build-asan
  flags=(-DIVRA_SANITIZE=ON -DIVRA_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug)
elif [ "${1:-}" = "--tsan" ]; then
  shift
  dir=build-tsan
  flags=(-DIVRA_TSAN=ON -DIVRA_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
         -DCMAKE_CXX_COMPILER=g++)
fi
generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$dir/Makefile" ]; then generator=(-G Ninja); fi

cmake -S . -B "$dir" "${generator[@]}" "${flags[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$dir" --parallel "${IVRA_BUILD_JOBS:-$(nproc)}" "${targets[@]}"
