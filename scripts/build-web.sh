#!/usr/bin/env bash
# Builds the browser page with Debian's emscripten into BUILD_DIR/site
# (default build-web/site; scripts/setup.sh builds it into build/web/site):
# index.html, index.js, index.wasm with the bundled sky embedded, the web app
# manifest, the icon and the service worker.
# Usage: scripts/build-web.sh [BUILD_DIR] [CMAKE_ARGS...]
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
build_dir=${1:-build-web}
shift || true
# Absolute, because apt-get reads the paths below relative to /etc/apt.
mkdir -p "$build_dir"
build_dir=$(cd "$build_dir" && pwd)

if ! command -v emcmake >/dev/null; then
  echo "build-web: emscripten is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
# emcc's JavaScript optimiser needs acorn, which Debian installs here.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Debian's emscripten keeps a frozen system-library cache; ports (which
# download) are never used.
# libdeflate for the page's PNG encoder and ERFA for its sky, built by emcc
# from Debian's source packages: fetched once into the build folder with
# apt-get's own state kept there (the system's package lists and sources are
# left as they are).
sources="$build_dir/debian-sources"
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$sources/apt/parts"
          -o "Dir::State::Lists=$sources/apt/lists" -o "Dir::Cache=$sources/apt/cache"
          -o Debug::NoLocking=1)
# debian_source PACKAGE FILE: unpacks PACKAGE into $sources/PACKAGE unless
# FILE is already there; prints the folder.
debian_source() {
  local package=$1 dir="$sources/$1"
  if [ ! -f "$dir/$2" ]; then
    if [ ! -d "$sources/apt/lists" ]; then
      mkdir -p "$sources/apt/lists/partial" "$sources/apt/cache/archives/partial" "$sources/apt/parts"
      # The system's binary package sources, as source sources (files that
      # already name only source sources are left out, so none is listed twice).
      for f in /etc/apt/sources.list.d/*.sources; do
        if [ -f "$f" ] && grep -q '^Types: deb$' "$f"; then
          sed 's/^Types: deb$/Types: deb-src/' "$f" >"$sources/apt/parts/$(basename "$f")"
        fi
      done
      apt-get "${apt_opts[@]}" -qq update >&2
    fi
    rm -rf "$dir" "$sources/fetch-$package"
    mkdir -p "$sources/fetch-$package"
    (cd "$sources/fetch-$package" &&
       apt-get "${apt_opts[@]}" -qq source --download-only "$package" 2>/dev/null >&2)
    # apt-get checked the files against the signed package index; dpkg-source
    # checks them again (it has no keyring for the uploader's own signature).
    dpkg-source -x "$sources/fetch-$package/${package}"_*.dsc "$dir" >"$sources/unpack.log" 2>&1 ||
      { cat "$sources/unpack.log" >&2; exit 1; }
    rm -rf "$sources/fetch-$package"
  fi
  (cd "$dir" && pwd)
}
deflate=$(debian_source libdeflate libdeflate.h)
erfa=$(debian_source erfa src/erfa.h)
# Small: everything at -Oz with link-time optimisation (which also drops the
# compression levels and ERFA routines the program never reaches); the
# replot's and the screen's code is made fast again in cmake/SkydraftWeb.cmake.
# emcc takes -Oz to mean INLINING_LIMIT=1 as well, which passes
# -fno-inline-functions to every compile, even one that says -O2 later: not
# even std::array's operator[] or std::min was inlined, and the first chart
# ran all those calls in the unoptimised code of first calls.
# INLINING_LIMIT=0 leaves inlining to clang's own -Oz (and -O2) rules: 10 KB
# more, the first chart about 4 ms sooner.
opt="-Oz -sINLINING_LIMIT=0 -DNDEBUG -flto"
emcmake cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=MinSizeRel \
  "-DCMAKE_C_FLAGS_MINSIZEREL=$opt" "-DCMAKE_CXX_FLAGS_MINSIZEREL=$opt" \
  "-DSKYDRAFT_LIBDEFLATE_SOURCE=$deflate" "-DSKYDRAFT_ERFA_SOURCE=$erfa" "$@" >/dev/null
cmake --build "$build_dir" -j "${SKYDRAFT_JOBS:-6}"
echo "build-web: page in $build_dir/site"
