#!/usr/bin/env bash
# Whole-process timing of a headless run of 2000 mixed keys against the first
# chart alone, median of N runs each. The mix is a working session: mostly
# crosshair steps towards a star, identifications, the status-row keys and
# repaints, with a pan, a zoom or another replot every few keys (about one
# key in seven replots) and now and then a colouring or a lookup. Timed by
# bench/spawn_timer: medians and per-round ratios.
# Usage: bench/mixed_keys.sh [BUILD_DIR] [ROUNDS]   (defaults: build, 51)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/spawn_setup.sh mixed_keys "$@"
script=$(mktemp)
trap 'rm -f "$script"' EXIT

# The grid is switched off first (F4), so replots make no polls of their own.
{
  echo "idle 35 F4"
  keys=(Up Up Up Left Left Left Left S Space Down Down Right Right S F3 R
        Up Up Up Left Left S Enter Right Right Right Down S F2 PgUp F2 Space
        Left Left Left Up Up S F6 Down Down Right S Z Enter F2 Right F2 F3
        Up Up Left Left S F7 '"LYR"' Down Down Right Right S Space Home
        Up Up Up Right Right S Enter Left Left Down Down S Del F3 Space
        Up Up Left Left S F9 '"ORI"' Right Right Down S Enter F2 PgDn F2
        Up Up Left S F8 '"ALPUMA"' Down Down Right S Space F6 Home)
  n=1
  while [ "$n" -lt 2000 ]; do
    for k in "${keys[@]}"; do
      echo "$k"
      n=$((n + 1))
    done
  done
} >"$script"

"$timer" -n "$runs" -- "$exe" --headless data -- "$exe" --headless --script "$script" data
echo "target: [1] at most 3 times [0] (the median ratio)"
