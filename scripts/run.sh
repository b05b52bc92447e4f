#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job: the stand-in host loads the
# plug-in and prints what it registers.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh ustva-check ivratvx2
build/bin/ustva-check info
