#!/usr/bin/env bash
# Installs the build into a fresh temporary prefix and runs the installed
# program: headless from a directory without data (the installed sky is
# used), from one with data (the current directory wins), --version, the
# man page, the desktop entry (desktop-file-validate without a remark) and
# the icons, and the window program found in libexec.
# Usage: install_test.sh BUILD_DIR BUILD_EXE SOURCE_DIR
set -euo pipefail
build=$1 build_exe=$2 source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install failed"; }
exe="$prefix/bin/skydraft"
[ -x "$exe" ] || fail "no $exe"
for f in share/skydraft/SKYDRAFT.DAT share/skydraft/SKYDRAFT.NAM share/skydraft/SKYDRAFT.CON \
         share/skydraft/SKYDRAFT.LIN share/man/man1/skydraft.1.gz share/applications/skydraft.desktop \
         share/icons/hicolor/scalable/apps/skydraft.svg share/icons/hicolor/16x16/apps/skydraft.png \
         share/icons/hicolor/32x32/apps/skydraft.png share/icons/hicolor/48x48/apps/skydraft.png \
         share/metainfo/org.skydraft.skydraft.metainfo.xml share/doc/skydraft/copyright; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done

# The reference: the first chart drawn by the build tree from the source's data.
(cd "$source" && "$build_exe" --headless --screenshot "$work/reference.png" data) || fail "build tree run failed"

# No DATADIR, no data here: the installed sky.
mkdir "$work/empty"
(cd "$work/empty" && "$exe" --headless --screenshot "$work/installed.png") || fail "installed run failed"
cmp -s "$work/reference.png" "$work/installed.png" || fail "installed run drew another chart"

# The window program, which skydraft starts in its place, finds the
# installed sky from libexec too (run headless here, so no display is needed).
window="$prefix/libexec/skydraft/skydraft-window"
if [ -x "$window" ]; then
  (cd "$work/empty" && "$window" --headless --screenshot "$work/window.png") ||
    fail "installed window program found no data"
  cmp -s "$work/reference.png" "$work/window.png" || fail "installed window program drew another chart"
fi

# Data in the current directory wins over the installed sky: three stars only.
mkdir "$work/here"
cp "$source"/data/SKYDRAFT.{NAM,CON,LIN} "$work/here/"
head -n 3 "$source/data/SKYDRAFT.DAT" >"$work/here/SKYDRAFT.DAT"
(cd "$work/here" && "$exe" --headless --screenshot "$work/here.png") || fail "run with local data failed"
cmp -s "$work/reference.png" "$work/here.png" && fail "the current directory's data was not used"

"$exe" --version | grep -q '^skydraft [0-9]' || fail "--version"
man -l "$prefix/share/man/man1/skydraft.1.gz" >/dev/null 2>&1 || [ ! -x "$(command -v man)" ] || fail "man page does not format"
grep -q '^Exec=skydraft$' "$prefix/share/applications/skydraft.desktop" || fail "desktop entry"
if command -v desktop-file-validate >/dev/null; then
  report=$(desktop-file-validate "$prefix/share/applications/skydraft.desktop" 2>&1) ||
    fail "desktop-file-validate: $report"
  [ -z "$report" ] || fail "desktop-file-validate: $report"
fi

# Without --headless the installed skydraft starts the installed window program,
# which reports the missing display.
if [ -x "$window" ]; then
  set +e
  message=$(cd "$work/empty" && env -u DISPLAY -u WAYLAND_DISPLAY "$exe" 2>&1)
  status=$?
  set -e
  [ "$status" -eq 1 ] || fail "window run without a display: exit $status"
  case "$message" in *"no display"*) ;; *) fail "window run without a display said: $message" ;; esac
fi
echo "install test: passed ($prefix)"
