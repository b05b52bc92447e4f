#!/usr/bin/env bash
# Writes the stored outputs the reference-output test compares against: `ustva-check check
# --json --jobs 1` of every document in examples/ and comp/ivratvx2/testdata/referenz/, with
# its exit status. Only for a change of behaviour that is meant; the diff shows what changed.
# Usage: scripts/referenz_ausgaben.sh [BUILD_DIR]   (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
tool="$PWD/${1:-build}/bin/ustva-check"
ziel="$PWD/comp/ivratvx2/testdata/referenz/erwartet"
mkdir -p "$ziel"
for ordner in examples comp/ivratvx2/testdata/referenz; do
  for datei in "$ordner"/*.xml; do
    name=$(basename "$datei")
    status=0
    (cd "$ordner" && "$tool" check --json --jobs 1 "$name" 2>/dev/null) > "$ziel/$name.json" ||
      status=$?
    echo "exit: $status" >> "$ziel/$name.json"
  done
done
echo "written: $ziel"
