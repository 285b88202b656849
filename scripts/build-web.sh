#!/usr/bin/env bash
# Builds the browser page with Debian's emscripten into BUILD_DIR/site
# (default build-web/site; scripts/setup.sh builds it into build/web/site):
# index.html, index.js, index.wasm with the bundled sky embedded, the web app
# manifest, the icon and the service worker.
# Usage: scripts/build-web.sh [BUILD_DIR] [CMAKE_ARGS...]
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
emcmake cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build_dir" -j "${SKYDRAFT_JOBS:-6}"
echo "build-web: page in $build_dir/site"
