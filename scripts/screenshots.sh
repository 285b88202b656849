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
