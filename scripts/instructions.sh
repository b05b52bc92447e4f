#!/usr/bin/env bash
# The cost of checking a submission, counted in instructions with callgrind (the counts agree
# within a fraction of a percent between runs, also on a loaded machine), and the peak memory
# of large documents; each figure beside its anchor, the ratio and the target.
# Usage: scripts/instructions.sh [--quick] [--memory-limit MB]
#   --quick            leave out the peak-memory figures (they take the longest)
#   --memory-limit MB  address-space limit of each peak-memory run (default 2048); a run that
#                      exceeds it is reported as "above the limit"
# Peak memory is what one read and process adds at its peak to the resident memory of a
# process that holds the document and has the plug-in loaded and warmed up.
# Builds the plain build in build/ (ustva-check, the plug-in, bench/instructions_driver.cpp,
# the benchmarks).
# The read and process run through the plug-in loaded with dlopen, one service for the run,
# as the host library calls them; only the measured calls are counted (callgrind client
# requests), after a warm-up on the sample monthly return where the figure asks for it.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
limit_mb=2048
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=1 ;;
    --memory-limit)
      [ $# -ge 2 ] || { echo "instructions: --memory-limit needs a number" >&2; exit 2; }
      limit_mb=$2
      shift ;;
    *) echo "usage: scripts/instructions.sh [--quick] [--memory-limit MB]" >&2; exit 2 ;;
  esac
  shift
done
case "$limit_mb" in '' | *[!0-9]*) echo "instructions: bad --memory-limit" >&2; exit 2 ;; esac

scripts/setup.sh
scripts/build.sh ustva-check ivratvx2 ivra_instructions_driver ivra_bench >/dev/null

bin=$PWD/build/bin
sample=$PWD/examples/ustva_monat.xml
work=$(mktemp -d "${TMPDIR:-/tmp}/ustva-instructions.XXXXXX")
trap 'rm -rf "$work"' EXIT

# callgrind NAME [--toggled] COMMAND...: runs the command under callgrind (with --toggled only
# what the driver's client requests switch on is counted); its output file is $work/NAME.cg.
callgrind() {
  local name=$1
  shift
  local collect=()
  if [ "$1" = "--toggled" ]; then
    collect=(--collect-atstart=no)
    shift
  fi
  if ! valgrind --tool=callgrind "${collect[@]}" \
      --callgrind-out-file="$work/$name.cg" "$@" >"$work/$name.out" 2>"$work/$name.err"; then
    echo "instructions: '$*' failed under callgrind:" >&2
    tail -n 20 "$work/$name.err" >&2
    exit 1
  fi
}

# Instructions counted in the run NAME.
ir() { awk '/^summary:/ { print $2; exit }' "$work/$1.cg"; }

# heap_allocations COMMAND...: the heap blocks the command allocates (malloc, operator new and
# the like), as valgrind's memcheck counts them.
heap_allocations() {
  valgrind --tool=memcheck "$@" 2>&1 >/dev/null |
    sed -n 's/.*total heap usage: \([0-9,]*\) allocs.*/\1/p' | tr -d ,
}

# Arithmetic on decimals.
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }
mega() { awk -v n="$1" 'BEGIN { printf "%.2f M", n / 1e6 }'; }

printf '%-62s %14s %14s %8s  %s\n' "measure" "now" "anchor" "ratio" "target"
# row LABEL VALUE ANCHOR RATIO LIMIT: the ratio against its upper limit.
row() {
  local verdict
  verdict=$(awk -v r="$4" -v l="$5" 'BEGIN { print (r <= l) ? "met" : "NOT met" }')
  printf '%-62s %14s %14s %7.2fx  at most %sx: %s\n' "$1" "$2" "$3" "$4" "$5" "$verdict"
}

driver=$bin/ivra_instructions_driver

# Read and process of the sample against the bare SAX parse, warm, ten calls each.
callgrind rp --toggled "$driver" read-process monat --warmup 2 --repeat 10
callgrind sax --toggled "$driver" sax monat --warmup 2 --repeat 10
rp=$(calc "$(ir rp) / 10")
sax=$(calc "$(ir sax) / 10")
row "read + process of examples/ustva_monat.xml" "$(mega "$rp")" "SAX $(mega "$sax")" \
    "$(calc "$rp / $sax")" 3.5

