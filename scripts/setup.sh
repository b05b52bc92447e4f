#!/usr/bin/env bash
# Installs what building and testing the project needs, from Debian's packages.
# Does nothing when everything is already installed; exits non-zero with a
# message naming the packages when they cannot be installed.
# Usage: scripts/setup.sh [--fuzz]   (--fuzz: also clang and its libFuzzer runtime)
set -euo pipefail

packages=(
  g++ cmake ninja-build
  libxerces-c-dev
  libboost-dev libboost-date-time-dev libboost-thread-dev libboost-iostreams-dev
  libpcre2-dev zlib1g-dev
  libcairo2-dev fonts-dejavu-core poppler-utils
  libxml2-utils valgrind
  googletest libgtest-dev libgmock-dev libbenchmark-dev
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}" >&2
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
  else
    echo "setup: not root and no sudo; install these packages by hand: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${sudo[@]}" apt-get update -q >&2 ||
   ! "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >&2; then
  echo "setup: apt-get could not install: ${missing[*]}" >&2
  exit 1
fi
