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
# libdeflate for the page's PNG encoder, built by emcc from Debian's source
# package: fetched once into the build folder with apt-get's own state kept
# there (the system's package lists and sources are left as they are).
deflate="$build_dir/libdeflate"
if [ ! -f "$deflate/source/libdeflate.h" ]; then
  rm -rf "$deflate"
  mkdir -p "$deflate/apt/lists/partial" "$deflate/apt/cache/archives/partial" "$deflate/apt/parts"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types: deb$/Types: deb-src/' "$f" >"$deflate/apt/parts/$(basename "$f")"
  done
  apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$deflate/apt/parts"
            -o "Dir::State::Lists=$deflate/apt/lists" -o "Dir::Cache=$deflate/apt/cache"
            -o Debug::NoLocking=1)
  apt-get "${apt_opts[@]}" -qq update
  (cd "$deflate" && apt-get "${apt_opts[@]}" -qq source --download-only libdeflate 2>/dev/null)
  dpkg-source -x "$deflate"/libdeflate_*.dsc "$deflate/source" >/dev/null
fi
emcmake cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release \
  "-DSKYDRAFT_LIBDEFLATE_SOURCE=$(cd "$deflate/source" && pwd)" "$@" >/dev/null
cmake --build "$build_dir" -j "${SKYDRAFT_JOBS:-6}"
echo "build-web: page in $build_dir/site"