# One submission of 1,000 blocks, per block.
callgrind rp1000 --toggled "$driver" read-process bloecke:1000 --warmup 1
callgrind sax1000 --toggled "$driver" sax bloecke:1000 --warmup 1
row "the same, 1,000 blocks in one submission, per block" "$(mega "$(calc "$(ir rp1000) / 1000")")" \
    "SAX $(mega "$(calc "$(ir sax1000) / 1000")")" "$(calc "$(ir rp1000) / $(ir sax1000)")" 6

# malloc calls per read and process: 20 calls less 10 calls, divided by 10 (the target is a
# number of calls, not a ratio).
per_call_allocations() {
  local zehn zwanzig
  zehn=$(heap_allocations "$driver" "$1" monat --warmup 2 --repeat 10)
  zwanzig=$(heap_allocations "$driver" "$1" monat --warmup 2 --repeat 20)
  calc "($zwanzig - $zehn) / 10"
}
m_rp=$(per_call_allocations read-process)
m_sax=$(per_call_allocations sax)
verdict=$(awk -v m="$m_rp" 'BEGIN { print (m <= 1200) ? "met" : "NOT met" }')
printf '%-62s %14.0f %14s %7.2fx  at most 1,200 calls: %s\n' "malloc calls per read + process" \
    "$m_rp" "SAX $(printf '%.0f' "$m_sax")" "$(calc "$m_rp / $m_sax")" "$verdict"

# The first read and process in a process against the second (the service made before both).
callgrind first --toggled "$driver" read-process monat --warmup 0
callgrind second --toggled "$driver" read-process monat --warmup 1
row "first read + process in a process" "$(mega "$(ir first)")" \
    "2nd $(mega "$(ir second)")" "$(calc "$(ir first) / $(ir second)")" 3

# One more file in check --jobs 1 against one more document in xmllint --repeat.
"$bin/ustva-check" schemas --out "$work/schemas" >/dev/null
schema=$work/schemas/ZelvarUStA/UStA_201801/Schema/zelvar11_UStA_201801_extern.xsd
elf=()
for i in $(seq 1 11); do
  cp "$sample" "$work/ustva_$i.xml"
  elf+=("$work/ustva_$i.xml")
done
callgrind check1 "$bin/ustva-check" check --jobs 1 "${elf[0]}"
callgrind check11 "$bin/ustva-check" check --jobs 1 "${elf[@]}"
callgrind xmllint1 xmllint --noout --schema "$schema" "$sample"
callgrind xmllint100 xmllint --noout --repeat --schema "$schema" "$sample"
check_more=$(calc "($(ir check11) - $(ir check1)) / 10")
xmllint_more=$(calc "($(ir xmllint100) - $(ir xmllint1)) / 99")
row "one more file in ustva-check check --jobs 1 FILE..." "$(mega "$check_more")" \
    "xmllint $(mega "$xmllint_more")" "$(calc "$check_more / $xmllint_more")" 4

# The whole process.
callgrind check "$bin/ustva-check" check "$sample"
row "ustva-check check FILE, whole process" "$(mega "$(ir check)")" \
    "xmllint $(mega "$(ir xmllint1)")" "$(calc "$(ir check) / $(ir xmllint1)")" 3.5

# peak NAME DOCUMENT: the memory one read and process of the document adds at its peak to the
# process (which has made the document and warmed up), under the address-space limit; sets
# size, code and peak_kb (peak_kb=limit when the run failed).
peak() {
  local status=0
  (ulimit -v $((limit_mb * 1024)) && exec "$driver" peak "$2" --warmup 1) \
    >"$work/$1.out" 2>"$work/$1.err" || status=$?
  size=$(sed -n 's/^size=\([0-9]*\).*/\1/p' "$work/$1.out")
  code=$(sed -n 's/^code=\([0-9]*\).*/\1/p' "$work/$1.out")
  peak_kb=$(sed -n 's/.*peak_kb=\([0-9]*\).*/\1/p' "$work/$1.out")
  if [ "$status" -ne 0 ] || [ -z "$peak_kb" ]; then peak_kb=limit; fi
}

# memory_row LABEL DOCUMENT SMALL TARGET: the peak of the document against its size. The
# plug-in answers a read that runs out of memory with a code of its own, so a run whose code
# is not that of the same kind of document at a small size (SMALL) ran into the limit.
memory_row() {
  peak small "$3"
  local expected=$code
  peak mem "$2"
  if [ "$peak_kb" = limit ] || [ "$code" != "$expected" ]; then
    printf '%-62s %14s %14s %8s  at most %sx: NOT met\n' "$1" "above the limit" \
        "doc $(mega "$size")B" ">$(calc "$limit_mb * 1048576 / $size" | cut -d. -f1)x" "$4"
  else
    row "$1" "$(mega "$(calc "$peak_kb * 1024")")B" "doc $(mega "$size")B" \
        "$(calc "$peak_kb * 1024 / $size")" "$4"
  fi
}

