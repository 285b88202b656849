#!/usr/bin/env bash
# Whole-process timing: the headless first chart written as a PNG, from
# process start to exit, best of N runs. Usage: bench/first_chart.sh [BUILD_DIR] [N]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-20}
exe="$build/src/skydraft"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
best=""
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$exe" --headless --screenshot "$out/first.png" data >/dev/null
  end=$(date +%s%N)
  t=$(( (end - start) / 1000 ))
  if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
done
echo "headless first chart to PNG: best of $runs runs: $((best / 1000)).$(( (best % 1000) / 100 )) ms"
