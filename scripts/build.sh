#!/usr/bin/env bash
# Configures and builds the project. Usage: scripts/build.sh [--sanitize] [cmake targets...]
# The normal build goes to build/, the sanitizer build (ASan + UBSan) to build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build
flags=()
if [ "${1:-}" = "--sanitize" ]; then
  shift
  dir=build-asan
  flags=(-DIVRA_SANITIZE=ON -DIVRA_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug)
fi
generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$dir/Makefile" ]; then generator=(-G Ninja); fi

cmake -S . -B "$dir" "${generator[@]}" "${flags[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
