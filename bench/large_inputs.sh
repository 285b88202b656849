#!/usr/bin/env bash
# Peak memory for inputs far larger than a run needs: a 50 MB key script
# (checked whole, played step by step) and data files past the 4 MB limit
# (a 100 MB one and a sparse 3 GB one, refused before they are read).
# Usage: bench/large_inputs.sh [BUILD_DIR]  (target: each at most 100 MB)
set -euo pipefail
cd "$(dirname "$0")/.."

exe=${1:-build}/src/skydraft
[ -x "$exe" ] || { echo "large_inputs: no executable at $exe (build first)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "large_inputs: GNU time not found (package time)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r data "$work/data"
{
  echo "idle 35 Q"
  line=$(printf 'P Esc F2 %.0s' $(seq 25))
  for _ in $(seq 233017); do echo "$line"; done
} >"$work/big.txt"

# Peak resident memory in kB of one run of the command.
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }

status=0
report() {
  printf '%-32s %6d kB (target 102400 kB)\n' "$1" "$2"
  [ "$2" -le 102400 ] || status=1
}
report "$(du -h --apparent-size "$work/big.txt" | cut -f1) key script" \
  "$(peak_kb "$exe" --headless --script "$work/big.txt" "$work/data")"
for size in 100M 3G; do
  truncate -s "$size" "$work/data/SKYDRAFT.DAT"
  report "$size SKYDRAFT.DAT" "$(peak_kb "$exe" --headless "$work/data" || true)"
done
exit $status
