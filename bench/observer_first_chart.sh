#!/usr/bin/env bash
# Whole-process timing of the headless first chart with --observer (the
# zenith view, the catalogue turned to the date, the Sun, Moon and planets)
# beside the first chart without it, with bench/spawn_timer: medians and the
# median per-round difference.
# Usage: bench/observer_first_chart.sh [BUILD_DIR] [ROUNDS]   (defaults: build, 51)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/spawn_setup.sh observer_first_chart "$@"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

sky=(--observer 52.5N,13.4E --at 2026-12-24T21:00+01:00)
"$timer" -n "$runs" -- "$exe" --headless --screenshot "$out/plain.png" data \
  -- "$exe" --headless "${sky[@]}" --screenshot "$out/sky.png" data
echo "target: [1] at most 0.5 ms more than [0] (the median difference)"
