#!/usr/bin/env bash
# Makes the Debian package with cpack and checks it: the file name, the
# dependencies dpkg-shlibdeps found, the files it holds, lintian without an
# error or warning, and the metainfo and desktop entry it installs. With
# --install it then installs the package with apt-get, runs the installed
# program headless from an empty directory (the first chart must be the
# build tree's), and removes it again: as root, for CI.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR [--install]
set -euo pipefail
build=$1 source=$2 install=${3:-}
fail() { echo "package test: $*" >&2; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps lintian appstreamcli desktop-file-validate; do
  command -v "$tool" >/dev/null || { echo "package test: no $tool, skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

version=$(sed -n 's/^project(skydraft VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
arch=$(dpkg --print-architecture)
deb="$build/skydraft_${version}_${arch}.deb"
rm -f "$deb"
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
[ -f "$deb" ] || fail "no $deb"

depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in *libc6*) ;; *) fail "no libc6 among the dependencies: $depends" ;; esac
if [ -x "$build/src/skydraft-window" ]; then
  case "$depends" in *libsdl2*) ;; *) fail "no SDL among the dependencies: $depends" ;; esac
fi

dpkg-deb -x "$deb" "$work/root"
for f in usr/bin/skydraft usr/share/skydraft/SKYDRAFT.DAT usr/share/man/man1/skydraft.1.gz \
         usr/share/applications/skydraft.desktop usr/share/icons/hicolor/16x16/apps/skydraft.png \
         usr/share/icons/hicolor/48x48/apps/skydraft.png usr/share/doc/skydraft/copyright \
         usr/share/doc/skydraft/changelog.gz usr/share/metainfo/org.skydraft.skydraft.metainfo.xml; do
  [ -f "$work/root/$f" ] || fail "not in the package: $f"
done
appstreamcli validate --no-net --pedantic "$work/root/usr/share/metainfo/org.skydraft.skydraft.metainfo.xml" \
  >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; fail "appstreamcli validate"; }
desktop-file-validate "$work/root/usr/share/applications/skydraft.desktop" || fail "desktop-file-validate"

# Errors and warnings fail; lintian's informational tags do not.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; fail "lintian"; }

[ "$install" = "--install" ] || { echo "package test: passed ($deb)"; exit 0; }
(cd "$source" && "$build/src/skydraft" --headless --screenshot "$work/reference.png" data)
DEBIAN_FRONTEND=noninteractive apt-get install -y "$(realpath "$deb")" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get install"; }
mkdir "$work/empty"
status=0
(cd "$work/empty" && /usr/bin/skydraft --headless --screenshot "$work/installed.png") || status=$?
cmp -s "$work/reference.png" "$work/installed.png" || status=1
DEBIAN_FRONTEND=noninteractive apt-get remove -y skydraft >"$work/remove.log" 2>&1 ||
  { cat "$work/remove.log"; fail "apt-get remove"; }
[ "$status" -eq 0 ] || fail "the installed program did not draw the first chart (status $status)"
[ ! -e /usr/bin/skydraft ] || fail "/usr/bin/skydraft is still there after the removal"
echo "package test: installed, ran and removed ($deb)"
