#!/usr/bin/env bash
# Installs the Debian packages SKYDRAFT needs (only those missing), then
# configures and builds it. Usage: scripts/setup.sh [BUILD_DIR] [CMAKE_ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build}
shift || true

# The toolchain and libraries; Xvfb and xdotool for the window tests; CUPS for
# the print tests; libpng only for the tests' independent PNG reader.
# ERFA for the sky of a place and a time.
packages=(g++ cmake make pkg-config libsdl2-dev libpng-dev zlib1g-dev libgtest-dev
          libbenchmark-dev nlohmann-json3-dev liberfa-dev
          xvfb xdotool cups cups-client)
# The browser page and its test: Debian's emscripten (with binaryen and the
# node modules its scripts use), chromium, and node with npm for
# puppeteer-core from tests/web/package-lock.json.
packages+=(emscripten chromium)
# The page's ERFA is compiled from Debian's source package (apt-get source,
# which unpacks with dpkg-source).
packages+=(dpkg-dev)
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
# The fuzz build (-DSKYDRAFT_FUZZ=ON, with CC=clang-14 CXX=clang++-14) needs
# clang 14, its libFuzzer and sanitizer runtimes, and llvm-symbolizer.
for arg in "$@"; do
  case "$arg" in
    -DSKYDRAFT_FUZZ=ON|-DSKYDRAFT_FUZZ:BOOL=ON) packages+=(clang-14 libclang-rt-14-dev llvm-14) ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi
# apt-get source needs deb-src lines: the same suites as the machine's own
# Debian lines, in a file of their own.
if ! apt-get source --print-uris erfa >/dev/null 2>&1; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $sudo tee /etc/apt/sources.list.d/skydraft-deb-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      $sudo tee /etc/apt/sources.list.d/skydraft-deb-src.list >/dev/null
  fi
  $sudo apt-get update
fi
if [ ! -f tests/web/node_modules/puppeteer-core/package.json ]; then
  (cd tests/web && npm ci --no-audit --no-fund)
fi
# astronomy-engine, the independent ephemeris the sky tests compare with.
if [ ! -f tests/sky/node_modules/astronomy-engine/package.json ]; then
  (cd tests/sky && npm ci --no-audit --no-fund)
fi

cmake -S . -B "$build_dir" "$@"
cmake --build "$build_dir" -j "$(nproc)"
