#!/usr/bin/env bash
# Peak resident memory of ustva-check on large documents, per byte of the document: check
# --jobs 1 (the text report and --json) of three generated submissions against its target, and
# whether print of each completes under an address-space limit.
# Usage: scripts/speicher.sh [--tool PATH] [--print-limit MB] [--no-print]
#   --tool PATH         the ustva-check to measure (default build/bin/ustva-check, built first)
#   --print-limit MB    address-space limit of each print run (default 4096)
#   --no-print          leave out the print runs (they take the longest)
# The documents are the monthly sample with, in its Steuerfall or in place of its Kz81:
#   10,000,000 empty unknown elements <a/>, 1,000,000 distinct unknown element names, and
#   1,000,000 repetitions of <Kz81>1</Kz81>.
# They are made in a temporary folder of their own, removed at the end. Peak memory is the
# maximum resident set size GNU time reports for the whole process; output goes to /dev/null.
set -euo pipefail
cd "$(dirname "$0")/.."

tool=
print_limit_mb=4096
print=1
while [ $# -gt 0 ]; do
  case "$1" in
    --tool)
      [ $# -ge 2 ] || { echo "speicher: --tool needs a path" >&2; exit 2; }
      tool=$2
      shift ;;
    --print-limit)
      [ $# -ge 2 ] || { echo "speicher: --print-limit needs a number" >&2; exit 2; }
      print_limit_mb=$2
      shift ;;
    --no-print) print=0 ;;
    *) echo "usage: scripts/speicher.sh [--tool PATH] [--print-limit MB] [--no-print]" >&2
       exit 2 ;;
  esac
  shift
done
case "$print_limit_mb" in '' | *[!0-9]*) echo "speicher: bad --print-limit" >&2; exit 2 ;; esac
[ -x /usr/bin/time ] || { echo "speicher: needs GNU time (/usr/bin/time, Debian's time)" >&2; exit 2; }

if [ -z "$tool" ]; then
  scripts/build.sh ustva-check ivratvx2 ivra_print_engine >/dev/null
  tool=$PWD/build/bin/ustva-check
fi
sample=$PWD/examples/ustva_monat.xml
work=$(mktemp -d "${TMPDIR:-/tmp}/ustva-speicher.XXXXXX")
trap 'rm -rf "$work"' EXIT

# make NAME AWK-PROGRAM: the sample with the awk program applied line by line, as NAME.xml.
make_doc() {
  awk "$2" "$sample" >"$work/$1.xml"
}
make_doc leer '{ print }
  /<Steuerfall>/ { for (i = 0; i < 10000000; i++) printf "<a/>"; print "" }'
make_doc namen '{ print }
  /<Steuerfall>/ { for (i = 0; i < 1000000; i++) printf "<u%06d/>", i; print "" }'
make_doc kz81 '/<Kz81>/ { for (i = 0; i < 1000000; i++) printf "<Kz81>1</Kz81>"; print ""; next }
  { print }'

printf '%-52s %10s %12s %8s  %s\n' "measure" "doc" "peak RSS" "ratio" "target"

# peak_kb COMMAND...: the maximum resident set size of the command in kB.
peak_kb() {
  local status=0
  /usr/bin/time -f '%M' -o "$work/time.out" "$@" >/dev/null 2>"$work/err.out" || status=$?
  # 0 to 2 are the check's answers; anything else is the tool failing.
  if [ "$status" -gt 2 ]; then
    echo "speicher: '$*' ended with $status:" >&2
    tail -n 5 "$work/err.out" >&2
    exit 1
  fi
  tail -n 1 "$work/time.out"
}

# row LABEL DOC TARGET OPTION...: check --jobs 1 of the document against its target.
row() {
  local label=$1 doc=$2 target=$3
  shift 3
  local size kb ratio verdict
  size=$(stat -c %s "$work/$doc.xml")
  kb=$(peak_kb "$tool" check --jobs 1 "$@" "$work/$doc.xml")
  ratio=$(awk -v k="$kb" -v s="$size" 'BEGIN { printf "%.1f", k * 1024 / s }')
  verdict=$(awk -v r="$ratio" -v t="$target" 'BEGIN { print (r <= t) ? "met" : "NOT met" }')
  printf '%-52s %8.1f MB %9.0f MiB %7sx  at most %sx: %s\n' "$label" \
      "$(awk -v s="$size" 'BEGIN { print s / 1e6 }')" "$(awk -v k="$kb" 'BEGIN { print k / 1024 }')" \
      "$ratio" "$target" "$verdict"
}

row "check, 10,000,000 <a/>" leer 20
row "check --json, 10,000,000 <a/>" leer 20 --json
row "check, 1,000,000 distinct unknown names" namen 80
row "check --json, 1,000,000 distinct unknown names" namen 80 --json
row "check, 1,000,000 repeated Kz81" kz81 60
row "check --json, 1,000,000 repeated Kz81" kz81 60 --json

if [ "$print" -eq 1 ]; then
  mkdir -p "$work/pdf"
  for doc in leer namen kz81; do
    status=0
    (ulimit -v $((print_limit_mb * 1024)) &&
      exec /usr/bin/time -f '%M' -o "$work/time.out" \
        "$tool" print "$work/$doc.xml" --pdf "$work/pdf/$doc.pdf") \
      >/dev/null 2>"$work/err.out" || status=$?
    if [ "$status" -le 2 ] && ! grep -q bad_alloc "$work/err.out"; then
      verdict="completes (exit $status, peak $(awk '{ printf "%.0f", $1 / 1024 }' \
        "$work/time.out" | tail -n 1) MiB)"
    else
      verdict="FAILS (exit $status: $(tail -n 1 "$work/err.out"))"
    fi
    printf '%-52s %s\n' "print of $doc.xml under ${print_limit_mb} MB" "$verdict"
  done
fi
