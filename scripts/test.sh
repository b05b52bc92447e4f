#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
# Usage: scripts/test.sh                 every test in every build, as CI runs them: the plain
#                                        build, ASan and UBSan, the threaded tests under TSan,
#                                        and a short run of each fuzz target
#        scripts/test.sh --plain | --sanitize | --tsan [ctest options...]
#   --plain     the tests of the plain build alone (build/)
#   --sanitize  the same tests under ASan and UBSan (build-asan/)
#   --tsan      the same tests under ThreadSanitizer (build-tsan/); e.g.
#               scripts/test.sh --tsan -R 'Concurren|Thread|Gleichzeitig' runs only the tests
#               that drive code from several threads
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -eq 0 ]; then
  # Any failing stage ends the run (pipefail); the last line adds up the tests of all stages.
  log=$(mktemp)
  trap 'rm -f "$log"' EXIT
  "$0" --plain | tee -a "$log"
  "$0" --sanitize | tee -a "$log"
  "$0" --tsan -R 'Concurren|Thread|Gleichzeitig' | tee -a "$log"
  # Every fuzz target for a short time, so that none of them rots.
  scripts/fuzz.sh "${IVRA_FUZZ_SECONDS:-15}"
  total=$(sed -n 's/^100% tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' "$log" |
          awk '{ s += $1 } END { print s + 0 }')
  echo "every stage passed: the plain build, ASan and UBSan, ThreadSanitizer, the fuzz targets"
  echo "tests: $total passed, 0 failed"
  exit 0
fi

mode=()
dir=build
case "${1:-}" in
  --plain)
    shift
    ;;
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
