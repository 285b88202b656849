#!/usr/bin/env bash
# Whole-process timing of the headless first chart written as a PNG, from
# process start to exit, read from a copy of the bundled sky four directories
# deep in the build folder (each part matched case-insensitively, as a DOS
# name is), beside
# /bin/true: medians and per-round ratios from bench/spawn_timer, and the
# peak resident memory of one run.
# Usage: bench/first_chart.sh [BUILD_DIR] [ROUNDS]   (defaults: build, 51)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/spawn_setup.sh first_chart "$@"
# Inside the build folder rather than the system's temporary folder, whose
# listing (each part is matched ignoring case) would measure how many files
# other programs left there.
out=$(cd "$(mktemp -d "$build/first-chart.XXXXXX")" && pwd)
trap 'rm -rf "$out"' EXIT
deep="$out/sky/one/two/three"
mkdir -p "$deep"
cp data/SKYDRAFT.* "$deep/"

"$timer" -n "$runs" -- /bin/true -- "$exe" --headless --screenshot "$out/first.png" "$deep"
echo "target: [1] within 1 ms of [0] (the median difference)"
if [ -x /usr/bin/time ]; then
  kb=$(/usr/bin/time -f %M "$exe" --headless --screenshot "$out/first.png" "$deep" 2>&1 >/dev/null | tail -1)
  echo "peak resident memory: $(( kb / 1024 )).$(( (kb % 1024) * 10 / 1024 )) MB ($kb KiB; target: at most 5 MB)"
else
  echo "peak resident memory: not measured (GNU time, package time, is not installed)"
fi
