#!/usr/bin/env bash
# Regenerates the README's pictures: each docs/screens/*.keys is played by the
# headless host on the bundled sky and saves its picture with its own `shot`;
# a NAME.args beside NAME.keys holds options for that run (--observer ...).
# Usage: scripts/screenshots.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
exe="${1:-build}/src/skydraft"
[ -x "$exe" ] || { echo "screenshots: no executable at $exe (build first)" >&2; exit 2; }
for script in docs/screens/*.keys; do
  args=()
  if [ -f "${script%.keys}.args" ]; then read -r -a args < "${script%.keys}.args"; fi
  "$exe" --headless "${args[@]}" --script "$script" data
  echo "played $script"
done
# A page of the atlas (Cassiopeia and Andromeda), rendered back from the PDF
# by poppler.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$exe" --atlas "$work/atlas.pdf" --paper a4 data
pdftoppm -r 72 -png -f 3 -l 3 -singlefile "$work/atlas.pdf" docs/atlas_page
echo "rendered docs/atlas_page.png"