if [ "$quick" -eq 0 ]; then
  memory_row "peak memory, 10,000,000 empty <a/> in the payload" leer:10000000 leer:1000 20
  memory_row "peak memory, 1,000,000 unknown empty elements" leer:1000000 leer:1000 20
  # At the margin: what 9,000 more blocks add, per byte they add.
  peak mem1000 bloecke:1000
  size1000=$size
  kb1000=$peak_kb
  code1000=$code
  peak mem10000 bloecke:10000
  if [ "$kb1000" = limit ] || [ "$peak_kb" = limit ] || [ "$code1000" != 0 ] || [ "$code" != 0 ]; then
    printf '%-62s %14s %14s %8s  at most 5x: NOT met\n' \
        "peak memory at the margin, 1,000 to 10,000 blocks" "above the limit" "" ""
  else
    margin=$(calc "($peak_kb - $kb1000) * 1024 / ($size - $size1000)")
    row "peak memory at the margin, 1,000 to 10,000 blocks" \
        "$(mega "$(calc "$peak_kb * 1024")")B" "doc $(mega "$size")B" "$margin" 5
  fi
else
  echo "peak memory: left out (--quick)"
fi

# 8 host threads against 1, in time: a ratio of throughputs, which only a machine with 8 free
# cores can show. Of five runs each the fastest counts, the one least slowed by other work on
# the machine; the load is printed beside it.
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
"$bin/ivra_bench" --benchmark_filter='BM_ParalleleUebermittlungen' --benchmark_repetitions=5 \
    >"$work/threads.out" 2>/dev/null
# Items per second of the fastest run with the given thread count.
per_second() {
  sed -n "s/.*threads:$1 .*items_per_second=\([0-9.]*\)\([kMG]\?\)\/s.*/\1 \2/p" \
      "$work/threads.out" |
    awk '{ f = ($2 == "k") ? 1e3 : ($2 == "M") ? 1e6 : ($2 == "G") ? 1e9 : 1
           if ($1 * f > best) best = $1 * f }
         END { if (best > 0) printf "%.0f", best }'
}
one=$(per_second 1)
eight=$(per_second 8)
if [ -n "$one" ] && [ -n "$eight" ]; then
  ratio=$(calc "$eight / $one")
  verdict=$(awk -v r="$ratio" 'BEGIN { print (r >= 6) ? "met" : "NOT met" }')
  printf '%-62s %14s %14s %7.2fx  at least 6x on 8 free cores: %s\n' \
      "8 host threads against 1 (submissions per second)" "$eight/s" "1: $one/s" "$ratio" "$verdict"
else
  echo "8 host threads against 1: the benchmark gave no figures (see build/bin/ivra_bench)"
fi
echo "  (this machine: $(nproc) cores, load average before $load_before," \
     "after $(cut -d' ' -f1-3 /proc/loadavg))"
# The machine's own scaling, as a yardstick for the ratio above: eight processes of one thread
# each at once share nothing of the plug-in, so what they reach together is what 8 threads
# could reach at best on this machine now.
for k in 1 2 3 4 5 6 7 8; do
  "$bin/ivra_bench" --benchmark_filter='BM_ParalleleUebermittlungen/real_time/threads:1$' \
      >"$work/process_$k.out" 2>/dev/null &
done
wait
together=$(cat "$work"/process_*.out |
  sed -n 's/.*items_per_second=\([0-9.]*\)\([kMG]\?\)\/s.*/\1 \2/p' |
  awk '{ f = ($2 == "k") ? 1e3 : ($2 == "M") ? 1e6 : ($2 == "G") ? 1e9 : 1; s += $1 * f }
       END { printf "%.0f", s }')
if [ -n "$one" ] && [ -n "$together" ]; then
  echo "  (8 processes of 1 thread at once: $together/s together, $(calc "$together / $one" |
        awk '{ printf "%.2f", $1 }')x the fastest single thread)"
fi

# Process start, for reference (no target of its own).
callgrind help "$bin/ustva-check" --help
callgrind info "$bin/ustva-check" info
echo "process start: ustva-check --help $(mega "$(ir help)"), ustva-check info $(mega "$(ir info)")"
