#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
# Usage: scripts/test.sh [--sanitize | --tsan] [ctest options...]
#   --sanitize  the same tests under ASan and UBSan (build-asan/)
#   --tsan      the same tests under ThreadSanitizer (build-tsan/); e.g.
#               scripts/test.sh --tsan -R 'Concurren|Thread|Gleichzeitig' runs only the tests
#               that drive code from several threads
set -euo pipefail
cd "$(dirname "$0")/.."

mode=()
dir=build
case "${1:-}" in
  --sanitize)
    mode=(--sanitize)
    dir=build-asan
    shift
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ;;
  --tsan)
    mode=(--tsan)
    dir=build-tsan
    shift
    # A report fails the test; the suppressions name races inside system libraries that are
    # not built with the sanitizer.
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp"
    ;;
esac

scripts/setup.sh
scripts/build.sh "${mode[@]}"
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" --timeout 300 "$@"
