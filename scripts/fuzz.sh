#!/usr/bin/env bash
# Builds the fuzz targets under fuzz/ with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# (in build-fuzz/) and runs each of them for SECONDS (default 60), one after the other.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (TARGET e.g. exml_reader_fuzz; default: all)
# Each target keeps its growing corpus in build-fuzz/corpus/<target>/, seeded from the samples
# and the tests' fixtures; a crash, leak, timeout or sanitizer report stops the script with the
# failing input written beside the corpus (build-fuzz/artifacts/<target>/).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
scripts/setup.sh --fuzz

dir=build-fuzz
generator=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$dir/Makefile" ]; then generator=(-G Ninja); fi
# Warnings are the normal build's business: clang warns of things gcc does not.
cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DIVRA_FUZZ=ON -DIVRA_SANITIZE=ON -DIVRA_BENCHMARKS=OFF -DIVRA_WERROR=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  >/dev/null
cmake --build "$dir" --target ivra_fuzz --parallel "${IVRA_FUZZ_JOBS:-$(nproc)}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

# Seeds: whole transfer documents, their payloads, a payload nested thousands of levels deep,
# and the targets' own seed files under fuzz/corpus/.
seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
mkdir -p "$seeds/transfer" "$seeds/payload"
cp examples/*.xml util/xml/testdata/*.xml "$seeds/transfer/"
for f in examples/*.xml; do
  sed -n '/<Anmeldungssteuern/,/<\/Anmeldungssteuern>/p' "$f" >"$seeds/payload/$(basename "$f")"
done
auf=$(for _ in $(seq 5000); do printf '<Steuerfall>'; done)
zu=${auf//</<\/}
printf '<Anmeldungssteuern art="UStVA" version="201801">%s<Kz81>1</Kz81>%s</Anmeldungssteuern>' \
  "$auf" "$zu" >"$seeds/payload/tief.xml"
sed "s|<Steuerfall>|$auf|; s|</Steuerfall>|$zu|" examples/ustva_monat.xml >"$seeds/transfer/tief.xml"

run() {
  local target=$1
  local corpus="$dir/corpus/$target" artifacts="$dir/artifacts/$target/"
  local args=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 -print_final_stats=1
              -artifact_prefix="$artifacts")
  local extra=()
  case $target in
    transfer_lesen_fuzz | transfer_pruefen_fuzz | xml_result_set_fuzz)
      args+=(-dict=fuzz/xml.dict -max_len=262144)
      extra=("$seeds/transfer")
      ;;
    exml_reader_fuzz | sxml_reader_fuzz)
      args+=(-dict=fuzz/xml.dict -max_len=262144)
      extra=("$seeds/payload")
      ;;
    *) args+=(-max_len=4096) ;;
  esac
  [ -d "fuzz/corpus/$target" ] && extra+=("fuzz/corpus/$target")
  mkdir -p "$corpus" "$artifacts"
  echo "fuzz: $target for ${seconds}s" >&2
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$dir/bin/$target" "${args[@]}" "$corpus" "${extra[@]}"
}

for t in "${targets[@]}"; do run "$t"; done
