#!/usr/bin/env bash
# Whole-process timing of the headless first chart written as a PNG, from
# process start to exit: the median of N runs, beside the median of N runs
# of /bin/true timed the same way, and the peak resident memory of one run.
# Usage: bench/first_chart.sh [BUILD_DIR] [N]   (defaults: build, 21)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-21}
exe="$build/src/skydraft"
[ -x "$exe" ] || { echo "first_chart: no executable at $exe (build first)" >&2; exit 2; }
[ "$runs" -ge 1 ] || { echo "first_chart: N must be at least 1" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

source bench/timing.sh

"$exe" --headless --screenshot "$out/first.png" data  # warm the page cache
true_us=$(median_us /bin/true)
chart_us=$(median_us "$exe" --headless --screenshot "$out/first.png" data)
echo "headless first chart to PNG: median of $runs runs: $(ms "$chart_us")"
echo "/bin/true, timed the same way:  median of $runs runs: $(ms "$true_us")"
echo "difference: $(ms $(( chart_us > true_us ? chart_us - true_us : 0 ))) (target: at most 4 ms)"
if [ -x /usr/bin/time ]; then
  kb=$(/usr/bin/time -f %M "$exe" --headless --screenshot "$out/first.png" data 2>&1 >/dev/null | tail -1)
  echo "peak resident memory: $(( kb / 1024 )).$(( (kb % 1024) * 10 / 1024 )) MB ($kb KiB; target: at most 5 MB)"
else
  echo "peak resident memory: not measured (GNU time, package time, is not installed)"
fi
