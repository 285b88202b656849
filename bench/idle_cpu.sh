#!/usr/bin/env bash
# Idle cost of the window host: runs skydraft in a virtual X display (Xvfb),
# lets it start and draw the first chart, then measures the CPU time it uses
# while it waits in the command loop. Prints the share of one core and fails
# above the limit.
# Usage: bench/idle_cpu.sh [EXE|BUILD_DIR] [DATADIR] [SECONDS]
# (defaults: build/src/skydraft, data, 5; SKYDRAFT_IDLE_LIMIT in percent, default 2)
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:-build}
datadir=${2:-data}
seconds=${3:-5}
settle=${SKYDRAFT_IDLE_SETTLE:-3}
limit=${SKYDRAFT_IDLE_LIMIT:-2}
exe=$target
[ -d "$target" ] && exe="$target/src/skydraft"
if [ ! -x "$exe" ]; then
  echo "idle_cpu: no executable at $exe (build first, or name it)" >&2
  exit 2
fi
command -v Xvfb >/dev/null || { echo "idle_cpu: Xvfb not found (package xvfb)" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it is ready.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
read -r -t 20 display <"$work/displayfd" || true
if [ -z "$display" ]; then
  echo "idle_cpu: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 2
fi

DISPLAY=":$display" "$exe" "$datadir" >"$work/app.log" 2>&1 &
app_pid=$!
sleep "$settle"

# utime + stime in clock ticks: the fields after the ")" that ends the name.
cpu_ticks() {
  local stat
  stat=$(cat "/proc/$app_pid/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  set -- $stat
  echo $(( ${12} + ${13} ))
}

if ! start=$(cpu_ticks); then
  echo "idle_cpu: skydraft ended during start-up:" >&2
  cat "$work/app.log" >&2
  exit 2
fi
t0=$(date +%s%N)
sleep "$seconds"
if ! end=$(cpu_ticks); then
  echo "idle_cpu: skydraft ended while idle:" >&2
  cat "$work/app.log" >&2
  exit 2
fi
t1=$(date +%s%N)

hz=$(getconf CLK_TCK)
# percent of one core, with one decimal: ticks * 100 / (hz * elapsed)
tenths=$(( (end - start) * 1000 * 1000000000 / (hz * (t1 - t0)) ))
echo "skydraft idle in the window: $((tenths / 10)).$((tenths % 10)) % of one core over ${seconds} s (limit ${limit} %)"
if [ "$tenths" -gt $((limit * 10)) ]; then
  exit 1
fi
