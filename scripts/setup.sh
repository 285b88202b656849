#!/usr/bin/env bash
# Installs the Debian packages SKYDRAFT needs (only those missing), then
# configures and builds it. Usage: scripts/setup.sh [BUILD_DIR] [CMAKE_ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build}
shift || true

# The toolchain and libraries; Xvfb, openbox and xdotool for the window tests;
# CUPS for the print tests; libdeflate (its static library) for the PNG
# encoder; libpng only for the tests' independent PNG reader; ERFA for the
# sky of a place and a time; desktop-file-utils, appstream, dpkg-dev and
# lintian to check the desktop entry, the metainfo and the Debian package.
packages=(g++ cmake make pkg-config libsdl2-dev libdeflate-dev libpng-dev zlib1g-dev libgtest-dev
          libbenchmark-dev nlohmann-json3-dev liberfa-dev
          xvfb openbox xdotool cups cups-client
          desktop-file-utils appstream dpkg-dev lintian)
# The vector pages: cairo with FreeType (linked from their static archives,
# with the libraries they need), libpaper, and the DejaVu Sans they embed;
# their tests render pages back with poppler, parse the SVG with xmllint and
# print through CUPS's filters to a generic PostScript queue.
packages+=(libcairo2-dev libpixman-1-dev libfreetype-dev libfontconfig-dev libexpat1-dev
           libbrotli-dev libpaper-dev fonts-dejavu-core poppler-utils libxml2-utils cups-filters)
# The browser page and its test: Debian's emscripten (with binaryen and the
# node modules its scripts use), chromium, and node with npm for
# puppeteer-core from tests/web/package-lock.json.
# dpkg-dev unpacks libdeflate's and ERFA's Debian source packages for the page;
# node-terser shrinks its script.
packages+=(emscripten chromium dpkg-dev node-terser)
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
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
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
