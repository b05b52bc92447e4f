#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: the stand-in host checks the valid
# sample submission through the plug-in and prints the outcome.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh ustva-check ivratvx2
build/bin/ustva-check check examples/ustva_monat.xml
