#!/usr/bin/env bash
# The batch figures of ustva-check check: the wall-clock time of --jobs 8 against --jobs 1
# over many small files (the samples of examples/, copied), and the peak resident memory of a
# batch against the number of its files, which should stay flat.
# Usage: scripts/stapel.sh [--tool PATH] [--files N]
#   --tool PATH   the ustva-check to measure (default build/bin/ustva-check, built first)
#   --files N     files of the timed batch (default 20000); the memory runs use N and 6 N
# The ratio is of times on a shared machine: only 8 free cores show it truly, so the load
# average is printed beside it. The files are made in a temporary folder of their own.
set -euo pipefail
cd "$(dirname "$0")/.."

tool=
files=20000
while [ $# -gt 0 ]; do
  case "$1" in
    --tool)
      [ $# -ge 2 ] || { echo "stapel: --tool needs a path" >&2; exit 2; }
      tool=$2
      shift ;;
    --files)
      [ $# -ge 2 ] || { echo "stapel: --files needs a number" >&2; exit 2; }
      files=$2
      shift ;;
    *) echo "usage: scripts/stapel.sh [--tool PATH] [--files N]" >&2; exit 2 ;;
  esac
  shift
done
case "$files" in '' | *[!0-9]*) echo "stapel: bad --files" >&2; exit 2 ;; esac
[ -x /usr/bin/time ] || { echo "stapel: needs GNU time (/usr/bin/time, Debian's time)" >&2; exit 2; }

if [ -z "$tool" ]; then
  scripts/build.sh ustva-check ivratvx2 >/dev/null
  tool=$PWD/build/bin/ustva-check
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/ustva-stapel.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The samples in turn, N files in all; a list of their names for the command line.
samples=(examples/ustva_monat.xml examples/ustva_quartal.xml examples/ustva_fehlerhaft.xml
         examples/dauerfristverlaengerung.xml examples/sondervorauszahlung.xml)
make_files() {
  local n=$1 dir=$work/f$1
  mkdir -p "$dir"
  for ((i = 0; i < n; i++)); do
    cp "${samples[i % ${#samples[@]}]}" "$dir/$i.xml"
  done
}

# run N COMMAND-OPTIONS...: the tool on the N files in one process, as one command line (the
# stack limit raised, which bounds the length of a command line).
run() {
  local n=$1
  shift
  (cd "$work/f$n" && ulimit -s 262144 && mapfile -t names < <(seq 0 $((n - 1)) | sed 's/$/.xml/') &&
    exec "$@" "${names[@]}")
}

# seconds JOBS N [OPTION...]: the wall-clock seconds of one check of the N files.
seconds() {
  local jobs=$1 n=$2
  shift 2
  local start end status=0
  start=$(date +%s.%N)
  run "$n" "$tool" check --jobs "$jobs" "$@" >/dev/null 2>&1 || status=$?
  end=$(date +%s.%N)
  # 0 to 2 are the check's answers.
  if [ "$status" -gt 2 ]; then
    echo "stapel: the check of $n files ended with $status" >&2
    exit 1
  fi
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }'
}

# peak_mib JOBS N [OPTION...]: the peak resident memory of one check of the N files.
peak_mib() {
  local jobs=$1 n=$2
  shift 2
  run "$n" /usr/bin/time -f '%M' -o "$work/time.out" "$tool" check --jobs "$jobs" "$@" \
    >/dev/null 2>&1 || true
  tail -n 1 "$work/time.out" | awk '{ printf "%.0f", $1 / 1024 }'
}

make_files "$files"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
# The best of three each, the run least slowed by other work on the machine.
best() { sort -n | head -n 1; }
one=$(for k in 1 2 3; do seconds 1 "$files"; echo; done | best)
eight=$(for k in 1 2 3; do seconds 8 "$files"; echo; done | best)
ratio=$(awk -v a="$one" -v b="$eight" 'BEGIN { printf "%.2f", a / b }')
verdict=$(awk -v r="$ratio" 'BEGIN { print (r >= 6) ? "met" : "NOT met" }')
echo "check of $files files: --jobs 1 ${one} s, --jobs 8 ${eight} s: ${ratio}x" \
     "(at least 6x on 8 free cores: $verdict)"
echo "  (this machine: $(nproc) cores, load average before $load_before," \
     "after $(cut -d' ' -f1-3 /proc/loadavg))"

more=$((6 * files))
make_files "$more"
for jobs in 1 8; do
  small=$(peak_mib "$jobs" "$files" --json)
  large=$(peak_mib "$jobs" "$more" --json)
  echo "peak memory of check --json --jobs $jobs: $files files $small MiB, $more files $large MiB"
done
