#!/usr/bin/env bash
# Whole-process timing of the headless first chart with --observer (the
# zenith view, the catalogue turned to the date, the Sun, Moon and planets)
# beside the first chart without it: the medians of N runs each and their
# difference. Usage: bench/observer_first_chart.sh [BUILD_DIR] [N]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-41}
exe="$build/src/skydraft"
[ -x "$exe" ] || { echo "observer_first_chart: no executable at $exe (build first)" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

source bench/timing.sh

sky=(--observer 52.5N,13.4E --at 2026-12-24T21:00+01:00)
"$exe" --headless --screenshot "$out/first.png" data  # warm the page cache
plain_us=$(median_us "$exe" --headless --screenshot "$out/first.png" data)
sky_us=$(median_us "$exe" --headless "${sky[@]}" --screenshot "$out/first.png" data)
echo "first chart:                 median of $runs runs: $(ms "$plain_us")"
echo "first chart with --observer: median of $runs runs: $(ms "$sky_us")"
echo "difference: $(ms $(( sky_us > plain_us ? sky_us - plain_us : 0 ))) (target: at most 0.5 ms)"
