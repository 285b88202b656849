# Sourced by the whole-process timing scripts after they cd to the checkout:
# `source bench/spawn_setup.sh NAME [BUILD_DIR] [ROUNDS]` sets build, runs,
# exe (the headless program) and timer (bench/spawn_timer), and stops with
# status 2 when either has not been built.
name=$1
build=${2:-build}
runs=${3:-51}
exe="$build/src/skydraft"
timer="$build/bench/spawn_timer"
[ -x "$exe" ] || { echo "$name: no executable at $exe (build first)" >&2; exit 2; }
[ -x "$timer" ] || { echo "$name: no timer at $timer (build first)" >&2; exit 2; }
