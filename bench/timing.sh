# Whole-process timing for the bench scripts (sourced): `runs` must be set.

# Microseconds from bash's own clock, so no process is started to read the time.
now() { local t=$EPOCHREALTIME; echo $(( ${t%[.,]*} * 1000000 + 10#${t#*[.,]} )); }

# The median wall time in microseconds of `runs` runs of the command.
median_us() {
  local times=() start end
  for _ in $(seq "$runs"); do
    start=$(now)
    "$@" >/dev/null
    end=$(now)
    times+=($(( end - start )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p"
}

# Microseconds as milliseconds with two decimals.
ms() { printf '%d.%02d ms' $(( $1 / 1000 )) $(( ($1 % 1000) / 10 )); }
