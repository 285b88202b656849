#!/usr/bin/env bash
# Builds the browser page with Debian's emscripten into BUILD_DIR/site
# (default build-web/site): index.html, index.js, index.wasm, the bundled sky
# embedded. Usage: scripts/build-web.sh [BUILD_DIR] [CMAKE_ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-web}
shift || true

if ! command -v emcmake >/dev/null; then
  echo "build-web: emscripten is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
# emcc's JavaScript optimiser needs acorn, which Debian installs here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Debian's emscripten keeps a frozen system-library cache; ports (which
# download) are never used.
# ERFA for the page: Debian's own source package, unpacked once into the
# build directory (scripts/setup.sh enables the deb-src lines it needs).
erfa_dir="$build_dir/erfa-source"
if [ ! -f "$erfa_dir/src/erfa.h" ]; then
  fetch="$build_dir/erfa-fetch"
  rm -rf "$fetch" && mkdir -p "$fetch"
  if ! (cd "$fetch" && apt-get source erfa >/dev/null 2>&1); then
    echo "build-web: apt-get source erfa failed (are deb-src lines enabled? scripts/setup.sh does it)" >&2
    exit 1
  fi
  unpacked=$(find "$fetch" -mindepth 1 -maxdepth 1 -type d -name 'erfa-*' | head -n 1)
  rm -rf "$erfa_dir" && mv "$unpacked" "$erfa_dir" && rm -rf "$fetch"
fi
emcmake cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release \
  -DSKYDRAFT_ERFA_SOURCE="$(realpath "$erfa_dir")" "$@" >/dev/null
cmake --build "$build_dir" -j "${SKYDRAFT_JOBS:-6}"
echo "build-web: page in $build_dir/site"
